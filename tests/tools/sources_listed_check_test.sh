#!/usr/bin/env bash
# The listed-sources check on tiny trees: each case is one source file, one build file with one line,
# and whether the check must fail. A failing check must name the file no build lists.
set -euo pipefail
CHECK="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)/scripts/check-sources-listed.sh"
SCRATCH="$(mktemp -d)"
trap 'rm -rf "$SCRATCH"' EXIT

# source | build file | its line | unlisted (1) or not (0)
CASES=(
    'engine/core/a.cpp|engine/CMakeLists.txt|  core/a.cpp|0'
    'engine/core/a.cpp|engine/CMakeLists.txt|set(S core/a.cpp)|0'
    'engine/core/a.cpp|engine/CMakeLists.txt|set(S "core/a.cpp")|0'
    'engine/core/a.cpp|engine/core/CMakeLists.txt|  a.cpp|0'
    'engine/core/a.cpp|CMakeLists.txt|add_library(e engine/core/a.cpp)|0'
    'app/web/main.cpp|cmake/Web.cmake|add_executable(w ${CMAKE_SOURCE_DIR}/app/web/main.cpp)|0'
    'engine/core/a.cpp|engine/CMakeLists.txt|  core/b.cpp|1'
    'engine/core/a.cpp|engine/CMakeLists.txt|  core/a.cpp.in|1'
    'engine/core/a.cpp|engine/CMakeLists.txt|  core/xa.cpp|1'
    'engine/core/a.cpp|engine/CMakeLists.txt|  a.cpp|1'
    'engine/core/a.cpp|engine/CMakeLists.txt|  other/core/a.cpp|1'
    'engine/core/a.cpp|engine/CMakeLists.txt|# core/a.cpp waits for its turn|1'
    'engine/core/a.cpp|game/CMakeLists.txt|  ../engine/core/a.cpp|1'
    'app/web/main.cpp|cmake/Web.cmake|add_executable(w ${CMAKE_SOURCE_DIR}/app/x/web/main.cpp)|1'
    'tests/game/a_test.cpp|tests/CMakeLists.txt|  game/a_test.cpp|0'
    'tests/game/a_test.cpp|tests/CMakeLists.txt|  engine/a_test.cpp|1'
)

failed=0
for row in "${CASES[@]}"; do
    IFS='|' read -r source build line unlisted <<<"$row"
    tree="$(mktemp -d "$SCRATCH/tree-XXXXXX")"
    mkdir -p "$tree/$(dirname "$source")" "$tree/$(dirname "$build")"
    : >"$tree/$source"
    echo "$line" >"$tree/$build"
    if out="$(bash "$CHECK" "$tree" 2>&1)"; then status=0; else status=1; fi
    if [ "$status" != "$unlisted" ]; then
        echo "FAILED: $source with '$line' in $build: the check exited $status, expected $unlisted"
        failed=$((failed + 1))
    elif [ "$unlisted" = 1 ] && ! grep -q "^$source: " <<<"$out"; then
        echo "FAILED: $source with '$line' in $build: the check did not name the file"$'\n'"$out"
        failed=$((failed + 1))
    fi
done
[ "$failed" -eq 0 ] && echo "every case passed"
[ "$failed" -eq 0 ]
