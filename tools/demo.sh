#!/usr/bin/env bash
# Builds the toolset's programs (not the tests or benchmarks) and
# opens the map editor on the bundled demo game, in a folder of its own.
# Extra arguments go to the program (for example --scale 3).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
dir="$root/build"
"$root/tools/install-deps.sh"
echo "Configuring the build in $dir ..."
cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
programs=(vex-icon vex-map vex-conv vex)
# vex-play joins them where the tree has it.
if grep -q 'vex-play' "$dir/build.ninja" 2> /dev/null; then programs+=(vex-play); fi
echo "Building ${programs[*]} (a minute or two the first time, seconds after that):"
cmake --build "$dir" --target "${programs[@]}"
work="${VEX_DEMO_DIR:-$HOME/vex-demo}"
if [ ! -d "$work" ]; then
  mkdir -p "$work"
  find "$root/data/demo" -maxdepth 1 -type f -exec cp {} "$work/" \;
  echo "Copied the demo game to $work"
fi
cd "$work"
if [ -f DEMO.CFG ]; then
  echo "Opening vex-map on the demo game in $work, at stage STAGE1."
  echo "In the window: press a key after the file check; F1 lists the keys; Esc then y leaves."
  exec "$dir/bin/vex-map" DEMO STAGE1 "$@"
fi
echo "No DEMO.CFG in $work: opening vex-conv there instead (Esc then y leaves)."
exec "$dir/bin/vex-conv" "$@"
