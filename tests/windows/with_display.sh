#!/usr/bin/env bash
# with_display.sh WINE COMMAND...: runs the command under Wine with a display
# of its own (Xvfb, room for the main window at 200 %), for Windows tests
# that open windows. The test prefix's
# server is ended before and after, so that no Wine process keeps another
# run's display.
set -euo pipefail
wineserver="$(dirname "$1")/wineserver"
"$wineserver" -k 2>/dev/null || true
"$wineserver" -w 2>/dev/null || true
exec 3< <(Xvfb -displayfd 1 -screen 0 2560x1600x24 -nolisten tcp 2>/dev/null)
read -r -t 20 display <&3 || { echo "Xvfb did not start" >&2; exit 1; }
xvfb=$!
trap '"$wineserver" -k 2>/dev/null || true; kill "$xvfb" 2>/dev/null || true' EXIT
export DISPLAY=":$display"
"$@"
