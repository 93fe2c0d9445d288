#!/usr/bin/env bash
# Screenshots of the Windows desktop program under Wine, on a virtual X display (Xvfb):
#   desktop-main-window.png  the program itself, started on the sample, once its main window shows
#                            with the exact caption (checked by the window's name);
#   main-window.png, report-options.png, progress.png (and the other windows): each window drawn
#                            by Qt for Windows (the windows platform, the Windows style) under Wine.
# Usage: scripts/windows/screenshots.sh [output folder]  (after scripts/windows/ci.sh has built
# build-windows-desktop). The screen is read from Xvfb's frame-buffer file: no ImageMagick needed.
set -euo pipefail
cd "$(dirname "$0")/../.."
here=scripts/windows
source "$here/common.sh"
out="$(realpath -m "${1:-screenshots-windows}")"
build=build-windows-desktop
caption="Orvik Reports"
for program in tallis-reports.exe tallis-reports-desktop.exe tests/ui_screenshots.exe; do
  [ -f "$build/$program" ] || { echo "no $build/$program: run scripts/windows/ci.sh first" >&2; exit 1; }
done
tallis_install_missing wine64 xvfb x11-utils

export WINEPREFIX="${WINEPREFIX:-${XDG_CACHE_HOME:-$HOME/.cache}/tallis-reports/wine}"
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" LC_ALL=en_GB.UTF-8
wine=/usr/lib/wine/wine64
work=$(mktemp -d)
xvfb_pid='' desktop_pid=''
cleanup() {
  [ -z "$desktop_pid" ] || kill "$desktop_pid" 2>/dev/null || true
  [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
mkdir -p "$out" "$work/fb"

# A free display number, and Xvfb writing its screen to a file.
display=90
while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do display=$((display + 1)); done
Xvfb ":$display" -screen 0 1280x1024x24 -fbdir "$work/fb" -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
export DISPLAY=":$display"
for _ in $(seq 100); do xwininfo -root >/dev/null 2>&1 && break; sleep 0.1; done
xwininfo -root >/dev/null 2>&1 || { echo "Xvfb did not start" >&2; exit 1; }

"$wine" "$build/tallis-reports.exe" sample "$work/sample" >/dev/null
settings=$(ls "$work"/sample/*.Ini)

# Every window, drawn by Qt's windows platform under Wine.
QT_QPA_PLATFORM=windows "$wine" "$build/tests/ui_screenshots.exe" "$settings" "$out" >/dev/null

# The program itself: its main window, found by its caption, then the screen.
"$wine" "$build/tallis-reports-desktop.exe" --settings "$settings" >"$work/desktop.log" 2>&1 &
desktop_pid=$!
shown=0
for _ in $(seq 600); do  # up to a minute: Wine's first start of a program is slow
  if xwininfo -root -tree | grep -qF "\"$caption\""; then shown=1; break; fi
  kill -0 "$desktop_pid" 2>/dev/null || break
  sleep 0.1
done
if [ $shown = 0 ]; then
  echo "the desktop program's main window \"$caption\" did not appear; its output:" >&2
  cat "$work/desktop.log" >&2
  exit 1
fi
sleep 2  # let it finish drawing: a picture, not a test
python3 "$here/xwd_to_png.py" "$work/fb/Xvfb_screen0" "$out/desktop-main-window.png"
echo "main window \"$caption\" shown; screenshots in $out:"
ls "$out"
