#!/usr/bin/env bash
# The Windows packages, made by cpack from this build into OUT_DIR:
# - the zip: its files in a Zelvaro folder, a read-me in UTF-8 with a BOM
#   and CRLF lines, the MIT licence, programs without debug sections;
# - the installer, in a fresh Wine prefix: a silent install (/S) puts both
#   programs into Program Files, where they run, with a Start-menu shortcut
#   and an Add/Remove Programs entry; a silent uninstall leaves nothing
#   of it behind.
# installer_test.sh BUILD_DIR OUT_DIR VERSION [CPACK]
set -euo pipefail
build=$1
out=$(realpath -m "$2")
version=$3
cpack=${4:-cpack}
wine=${ZELVARO_WINE:-/usr/lib/wine/wine64}
wineserver="$(dirname "$wine")/wineserver"
objdump=x86_64-w64-mingw32-objdump
rm -rf "$out"
mkdir -p "$out"
failed=0
fail() { echo "FAIL: $*" >&2; failed=1; }
die() { echo "FAIL: $*" >&2; exit 1; }

"$cpack" --config "$build/CPackConfig.cmake" -B "$out" -G "NSIS;ZIP" >"$out/cpack.log" 2>&1 ||
    { cat "$out/cpack.log"; die "cpack failed"; }
setup="$out/zelvaro-$version-setup.exe"
[ -f "$setup" ] || die "cpack made no $setup"
[ -f "$out/zelvaro-windows.zip" ] || die "cpack made no zelvaro-windows.zip"

# No debug sections, no symbol table: what objdump lists as .debug_*.
stripped() { ! "$objdump" -h "$1" | grep '\.debug_' > /dev/null; }

# ---- the zip ----
unzip -q "$out/zelvaro-windows.zip" -d "$out/zip"
expected="Zelvaro/LICENSE.txt
Zelvaro/README.txt
Zelvaro/licences/LiberationSerif.txt
Zelvaro/licences/gcc-mingw-w64-base.txt
Zelvaro/licences/mingw-w64-common.txt
Zelvaro/zelvaro-render.exe
Zelvaro/zelvaro.exe"
actual=$(cd "$out/zip" && find . -type f | sed 's|^\./||' | LC_ALL=C sort)
[ "$actual" = "$expected" ] || fail "the zip holds:
$actual"
readme="$out/zip/Zelvaro/README.txt"
[ "$(head -c 3 "$readme" | od -An -tx1 | tr -d ' ')" = efbbbf ] || fail "README.txt has no UTF-8 byte-order mark"
[ "$(grep -c $'\r$' "$readme")" = "$(wc -l <"$readme")" ] || fail "README.txt has lines without CRLF"
grep -q '便携' "$readme" && grep -q 'portable' "$readme" || fail "README.txt does not say in Chinese and English that it is portable"
grep -q '^MIT License' "$out/zip/Zelvaro/LICENSE.txt" || fail "LICENSE.txt is not the MIT licence"
for exe in zelvaro.exe zelvaro-render.exe; do
    stripped "$out/zip/Zelvaro/$exe" || fail "the zip's $exe has debug sections"
done
[ $failed = 0 ] && echo "ok: the zip holds the stripped programs, the licences and a bilingual read-me"

# ---- the installer, in a prefix of its own ----
export WINEPREFIX="$out/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
exec 3< <(Xvfb -displayfd 1 -screen 0 1024x768x24 -nolisten tcp 2>/dev/null)
read -r -t 20 display <&3 || die "Xvfb did not start"
xvfb=$!
trap '"$wineserver" -k 2>/dev/null || true; kill "$xvfb" 2>/dev/null || true' EXIT
export DISPLAY=":$display"
# A failed wineboot is tried once more in a new prefix; what it printed,
# and the room left on the disk (a prefix takes about 700 MB), are shown if
# it fails again.
boot() {
    "$wineserver" -k 2>/dev/null || true
    "$wineserver" -w 2>/dev/null || true
    rm -rf "$WINEPREFIX"
    "$wine" wineboot -i >"$out/wineboot.log" 2>&1 && "$wineserver" -w
}
boot || boot || {
    tail -n 20 "$out/wineboot.log" >&2
    df -h "$out" >&2
    die "wineboot failed"
}
drive="$WINEPREFIX/drive_c"
# Every file and registry key outside the temporary folders, to compare
# before the install and after the uninstall.
snapshot() {
    (cd "$drive" && find . -path ./windows/temp -prune -o -path './users/*/Temp' -prune -o -print | LC_ALL=C sort)
    grep -o '^\[[^]]*' "$WINEPREFIX/system.reg" "$WINEPREFIX/user.reg" | grep -i 'zelvaro' || true
}
snapshot >"$out/before.txt"

"$wine" "Z:${setup//\//\\}" /S || die "the silent install failed ($?)"
"$wineserver" -w
installed="$drive/Program Files/Zelvaro"
for file in zelvaro.exe zelvaro-render.exe LICENSE.txt README.txt licences/LiberationSerif.txt; do
    [ -f "$installed/$file" ] || fail "the install has no $file"
done
for exe in zelvaro.exe zelvaro-render.exe; do
    [ -f "$installed/$exe" ] && { stripped "$installed/$exe" || fail "the installed $exe has debug sections"; }
done
find "$drive" -iname 'Zelvaro.lnk' | grep -i 'Start Menu/Programs/Zelvaro/Zelvaro.lnk' > /dev/null ||
    fail "no Start-menu shortcut Zelvaro\\Zelvaro.lnk"
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Zelvaro'
entry=$("$wine" reg query "$key" 2>/dev/null | tr -d '\r' || true)
for value in "DisplayVersion.*$version" "Publisher.*the Zelvaro developers" 'DisplayIcon.*zelvaro\.exe' \
             'UninstallString.*Uninstall\.exe'; do
    grep -qi "$value" <<<"$entry" || fail "the Add/Remove Programs entry lacks $value: $entry"
done
[ $failed = 0 ] && echo "ok: the silent install puts the programs, a shortcut and an uninstall entry in place"

# The installed programs run: the renderer draws, the window opens.
"$wine" "C:\\Program Files\\Zelvaro\\zelvaro-render.exe" -o "Z:${out//\//\\}\\installed.png" ||
    fail "the installed zelvaro-render.exe failed"
[ "$(head -c 8 "$out/installed.png" 2>/dev/null | od -An -tx1 | tr -d ' ')" = "89504e470d0a1a0a" ] ||
    fail "the installed zelvaro-render.exe wrote no PNG"
"$wine" "C:\\Program Files\\Zelvaro\\zelvaro.exe" &
window=""
for _ in $(seq 120); do
    window=$(xdotool search --onlyvisible --name '^Zelvaro ' 2>/dev/null | head -1 || true)
    [ -n "$window" ] && break
    sleep 0.5
done
[ -n "$window" ] || fail "the installed zelvaro.exe showed no window"
"$wineserver" -k 2>/dev/null || true
"$wineserver" -w 2>/dev/null || true
[ $failed = 0 ] && echo "ok: the installed programs run"

# The uninstaller copies itself away and returns at once: wait for the
# prefix's processes to end.
"$wine" "C:\\Program Files\\Zelvaro\\Uninstall.exe" /S || die "the silent uninstall failed ($?)"
"$wineserver" -w
snapshot >"$out/after.txt"
diff "$out/before.txt" "$out/after.txt" >"$out/left.txt" || fail "the uninstall left behind:
$(cat "$out/left.txt")"
[ $failed = 0 ] && echo "ok: the silent uninstall leaves nothing behind"
# The prefix is kept only to look into after a failure.
[ $failed = 0 ] && rm -rf "$WINEPREFIX"
exit $failed
