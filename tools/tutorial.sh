#!/usr/bin/env bash
# Walks the author's road of docs/tutorial.md on a new game in a fresh folder,
# with the programs run headless on the same keys the tutorial tells, and
# writes the tutorial's screenshots. Fails when a step no longer makes the
# files the tutorial promises, so the text stays true.
#
#   tools/tutorial.sh                     builds the programs, writes docs/tutorial/*.png
#   tools/tutorial.sh --bin DIR --out DIR uses built programs (CTest runs it so)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bin="" out="$root/docs/tutorial"
while [ $# -gt 0 ]; do
  case "$1" in
    --bin) bin="$2"; shift 2 ;;
    --out) out="$2"; shift 2 ;;
    *) echo "usage: tools/tutorial.sh [--bin DIR] [--out DIR]" >&2; exit 2 ;;
  esac
done
if [ -n "$bin" ]; then bin="$(cd "$bin" && pwd)"; fi
if [ -z "$bin" ]; then
  "$root/tools/install-deps.sh"
  cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
  cmake --build "$root/build" --target vex-icon vex-map vex-conv vex
  bin="$root/build/bin"
fi
# The tutorial's game disk is built without the web page's question
# (docs/web.md), wherever the web player is built.
export VEX_WEB_PLAYER=
mkdir -p "$out"
out="$(cd "$out" && pwd)"
game="$(mktemp -d)"
keys="$(mktemp)"
trap 'rm -rf "$keys"; [ -n "${VEX_TUTORIAL_KEEP:-}" ] && echo "game kept in $game" || rm -rf "$game"' EXIT
cd "$game"

# step NAME PROGRAM ARG KEYS: one program run on the tutorial's keys; it
# must end on its own (exit 0), not wait for more keys.
step() {
  local name="$1" program="$2" arg="$3"
  printf '%s\n' "$4" > "$keys"
  if ! "$bin/$program" $arg --headless --keys "$keys" > "$game/$name.log" 2>&1; then
    echo "tutorial step '$name' did not finish as the tutorial says:" >&2
    cat "$game/$name.log" >&2
    exit 1
  fi
}
need() {
  for f in "$@"; do
    [ -s "$f" ] || { echo "tutorial: $f was not made" >&2; exit 1; }
  done
}

# 1. Tile sheets.
step sheets vex-icon "" '"e" "2" Ctrl+Right Ctrl+Right Space
  Right Right Right Right Right Right Right Right Right Right Right Right Right Right Right Right
  "3" Ctrl+Right Space wait 100 shot '"$out"'/1-sheet.png
  Alt+V "tiles" Enter Alt+V "hero" Enter Alt+V "board" Enter Esc "y"'
need TILES.ICN HERO.ICN BOARD.ICN

# 2. Start and ending messages.
# START.TXT in UTF-8, as editors write it today: vex-conv reads it as such.
printf "' shown when a new game starts\nA new adventure begins.\n새로운 모험이 시작됩니다.\n" > START.TXT
printf "' shown at the end\nThe end. Thank you for playing!\n" > ENDING.TXT
step messages vex-conv "" 'Down Down Down Enter Enter Enter Down Enter Enter Esc Esc "y"'
need START.MSG ENDING.MSG
"$bin/vex" show START.MSG | grep -q "새로운 모험이 시작됩니다." ||
  { echo "tutorial: the Korean line is not in START.MSG" >&2; "$bin/vex" show START.MSG >&2; exit 1; }

# 3. The game config.
step config vex-conv "" 'Down Enter "quest" Enter
  Enter Shift+Space "Lost Key" Enter
  Down Down Down Enter "board" Enter Down Enter "hero" Enter
  Down Enter "start" Enter Down Enter "ending" Enter
  Down Down Enter "tiles" Enter Esc wait 100 shot '"$out"'/2-config.png Esc "y" Esc "y"'
need QUEST.CFG

# 4. The first stage and its script.
step stage vex-map QUEST 'Space Down Down Space Right Space Right Space Right Space Right Space Right
  Enter Shift+Space "sign" Enter Tab wait 100 shot '"$out"'/3-map.png
  F2 "stage1" Enter
  F4 "y" Enter "##akcla" Enter Ins Enter Shift+Space "Welcome to the village!" Enter
  Ins Enter ":sign" Enter wait 100 shot '"$out"'/4-script.png F2 Esc "y"'
need STAGE1.MAP STAGE1.POS STAGE1.TXT

# 5. Convert the stage, register it, build the game disk.
step convert vex-conv "" 'Down Down Enter Down Enter Enter Esc
  Up Up Enter Enter Down Down Down Down Down Down Down Enter "stage1" Enter Esc Esc "y" Esc
  Down Down Down Down Down Enter Enter wait 100 shot '"$out"'/5-disk.png Esc Esc "y"'
need STAGE1.INX STAGE1.VEX QUEST/QUEST.CFG QUEST/STAGE1.MAP QUEST/STAGE1.VEX QUEST/QUEST.sh QUEST/QUEST.desktop
echo "tutorial steps done; screenshots in $out"
