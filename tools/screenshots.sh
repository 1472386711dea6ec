#!/usr/bin/env bash
# Remakes the README's screenshots (docs/screenshots/*.png) from the current
# code: each program runs headless on a scratch copy of the demo game.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
dir="$("$root/tools/build.sh" | tail -n 1)"
bin="$dir/bin"
out="$root/docs/screenshots"
work="$(mktemp -d)"
keys="$(mktemp)"
trap 'rm -rf "$work" "$keys"' EXIT
mkdir -p "$out"
find "$root/data/demo" -maxdepth 1 -type f -exec cp {} "$work/" \;
cd "$work"

# run PROGRAM ARG SCRIPT: the script's "shot" lines write the pictures; the
# run ends with exit code 3 when the script is used up, which is expected.
run() {
  local program="$1" arg="$2" script="$3"
  printf '%s\n' "$script" > "$keys"
  "$bin/$program" $arg --headless --keys "$keys" > /dev/null || [ $? -eq 3 ]
}

run vex-map DEMO "Enter F3 Enter Tab wait 100 shot $out/vex-map.png
F4 wait 100 shot $out/vex-map-script.png Esc"
run vex-icon "" "F3 Right Right Enter wait 100 shot $out/vex-icon.png"
run vex-conv "" "Down Down Enter Down Down Enter Enter wait 100 shot $out/vex-conv.png"
echo "screenshots written to $out"
