#!/usr/bin/env bash
# The web page end to end: the player built for the web (tools/web-build.sh),
# the demo's page written by `vex build --web`, opened from file:// in
# Debian's Chromium and Firefox ESR (headless) by tests/web/browser_test.mjs,
# and its canvas compared with vex-play --headless's screenshots of the same
# keys: the demo's walkthrough, a game saved and loaded after the page is
# opened again, and an answer typed in Korean for ##입력.
# VEX_WEB_BROWSERS="chromium" limits the browsers.
#   tools/web-test.sh BUILD_DIR      (the native build holding bin/vex)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:?usage: tools/web-test.sh BUILD_DIR}"
say() { echo "web-test: $*" >&2; }

web="$("$root/tools/web-build.sh" | tail -n 1)"
# The player core's unit tests in WebAssembly under node (node 20's own
# fetch would make emscripten 3.1.6's loader fetch the .wasm by path).
if [ -f "$web/vex-web-player-core-tests.js" ]; then
  node --no-experimental-fetch "$web/vex-web-player-core-tests.js" --gtest_brief=1 >&2 ||
    { say "the player core's unit tests failed under node"; exit 1; }
fi
# The page's sound kit, its songs rendered in WebAssembly.
if [ -f "$web/vex-web-music-tests.js" ]; then
  node --no-experimental-fetch "$web/vex-web-music-tests.js" --gtest_brief=1 >&2 ||
    { say "the web sound kit's tests failed under node"; exit 1; }
fi
# The browser driver comes from npm, the browser from Debian (never downloaded).
command -v npm >/dev/null || { say "npm is not installed (it comes with node)"; exit 1; }
if [ ! -d "$root/tests/web/node_modules/puppeteer-core" ]; then
  (cd "$root/tests/web" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund >&2) ||
    { say "npm could not install puppeteer-core and pngjs (tests/web/package.json)"; exit 1; }
fi

work="$(mktemp -d "${TMPDIR:-/tmp}/vex-web-test.XXXXXX")"
trap 'rm -rf "$work"' EXIT
cp -r "$root/data/demo" "$work/demo"
# Music from the first stage on: the copy's STAGE1 plays the demo's tune
# (stage 2's), so that the page's music is heard before the mayor speaks.
if [ -x "$build/bin/vex-demo-build" ]; then
  cp -r "$root/data/demo/src" "$work/src"
  sed -i 's/^music 0$/music 1/' "$work/src/STAGE1.map.txt"
  rm -rf "$work/demo" && "$build/bin/vex-demo-build" "$work/src" "$work/demo" >&2
fi
"$build/bin/vex" -C "$work/demo" build --web >&2
page="$work/demo/DEMO/DEMO.html"
[ -f "$page" ] || { say "vex build --web wrote no $page"; exit 1; }

# Plays KEYS with vex-play --headless in the game CFG [writing the final
# state to STATE]. The browser test's "reload" lines split the script into
# runs that share their saved games, as the reopened page shares local storage.
headless() {
  local cfg="$1" keys="$2" state="${3:-}" part status
  rm -f "$keys".part*
  awk -v base="$keys.part" 'BEGIN { n = 10 } /^[ \t]*reload([ \t#]|$)/ { n++; next }
    /^[ \t]*voice([ \t#]|$)/ { next } { print > (base n) }' "$keys"
  for part in "$keys".part*; do
    status=0
    XDG_DATA_HOME="$work/user" "$build/bin/vex-play" --headless --keys "$part" ${state:+--state "$state"} "$cfg" >&2 ||
      status=$?
    # 3: the script was used up while the player waited for the next key.
    [ "$status" -eq 0 ] || [ "$status" -eq 3 ] || { say "vex-play --headless ended with $status on $part"; return 1; }
  done
}

# The walkthrough up to the first message the mayor shows.
keys="$work/walkthrough.keys"
sed -n '1,/^shot mayor.png/p' "$root/tests/play/demo_walkthrough.keys" > "$keys"
headless "$work/demo/DEMO/DEMO.CFG" "$keys"
runs=("$page" "$keys" "$work/demo/DEMO")

# A game saved, the page opened again, the game loaded.
cp "$root/tests/web/save_reload.keys" "$work/save.keys"
headless "$work/demo/DEMO/DEMO.CFG" "$work/save.keys"
runs+=("$page" "$work/save.keys" "$work/demo/DEMO")

# The well's voice (##음성 WELL), given to the page's audio.
cp "$root/tests/web/well_voice.keys" "$work/voice.keys"
headless "$work/demo/DEMO/DEMO.CFG" "$work/voice.keys"
runs+=("$page" "$work/voice.keys" "$work/demo/DEMO")

# Korean typing for ##입력: a copy of the demo whose mayor asks a question.
cp -r "$root/data/demo" "$work/input"
"$build/bin/vex" text --to-utf8 "$work/input/STAGE1.TXT" -o "$work/stage1.txt" >&2
awk '/^##문서 START/ { print "##입력 vex 한글 (이 도구의 이름은?)\r"; print "##조건 1\r"; print "맞았네! 동전 열 닢을 받게.\r"; next } { print }' \
  "$work/stage1.txt" > "$work/stage1-input.txt"
"$build/bin/vex" text --to-johab "$work/stage1-input.txt" -o "$work/input/STAGE1.TXT" >&2
"$build/bin/vex" -C "$work/input" build --web >&2
cp "$root/tests/web/input_answer.keys" "$work/input.keys"
headless "$work/input/DEMO/DEMO.CFG" "$work/input.keys" "$work/input.json"
grep -q '"temp": 1,' "$work/input.json" && grep -q '"coins": 10,' "$work/input.json" ||
  { say "vex-play --headless did not take the answer typed for ##입력"; cat "$work/input.json" >&2; exit 1; }
runs+=("$work/input/DEMO/DEMO.html" "$work/input.keys" "$work/input/DEMO")

# Firefox plays sound only through a sound server: where none runs (a CI
# machine), a private PulseAudio with a null output, ended with the test.
# With it the music must be heard in Firefox too (VEX_WEB_AUDIO=1).
# (Asking whether a server runs must not start one of its own.)
printf 'autospawn = no\n' > "$work/pulse-client.conf"
running() { PULSE_CLIENTCONFIG="$work/pulse-client.conf" pactl info >/dev/null 2>&1; }
if command -v pulseaudio >/dev/null && ! running; then
  export XDG_RUNTIME_DIR="$work/run" PULSE_RUNTIME_PATH="$work/run/pulse"
  mkdir -p "$PULSE_RUNTIME_PATH" && chmod 700 "$XDG_RUNTIME_DIR"
  if pulseaudio --daemonize=yes --exit-idle-time=-1 -n --use-pid-file=yes \
      --load="module-null-sink sink_name=vex-web-test" --load=module-native-protocol-unix >/dev/null 2>&1; then
    trap 'pulseaudio --kill >/dev/null 2>&1; rm -rf "$work"' EXIT
    export VEX_WEB_AUDIO=1
  else
    say "no sound server could be started: Firefox's music will not be checked"
  fi
elif running; then
  export VEX_WEB_AUDIO=1
fi

# Every run in each browser: Debian's Chromium and Firefox ESR.
status=0
for browser in ${VEX_WEB_BROWSERS:-chromium firefox}; do
  timeout 600 node "$root/tests/web/browser_test.mjs" --browser "$browser" "${runs[@]}" || status=1
done
# VEX_WEB_SHOTS=DIR keeps the pages, the screenshots and the browsers' view of the pages.
if [ -n "${VEX_WEB_SHOTS:-}" ]; then
  mkdir -p "$VEX_WEB_SHOTS/input"
  cp "$page" "$work"/demo/DEMO/*.png "$VEX_WEB_SHOTS"/
  cp "$work/input/DEMO/DEMO.html" "$work"/input/DEMO/*.png "$VEX_WEB_SHOTS/input"/
fi
exit "$status"
