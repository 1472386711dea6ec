#!/usr/bin/env bash
# Configures and builds the toolset. Usage: tools/build.sh [--sanitize]
# Build folders: build/ (normal) and build-san/ (AddressSanitizer + UBSan).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/tools/install-deps.sh" >&2
dir="$root/build"; flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
if [ "${1:-}" = "--sanitize" ]; then
  dir="$root/build-san"; flags=(-DCMAKE_BUILD_TYPE=Debug -DVEX_SANITIZE=ON -DVEX_BENCH=OFF)
fi
cmake -S "$root" -B "$dir" -G Ninja "${flags[@]}" > /dev/null
# The build's progress goes to stderr, so that a caller reading the folder
# from the last line of stdout (tools/test.sh) still shows it.
cmake --build "$dir" >&2
echo "$dir"
