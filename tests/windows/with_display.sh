#!/usr/bin/env bash
# with_display.sh COMMAND...: runs the command with a display of its own
# (Xvfb), for Windows tests that open windows under Wine.
set -euo pipefail
exec 3< <(Xvfb -displayfd 1 -screen 0 1024x768x24 -nolisten tcp 2>/dev/null)
read -r -t 20 display <&3 || { echo "Xvfb did not start" >&2; exit 1; }
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true' EXIT
export DISPLAY=":$display"
"$@"
