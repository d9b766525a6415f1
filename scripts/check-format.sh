#!/usr/bin/env bash
# Fails when a C++ source of the game, its tools, tests, benchmarks or fuzz targets is not laid out as
# .clang-format says, naming each such file; with --fix, lays them out instead. It is the test `format`
# (SPELLRACE_FORMAT_CHECK, on by default). Other releases of clang-format lay some lines out otherwise:
# the tree is laid out by clang-format 14, Debian 12's.
# Usage: check-format.sh [--fix] [ROOT] (default: this checkout). Exits 77 without clang-format.
set -euo pipefail
FIX=0
if [ "${1:-}" = "--fix" ]; then
    FIX=1
    shift
fi
ROOT="${1:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}"
FOLDERS=(engine game frontend app tools tests bench fuzz)
FORMAT="${CLANG_FORMAT:-clang-format}"

if ! command -v "$FORMAT" >/dev/null; then
    echo "$FORMAT not found: the layout is not checked" >&2
    exit 77
fi

unformatted=0
while IFS= read -r source; do
    if [ "$FIX" = 1 ]; then
        "$FORMAT" -i --style=file "$source"
    elif ! "$FORMAT" --dry-run -Werror --style=file "$source" >/dev/null 2>&1; then
        echo "${source#"$ROOT"/}: not laid out as .clang-format says"
        unformatted=$((unformatted + 1))
    fi
done < <(for folder in "${FOLDERS[@]}"; do
             [ -d "$ROOT/$folder" ] && find "$ROOT/$folder" \( -name '*.h' -o -name '*.cpp' \) -not -path '*/node_modules/*'
         done | sort)

if [ "$unformatted" -gt 0 ]; then
    echo "$unformatted file(s) differ from .clang-format (scripts/check-format.sh --fix lays them out)" >&2
    exit 1
fi
