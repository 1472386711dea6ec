#!/usr/bin/env bash
# The web page end to end: the player built for the web (tools/web-build.sh),
# the demo's page written by `vex build --web`, opened from file:// in
# Debian's Chromium (headless) by tests/web/browser_test.mjs, and its canvas
# compared with vex-play --headless's screenshots of the same keys.
#   tools/web-test.sh BUILD_DIR      (the native build holding bin/vex)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:?usage: tools/web-test.sh BUILD_DIR}"
say() { echo "web-test: $*" >&2; }

web="$("$root/tools/web-build.sh" | tail -n 1)"
# The player core's unit tests in WebAssembly under node (node 20's own
# fetch would make emscripten 3.1.6's loader fetch the .wasm by path).
if [ -f "$web/vex-web-player-core-tests.js" ]; then
  node --no-experimental-fetch "$web/vex-web-player-core-tests.js" --gtest_brief=1 >&2 ||
    { say "the player core's unit tests failed under node"; exit 1; }
fi
# The page's sound kit, its songs rendered in WebAssembly.
if [ -f "$web/vex-web-music-tests.js" ]; then
  node --no-experimental-fetch "$web/vex-web-music-tests.js" --gtest_brief=1 >&2 ||
    { say "the web sound kit's tests failed under node"; exit 1; }
fi
# The browser driver comes from npm, the browser from Debian (never downloaded).
command -v npm >/dev/null || { say "npm is not installed (it comes with node)"; exit 1; }
if [ ! -d "$root/tests/web/node_modules/puppeteer-core" ]; then
  (cd "$root/tests/web" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund >&2) ||
    { say "npm could not install puppeteer-core and pngjs (tests/web/package.json)"; exit 1; }
fi

work="$(mktemp -d "${TMPDIR:-/tmp}/vex-web-test.XXXXXX")"
trap 'rm -rf "$work"' EXIT
cp -r "$root/data/demo" "$work/demo"
# Music from the first stage on: the copy's STAGE1 plays the demo's tune
# (stage 2's), so that the page's music is heard before the mayor speaks.
if [ -x "$build/bin/vex-demo-build" ]; then
  cp -r "$root/data/demo/src" "$work/src"
  sed -i 's/^music 0$/music 1/' "$work/src/STAGE1.map.txt"
  rm -rf "$work/demo" && "$build/bin/vex-demo-build" "$work/src" "$work/demo" >&2
fi
"$build/bin/vex" -C "$work/demo" build --web >&2
page="$work/demo/DEMO/DEMO.html"
[ -f "$page" ] || { say "vex build --web wrote no $page"; exit 1; }

# The walkthrough up to the first message the mayor shows.
keys="$work/keys"
sed -n '1,/^shot mayor.png/p' "$root/tests/play/demo_walkthrough.keys" > "$keys"
status=0
"$build/bin/vex-play" --headless --keys "$keys" "$work/demo/DEMO/DEMO.CFG" >&2 || status=$?
# 3: the script was used up while the player waited for the next key.
[ "$status" -eq 0 ] || [ "$status" -eq 3 ] || { say "vex-play --headless ended with $status"; exit 1; }
status=0
timeout 600 node "$root/tests/web/browser_test.mjs" "$page" "$keys" "$work/demo/DEMO" || status=$?
# VEX_WEB_SHOTS=DIR keeps the page, the screenshots and the browser's view of the page.
if [ -n "${VEX_WEB_SHOTS:-}" ]; then mkdir -p "$VEX_WEB_SHOTS" && cp "$page" "$work"/demo/DEMO/*.png "$VEX_WEB_SHOTS"/; fi
exit "$status"
