#!/usr/bin/env bash
# Configures and builds the toolset. Usage: tools/build.sh [--sanitize | --portable]
# Build folders: build/ (normal), build-san/ (AddressSanitizer + UBSan) and
# build-portable/ (only the portable code paths, as machines without x86
# vectors and WebAssembly run them).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/tools/install-deps.sh" >&2
dir="$root/build"; flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
case "${1:-}" in
  --sanitize) dir="$root/build-san"; flags=(-DCMAKE_BUILD_TYPE=Debug -DVEX_SANITIZE=ON -DVEX_BENCH=OFF) ;;
  --portable) dir="$root/build-portable"; flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DVEX_SIMD=OFF -DVEX_BENCH=OFF) ;;
  "") ;;
  *) echo "usage: tools/build.sh [--sanitize | --portable]" >&2; exit 2 ;;
esac
cmake -S "$root" -B "$dir" -G Ninja "${flags[@]}" > /dev/null
# The build's progress goes to stderr, so that a caller reading the folder
# from the last line of stdout (tools/test.sh) still shows it.
cmake --build "$dir" >&2
echo "$dir"
