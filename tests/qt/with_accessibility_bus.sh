#!/usr/bin/env bash
# with_accessibility_bus.sh COMMAND...: runs the command as a desktop session
# would: an X display of its own (Xvfb), a session bus, the AT-SPI bus and
# its registry (what screen readers read), and Qt's bridge to it switched
# on. Exits 77, which ctest counts as skipped, when a part is missing.
set -euo pipefail
registry=/usr/libexec/at-spi2-registryd
for part in Xvfb dbus-run-session dbus-send /usr/libexec/at-spi-bus-launcher "$registry"; do
  if ! command -v "$part" >/dev/null; then
    echo "skipped: $part is missing (install xvfb, dbus, at-spi2-core: tools/setup-debian.sh)" >&2
    exit 77
  fi
done
if [ -z "${ZELVARO_ACCESSIBILITY_SESSION:-}" ]; then
  export ZELVARO_ACCESSIBILITY_SESSION=1
  exec dbus-run-session -- bash "$0" "$@"
fi

runtime=$(mktemp -d)
pids=()
trap 'for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done; rm -rf "$runtime"' EXIT
export XDG_RUNTIME_DIR="$runtime"

exec 3< <(Xvfb -displayfd 1 -screen 0 1280x1024x24 -nolisten tcp 2>/dev/null)
read -r -t 20 display <&3 || { echo "Xvfb did not start" >&2; exit 1; }
pids+=($!)
export DISPLAY=":$display"

# Asking for the accessibility bus's address starts it (the session bus
# activates the launcher); the registry then joins it.
for _ in $(seq 50); do
  dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null 2>&1 && break
  sleep 0.1
done
"$registry" >/dev/null 2>&1 &
pids+=($!)

export QT_QPA_PLATFORM=xcb
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
export NO_AT_BRIDGE=0
"$@"
