#!/usr/bin/env bash
# A gdiplus.dll beside the program must not be loaded in place of the
# system's: zelvaro-render.exe, copied into a folder with a planted one (a
# DLL without GDI+'s entry points, or a file of garbage), still draws.
# Wine prefers its built-in gdiplus to a file in the program's folder; told
# to prefer files (gdiplus=n,b), it searches as Windows does.
# planted_gdiplus.sh BIN_DIR PLANTED_DLL   (WINEPREFIX set by the caller)
set -euo pipefail
bin=$1
planted=$2
wine=${ZELVARO_WINE:-/usr/lib/wine/wine64}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:+$WINEDLLOVERRIDES;}gdiplus=n,b"

failed=0
for case in dll garbage; do
    folder="$work/$case"
    mkdir -p "$folder"
    cp "$bin/zelvaro-render.exe" "$folder/"
    case $case in
        dll) cp "$planted" "$folder/gdiplus.dll" ;;
        garbage) head -c 4096 /dev/urandom > "$folder/gdiplus.dll" ;;
    esac
    if "$wine" "$folder/zelvaro-render.exe" --species Na -o "Z:$folder/na.png" &&
       [ "$(head -c 8 "$folder/na.png" | od -An -tx1 | tr -d ' ')" = "89504e470d0a1a0a" ]; then
        echo "ok: a planted gdiplus.dll ($case) is not loaded"
    else
        echo "FAIL: with a planted gdiplus.dll ($case) zelvaro-render.exe drew nothing" >&2
        failed=1
    fi
done
exit $failed
