#!/usr/bin/env bash
# Builds the player for web pages with Debian's emscripten, offline (its
# system libraries come prebuilt; no ports are fetched), into build-web/.
# Prints the folder holding vex-web-player.js and .wasm on its last line.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
dir="$root/build-web"
if ! command -v emcmake >/dev/null; then
  echo "web-build: emscripten is not installed (Debian package emscripten)" >&2
  exit 3
fi
# emscripten's own tools run on node and need Debian's node modules.
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
export EM_FROZEN_CACHE=1
mkdir -p "$dir"
emcmake cmake -S "$root/web" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release >"$dir/configure.log" 2>&1 ||
  { cat "$dir/configure.log" >&2; echo "web-build: the web build could not be configured" >&2; exit 1; }
cmake --build "$dir" -j "${VEX_WEB_JOBS:-8}" >&2
echo "$dir"
