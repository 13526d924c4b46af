#!/usr/bin/env bash
# zelvaro-render.exe's messages: one encoding (UTF-8), the reasons
# included, whatever the system's ANSI code page; no empty line after them.
# Started with a console of its own (as from Explorer), it shows its help in
# a message box instead of a console that closes at once.
# render_console_test.sh BIN_DIR   (WINEPREFIX set by the caller)
set -euo pipefail
exe=$1/zelvaro-render.exe
wine=${ZELVARO_WINE:-/usr/lib/wine/wine64}
wineserver="$(dirname "$wine")/wineserver"
work=$(mktemp -d)
failed=0
fail() { echo "FAIL: $*" >&2; failed=1; }

# locale | arguments | exit status | what stderr must hold
cases=(
  "zh_CN.UTF-8|-o Z:\\no\\such\\folder\\x.png|1|文件夹不存在"
  "en_US.UTF-8|-o Z:\\no\\such\\folder\\x.png|1|x.png: "
  "zh_CN.UTF-8|--species Xx -o x.png|2|Try 'zelvaro-render --help'"
)
for row in "${cases[@]}"; do
    IFS='|' read -r locale arguments status expected <<<"$row"
    # The locale is the prefix server's: a new one for each.
    "$wineserver" -k 2>/dev/null || true
    "$wineserver" -w 2>/dev/null || true
    # shellcheck disable=SC2086  # the arguments are words
    LC_ALL=$locale "$wine" "$exe" $arguments 2>"$work/err" >/dev/null && got=0 || got=$?
    what="$locale, $arguments"
    [ "$got" = "$status" ] || fail "$what: exit status $got, not $status"
    iconv -f UTF-8 -t UTF-8 "$work/err" >/dev/null 2>&1 || fail "$what: the message is not UTF-8: $(od -c "$work/err" | head -5)"
    grep -qF -- "$expected" "$work/err" || fail "$what: the message lacks '$expected': $(cat "$work/err")"
    grep -q $'^\r\\?$' "$work/err" && fail "$what: an empty line in the message: $(od -c "$work/err" | tail -4)"
    [ $failed = 0 ] && echo "ok: $what: $(head -1 "$work/err")"
done
"$wineserver" -k 2>/dev/null || true

# From Explorer: `start` gives the program a console of its own.
exec 3< <(Xvfb -displayfd 1 -screen 0 1024x768x24 -nolisten tcp 2>/dev/null)
read -r -t 20 display <&3 || { echo "Xvfb did not start" >&2; exit 1; }
xvfb=$!
trap '"$wineserver" -k 2>/dev/null || true; kill "$xvfb" 2>/dev/null || true; rm -rf "$work"' EXIT
export DISPLAY=":$display"
"$wine" start /unix "$exe" >/dev/null 2>&1 &
box=""
for _ in $(seq 60); do
    box=$(xdotool search --onlyvisible --name '^zelvaro-render$' 2>/dev/null | head -1 || true)
    [ -n "$box" ] && break
    sleep 0.5
done
if [ -n "$box" ]; then
    echo "ok: started with a console of its own, it shows its help in a message box"
else
    fail "started with a console of its own, it showed no message box"
fi
exit $failed
