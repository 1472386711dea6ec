#!/bin/sh
# Runs every libFuzzer target for a while, a few at a time, in a build
# made with -DVEX_FUZZ=ON (see docs/reliability.md).
#   fuzz/run_fuzzers.sh BUILD_DIR [SECONDS_PER_TARGET] [JOBS] [TARGET...]
# Each target works on a copy of its seed corpus under BUILD_DIR/fuzz-work/,
# so new inputs never land in the source tree; crashes go to
# BUILD_DIR/fuzz-work/NAME/artifacts/ and the run's log to NAME.log.
# One allocation above 512 MB is a finding: a reader must never ask for
# what a hostile length field says.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
build=${1:?build directory}
seconds=${2:-600}
jobs=${3:-2}
shift $(( $# < 3 ? $# : 3 ))
targets="$*"
if [ -z "$targets" ]; then
  targets=$(cd "$here/corpus" && ls)
fi
work="$build/fuzz-work"
mkdir -p "$work"
for t in $targets; do
  mkdir -p "$work/$t/corpus" "$work/$t/artifacts"
  cp -n "$here/corpus/$t/"* "$work/$t/corpus/" 2>/dev/null || true
done
printf '%s\n' $targets | xargs -P "$jobs" -I{} sh -c '
  t={}
  "$0/fuzz/${t}_fuzz" -max_total_time="$1" -timeout=20 -rss_limit_mb=2048 -malloc_limit_mb=512 \
    -print_final_stats=1 -artifact_prefix="$2/$t/artifacts/" "$2/$t/corpus" \
    > "$2/$t.log" 2>&1 || echo "$t: stopped with a finding, see $2/$t.log"
  printf "%s: %s\n" "$t" "$(grep -h "stat::number_of_executed_units" "$2/$t.log" | tail -n 1)"
' "$build" "$seconds" "$work"
