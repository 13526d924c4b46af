# Sourced by the printing tests: starts a CUPS daemon of the test's own, its
# configuration, spool and socket in a temporary folder (the machine's CUPS,
# if any, is neither used nor changed), with a cups-pdf queue as the
# default printer. Sets CUPS_SERVER for everything started afterwards, the
# queue's name in cups_queue, and cups_out, the folder cups-pdf writes to.
# Returns 77 (skip) without cupsd, cups-pdf or root; stop with stop_private_cups.
command -v cupsd >/dev/null && command -v lpadmin >/dev/null || return 77
[ -x /usr/lib/cups/backend/cups-pdf ] && [ -f /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd ] || return 77
[ "$(id -u)" -eq 0 ] || return 77  # the backend runs as root to write into the user's folder

cups_work=$(mktemp -d) || return 1
mkdir -p "$cups_work/root" "$cups_work/spool" "$cups_work/cache" "$cups_work/state" "$cups_work/log" "$cups_work/tmp"
# The filters run as lp: they must reach the spool and the temporary folder.
chmod 755 "$cups_work" "$cups_work/spool" "$cups_work/cache" "$cups_work/state"
chmod 1777 "$cups_work/tmp"
cat > "$cups_work/root/cups-files.conf" <<CONF
RequestRoot $cups_work/spool
CacheDir $cups_work/cache
StateDir $cups_work/state
TempDir $cups_work/tmp
ErrorLog $cups_work/log/error_log
AccessLog $cups_work/log/access_log
PageLog $cups_work/log/page_log
ServerBin /usr/lib/cups
DataDir /usr/share/cups
CONF
cat > "$cups_work/root/cupsd.conf" <<CONF
LogLevel warn
Listen $cups_work/cups.sock
Browsing No
WebInterface No
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
CONF
cupsd -f -c "$cups_work/root/cupsd.conf" -s "$cups_work/root/cups-files.conf" &
cups_daemon=$!
export CUPS_SERVER="$cups_work/cups.sock"

stop_private_cups() {
  [ -n "${cups_daemon:-}" ] && kill "$cups_daemon" 2>/dev/null && wait "$cups_daemon" 2>/dev/null
  cups_daemon=""
  rm -rf "$cups_work"
}

cups_tries=0
until [ -S "$cups_work/cups.sock" ] && lpstat -r 2>/dev/null | grep -q "is running"; do
  cups_tries=$((cups_tries + 1))
  if [ $cups_tries -gt 50 ]; then
    echo "cupsd did not start"; cat "$cups_work/log/error_log"; stop_private_cups; return 1
  fi
  sleep 0.2
done
cups_queue=ZelvaroPDF
lpadmin -p "$cups_queue" -v cups-pdf:/ -E -P /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd 2>/dev/null &&
  lpadmin -d "$cups_queue" || { stop_private_cups; return 1; }

# cups-pdf writes where /etc/cups/cups-pdf.conf says: ${HOME}/PDF by default.
cups_out=$(sed -n 's/^Out[ \t]*//p' /etc/cups/cups-pdf.conf 2>/dev/null | sed "s|\${HOME}|$HOME|")
[ -n "$cups_out" ] || cups_out="/var/spool/cups-pdf/$(id -un)"
mkdir -p "$cups_out"
