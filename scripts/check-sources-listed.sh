#!/usr/bin/env bash
# Fails when a C++ source of the game, its tools or its tests is named by no build file, so that a
# new file never sits in the tree uncompiled (a test nobody runs, code nobody links). A source is
# named when the CMakeLists.txt of its folder or of a folder above it lists its path from there, or
# a file of cmake/ lists its path from the root. Comments do not count.
# Usage: check-sources-listed.sh [ROOT] (default: this checkout). Prints each file no build names.
set -euo pipefail
ROOT="${1:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}"
FOLDERS=(engine game tools app frontend tests)

# names FILE PATH [PREFIX]: FILE, its comments left out, has PATH as a word of its own (after PREFIX,
# when one is given, or after a space, a quote or a parenthesis).
names() {
    local quoted text
    quoted="$(sed 's/[][\\.^$*+?(){}|/]/\\&/g' <<<"$2")"
    # Read whole before the search: grep -q stops at the first match, which would cut a pipe short.
    text="$(sed 's/#.*//' "$1")"
    grep -qE "(^|[[:space:]\"(]|${3:-[[:space:]]})$quoted(\$|[[:space:]\")])" <<<"$text"
}

# listed PATH: some build file names the source at PATH (relative to the root).
listed() {
    local path="$1" dir="${1%/*}" cmake
    while :; do
        if [ -f "$ROOT/$dir/CMakeLists.txt" ] && names "$ROOT/$dir/CMakeLists.txt" "${path#"$dir"/}"; then
            return 0
        fi
        [ "$dir" = "${dir%/*}" ] && break
        dir="${dir%/*}"
    done
    [ -f "$ROOT/CMakeLists.txt" ] && names "$ROOT/CMakeLists.txt" "$path" && return 0
    for cmake in "$ROOT"/cmake/*.cmake; do
        [ -f "$cmake" ] && names "$cmake" "$path" '\}/' && return 0
    done
    return 1
}

unlisted=0
while IFS= read -r source; do
    source="${source#"$ROOT"/}"
    if ! listed "$source"; then
        echo "$source: no CMakeLists.txt names it"
        unlisted=$((unlisted + 1))
    fi
done < <(for folder in "${FOLDERS[@]}"; do
             [ -d "$ROOT/$folder" ] && find "$ROOT/$folder" -name '*.cpp' -not -path '*/node_modules/*'
         done | sort)

if [ "$unlisted" -gt 0 ]; then
    echo "$unlisted source(s) are in no target's list" >&2
    exit 1
fi
