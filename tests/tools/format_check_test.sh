#!/usr/bin/env bash
# The layout check on tiny trees laid out by this tree's .clang-format: a file as it says passes, a
# file that differs fails naming it, and --fix lays it out so that the check passes after it.
set -euo pipefail
HERE="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
CHECK="$HERE/scripts/check-format.sh"
command -v "${CLANG_FORMAT:-clang-format}" >/dev/null || { echo "clang-format not found"; exit 77; }
SCRATCH="$(mktemp -d)"
trap 'rm -rf "$SCRATCH"' EXIT
failures=0
fail() {
    echo "FAIL: $1"
    failures=$((failures + 1))
}

tree="$SCRATCH/tree"
mkdir -p "$tree/game/core" "$tree/tests"
cp "$HERE/.clang-format" "$tree/"
printf 'namespace game {\n\nint Twice(int x) { return 2 * x; }\n\n}  // namespace game\n' >"$tree/game/core/good.cpp"
"$CHECK" "$tree" >/dev/null 2>&1 || fail "a file laid out as .clang-format says must pass"

printf '#include "b.h"\n#include "a.h"\nint  f( ){return 1;}\n' >"$tree/tests/bad.cpp"
if output="$("$CHECK" "$tree" 2>&1)"; then status=0; else status=$?; fi
[ "$status" = 1 ] || fail "a badly laid out file must fail, got status $status"
grep -qF "tests/bad.cpp:" <<<"$output" || fail "the failure must name tests/bad.cpp, got: $output"
grep -qF "good.cpp" <<<"$output" && fail "only the file that differs is named, got: $output"

"$CHECK" --fix "$tree" >/dev/null
"$CHECK" "$tree" >/dev/null 2>&1 || fail "after --fix the tree must pass"
[ "$(head -1 "$tree/tests/bad.cpp")" = '#include "a.h"' ] || fail "--fix must sort the includes"

if [ "$failures" -gt 0 ]; then
    echo "$failures layout check case(s) failed"
    exit 1
fi
echo "the layout check behaves"
