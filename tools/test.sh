#!/usr/bin/env bash
# Builds the toolset and runs every test. Usage: tools/test.sh [--sanitize | --portable]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
dir="$("$root/tools/build.sh" "$@" | tail -n 1)"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
ctest --test-dir "$dir" --output-on-failure -j "$(nproc)"
# The web page in a real browser, once, in the normal build.
if [ $# -eq 0 ]; then "$root/tools/web-test.sh" "$dir"; fi
