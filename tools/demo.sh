#!/usr/bin/env bash
# Builds the toolset and opens the map editor on the bundled demo game.
# Extra arguments go to the program (for example --scale 3).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
dir="$("$root/tools/build.sh" | tail -n 1)"
work="${VEX_DEMO_DIR:-$HOME/vex-demo}"
if [ ! -d "$work" ]; then
  mkdir -p "$work"
  find "$root/data/demo" -maxdepth 1 -type f -exec cp {} "$work/" \;
  echo "Copied the demo game to $work"
fi
cd "$work"
if [ -x "$dir/bin/vex-map" ] && [ -f DEMO.CFG ]; then
  exec "$dir/bin/vex-map" DEMO STAGE1 "$@"
fi
exec "$dir/bin/vex-conv" "$@"
