#!/bin/sh
# Installs the build into a temporary DESTDIR under /usr and checks the tree:
# exactly the expected files, RUNPATHs that stay inside the tree, valid
# desktop entry and metainfo, icons of the right sizes drawn from the program
# icon, a manual page that names every option, and an installed
# zelvaro-render that draws a PNG from another folder with no library path,
# loading none of the build folder's libraries.
# usage: install_tree_test.sh BUILD_DIR SOURCE_DIR APP_ID PRIVATE_LIBDIR
set -eu
build=$1 source=$2 id=$3 private=$4

work=$(realpath "$(mktemp -d)")
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

DESTDIR="$work/root" cmake --install "$build" --prefix /usr >"$work/install.log" 2>&1 ||
  { cat "$work/install.log"; fail "cmake --install failed"; }
root=$work/root/usr

# Every file installed, and nothing else (no tests, no asset generators).
expected=$(cat <<EOF
bin/zelvaro
bin/zelvaro-render
$private/libzelvaro-gdiplus.so
$private/libzelvaro-win32.so
share/applications/$id.desktop
share/doc/zelvaro/changelog.gz
share/doc/zelvaro/copyright
share/icons/hicolor/128x128/apps/$id.png
share/icons/hicolor/16x16/apps/$id.png
share/icons/hicolor/256x256/apps/$id.png
share/icons/hicolor/32x32/apps/$id.png
share/icons/hicolor/48x48/apps/$id.png
share/icons/hicolor/64x64/apps/$id.png
share/man/man1/zelvaro-render.1.gz
share/man/man1/zelvaro.1.gz
share/metainfo/$id.metainfo.xml
EOF
)
actual=$(cd "$root" && find . -type f -o -type l | sed 's|^\./||' | LC_ALL=C sort)
expected=$(echo "$expected" | LC_ALL=C sort)
[ "$actual" = "$expected" ] || {
  echo "$expected" >"$work/expected"
  echo "$actual" >"$work/actual"
  diff -u "$work/expected" "$work/actual" >&2 || true
  fail "the install tree differs from the expected list"
}

# Library search paths relative to the installed file only.
for f in bin/zelvaro bin/zelvaro-render "$private/libzelvaro-gdiplus.so" "$private/libzelvaro-win32.so"; do
  runpath=$(readelf -d "$root/$f" | sed -n 's/.*(RUNPATH).*\[\(.*\)\]/\1/p')
  case "$runpath" in
    '$ORIGIN'*) ;;
    *) fail "$f has RUNPATH '$runpath', not relative to \$ORIGIN" ;;
  esac
  case "$runpath" in *"$build"*) fail "$f has the build folder in its RUNPATH" ;; esac
done

for tool in desktop-file-validate appstreamcli file compare; do
  command -v $tool >/dev/null || fail "$tool is missing (tools/setup-debian.sh installs it)"
done
desktop-file-validate "$root/share/applications/$id.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net --explain "$root/share/metainfo/$id.metainfo.xml" || fail "appstreamcli validate"
# The licence: MIT for the program, named in the metainfo and the copyright
# file, with the fonts' own licence beside it.
grep -q '<project_license>MIT</project_license>' "$root/share/metainfo/$id.metainfo.xml" ||
  fail "the metainfo names no MIT project licence"
grep -q 'under the MIT License' "$root/share/doc/zelvaro/copyright" &&
  grep -q 'Permission is hereby granted' "$root/share/doc/zelvaro/copyright" &&
  grep -q 'SIL Open Font License' "$root/share/doc/zelvaro/copyright" ||
  fail "the copyright file lacks the MIT licence or the fonts' licence"

for size in 16 32 48 64 128 256; do
  icon=$root/share/icons/hicolor/${size}x${size}/apps/$id.png
  file "$icon" | grep -q "PNG image data, $size x $size, 8-bit/color RGBA" ||
    fail "$icon: $(file -b "$icon")"
done
# The 128-pixel icon is the very image of the program's icon file.
differing=$(compare -metric AE "$source/assets/zelvaro.ico" \
  "$root/share/icons/hicolor/128x128/apps/$id.png" null: 2>&1) || true
[ "$differing" = 0 ] || fail "the 128-pixel icon differs from assets/zelvaro.ico: $differing"

# Run the installed programs from elsewhere, with no library path, and see
# that every Zelvaro library they load comes from the install tree.
cd "$work"
unset LD_LIBRARY_PATH
LD_DEBUG=files "$root/bin/zelvaro-render" --preset Na1 -o "$work/na.png" 2>"$work/ld.log" ||
  { tail -20 "$work/ld.log"; fail "the installed zelvaro-render failed"; }
file "$work/na.png" | grep -q "PNG image data" || fail "zelvaro-render wrote no PNG"
loaded=$(sed -n 's/.*calling init: \(.*libzelvaro.*\)/\1/p' "$work/ld.log" | xargs -r realpath)
for lib in libzelvaro-gdiplus.so libzelvaro-win32.so; do
  echo "$loaded" | grep -qx "$root/$private/$lib" || fail "$lib was not loaded from the install tree"
done
if echo "$loaded" | grep -v "^$root/" >&2; then
  fail "a library was loaded from outside the install tree"
fi
# The window program starts (offscreen), finds the same libraries and is
# still running when it is stopped.
rc=0
LD_DEBUG=files QT_QPA_PLATFORM=offscreen timeout 5 "$root/bin/zelvaro" 2>"$work/ld-window.log" || rc=$?
[ $rc = 124 ] || { tail -20 "$work/ld-window.log"; fail "the installed zelvaro exited with $rc while starting"; }
loaded=$(sed -n 's/.*calling init: \(.*libzelvaro.*\)/\1/p' "$work/ld-window.log" | xargs -r realpath)
[ "$(echo "$loaded" | sort)" = "$(printf '%s\n' "$root/$private/libzelvaro-gdiplus.so" "$root/$private/libzelvaro-win32.so")" ] ||
  fail "the installed zelvaro loaded these Zelvaro libraries: $loaded"

# The manual page names every option of --help.
help=$("$root/bin/zelvaro-render" --help)
page=$(gzip -dc "$root/share/man/man1/zelvaro-render.1.gz" | sed 's/\\-/-/g')
for option in $(echo "$help" | grep -o -- '--[a-z-]*' | sort -u); do
  echo "$page" | grep -q -- "$option" || fail "the manual page does not mention $option"
done

echo "install tree under $root: all checks passed"
