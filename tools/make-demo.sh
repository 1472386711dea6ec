#!/usr/bin/env bash
# Rebuilds the demo game in data/demo from its sources in data/demo/src.
# Run it after changing a source; the test DemoGameIsUpToDate checks it.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
dir="$("$root/tools/build.sh" | tail -n 1)"
find "$root/data/demo" -maxdepth 1 -type f -delete
"$dir/bin/vex-demo-build" "$root/data/demo/src" "$root/data/demo"
echo "data/demo rebuilt from data/demo/src"
