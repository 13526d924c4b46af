# Shell functions the Windows window checks share; sourced, not run.

# The window texts the checks look for, read from the one place the
# program takes them from.
texts_header="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)/behaviour/texts.h"
text_of() {
    sed -n "s/.*std::string_view $1 = \"\(.*\)\";/\1/p" "$texts_header"
}
# An exact window name as a pattern for xdotool search.
exactly() { printf '^%s$' "$(printf '%s' "$1" | sed 's/[][\\.*^$()+?{}|]/\\&/g')"; }

# wait_for SECONDS COMMAND...: true as soon as the command succeeds.
wait_for() {
    local tries=$(( $1 * 2 ))
    shift
    for _ in $(seq "$tries"); do
        "$@" && return 0
        sleep 0.5
    done
    return 1
}

# The first shown window whose name matches, or nothing.
visible() { xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1 || true; }
shown() { [ -n "$(visible "$1")" ]; }
gone() { [ -z "$(visible "$1")" ]; }
