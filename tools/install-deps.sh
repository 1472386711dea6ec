#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when missing.
# Idempotent and quick when everything is there.
set -euo pipefail

PACKAGES=(
  cmake ninja-build g++ pkg-config
  libsdl2-dev libpng-dev
  googletest libgtest-dev libbenchmark-dev
  libadplug-dev unifont nlohmann-json3-dev libpugixml-dev
  clang
  dpkg-dev fakeroot file desktop-file-utils lintian
  # the real-window tests: an X server, reading a window (xwd, xprop,
  # xwininfo) and typing into it
  xvfb x11-apps x11-utils xdotool
  # the web page: the player built to WebAssembly, and real browsers for
  # its test (driven by puppeteer-core from npm, tests/web)
  emscripten chromium firefox-esr
  # a sound server with a null output, so that Firefox's audio runs in a
  # machine without a sound card and the page's music is heard there too
  pulseaudio
  # its music: AdPlug's and libbinio's Debian source packages unpacked and
  # patched by tools/web-build.sh
  patch xz-utils
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then SUDO=(); else SUDO=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
"${SUDO[@]}" apt-get update -qq
"${SUDO[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
