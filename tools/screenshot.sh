#!/usr/bin/env bash
# Runs Pelmora under Xvfb on a fixture drive and writes screenshots of what a
# user sees: the start screen, the progress panel, the drive view with a
# hint, and a folder view.
#
# Usage: tools/screenshot.sh [OUTDIR]   (build first: ./run.sh or tools/build.sh)
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
out=$(mkdir -p "${1:-$here/build/screenshots}" && cd "${1:-$here/build/screenshots}" && pwd)
bin="$here/build/bin/pelmora"
[ -x "$bin" ] || { echo "build first: $bin is missing" >&2; exit 2; }

work=$(mktemp -d)
trap 'kill $app $xvfb 2>/dev/null || true; rm -rf "$work"' EXIT

# A drive whose (sparse) files fill about 60 % of the volume that holds it,
# so the drive view shows its folders against the real capacity.
drive="$work/drive"
big="$work/big"
capacity=$(df -B1 --output=size "$work" | tail -1 | tr -d ' ')
share() { echo $((capacity / 1000 * $1)); }
mk() { mkdir -p "$(dirname "$1")"; truncate -s "$2" "$1"; }
mk "$drive/Projects/pelmora/build/objects.bin" "$(share 90)"
mk "$drive/Projects/pelmora/src/code.tar" "$(share 25)"
mk "$drive/Projects/website/media.bin" "$(share 40)"
mk "$drive/Photos/2025/summer.raw" "$(share 70)"
mk "$drive/Photos/2025/winter.raw" "$(share 35)"
mk "$drive/Photos/2026/spring.raw" "$(share 55)"
mk "$drive/Videos/holiday.mkv" "$(share 110)"
mk "$drive/Videos/talks/keynote.mp4" "$(share 45)"
mk "$drive/Music/albums/a.flac" "$(share 30)"
mk "$drive/Music/albums/b.flac" "$(share 20)"
mk "$drive/Music/podcasts/p.mp3" "$(share 15)"
mk "$drive/Backups/system.img" "$(share 80)"
mk "$drive/notes.txt" "$(share 5)"
"$here/bench/make-tree" "$big" 300000 >/dev/null # long enough a scan to be seen

export PELMORA_DRIVES="C=$drive;D=$big"
export PELMORA_SHELL_LOG="$work/shell.log"
display=:97
Xvfb $display -screen 0 1024x800x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
export DISPLAY=$display
sleep 1
"$bin" >/dev/null 2>&1 &
app=$!
sleep 2

export XDG_CONFIG_HOME="$work/config" # no desktop settings of the user's
# The window is centred: its top-left corner on this screen.
wx=$(((1024 - 750) / 2))
wy=$(((800 - 750) / 2))
shot() { import -window root "$out/$1.png"; echo "$out/$1.png"; }
click() { xdotool mousemove $((wx + $1)) $((wy + $2)) click 1; }
point() { xdotool mousemove $((wx + $1)) $((wy + $2)); }

shot start
click 73 322      # drive D: many small files
sleep 0.15
shot progress
sleep 2
click 84 291      # drive C
sleep 2
# The chart's centre is at (381, 388) in the window; its first ring spans
# radii 100 to about 150, clockwise from 3 o'clock.
point 498 431     # first ring, 20 degrees below 3 o'clock
sleep 0.5
shot drive-view-hint
sleep 0.6         # two quick clicks would make a double click
click 498 431     # zoom into it
sleep 0.5
point 469 476
sleep 0.5
shot folder-view
xdotool click 3   # the context menu on that segment
sleep 0.5
shot context-menu
xdotool key Escape
sleep 0.3
click 652 542     # Settings
sleep 0.5
shot settings
