#!/usr/bin/env bash
# Writes the map of the game's bus events, as docs/EVENTS.md holds it, from the code itself: every
# event the bus declares, the files that raise it and the handlers that hear it. With --check it
# compares the map with docs/EVENTS.md instead and fails, printing the difference, when they differ.
# Usage: events-map.sh [--check] [ROOT] (default: this checkout).
set -euo pipefail
check=0
[ "${1:-}" = "--check" ] && { check=1; shift; }
ROOT="${1:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}"
cd "$ROOT"
FOLDERS=(game app frontend tools)

# The events, in the order the bus declares them.
events="$(grep -oE '^[[:space:]]*X\([A-Za-z]+, *On[A-Za-z]+\)' game/core/EventManager.h | sed -E 's/.*, *(On[A-Za-z]+)\)/\1/')"

# code PATTERN: "file:text" for every line of the code that matches PATTERN outside a comment.
code() {
    grep -rnE "$1" --include='*.cpp' --include='*.h' "${FOLDERS[@]}" | sed -E 's#^([^:]+):[0-9]+:#\1:#; s#//.*##' |
        grep -E "^[^:]+:.*$1" || true
}

# raisers EVENT: the files that raise it, one a line.
raisers() {
    code "(EventManager|\bE)::$1\.Raise\(" | cut -d: -f1 | sort -u
}

# hearers EVENT: "Class::Handler (file)", one a line, for every subscription and registration (a line
# may list several subscriptions: the one of EVENT is read).
hearers() {
    {
        code "On<EventManager::$1, *&[A-Za-z_]+::[A-Za-z_]+>" |
            sed -E "s/^([^:]+):.*On<EventManager::$1, *&([A-Za-z_]+::[A-Za-z_]+)>.*\$/\\2 (\\1)/"
        code "(EventManager|\bE)::$1\.Register<&[A-Za-z_]+::[A-Za-z_]+>" |
            sed -E "s/^([^:]+):.*::$1\.Register<&([A-Za-z_]+::[A-Za-z_]+)>.*\$/\\2 (\\1)/"
    } | sort -u
}

# cell LINES: the lines joined as one table cell, each in backticks; a dash when there is none.
cell() {
    [ -z "$1" ] && { printf -- '—'; return; }
    sed -E 's/^([^ ]+)( \((.*)\))?$/`\1`\2/; s/ \(([^)]*)\)$/ (`\1`)/' <<<"$1" | paste -sd ';' - | sed 's/;/; /g'
}

map() {
    cat <<'HEAD'
# The bus events

Who raises each event of the bus (`game/core/EventManager.h`) and who hears it, made from the code by
`scripts/events-map.sh`; the test `events_map` fails when this page and the code part. A handler is
registered while its component is enabled (`Subscriptions`, `game/core/Subscriptions.h`) unless its
row names a file of `app/`, which registers for the whole run. Raising is synchronous: every handler
has run when the raise returns, in the order of registration.

| event | raised in | heard by |
|---|---|---|
HEAD
    local e
    for e in $events; do
        printf '| `%s` | %s | %s |\n' "$e" "$(cell "$(raisers "$e")")" "$(cell "$(hearers "$e")")"
    done
}

if [ "$check" -eq 1 ]; then
    if ! diff -u docs/EVENTS.md <(map); then
        echo "docs/EVENTS.md differs from the code: run scripts/events-map.sh > docs/EVENTS.md" >&2
        exit 1
    fi
else
    map
fi
