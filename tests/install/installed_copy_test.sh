#!/usr/bin/env bash
# The installed copy, not the build: installs into a temporary root with
# DESTDIR, checks the tree a desktop and a packager expect, then runs every
# installed program headless from an unrelated folder on a copy of the
# installed demo game (a conversion, a save in each editor), by an absolute,
# a relative and a symlinked path. The build folder is on no path, and the
# installed binaries live outside it, so they cannot reach the source tree.
#
#   tests/install/installed_copy_test.sh BUILD_DIR
set -euo pipefail
build="$(cd "$1" && pwd)"
root="$(mktemp -d)"
trap 'rm -rf "$root"' EXIT
prefix=/opt/vex-tools
export PATH=/usr/bin:/bin
fail() { echo "installed copy: $*" >&2; exit 1; }

DESTDIR="$root/dest" cmake --install "$build" --prefix "$prefix" > "$root/install.log" \
  || { cat "$root/install.log" >&2; fail "cmake --install failed"; }
top="$root/dest$prefix"

# The tree.
expected=(bin/vex bin/vex-icon bin/vex-map bin/vex-conv bin/vex-play
  share/vex-tools/han.fnt share/vex-tools/eng.fnt share/vex-tools/han7.fnt
  share/vex-tools/vex-map.hlp share/vex-tools/vex-icon.hlp share/vex-tools/vex-play.hlp share/vex-tools/vex-icon.icn
  share/vex-tools/demo/DEMO.CFG
  share/mime/packages/vex-tools.xml
  share/doc/vex-tools/copyright share/doc/vex-tools/fonts-LICENSE.txt share/doc/vex-tools/LICENSE
  share/doc/vex-tools/tutorial.md share/doc/vex-tools/tutorial/1-sheet.png share/doc/vex-tools/formats.md)
for p in vex-icon vex-map vex-conv vex-play; do
  expected+=("share/applications/$p.desktop")
  for s in 16 32 48 64 128; do expected+=("share/icons/hicolor/${s}x${s}/apps/$p.png"); done
done
for p in vex vex-icon vex-map vex-conv vex-play; do expected+=("share/man/man1/$p.1.gz"); done
for f in "${expected[@]}"; do [ -s "$top/$f" ] || fail "$f is not installed"; done
[ ! -e "$top/share/vex-tools/demo/src" ] || fail "the demo's sources are installed"
for s in 16 32 48 64 128; do
  # PNG width and height, big-endian at bytes 16-23.
  size="$(od -An -tu1 -j16 -N8 "$top/share/icons/hicolor/${s}x${s}/apps/vex-map.png" | tr -s ' ')"
  [ "$size" = " 0 0 0 $s 0 0 0 $s" ] || fail "the ${s}x${s} icon is $size"
done
for p in vex-icon vex-map vex-conv vex-play; do
  categories='Categories=Development;Game;'
  [ "$p" != vex-play ] || categories='Categories=Game;AdventureGame;'
  grep -qx "$categories" "$top/share/applications/$p.desktop" || fail "$p.desktop categories"
  grep -qx "Exec=$p %f" "$top/share/applications/$p.desktop" || fail "$p.desktop does not take a file"
  if command -v desktop-file-validate > /dev/null; then
    # Two main categories are what the menu entries ask for; only a hint.
    desktop-file-validate --no-hints "$top/share/applications/$p.desktop" || fail "$p.desktop does not validate"
  fi
done
if command -v xmllint > /dev/null; then xmllint --noout "$top/share/mime/packages/vex-tools.xml"; fi
for p in vex vex-icon vex-map vex-conv vex-play; do
  zcat "$top/share/man/man1/$p.1.gz" | grep -q "^\.TH" || fail "$p.1.gz is no manual page"
done

# A user's folders: the game copied from the installed demo, and a folder
# with nothing of the toolset where the programs are started.
game="$root/home/game"
mkdir -p "$root/home/elsewhere" "$root/links"
cp -r "$top/share/vex-tools/demo" "$game"
chmod -R u+w "$game"
cd "$root/home/elsewhere"
ln -s "$top/bin/vex-map" "$root/links/vex-map"
run() {  # run NAME PROGRAM KEYS ARGS...: must end on its own with code 0
  local name="$1" program="$2" keys="$3"
  shift 3
  printf '%s\n' "$keys" > "$root/$name.keys"
  "$program" --headless --keys "$root/$name.keys" "$@" > "$root/$name.log" 2>&1 \
    || { cat "$root/$name.log" >&2; fail "$name did not finish"; }
}

for p in vex-icon vex-map vex-conv vex-play; do
  "$top/bin/$p" --version | grep -q "^$p (vex-tools) " || fail "$p --version"
  help="$("$top/bin/$p" --help)"
  grep -qF "Data (fonts, help files, default sheet): $top/share/vex-tools" <<< "$help" \
    || fail "$p --help does not name the installed data: $help"
done
"$top/bin/vex" --version | grep -q "^vex (vex-tools) " || fail "vex --version"

# vex-conv converts the first stage again, into the files the demo ships.
rm "$game/STAGE1.INX" "$game/STAGE1.VEX"
run convert "$top/bin/vex-conv" 'Down Down Enter Down Down Enter Enter wait 100 Esc Esc "y"' ../game/DEMO.CFG
cmp -s "$game/STAGE1.INX" "$top/share/vex-tools/demo/STAGE1.INX" || fail "vex-conv made another STAGE1.INX"
cmp -s "$game/STAGE1.VEX" "$top/share/vex-tools/demo/STAGE1.VEX" || fail "vex-conv made another STAGE1.VEX"

# vex-map, through a symlink, opens the stage file and saves a laid tile.
run map "$root/links/vex-map" 'Enter Space F2 Esc "y"' ../game/STAGE1.MAP
! cmp -s "$game/STAGE1.MAP" "$top/share/vex-tools/demo/STAGE1.MAP" || fail "vex-map saved no change"
[ ! -e "$root/home/elsewhere/STAGE1.MAP" ] || fail "vex-map wrote into the folder it was started from"

# vex-icon, by a relative path, paints on its default sheet and saves it.
rel="$(realpath --relative-to=. "$top/bin/vex-icon")"
run icon "$rel" 'Space Alt+V "mine" Enter Esc "y"' ../game/
[ -s "$game/MINE.ICN" ] || fail "vex-icon saved no MINE.ICN"
! cmp -s "$game/MINE.ICN" "$top/share/vex-tools/vex-icon.icn" || fail "vex-icon saved an unpainted sheet"

# vex-play plays the installed demo onto its first stage and saves there: the
# save goes to the user's data folder, nothing into the game folder.
before="$(ls "$game")"
export XDG_DATA_HOME="$root/xdg"
run play "$top/bin/vex-play" 'Enter Enter Enter Enter Enter F2 Esc "y"' ../game/DEMO.CFG --state "$root/play.json"
unset XDG_DATA_HOME
grep -q '"stage": 1,' "$root/play.json" || fail "vex-play did not reach stage 1: $(cat "$root/play.json")"
ls "$root/xdg/vex-tools/saves/"DEMO-*.SAV > /dev/null 2>&1 || fail "vex-play saved no game in the user's data folder"
[ "$(ls "$game")" = "$before" ] || fail "vex-play wrote into the game folder"

# vex checks the converted stage with the installed data.
"$top/bin/vex" -C "$game" check STAGE1 > "$root/check.log" || { cat "$root/check.log" >&2; fail "vex check"; }

# Without its data beside it a program says where it looked, and stops
# (unless a copy installed at the configured prefix stands in).
configured="$(sed -n 's/^CMAKE_INSTALL_PREFIX:[A-Z]*=//p' "$build/CMakeCache.txt")"
if [ -e "$configured/share/vex-tools/han.fnt" ]; then
  echo "installed copy works (missing-data check skipped: $configured is installed)"
  exit 0
fi
mkdir -p "$root/bare/bin"
cp "$top/bin/vex-map" "$root/bare/bin/"
if "$root/bare/bin/vex-map" --headless DEMO > "$root/bare.log" 2>&1; then fail "vex-map started without its data"; fi
grep -qF "$root/bare/share/vex-tools" "$root/bare.log" || fail "the missing-data message: $(cat "$root/bare.log")"
[ -z "$(ls -A "$root/home/elsewhere")" ] || fail "files left in the start folder: $(ls -A "$root/home/elsewhere")"
echo "installed copy works"
