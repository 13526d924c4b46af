#!/bin/sh
# Runs clang-tidy (.clang-tidy's checks) over every source of the tree in a
# build's compilation database; prints each finding once and exits 1 if there
# is any. The build must have run first: Qt's generated headers (ui_*.h) are
# in the build folder.
#   tools/run-clang-tidy.sh [BUILD_DIR] [REGEX]
# BUILD_DIR defaults to build/release; REGEX limits the files (a path regex,
# e.g. '/diagram/'). ZELVARO_TIDY_JOBS sets the parallel runs (default: cores).
set -eu
cd "$(dirname "$0")/.."
src=$PWD
build=${1:-build/release}
only=${2:-}

tidy=$(command -v clang-tidy-14 || command -v clang-tidy || true)
if [ -z "$tidy" ]; then
    echo "run-clang-tidy: clang-tidy not found (sh tools/setup-debian.sh installs it)" >&2
    exit 2
fi
if [ ! -f "$build/compile_commands.json" ]; then
    echo "run-clang-tidy: no $build/compile_commands.json; configure and build first" >&2
    exit 2
fi

# The tree's own sources: not what moc, uic and rcc made in the build folder.
layers='(behaviour|bench|diagram|frontends|fuzz|graphics|platform|tests|tools)'
files=$(python3 - "$build/compile_commands.json" "$src" "$layers" "$only" <<'PY'
import json, re, sys
db, src, layers, only = sys.argv[1:]
own = re.compile(re.escape(src) + "/" + layers + "/")
names = sorted({e["file"] for e in json.load(open(db)) if own.match(e["file"]) and re.search(only, e["file"])})
print("\n".join(names))
PY
)
if [ -z "$files" ]; then
    echo "run-clang-tidy: no sources matched" >&2
    exit 2
fi

log=$(mktemp)
trap 'rm -f "$log"' EXIT
jobs=${ZELVARO_TIDY_JOBS:-$(nproc)}
# One clang-tidy per file; a file's findings are printed together, and only
# when it has any.
status=0
printf '%s\n' "$files" | xargs -d '\n' -P "$jobs" -n 1 sh -c '
    out=$("$0" -p "$1" --quiet --header-filter="^$2/$3/" "$4" 2>&1) && exit 0
    printf "%s\n" "$out" | grep -v "^[0-9]* warnings\? generated\.$"
    exit 1' "$tidy" "$build" "$src" "$layers" >"$log" || status=$?

if [ "$status" -ne 0 ]; then
    cat "$log"
    echo "" >&2
    echo "run-clang-tidy: findings (each once):" >&2
    grep -E "^/.*: (warning|error): " "$log" | sed "s|^$src/||" | sort -u >&2
    exit 1
fi
echo "run-clang-tidy: no findings in $(printf '%s\n' "$files" | wc -l) files"
