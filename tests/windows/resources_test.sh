#!/usr/bin/env bash
# Both programs carry what Explorer and the loader read: version information
# with the project's version, the icon in every size Windows shows, and a
# manifest (common controls 6, Windows 7 to 11, no elevation, long paths,
# DPI awareness).
# resources_test.sh BIN_DIR VERSION
set -euo pipefail
bin=$1
version=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
fail() { echo "FAIL: $*" >&2; failed=1; }

for program in zelvaro zelvaro-render; do
    exe="$bin/$program.exe"
    # Version strings are UTF-16 in the resource.
    info=$(wrestool -x --raw --type=16 "$exe" | iconv -f UTF-16LE -t UTF-8 | tr '\0' '\n')
    for pair in "ProductName=Zelvaro" "CompanyName=the Zelvaro developers" "FileVersion=$version" \
                "ProductVersion=$version" "OriginalFilename=$program.exe"; do
        # Key and value lie in successive strings, padding between them.
        grep -A3 "${pair%%=*}$" <<<"$info" | grep -x "${pair#*=}" > /dev/null || fail "$program.exe: no $pair in its version information"
    done
    grep -q "FileDescription$" <<<"$info" || fail "$program.exe: no FileDescription"

    wrestool -x --type=14 "$exe" -o "$work/$program.ico" 2>/dev/null
    sizes=$(icotool -l "$work/$program.ico" | sed -n 's/.*--width=\([0-9]*\) --height=\1 --bit-depth=32.*/\1/p' | sort -n | xargs)
    [ "$sizes" = "16 20 24 32 40 48 64 256" ] || fail "$program.exe: icon sizes are '$sizes'"

    manifest=$(wrestool -x --raw --type=24 "$exe")
    for expected in 'Microsoft.Windows.Common-Controls' \
                    '{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}' '{1f676c76-80e1-4239-95bb-83d0f6d0da78}' \
                    '{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}' '{35138b9a-5d96-4fbd-8e2d-a2440225f93a}' \
                    'level="asInvoker"' '<longPathAware[^>]*>true<' 'PerMonitorV2'; do
        grep -q -- "$expected" <<<"$manifest" || fail "$program.exe: the manifest lacks $expected"
    done
    xmllint --noout - <<<"$manifest" || fail "$program.exe: the manifest is not well-formed XML"
    [ $failed = 0 ] && echo "ok: $program.exe has its version, icon sizes and manifest"
done
exit $failed
