#!/usr/bin/env bash
# End-to-end check of the Windows programs under Wine and Xvfb:
# zelvaro-render.exe writes the default PNG; zelvaro.exe opens its window
# with the diagram, a click on a preset redraws it, the copy command puts a
# DIB on the clipboard that X sees as an image and an enhanced metafile
# beside it, and the save command writes a PNG; then the hint line, the
# shortcuts, the element table and the canvas's menu. Screenshots go to OUT.
# end_to_end.sh BIN_DIR OUT_DIR   (WINEPREFIX set by the caller)
set -Eeuo pipefail
# A command that fails outside a check ends the run: say where.
trap 'echo "FAIL: end_to_end stopped at line $LINENO: $BASH_COMMAND" >&2' ERR
bin=$1
out=$2
wine=${ZELVARO_WINE:-/usr/lib/wine/wine64}
mkdir -p "$out"
rm -f "$out"/*.png "$out"/*.svg

fail() { echo "FAIL: $*" >&2; exit 1; }

# text_of, exactly, wait_for, visible, shown, gone.
source "$(dirname "$0")/window_checks.sh"
main_title=$(text_of mainWindowTitle)
table_title=$(text_of elementTableTitle)
replace_title=$(text_of replaceTitle)
sheet_title=$(text_of worksheetTitle)
for t in main_title table_title replace_title sheet_title; do
    [ -n "${!t}" ] || fail "no $t in $texts_header"
done

# The width and height of a PNG, from its header.
png_size() { python3 -c 'import struct,sys; d=open(sys.argv[1],"rb").read(24); print(*struct.unpack(">II", d[16:24]))' "$1"; }

# The test prefix is this build's own: ending its server ends every process
# left in it, so that a failed run cannot wedge the next one.
wineserver="$(dirname "$wine")/wineserver"

# A display of its own, before any Wine process starts: the first one starts
# the prefix's server, and its desktop stays without a display otherwise.
exec 3< <(Xvfb -displayfd 1 -screen 0 1280x800x24 -nolisten tcp 2>/dev/null)
read -r -t 20 display <&3 || fail "Xvfb did not start"
xvfb=$!
export DISPLAY=":$display"
app=""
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
# A name and a species beyond the ANSI code page.
"$wine" "$bin/zelvaro-render.exe" --species 'Fe³⁺' -o "Z:$out/铁离子.png"
[ "$(head -c 8 "$out/铁离子.png" | od -An -tx1 | tr -d ' ')" = "89504e470d0a1a0a" ] ||
    fail "zelvaro-render.exe wrote no PNG named 铁离子.png"
echo "ok: zelvaro-render.exe takes Unicode arguments"
# Worksheets: an exercise and its key, one file per page, through the
# system's GDI+ (PNG) and the SVG writer; PDF is the printer's.
"$wine" "$bin/zelvaro-render.exe" --sheet 'Na，Cl-、Fe³⁺' --exercise counts --seed 2 -o "Z:$out/sheet.png" >/dev/null ||
    fail "zelvaro-render.exe --sheet failed"
for page in 1 2; do
    [ "$(png_size "$out/sheet-$page.png")" = "1240 1754" ] || fail "worksheet PNG page $page is not A4 at 150 dpi"
done
"$wine" "$bin/zelvaro-render.exe" --sheet 'Na，Cl-、Fe³⁺' --exercise label -o "Z:$out/sheet.svg" >/dev/null ||
    fail "zelvaro-render.exe --sheet to SVG failed"
grep -q '答案' "$out/sheet-2.svg" && ! grep -q '答案' "$out/sheet-1.svg" && grep -q '铁离子' "$out/sheet-2.svg" ||
    fail "the worksheet SVG's pages are not the exercise and its key"
if "$wine" "$bin/zelvaro-render.exe" --sheet Na -o "Z:$out/sheet.pdf" 2>/dev/null; then
    fail "zelvaro-render.exe wrote a worksheet PDF without cairo"
fi
echo "ok: zelvaro-render.exe writes worksheets as PNG and SVG"
# Through the Windows safe save: a 255-character name saves, a reserved
# device name and a read-only file are refused with their reasons.
long_name="$(printf 'n%.0s' $(seq 251)).png"
"$wine" "$bin/zelvaro-render.exe" -o "Z:$out/$long_name" || fail "zelvaro-render.exe could not save a 255-character name"
[ -s "$out/$long_name" ] || fail "zelvaro-render.exe wrote no file of a 255-character name"
rm -f "$out/$long_name"
if "$wine" "$bin/zelvaro-render.exe" -o "Z:$out/con.png" 2> "$out/reserved.txt"; then fail "zelvaro-render.exe wrote to con.png"; fi
grep -q "the name is not allowed" "$out/reserved.txt" || fail "con.png refused without its reason: $(cat "$out/reserved.txt")"
printf 'old' > "$out/read-only.png"
chmod 444 "$out/read-only.png"
if "$wine" "$bin/zelvaro-render.exe" -o "Z:$out/read-only.png" 2> "$out/read-only.txt"; then fail "zelvaro-render.exe replaced a read-only file"; fi
grep -q "read-only" "$out/read-only.txt" || fail "read-only.png refused without its reason: $(cat "$out/read-only.txt")"
[ "$(cat "$out/read-only.png")" = old ] || fail "the read-only file was changed"
rm -f "$out/read-only.png" "$out/reserved.txt" "$out/read-only.txt"
[ -z "$(ls -A "$out" | grep '^\.zelvaro-' || true)" ] || fail "temporary files were left in $out"
echo "ok: zelvaro-render.exe saves long names and refuses reserved names and read-only files"

# The window.
"$wine" "$bin/zelvaro.exe" &
app=$!
window=""
for _ in $(seq 180); do
    window=$(xdotool search --name "$(exactly "$main_title")" 2>/dev/null | head -1 || true)
    [ -n "$window" ] && break
    kill -0 "$app" 2>/dev/null || fail "zelvaro.exe ended without showing a window"
    sleep 0.5
done
[ -n "$window" ] || fail "zelvaro.exe showed no window"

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

# Pixels of a screenshot's area (x y width height on the screen) that are
# red, and that are dark.
red() { convert "$out/$1.png" -crop "$4x$5+$2+$3" +repage -fx '(r>0.63 && g<0.35 && b<0.35) ? 1 : 0' \
        -format '%[fx:mean*w*h]' info:; }
dark() { convert "$out/$1.png" -crop "$4x$5+$2+$3" +repage -colorspace gray -threshold 50% -negate \
         -format '%[fx:mean*w*h]' info:; }
# The hint line on the canvas (8, 148) … (528, 172).
hint_red() { red "$1" $(( cx + 8 )) $(( cy + 1 + 148 )) 520 24; }
hint_dark() { dark "$1" $(( cx + 8 )) $(( cy + 1 + 148 )) 520 24; }
clipboard_text_is() { [ "$(xclip -selection clipboard -o 2>/dev/null)" = "$1" ]; }
clipboard_offers_image() { xclip -selection clipboard -t TARGETS -o 2>/dev/null | grep '^image/bmp$' > /dev/null; }
save_dialog='^(Save As|另存为|保存)'
# Keys go to the window that has the focus: wait (a little) until the
# window named by the pattern has it.
focused_in() {
    local focus
    focus=$(xdotool getwindowfocus -f 2>/dev/null) || return 1
    [ "$focus" = "$1" ] || [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ]
}
focus_on() { local named; named=$(visible "$1"); wait_for 2 focused_in "$named" || true; }
# A screenshot area's signature (x y width height on the screen), to see it change.
signature() { shot poll; convert "$out/poll.png" -crop "$3x$4+$1+$2" +repage -format '%#' info:; }
changed_from() { [ "$(signature "$2" "$3" "$4" "$5")" != "$1" ]; }
# The colour of one pixel of a fresh screenshot, as #RRGGBB.
pixel_is() { shot poll; convert "$out/poll.png" -crop "1x1+$1+$2" +repage txt:- | grep "$3" > /dev/null; }
hint_warns() { shot poll; [ "$(hint_red poll)" != "0" ]; }

# Predicates on a fresh screenshot, for wait_for.
canvas_inked() { shot poll; [ "$(ink poll "$1" "$2")" != "0" ]; }
canvas_blank() { shot poll; [ "$(ink poll "$1" "$2")" = "0" ]; }
wait_for 30 canvas_inked 300 230 || fail "the canvas shows no outer shells at start"
shot window-default
echo "ok: zelvaro.exe shows the default diagram"

# Na (2, 8, 1): three shells, so nothing right of x = 300 on the canvas.
# The first click may come before the new window takes input: a preset
# click can be repeated, so it is, until the canvas shows it.
na_clicked() { click $(( 0 + 8 + 16 )) $(( 200 + 104 + 16 )); wait_for 3 canvas_blank 300 230; }
wait_for 4 na_clicked || fail "a click on Na did not redraw the canvas"
shot window-sodium
[ "$(ink window-sodium 0 300)" != "0" ] || fail "the Na diagram is missing"
echo "ok: a preset click redraws the diagram"

# Copy: the clipboard holds a DIB, which Wine offers X as an image.
clipboard_has_image() { xclip -selection clipboard -t TARGETS -o 2>/dev/null | grep '^image/' > /dev/null; }
click $(( 680 + 40 )) $(( 56 + 16 ))
wait_for 10 clipboard_has_image || true
targets=$(xclip -selection clipboard -t TARGETS -o 2>/dev/null || true)
grep -q '^image/' <<<"$targets" || fail "the clipboard offers no image (targets: $targets)"
target=$(grep -m1 '^image/' <<<"$targets")
# Wine converts on request; a busy machine may keep xclip waiting past its
# timeout, so it asks again rather than ending the script unexplained.
fetch_image() { xclip -selection clipboard -t "$target" -o > "$out/clipboard.${target#image/}" 2>/dev/null &&
                [ -s "$out/clipboard.${target#image/}" ]; }
wait_for 10 fetch_image || fail "the clipboard's $target is empty"
echo "ok: copy puts an image on the clipboard ($target)"
# Beside it the enhanced metafile, which Wine offers X under its own name.
grep -qx 'WCF_ENHMETAFILE' <<<"$targets" || fail "the copy put no enhanced metafile beside the DIB (targets: $targets)"
echo "ok: copy puts an enhanced metafile beside the DIB"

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
focus_on "$save_dialog"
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


# The hint line names the species in grey; a broken rule shows in red.
shot hint-sodium
[ "$(hint_dark hint-sodium)" != "0" ] || fail "no hint line under the Na diagram"
[ "$(hint_red hint-sodium)" = "0" ] || fail "the hint line warns about Na"
# 第1层 (2) selected: Ctrl+C copies the text, not the picture.
click $(( 594 + 40 )) $(( 31 + 10 ))
xdotool key End shift+Home ctrl+c
wait_for 10 clipboard_text_is 2 || fail "Ctrl+C in an edit box did not copy its selected text"
echo "ok: Ctrl+C in an edit box with a selection copies the text"
xdotool type 3
wait_for 10 hint_warns || true
shot hint-broken
[ "$(hint_red hint-broken)" != "0" ] || fail "3 electrons in the first shell: no red warning on the hint line"
echo "ok: the hint line names the species and warns in red"
# Without a selection Ctrl+C copies the picture.
xdotool key End ctrl+c
wait_for 10 clipboard_offers_image || fail "Ctrl+C without a selection put no picture on the clipboard"
echo "ok: Ctrl+C copies the picture"
click $(( 0 + 8 + 16 )) $(( 200 + 104 + 16 ))  # Na again
wait_for 10 canvas_blank 300 230 || fail "a click on Na did not redraw the canvas"

# Ctrl+S opens the save dialog. The same name typed again would replace
# saved.png once ".png" is added: the program asks first; No opens the
# dialog again on the typed name, Yes replaces the file.
confirm=$(exactly "$replace_title")
touch -d '2000-01-01' "$saved.png"
before=$(stat -c %Y "$saved.png")
xdotool key ctrl+s
wait_for 20 shown "$save_dialog" || fail "Ctrl+S opened no save dialog"
focus_on "$save_dialog"
xdotool type --delay 20 "Z:${saved//\//\\}"
xdotool key Return
wait_for 10 shown "$confirm" || fail "saving over $saved.png (typed without .png) asked nothing"
xdotool key Return  # No is the default
wait_for 10 gone "$confirm" || fail "the replace question did not close"
wait_for 20 shown "$save_dialog" || fail "after No the save dialog did not open again"
[ "$(stat -c %Y "$saved.png")" = "$before" ] || fail "No to the replace question still replaced $saved.png"
focus_on "$save_dialog"
xdotool key Return  # the typed name is still there
wait_for 10 shown "$confirm" || fail "the reopened dialog lost the typed name"
xdotool key y
replaced() { [ "$(stat -c %Y "$saved.png")" != "$before" ]; }
wait_for 20 replaced || fail "Yes to the replace question did not replace $saved.png"
echo "ok: Ctrl+S asks before a save replaces the file with .png added"
# Esc cancels the dialog.
xdotool key ctrl+s
wait_for 20 shown "$save_dialog" || fail "Ctrl+S opened no save dialog"
focus_on "$save_dialog"
xdotool key Escape
wait_for 10 gone "$save_dialog" || fail "the save dialog did not close"

# Ctrl+E opens the element table; its search box has the focus.
xdotool key ctrl+e
table_name=$(exactly "$table_title")
wait_for 20 shown "$table_name" || fail "Ctrl+E opened no window titled $table_title"
table=$(visible "$table_name")
focus_on "$table_name"
eval "$(xdotool getwindowgeometry --shell "$table")"
tborder=$(( (WIDTH - 812) / 2 ))
tx=$(( X + tborder ))
ty=$(( Y + HEIGHT - 536 - tborder ))
message_red() { shot poll; [ "$(red poll $(( tx + 11 )) $(( ty + 39 )) 790 16)" != "0" ]; }
message_not_red() { ! message_red; }
xdotool type --delay 20 "Xy"
xdotool key Return
wait_for 10 message_red || fail "a search for Xy shows no red message"
shot table-not-found
echo "ok: the element table says in red that a search found nothing"
# K (2, 8, 8, 1): four shells reach past x = 300 on the canvas, which the
# table covers until Esc closes it.
xdotool key End shift+Home
# Ctrl+C in the element table: the search box's selected text, or else the
# picture, as in the main window.
xdotool key ctrl+c
wait_for 10 clipboard_text_is Xy || fail "Ctrl+C in the search box did not copy its selected text"
xdotool type --delay 20 "K"
xdotool key Return
wait_for 10 message_not_red || fail "the search for K still shows the red message"
xdotool key ctrl+c
wait_for 10 clipboard_offers_image || fail "Ctrl+C in the element table put no picture on the clipboard"
echo "ok: Ctrl+C in the element table copies the selected text, or else the picture"
xdotool key Escape
wait_for 10 gone "$table_name" || fail "Esc did not close the element table"
wait_for 10 canvas_inked 300 230 || fail "the search for K did not change the canvas"
shot table-potassium
echo "ok: a search and Enter in the element table apply the species; Esc closes the table"
# 更多元素… in the preset group opens it again, where it was.
click $(( 546 + 60 )) $(( 200 + 176 + 16 ))
wait_for 20 shown "$table_name" || fail "更多元素… opened no element table"
focus_on "$table_name"
# The Na cell (period 3, group 1), marked in the chosen colour, then its
# first pick, the atom, which the message line then names.
xdotool mousemove $(( tx + 11 + 21 )) $(( ty + 61 + 2 * 44 + 21 )) click 1
wait_for 10 pixel_is $(( tx + 11 + 3 )) $(( ty + 61 + 2 * 44 + 3 )) '#2F6FC0' || fail "the Na cell was not chosen"
message=$(signature $(( tx + 11 )) $(( ty + 39 )) 790 16)
xdotool mousemove $(( tx + 11 + 20 )) $(( ty + 493 + 16 )) click 1
wait_for 10 changed_from "$message" $(( tx + 11 )) $(( ty + 39 )) 790 16 || fail "the Na atom's pick shows no message"
shot table-sodium
xdotool key Escape
wait_for 10 gone "$table_name" || fail "Esc did not close the element table"
wait_for 10 canvas_blank 300 230 || fail "picking the Na atom in the element table did not redraw the canvas"
shot table-sodium-applied
[ "$(ink table-sodium-applied 0 300)" != "0" ] || fail "the Na diagram is missing"
echo "ok: 更多元素… opens the element table; an element's pick fills the boxes"

# The canvas's menu: a new window at the click; its second item copies at
# 4× (Na: 280 × 120 at 1×), its fifth saves an SVG.
xdotool windowactivate "$window" 2>/dev/null || true
windows_now() { xdotool search --onlyvisible --name '' 2>/dev/null | wc -l; }
menu_open() { [ "$(windows_now)" -gt "$before" ]; }
echo -n none | xclip -selection clipboard
before=$(windows_now)
xdotool mousemove "$(( cx + 300 ))" "$(( cy + 80 ))" click 3
wait_for 10 menu_open || fail "a right click on the canvas opened no menu"
shot canvas-menu
xdotool key Down Down Return
wait_for 10 clipboard_offers_image || fail "the menu's 4× copy put no picture on the clipboard"
xclip -selection clipboard -t image/bmp -o > "$out/clipboard-4x.bmp"
[ "$(identify -format '%w %h' "$out/clipboard-4x.bmp")" = "1120 480" ] ||
    fail "the 4× copy is $(identify -format '%w %h' "$out/clipboard-4x.bmp"), not 1120 x 480"
echo "ok: the canvas's menu copies at 4×"
svg="$out/saved-vector"
rm -f "$svg.svg"
before=$(windows_now)
xdotool mousemove "$(( cx + 300 ))" "$(( cy + 80 ))" click 3
wait_for 10 menu_open || fail "a right click on the canvas opened no menu"
xdotool key Down Down Down Down Down Return
wait_for 20 shown "$save_dialog" || fail "the menu's SVG item opened no save dialog"
focus_on "$save_dialog"
xdotool type --delay 20 "Z:${svg//\//\\}"
xdotool key Return
wait_for 10 test -s "$svg.svg" || fail "the SVG save wrote no $svg.svg"
grep -q '<svg' "$svg.svg" || fail "$svg.svg is no SVG document"
echo "ok: the canvas's menu saves an SVG with .svg added"

# The colour picker opens the system's colour dialog, whose Red box has the
# focus; 255 there and Enter draw the diagram in red.
click $(( 680 + 40 )) $(( 144 + 12 ))
color_dialog='^(Color|颜色)$'
wait_for 20 shown "$color_dialog" || fail "the colour picker opened no colour dialog"
focus_on "$color_dialog"
xdotool type --delay 20 255
xdotool key Return
wait_for 10 gone "$color_dialog" || fail "the colour dialog did not close"
drawn_red() { shot poll; [ "$(red poll $(( cx + 8 )) $(( cy + 1 )) 520 140)" -gt 200 ]; }
wait_for 10 drawn_red || fail "a colour picked in red did not redraw the diagram in red"
shot colour-red
echo "ok: the colour picker draws the diagram in the colour picked"

# Ctrl+W puts the diagram into the worksheet window and opens it; Esc hides it.
xdotool windowactivate "$window" 2>/dev/null || true
focus_on "$(exactly "$main_title")"
xdotool key ctrl+w
sheet_name=$(exactly "$sheet_title")
wait_for 20 shown "$sheet_name" || fail "Ctrl+W opened no window titled $sheet_title"
focus_on "$sheet_name"
shot worksheet-window
xdotool key Escape
wait_for 10 gone "$sheet_name" || fail "Esc did not close the worksheet window"
echo "ok: Ctrl+W opens the worksheet window"
# The preset buttons are framed buttons with their picture inside; the group
# box is a control parent, so Tab goes on from a preset to the next one in
# its row (Na to Na⁺, whose third shell is empty) and from the last preset
# to 更多元素….
xdotool windowactivate "$window" 2>/dev/null || true
click $(( 0 + 8 + 16 )) $(( 200 + 104 + 16 ))  # Na, which takes the focus
sleep 1
xdotool key Tab
sleep 1
shot preset-focus
# The frame: Na's button has a line darker than the face along its bottom
# edge, where its picture has no ink.
frame=$(convert "$out/preset-focus.png" -crop "24x2+$(( cx + 8 + 4 ))+$(( cy + 200 + 104 + 30 ))" +repage \
        -colorspace gray -threshold 80% -negate -format '%[fx:mean*w*h]' info:)
[ "$frame" -ge 20 ] || fail "the Na preset button shows no frame"
xdotool key space
sleep 1
click $(( 594 + 40 )) $(( 8 + 23 * 3 + 10 ))  # 第3层
xdotool key End shift+Home ctrl+c
wait_for 10 clipboard_text_is 0 ||
    fail "Tab from the Na preset and Space did not apply Na⁺ (第3层: $(xclip -selection clipboard -o 2>/dev/null))"
click $(( 0 + 336 + 16 )) $(( 200 + 176 + 16 ))  # Fe³⁺, the last preset
sleep 1
xdotool key Tab space
wait_for 20 shown '^元素周期表$' || fail "Tab from the last preset did not reach 更多元素…"
xdotool key Escape
wait_for 10 gone '^元素周期表$' || fail "Esc did not close the element table"
echo "ok: the preset buttons are framed, and Tab reaches them and 更多元素…"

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
rm -f "$out/poll.png"
echo "1 passed, 0 failed"
