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

# AdPlug and libbinio for the page's music, from Debian's own source
# packages: fetched once with apt-get into build-web/debian-src/ (private
# apt state, the system's own package sources turned into source ones; the
# system's apt setup is never touched), unpacked and patched as Debian
# patches them. Without them the page is built all the same, silent.
src="$dir/debian-src"
fetch_sources() {
  local apt="$src/apt" list
  mkdir -p "$apt/lists/partial" "$apt/cache/archives/partial" "$src/packages"
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    list="$apt/sources.sources"
    sed 's/^Types:.*$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources > "$list"
  elif [ -f /etc/apt/sources.list ]; then
    list="$apt/sources.list"
    sed -n 's/^deb[[:space:]]/deb-src /p' /etc/apt/sources.list > "$list"
  else
    echo "no package sources in /etc/apt to take the source packages from"; return 1
  fi
  local o=(-o "Dir::Etc::SourceList=$list" -o Dir::Etc::SourceParts=/nonexistent
           -o "Dir::State::Lists=$apt/lists" -o "Dir::Cache=$apt/cache")
  apt-get "${o[@]}" update >"$apt/update.log" 2>&1 ||
    { echo "apt-get update of the source lists failed (see $apt/update.log)"; return 1; }
  (cd "$src/packages" && apt-get "${o[@]}" source --download-only adplug libbinio) >"$apt/source.log" 2>&1 ||
    { echo "apt-get source adplug libbinio failed (see $apt/source.log)"; return 1; }
}
# Unpacks PACKAGE's orig tarball into $src/PACKAGE and applies its Debian patches in order.
unpack_source() {
  local name="$1" orig debian tree
  orig="$(ls "$src/packages/${name}_"*.orig.tar.* 2>/dev/null | head -n 1)"
  debian="$(ls "$src/packages/${name}_"*.debian.tar.* 2>/dev/null | head -n 1)"
  [ -n "$orig" ] && [ -n "$debian" ] || { echo "no $name source package in $src/packages"; return 1; }
  rm -rf "$src/$name.tmp" && mkdir -p "$src/$name.tmp/debian"
  tar -xf "$orig" -C "$src/$name.tmp" && tar -xf "$debian" -C "$src/$name.tmp/debian" ||
    { echo "the $name source package could not be unpacked"; return 1; }
  tree="$(find "$src/$name.tmp" -mindepth 1 -maxdepth 1 -type d ! -name debian | head -n 1)"
  local series="$src/$name.tmp/debian/debian/patches/series" patch
  if [ -f "$series" ]; then
    while read -r patch _; do
      case "$patch" in ''|'#'*) continue ;; esac
      patch -d "$tree" -p1 --quiet --forward < "$src/$name.tmp/debian/debian/patches/$patch" ||
        { echo "Debian's patch $patch did not apply to $name"; return 1; }
    done < "$series"
  fi
  rm -rf "$src/$name" && mv "$tree" "$src/$name" && rm -rf "$src/$name.tmp"
}
# The two source trees, fetched and unpacked unless they are there already.
prepare_music() {
  [ -d "$src/adplug" ] && [ -d "$src/libbinio" ] && return 0
  ls "$src/packages/adplug_"*.dsc "$src/packages/libbinio_"*.dsc >/dev/null 2>&1 || fetch_sources || return 1
  unpack_source adplug && unpack_source libbinio
}
if why="$(prepare_music 2>&1)"; then
  music=(-DVEX_ADPLUG_SOURCE="$src/adplug" -DVEX_BINIO_SOURCE="$src/libbinio")
else
  echo "web-build: the page's music will be silent, AdPlug is not built for the web: $(tail -n 1 <<<"$why")" >&2
  music=(-DVEX_ADPLUG_SOURCE= -DVEX_BINIO_SOURCE=)
fi

emcmake cmake -S "$root/web" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release "${music[@]}" >"$dir/configure.log" 2>&1 ||
  { cat "$dir/configure.log" >&2; echo "web-build: the web build could not be configured" >&2; exit 1; }
cmake --build "$dir" -j "${VEX_WEB_JOBS:-8}" >&2
echo "$dir"
