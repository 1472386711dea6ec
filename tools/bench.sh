#!/usr/bin/env bash
# Builds the toolset with optimisation (build-bench/, Release) and runs every
# benchmark and whole-program measurement, then prints each figure beside its
# reference as a ratio, with the goal. See docs/performance.md.
#
# Usage: tools/bench.sh [--quick]
#   --quick  fewer repetitions, 2 s instead of 10 s per idle measurement and
#            3 instead of 10 start-ups (for checking the script, not figures).
# The whole-program measurements run twice: on SDL's dummy video driver
# (draws nothing) and in a real X server, Xvfb, installed from Debian when
# missing (skipped, and said so, when it cannot be had).
# The raw results stay in build-bench/bench-results/.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
quick=0
[ "${1:-}" = "--quick" ] && quick=1
dir="$root/build-bench"
"$root/tools/install-deps.sh" > /dev/null
cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVEX_BENCH=ON > /dev/null
cmake --build "$dir" -j8 > /dev/null
out="$dir/bench-results"
rm -rf "$out"
mkdir -p "$out"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

reps=5; idle=10; starts=10
[ $quick = 1 ] && { reps=2; idle=2; starts=3; }

for b in "$dir"/bench/*_bench; do
  name="$(basename "$b")"
  [ "$name" = whole_program_bench ] && continue
  echo "running $name" >&2
  "$b" --benchmark_repetitions=$reps --benchmark_format=json --benchmark_out="$out/$name.json" \
       --benchmark_out_format=json > /dev/null 2> "$out/$name.err" || echo "$name failed, see $out/$name.err" >&2
done
# Runs the start-up and session measurements of the three programs on the
# video driver now set; the result files get the suffix $1.
whole_programs() {
  for p in vex-icon vex-map vex-conv vex-play; do
    echo "running start-up and session of $p $1" >&2
    # A program that fails here leaves its figures missing in the report
    # (and its message in whole.err) instead of ending the whole run.
    { "$dir/bench/whole_program_bench" startup $p $starts 2>> "$out/whole.err" || true; } |
      { grep '^RESULT' || true; } > "$out/startup-$p$1.txt"
    { "$dir/bench/whole_program_bench" session $p $idle 2>> "$out/whole.err" || true; } |
      { grep '^RESULT' || true; } > "$out/session-$p$1.txt"
  done
}
whole_programs ""

# A real X server: what SDL meets on a desktop without a GPU.
if ! command -v Xvfb > /dev/null && [ "$(id -u)" -eq 0 ]; then
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends xvfb > /dev/null 2>&1 || true
fi
if command -v Xvfb > /dev/null; then
  display=:$((90 + RANDOM % 400))
  # -noreset: a bare Xvfb resets itself whenever its last client leaves, and
  # each start-up measured then met a server busy with its own reset (25-40
  # ms more). A desktop's server never does: its window manager and panels
  # stay connected.
  Xvfb $display -screen 0 1280x1024x24 -nolisten tcp -noreset > "$out/xvfb.log" 2>&1 &
  xvfb_pid=$!
  trap 'kill $xvfb_pid 2> /dev/null || true' EXIT
  for _ in $(seq 50); do [ -S "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.1; done
  DISPLAY=$display SDL_VIDEODRIVER=x11 whole_programs "-x11"
  kill $xvfb_pid 2> /dev/null || true
else
  echo "no Xvfb: the figures in a real X server are missing" >&2
fi

python3 - "$out" <<'EOF'
import glob, json, os, re, statistics, sys

out = sys.argv[1]
runs = {}  # benchmark name -> list of (real ns, counters) per repetition
for path in glob.glob(os.path.join(out, "*.json")):
    with open(path) as f:
        data = json.load(f)
    for b in data["benchmarks"]:
        if b.get("run_type") != "iteration" or b.get("error_occurred"):
            continue
        scale = {"ns": 1, "us": 1e3, "ms": 1e6, "s": 1e9}[b.get("time_unit", "ns")]
        runs.setdefault(b["run_name"], []).append((b["real_time"] * scale, b))

def best(name):
    # The median of the repetitions. The best of them flattered the short
    # stdio references most, which the load on this shared machine moves most.
    r = runs.get(name)
    return statistics.median(t for t, _ in r) if r else None

def ms(ns):
    # Steps of a few microseconds (a memset of the screen) in microseconds.
    if ns is None:
        return "missing"
    return "%.2f us" % (ns / 1e3) if ns < 1e5 else "%.3f ms" % (ns / 1e6)

rows = []
def ratio_row(what, name, ref, goal):
    a, b = best(name), best(ref)
    if a is None or b is None:
        rows.append((what, ms(a), ms(b), "missing", goal and "<= %.1fx" % goal or "-", "?"))
        return
    r = a / b
    verdict = "" if goal is None else "ok" if r <= goal else "MISSED"
    rows.append((what, ms(a), ms(b), "%.2fx" % r, goal and "<= %.1fx" % goal or "-", verdict))

# The goals of the I/O-bound steps are read from pairs timed in turns in one
# loop (bench/paired_ratio.h), which meet the same load; the separate
# benchmarks stay beside them as figures.
def paired_row(what, name, goal):
    r = runs.get(name)
    if not r:
        rows.append((what, "missing", "missing", "missing", "<= %.1fx" % goal, "?"))
        return
    med = lambda k: statistics.median(b[k] for _, b in r)
    ratio = med("ratio")
    rows.append((what, ms(med("measured_ms") * 1e6), ms(med("reference_ms") * 1e6), "%.2fx" % ratio,
                 "<= %.1fx" % goal, "ok" if ratio <= goal else "MISSED"))

paired_row("HanPrint opaque Korean, full screen / memset, in turns", "BM_PairedHanPrintOpaqueKorean", 4)
ratio_row("  the same, timed apart", "BM_HanPrintOpaqueKorean", "BM_MemsetScreen", None)
ratio_row("HanPrint transparent mixed, 30 lines / memset", "BM_HanPrintTransparentMixed", "BM_MemsetScreen", None)
paired_row("Planes to pixels, one pass (as drawn) / memcpy, in turns", "BM_PairedPlanesToPixels", 3)
paired_row("Play screen full redraw / memcpy of the screen, in turns", "BM_PlayScreenRedrawBesideACopy/min_time:1.000", 3)
ratio_row("  the same, timed apart", "BM_PlanesToPixelsOnePass", "BM_CopyOfTheWindowPixels", None)
ratio_row("Planes to indexes to pixels, two passes / memcpy", "BM_PlanesToWindowPixels", "BM_CopyOfTheWindowPixels", None)
paired_row("ScreenSwap save+restore / stdio, in turns", "BM_PairedSwap", 1.5)
ratio_row("  the same, timed apart", "BM_ScreenSwapSaveRestore", "BM_StdioSaveRestore", None)
# In memory beside a copy of the same bytes: no goal (a copy is not I/O), it
# shows what the compiler itself costs.
ratio_row("CompileStageLines 30,000 lines / in-memory copy", "BM_CompileStage/10", "BM_PlainReadWrite/10", None)
paired_row("CompileStage file to file / stdio, in turns", "BM_PairedStage", 3)
ratio_row("  the same, timed apart", "BM_CompileStageFile/10", "BM_PlainStageIo/10", None)
paired_row("CompileMessages 30,000 lines / stdio, in turns", "BM_PairedMessages", 3)
ratio_row("  the same, timed apart", "BM_CompileMessagesFile/30000", "BM_PlainMessagesIo/30000", None)
paired_row("CompileQuiz 30,000 lines / stdio, in turns", "BM_PairedQuiz", 3)
ratio_row("  the same, timed apart", "BM_CompileQuizFile/30000", "BM_PlainQuizIo/30000", None)
paired_row("Data conversion screen, 30,000 lines / stdio pass, in turns", "BM_PairedConversionScreen/realistic:0", 3)
ratio_row("  the same, timed apart", "BM_DataConversionScreen/realistic:0", "BM_CatOfTheStage/realistic:0", None)
paired_row("  realistic script / stdio pass, in turns", "BM_PairedConversionScreen/realistic:1", 3)
ratio_row("  the same, timed apart", "BM_DataConversionScreen/realistic:1", "BM_CatOfTheStage/realistic:1", None)
ratio_row("  vex-conv started and left, no conversion / stdio", "BM_StartAndLeave", "BM_CatOfTheStage/realistic:0", None)
ratio_row("PNG export of a busy screen / stdio write of its bytes", "BM_ScreenToPng", "BM_StdioWriteOfThePngBytes", None)
ratio_row("growth CompileStageLines 6k -> 3k labels", "BM_CompileStage/6", "BM_CompileStage/3", 2.2)
# File to file, the disk's own growth is in both: the stdio pass of the same
# bytes grew between 1.1x and 3.6x from half to full size on this machine's
# ext4, from run to run. So the growth a goal is set for is the compilers'
# own, in memory (above and below); the file runs' growth is shown beside
# the stdio pass's.
def growth_row(what, big, small, ref_big, ref_small):
    a, b, c, d = best(big), best(small), best(ref_big), best(ref_small)
    if None in (a, b, c, d):
        rows.append((what, "missing", "missing", "missing", "-", ""))
        return
    rows.append((what, "%.2fx" % (a / b), "%.2fx" % (c / d), "", "-", "(compiler, stdio)"))
growth_row("growth CompileStage file 10k -> 5k labels", "BM_CompileStageFile/10",
           "BM_CompileStageFile/5", "BM_PlainStageIo/10", "BM_PlainStageIo/5")
growth_row("growth CompileMessages file 30k -> 15k", "BM_CompileMessagesFile/30000",
           "BM_CompileMessagesFile/15000", "BM_PlainMessagesIo/30000", "BM_PlainMessagesIo/15000")
growth_row("growth CompileQuiz file 30k -> 15k", "BM_CompileQuizFile/30000",
           "BM_CompileQuizFile/15000", "BM_PlainQuizIo/30000", "BM_PlainQuizIo/15000")
ratio_row("growth message lines 30k -> 15k", "BM_CompileMessageLines/30000", "BM_CompileMessageLines/15000", 2.2)
ratio_row("growth quiz lines 30k -> 15k", "BM_CompileQuizLines/30000", "BM_CompileQuizLines/15000", 2.2)

w = max(len(r[0]) for r in rows)
print("\n%-*s  %12s  %12s  %8s  %8s" % (w, "measured / reference", "measured", "reference", "ratio", "goal"))
for r in rows:
    print("%-*s  %12s  %12s  %8s  %8s  %s" % ((w,) + r))

# Absolute figures.
def rate(name, counter):
    r = runs.get(name)
    return max(b[counter] for _, b in r) if r else None
print()
frame = best("BM_PlanesToPixelsOnePass")
print("frame presentation: %s per frame (goal well under 1 ms)" % ms(frame))
for name, what in (("BM_FloodFillWholeMap", "flood fill of the whole map"), ("BM_PasteWholeMap", "whole-map paste")):
    t = best(name)
    verdict = "?" if t is None else "ok" if t < 1e9 / 60 else "MISSED"
    print("%s with the window's redraw: %s (goal within one frame, 16.7 ms; %s)" % (what, ms(t), verdict))
keys = rate("BM_AutomatonKeys", "keys_per_s")
if keys:
    print("automaton: %.2f million keys/s (goal >= 10; %s)" % (keys / 1e6, "ok" if keys >= 1e7 else "MISSED"))
han = best("BM_HanPrintOpaqueKorean")
if han:
    print("HanPrint opaque Korean: %.1f million characters/s (1200 syllables a screen)" % (1200 / han * 1e3))
for t, label in ((0, "opaque"), (1, "transparent")):
    for d, size in ((0, "normal"), (1, "doubled")):
        name = "BM_HanPrintMixed/transparent:%d/doubled:%d" % (t, d)
        c = rate(name, "chars_per_s")
        if c:
            print("HanPrint mixed %-11s %-7s: %6.1f million characters/s, %s a screen beside memset %s" %
                  (label, size, c / 1e6, ms(best(name)), ms(best("BM_MemsetScreen"))))

def results(pattern):
    lines = []
    for path in sorted(glob.glob(os.path.join(out, pattern))):
        with open(path) as f:
            lines += [l.strip() for l in f if l.startswith("RESULT")]
    return lines


build = best("BM_BuildDemoNothingStale")
print("\nvex build of the demo, nothing stale: %s (goal < 50 ms)" % ms(build))
for n in (10, 100):
    print("vex lint, %3d stages: %s" % (n, ms(best("BM_LintGrowingGame/%d" % n))))
for n in (1000, 20000):
    name = "BM_LongRandomMapSession/%d/iterations:1" % n
    r = runs.get(name)
    if r:
        c = r[0][1]
        print("undo history, %5d map steps: %s, peak %.1f MB of the %.1f MB bound, %d steps kept" %
              (n, ms(best(name)), c["peak_history_MB"], c["bound_MB"], c["steps_kept"]))

def whole_program_figures(sfx):
    print("\nstart-up, process start to the main screen waiting for a key (median of runs; goal < 50 ms):")
    for p in ("vex-icon", "vex-map", "vex-conv", "vex-play"):
        vals = [dict(kv.split("=") for kv in l.split()[2:]) for l in results("startup-%s%s.txt" % (p, sfx))]
        if not vals:
            print("  %-8s missing" % p)
            continue
        med = lambda k: statistics.median(float(v[k]) for v in vals)
        ready = med("ready_ms")
        print("  %-8s first frame %6.1f ms, ready %6.1f ms (%s); pauses apart: text screen %5.0f ms, fade %4.0f ms" %
              (p, med("first_frame_ms"), ready, "ok" if ready < 50 else "MISSED", med("text_screen_pause_ms"),
               med("graphics_pause_ms")))

    print("\ninput to screen, key pushed to the redrawn frame presented (goal < 16 ms):")
    for p in ("vex-icon", "vex-map", "vex-conv", "vex-play"):
        lat = [l.split() for l in results("session-%s%s.txt" % (p, sfx)) if l.split()[1] == "latency"]
        got = [(t[3], float(t[4].split("=")[1])) for t in lat if t[4] != "none"]
        none = [t[3] for t in lat if t[4] == "none"]
        if not got:
            print("  %-8s missing" % p)
            continue
        worst = max(got, key=lambda g: g[1])
        print("  %-8s %2d keys: median %5.1f ms, worst %5.1f ms (%s) (%s)%s" %
              (p, len(got), statistics.median(g[1] for g in got), worst[1], worst[0],
               "ok" if worst[1] < 16 else "MISSED", "; no visible change: " + " ".join(none) if none else ""))
        print("           " + " ".join("%s=%.1f" % g for g in got))

    print("\nidle CPU over real time while waiting for a key (goal < 1% of one core with a blinking")
    print("cursor (HanInput), < 2% elsewhere; the measuring thread's own time taken off):")
    for p in ("vex-icon", "vex-map", "vex-conv", "vex-play"):
        for l in results("session-%s%s.txt" % (p, sfx)):
            m = re.match(r'RESULT idle (\S+) "([^"]*)" cpu_percent=(\S+) frames=(\d+) seconds=(\S+)', l)
            if m:
                cpu = float(m.group(3))
                goal = 1 if m.group(2).startswith("HanInput") else 2
                print("  %-8s %-32s %6.2f%%  (%s frames in %s s) %s" %
                      (p, m.group(2), cpu, m.group(4), m.group(5), "ok" if cpu < goal else "MISSED"))
    for p in ("vex-icon", "vex-map", "vex-conv", "vex-play"):
        for l in results("session-%s%s.txt" % (p, sfx)):
            m = re.match(r'RESULT pointer (\S+) moves_per_second=(\d+) cpu_percent=(\S+) frames=(\d+)', l)
            if m:
                cpu = float(m.group(3))
                print("  %-8s pointer moving %2s times a second %6.2f%%  (%s frames) %s" %
                      (p, m.group(2), cpu, m.group(4), "ok" if m.group(2) != "40" or cpu < 1 else "MISSED"))
    print("\npeak memory (goal < 30 MB):")
    for p in ("vex-icon", "vex-map", "vex-conv", "vex-play"):
        for l in results("session-%s%s.txt" % (p, sfx)):
            m = re.match(r'RESULT memory (\S+) peak_kb=(\d+) threads=(\d+)', l)
            if m:
                mb = int(m.group(2)) / 1024
                print("  %-8s %5.1f MB, %s threads (one of them the measuring thread) %s" %
                      (p, mb, m.group(3), "ok" if mb < 30 else "MISSED"))

for sfx, where in (("", "the dummy video driver (draws nothing)"), ("-x11", "a real X server (Xvfb)")):
    print("\n=== whole programs on %s ===" % where)
    whole_program_figures(sfx)
EOF
