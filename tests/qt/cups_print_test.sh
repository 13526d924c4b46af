#!/bin/sh
# Prints the worksheet through CUPS to a PDF printer (cups-pdf), with a CUPS
# daemon of the test's own: its configuration, spool and socket live in a
# temporary folder, so the machine's CUPS (if any) is neither used nor
# changed. Skips (77) without cupsd, cups-pdf or root (the backend runs as
# root to write into the user's folder).
# Usage: cups_print_test.sh WORKSHEET_WINDOW_TEST
set -u
test_program=$1
command -v cupsd >/dev/null && command -v lpadmin >/dev/null && command -v pdfinfo >/dev/null || exit 77
[ -x /usr/lib/cups/backend/cups-pdf ] && [ -f /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd ] || exit 77
[ "$(id -u)" -eq 0 ] || exit 77

work=$(mktemp -d) || exit 1
daemon=""
finish() {
  [ -n "$daemon" ] && kill "$daemon" 2>/dev/null && wait "$daemon" 2>/dev/null
  rm -rf "$work"
}
trap finish EXIT INT TERM

mkdir -p "$work/root" "$work/spool" "$work/cache" "$work/state" "$work/log" "$work/tmp"
# The filters run as lp: they must reach the spool and the temporary folder.
chmod 755 "$work" "$work/spool" "$work/cache" "$work/state"
chmod 1777 "$work/tmp"
cat > "$work/root/cups-files.conf" <<CONF
RequestRoot $work/spool
CacheDir $work/cache
StateDir $work/state
TempDir $work/tmp
ErrorLog $work/log/error_log
AccessLog $work/log/access_log
PageLog $work/log/page_log
ServerBin /usr/lib/cups
DataDir /usr/share/cups
CONF
cat > "$work/root/cupsd.conf" <<CONF
LogLevel warn
Listen $work/cups.sock
Browsing No
WebInterface No
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
CONF
cupsd -f -c "$work/root/cupsd.conf" -s "$work/root/cups-files.conf" &
daemon=$!
export CUPS_SERVER="$work/cups.sock"
tries=0
until lpstat -r >/dev/null 2>&1; do
  tries=$((tries + 1))
  [ $tries -gt 50 ] && { echo "cupsd did not start"; cat "$work/log/error_log"; exit 1; }
  sleep 0.2
done
lpadmin -p ZelvaroPDF -v cups-pdf:/ -E -P /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd 2>/dev/null || exit 1

# cups-pdf writes where /etc/cups/cups-pdf.conf says: ${HOME}/PDF by default.
out=$(sed -n 's/^Out[ \t]*//p' /etc/cups/cups-pdf.conf | sed "s|\${HOME}|$HOME|")
[ -n "$out" ] || out="/var/spool/cups-pdf/$(id -un)"
mkdir -p "$out"
ZELVARO_CUPS_PRINTER=ZelvaroPDF ZELVARO_CUPS_OUT="$out" QT_QPA_PLATFORM=offscreen \
  "$test_program" printsToACupsQueue
