#!/bin/bash
# The Win32 worksheet window prints through Wine's PostScript driver into a
# file: a CUPS daemon of the test's own (tests/support/private_cups.sh)
# gives Wine a default printer, the window's test prints the sheet's two
# pages to a file, and the job is read back here: its pages, and its text
# through ghostscript and pdftotext. Skips (77) without CUPS or ghostscript.
# Usage: print_test.sh WINE WIN32_FRONTEND_TESTS OUTPUT_FOLDER
set -u
wine=$1 tests=$2 out=$3
here=$(dirname "$0")
command -v ps2pdf >/dev/null && command -v pdftotext >/dev/null || exit 77
. "$here/../support/private_cups.sh" || exit $?
wineserver="$(dirname "$wine")/wineserver"
finish() {
  "$wineserver" -k 2>/dev/null
  stop_private_cups
}
trap finish EXIT INT TERM
# Wine reads the printers when its server starts.
"$wineserver" -k 2>/dev/null; "$wineserver" -w 2>/dev/null
rm -f "$out/worksheet-job.ps"
bash "$here/with_display.sh" "$wine" "$tests" --gtest_filter='*PrintsEachPageThroughThePrinterDriver' \
  --gtest_brief=1 || exit 1
[ -s "$out/worksheet-job.ps" ] || { echo "the print job left no file (the test skipped?)"; exit 1; }

pdf="$cups_work/job.pdf"
ps2pdf "$out/worksheet-job.ps" "$pdf" || { echo "ghostscript could not read the job"; exit 1; }
pages=$(pdfinfo "$pdf" | sed -n 's/^Pages:[ \t]*//p')
[ "$pages" = 2 ] || { echo "the job has $pages pages, not 2"; exit 1; }
pdfinfo "$pdf" | grep -q "595 x 842" || { echo "the job's pages are not A4"; exit 1; }
text=$(pdftotext "$pdf" - 2>/dev/null)
# The exercise leaves the nuclear charge blank; its key shows it.
page1=$(pdftotext -f 1 -l 1 "$pdf" - 2>/dev/null)
for expected in "Na" "Fe3+" "2 8 13" "+26"; do
  grep -qF -- "$expected" <<<"$text" || { echo "the job's text lacks '$expected'"; exit 1; }
done
grep -qF -- "+26" <<<"$page1" && { echo "the exercise page shows the nuclear charge"; exit 1; }
if ! grep -q "答案" <<<"$text"; then
  echo "[ WINE DIFF ] Chinese text drawn by GDI+ on a printer's device context is printed (Wine's PostScript driver drops it)"
fi
echo "ok: 2 A4 pages, the exercise and its key, their formulas and counts as text"
