#!/usr/bin/env bash
# End-to-end check of the Windows programs under Wine and Xvfb:
# zelvaro-render.exe writes the default PNG; zelvaro.exe opens its window
# with the diagram, a click on a preset redraws it, the copy command puts a
# DIB on the clipboard that X sees as an image, and the save command writes
# a PNG. Screenshots go to OUT.
# end_to_end.sh BIN_DIR OUT_DIR   (WINEPREFIX set by the caller)
set -euo pipefail
bin=$1
out=$2
wine=${ZELVARO_WINE:-/usr/lib/wine/wine64}
mkdir -p "$out"
rm -f "$out"/*.png

fail() { echo "FAIL: $*" >&2; exit 1; }

# The width and height of a PNG, from its header.
png_size() { python3 -c 'import struct,sys; d=open(sys.argv[1],"rb").read(24); print(*struct.unpack(">II", d[16:24]))' "$1"; }

# A display of its own, before any Wine process starts: the first one starts
# the prefix's server, and its desktop stays without a display otherwise.
exec 3< <(Xvfb -displayfd 1 -screen 0 1280x800x24 -nolisten tcp 2>/dev/null)
read -r -t 20 display <&3 || fail "Xvfb did not start"
xvfb=$!
export DISPLAY=":$display"
app=""
# The test prefix is this build's own: ending its server ends every process
# left in it, so that a failed run cannot wedge the next one.
wineserver="$(dirname "$wine")/wineserver"
cleanup() {
    [ -n "$app" ] && kill "$app" 2>/dev/null || true
    "$wineserver" -k 2>/dev/null || true
    kill "$xvfb" 2>/dev/null || true
}
trap cleanup EXIT
# A server left by an earlier run would keep that run's display.
"$wineserver" -k 2>/dev/null || true
"$wineserver" -w 2>/dev/null || true

# The command-line renderer.
"$wine" "$bin/zelvaro-render.exe" -o "Z:$out/render-default.png"
[ "$(png_size "$out/render-default.png")" = "480 120" ] || fail "zelvaro-render.exe: default PNG is not 480 x 120"
echo "ok: zelvaro-render.exe wrote the default PNG"

# The window.
"$wine" "$bin/zelvaro.exe" &
app=$!
window=""
for _ in $(seq 180); do
    window=$(xdotool search --name '^Zelvaro' 2>/dev/null | head -1 || true)
    [ -n "$window" ] && break
    sleep 0.5
done
[ -n "$window" ] || fail "zelvaro.exe showed no window"
sleep 3

# The client area's origin on the screen: Wine draws the frame itself here,
# the caption above and equal borders at the sides and bottom.
eval "$(xdotool getwindowgeometry --shell "$window")"
border=$(( (WIDTH - 920) / 2 ))
cx=$(( X + border ))
cy=$(( Y + HEIGHT - 416 - border ))
click() { xdotool mousemove "$(( cx + $1 ))" "$(( cy + $2 ))" click 1; }
shot() { import -window root "$out/$1.png"; }
# Dark pixels of the canvas in a column band (x from, width).
ink() { convert "$out/$1.png" -crop "$3x192+$(( cx + $2 ))+$(( cy + 1 ))" +repage -colorspace gray \
        -threshold 50% -negate -format '%[fx:mean*w*h]' info:; }

shot window-default
[ "$(ink window-default 300 230)" != "0" ] || fail "the canvas shows no outer shells at start"
echo "ok: zelvaro.exe shows the default diagram"

# Na (2, 8, 1): three shells, so nothing right of x = 300 on the canvas.
click $(( 0 + 8 + 16 )) $(( 200 + 104 + 16 ))
sleep 2
shot window-sodium
[ "$(ink window-sodium 300 230)" = "0" ] || fail "a click on Na did not redraw the canvas"
[ "$(ink window-sodium 0 300)" != "0" ] || fail "the Na diagram is missing"
echo "ok: a preset click redraws the diagram"

# Copy: the clipboard holds a DIB, which Wine offers X as an image.
click $(( 680 + 40 )) $(( 56 + 16 ))
sleep 2
targets=$(xclip -selection clipboard -t TARGETS -o 2>/dev/null || true)
echo "$targets" | grep -q '^image/' || fail "the clipboard offers no image (targets: $targets)"
target=$(echo "$targets" | grep -m1 '^image/')
xclip -selection clipboard -t "$target" -o > "$out/clipboard.${target#image/}"
[ -s "$out/clipboard.${target#image/}" ] || fail "the clipboard's $target is empty"
echo "ok: copy puts an image on the clipboard ($target)"

# Save: type a name without the ending into the save dialog.
saved="$out/saved"
click $(( 680 + 40 )) $(( 104 + 16 ))
dialog=""
for _ in $(seq 40); do
    dialog=$(xdotool search --name '^(Save As|另存为|保存)' 2>/dev/null | head -1 || true)
    [ -n "$dialog" ] && break
    sleep 0.5
done
[ -n "$dialog" ] || fail "the save command opened no dialog"
sleep 1
shot save-dialog
xdotool type --delay 20 "Z:${saved//\//\\}"
xdotool key Return
for _ in $(seq 20); do
    [ -s "$saved.png" ] && break
    sleep 0.5
done
[ -s "$saved.png" ] || fail "the save command wrote no $saved.png"
[ "$(png_size "$saved.png")" = "280 120" ] || fail "the saved Na PNG is $(png_size "$saved.png"), not 280 x 120"
echo "ok: save writes the PNG with .png appended"

# Esc closes the window and ends the program.
xdotool key --window "$window" Escape 2>/dev/null || true
xdotool windowactivate "$window" 2>/dev/null || true
xdotool key Escape
for _ in $(seq 20); do
    kill -0 "$app" 2>/dev/null || break
    sleep 0.5
done
kill -0 "$app" 2>/dev/null && fail "Esc did not end the program"
app=""
echo "1 passed, 0 failed"
