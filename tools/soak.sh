#!/bin/sh
# Long soak: seeded random keys through each program under AddressSanitizer
# and UndefinedBehaviorSanitizer (see docs/reliability.md).
#   tools/soak.sh [KEYS] [SEED]      defaults: 100000 keys, the CI seed
# Builds in build-soak/ and runs the Soak tests of vex_e2e_tests.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
keys=${1:-100000}
seed=${2:-20261223}
build="$root/build-soak"
cmake -S "$root" -B "$build" -G Ninja -DVEX_SANITIZE=ON -DVEX_BENCH=OFF >/dev/null
cmake --build "$build" --target vex_e2e_tests
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
VEX_SOAK_KEYS="$keys" VEX_SOAK_SEED="$seed" \
  "$build/tests/vex_e2e_tests" --gtest_filter='Soak.*'
