#!/usr/bin/env bash
# Configures and builds the toolset. Usage: tools/build.sh [--sanitize]
# Build folders: build/ (normal) and build-san/ (AddressSanitizer + UBSan).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/tools/install-deps.sh"
dir="$root/build"; flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
if [ "${1:-}" = "--sanitize" ]; then
  dir="$root/build-san"; flags=(-DCMAKE_BUILD_TYPE=Debug -DVEX_SANITIZE=ON -DVEX_BENCH=OFF)
fi
cmake -S "$root" -B "$dir" -G Ninja "${flags[@]}" > /dev/null
cmake --build "$dir"
echo "$dir"
