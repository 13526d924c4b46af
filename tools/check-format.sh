#!/bin/sh
# Checks that every C++ source in the tree is formatted as .clang-format says;
# names each file that is not and exits 1. With --fix, formats them in place.
# Build folders, hidden folders and the fuzzers' seed corpora are not walked.
set -eu
cd "$(dirname "$0")/.."

# Versions of clang-format lay code out differently: use the one CI has.
format=$(command -v clang-format-14 || command -v clang-format || true)
if [ -z "$format" ]; then
    echo "check-format: clang-format not found (sh tools/setup-debian.sh installs it)" >&2
    exit 2
fi

sources() {
    find . \( -path './build*' -o -path './.*' -o -path './fuzz/corpus' \) -prune -o \
        -type f \( -name '*.cpp' -o -name '*.h' -o -name '*.hpp' -o -name '*.cc' -o -name '*.c' \) -print0 |
        sort -z
}

if [ "${1:-}" = "--fix" ]; then
    sources | xargs -0 "$format" -i
    exit 0
fi

# --dry-run --Werror prints each difference as a warning and fails on any.
if ! out=$(sources | xargs -0 "$format" --dry-run --Werror 2>&1); then
    printf '%s\n' "$out" | grep -o '^[^:]*:[0-9]*:[0-9]*: error' | cut -d: -f1 | sort -u |
        sed 's/^/not formatted: /' >&2
    echo "check-format: run tools/check-format.sh --fix to format them" >&2
    exit 1
fi
echo "check-format: all C++ sources are formatted"
