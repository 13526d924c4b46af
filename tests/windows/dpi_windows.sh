#!/usr/bin/env bash
# The Windows programs on screens of 120, 144 and 192 dpi (125 %, 150 % and
# 200 %): in a copy of the test prefix set to each resolution in turn, the
# window tests that check the layout at the screen's resolution run, and
# zelvaro.exe's windows are photographed into OUT (main-<dpi>.png,
# table-<dpi>.png, sheet-<dpi>.png, help-<dpi>.png).
# dpi_windows.sh WINE BIN_DIR OUT_DIR   (WINEPREFIX set by the caller)
set -Eeuo pipefail
trap 'echo "FAIL: dpi_windows stopped at line $LINENO: $BASH_COMMAND" >&2' ERR
wine=$1
bin=$2
out=$3
wineserver="$(dirname "$wine")/wineserver"
mkdir -p "$out"
fail() { echo "FAIL: $*" >&2; exit 1; }

# text_of, exactly, wait_for, visible, shown, gone.
source "$(dirname "$0")/window_checks.sh"

# The resolution is the prefix's: a copy of it, so that the other tests
# keep theirs.
"$wineserver" -k 2>/dev/null || true
"$wineserver" -w 2>/dev/null || true
prefix="$WINEPREFIX-dpi"
rm -rf "$prefix"
cp -a "$WINEPREFIX" "$prefix"
export WINEPREFIX="$prefix"

exec 3< <(Xvfb -displayfd 1 -screen 0 2560x1600x24 -nolisten tcp 2>/dev/null)
read -r -t 20 display <&3 || fail "Xvfb did not start"
xvfb=$!
export DISPLAY=":$display"
trap '"$wineserver" -k 2>/dev/null || true; kill "$xvfb" 2>/dev/null || true; rm -rf "$prefix"' EXIT

main_title=$(exactly "$(text_of mainWindowTitle)")
table_title=$(exactly "$(text_of elementTableTitle)")
sheet_title=$(exactly "$(text_of worksheetTitle)")
help_title=$(exactly "$(text_of helpWindowTitle)")

for dpi in 120 144 192; do
    "$wineserver" -k 2>/dev/null || true
    "$wineserver" -w 2>/dev/null || true
    "$wine" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1
    "$wineserver" -w 2>/dev/null || true

    "$wine" "$bin/win32_frontend_tests.exe" --gtest_brief=1 \
        --gtest_filter='Win32Resolutions.*:Win32MainWindow.ControlsStandWhereTheLayoutTableSays:Win32MainWindow.TheElementTableLaysOutSearchesAndPicks' \
        || fail "the window tests at $dpi dpi"

    "$wine" "$bin/zelvaro.exe" >/dev/null 2>&1 &
    wait_for 30 shown "$main_title" || fail "zelvaro.exe shows no window at $dpi dpi"
    main=$(visible "$main_title")
    sleep 2
    import -window "$main" "$out/main-$dpi.png"
    # Where the client area starts: the caption above, equal borders around.
    eval "$(xdotool getwindowgeometry --shell "$main")"
    client_width=$(( (920 * dpi + 48) / 96 )) client_height=$(( (416 * dpi + 48) / 96 ))
    border=$(( (WIDTH - client_width) / 2 ))
    [ "$border" -ge 0 ] && [ "$border" -le 12 ] || fail "the main window is $WIDTH wide at $dpi dpi"
    left=$(( X + border )) top=$(( Y + HEIGHT - client_height - border ))

    xdotool key --window "$main" ctrl+e
    wait_for 10 shown "$table_title" || fail "Ctrl+E opens no element table at $dpi dpi"
    sleep 1
    import -window "$(visible "$table_title")" "$out/table-$dpi.png"
    xdotool key --window "$(visible "$table_title")" Escape
    wait_for 10 gone "$table_title" || true

    xdotool key --window "$main" ctrl+w
    wait_for 10 shown "$sheet_title" || fail "Ctrl+W opens no worksheet at $dpi dpi"
    sleep 1
    import -window "$(visible "$sheet_title")" "$out/sheet-$dpi.png"
    xdotool windowclose "$(visible "$sheet_title")" 2>/dev/null || true
    wait_for 10 gone "$sheet_title" || true

    # 帮助 at its 96-dpi place (680, 8, 80 × 32), scaled.
    xdotool windowactivate "$main" 2>/dev/null || true
    xdotool mousemove $(( left + 720 * dpi / 96 )) $(( top + 24 * dpi / 96 )) click 1
    wait_for 10 shown "$help_title" || fail "帮助 opens no help window at $dpi dpi"
    sleep 1
    import -window "$(visible "$help_title")" "$out/help-$dpi.png"
    "$wineserver" -k 2>/dev/null || true
    echo "ok: the windows at $dpi dpi"
done
