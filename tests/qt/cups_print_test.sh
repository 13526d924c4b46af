#!/bin/sh
# Prints the worksheet through CUPS to a PDF printer (cups-pdf) with a CUPS
# daemon of the test's own (tests/support/private_cups.sh); skips (77)
# where there is none to be had.
# Usage: cups_print_test.sh WORKSHEET_WINDOW_TEST
set -u
test_program=$1
here=$(dirname "$0")
. "$here/../support/private_cups.sh" || exit $?
trap stop_private_cups EXIT INT TERM
ZELVARO_CUPS_PRINTER="$cups_queue" ZELVARO_CUPS_OUT="$cups_out" QT_QPA_PLATFORM=offscreen \
  "$test_program" printsToACupsQueue
