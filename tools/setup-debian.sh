#!/bin/sh
# Installs what the build, the program and the tests need on Debian 12,
# the Windows cross build and its tests under Wine included.
# Only packages that are missing are installed; as root or through sudo.
#   sh tools/setup-debian.sh               everything
#   sh tools/setup-debian.sh --linux-only  without the Windows tool chain
#                                          (or ZELVARO_NO_WINDOWS=1)
set -e
linux_only=${ZELVARO_NO_WINDOWS:-}
[ "$linux_only" = 0 ] && linux_only=""
for arg in "$@"; do
  case "$arg" in
    --linux-only) linux_only=1 ;;
    *) echo "usage: sh tools/setup-debian.sh [--linux-only]" >&2; exit 2 ;;
  esac
done

packages="cmake ninja-build g++ clang pkg-config ccache clang-format clang-tidy
qt6-base-dev qt6-base-dev-tools qt6-image-formats-plugins qt6-translations-l10n
libgl-dev fonts-liberation2 fonts-noto-cjk
libgtest-dev libgmock-dev libbenchmark-dev libqrencode-dev
libcairo2-dev libpango1.0-dev
xvfb xauth xclip x11-apps imagemagick
librsvg2-bin poppler-utils icoutils
at-spi2-core python3-pyatspi dbus-x11
libcups2-dev cups printer-driver-cups-pdf
dpkg-dev file desktop-file-utils appstream lintian
xdotool python3 fonts-dejavu-core"
# The Windows cross build, its tests under Wine and its installer.
windows_packages="g++-mingw-w64-x86-64-posix wine64 googletest nsis libxml2-utils unzip ghostscript"
[ -n "$linux_only" ] || packages="$packages $windows_packages"

missing=""
for p in $packages; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0

echo "Installing:$missing"
if [ "$(id -u)" -eq 0 ]; then sudo=""; else sudo="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
# shellcheck disable=SC2086
$sudo apt-get install -y -qq --no-install-recommends $missing
