#!/usr/bin/env bash
# The layering check on tiny trees: each case is one file with one include line, and whether the
# check must fail on it. The check must also name the file and line of a crossing.
set -euo pipefail
CHECK="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)/scripts/check-layering.sh"
SCRATCH="$(mktemp -d)"
trap 'rm -rf "$SCRATCH"' EXIT

# file | include line | crosses (1) or not (0)
CASES=(
    'engine/core/a.cpp|#include "engine/scene/scene.h"|0'
    'engine/core/a.cpp|#include "game/core/GameManager.h"|1'
    'engine/ui/a.h|#include <frontend/render/Renderer.h>|1'
    'engine/a.cpp|#include "app/Session.h"|1'
    'engine/core/a.cpp|#include "../../tools/autoplay/AutoplayBot.h"|1'
    'engine/core/a.cpp|  #  include "game/x.h"|1'
    'engine/core/a.cpp|#include "engine/core/game_clock.h"|0'
    'engine/core/a.cpp|#include "gameplay/x.h"|0'
    'engine/core/a.cpp|// #include "game/x.h" is what engine code never writes|0'
    'game/core/a.cpp|#include "engine/scene/scene.h"|0'
    'game/core/a.cpp|#include "frontend/render/AvatarRig.h"|1'
    'game/core/a.h|#include "app/Options.h"|1'
    'game/level/a.cpp|#include "tools/autoplay/AutoplayBot.h"|1'
    'frontend/a.cpp|#include "engine/render/animator.h"|0'
    'frontend/a.cpp|#include "game/core/Palette.h"|1'
    'frontend/a.cpp|#include "app/Session.h"|1'
    'frontend/a.cpp|#include "tools/autoplay/AutoplayBot.h"|1'
    'app/a.cpp|#include "frontend/Window.h"|0'
    'app/a.cpp|#include "game/level/GameScenes.h"|0'
    'tools/lint/a.cpp|#include "game/level/LevelData.h"|0'
    'game/runner/a.cpp|#include "game/level/LevelData.h"|0'
    'game/runner/a.h|#include "game/runner/BoxStack.h"|0'
    'game/ui/a.cpp|#include "game/runner/StackManager.h"|0'
    'game/runner/a.cpp|#include "game/ai/BoxAI.h"|1'
    'game/core/a.h|#include "game/level/LevelData.h"|1'
    'game/level/a.cpp|  # include <game/ui/Banner.h>|1'
    'game/ai/a.cpp|#include "game/ghost/GhostRace.h"|1'
    'game/ghost/a.cpp|#include "game/ui/RaceRibbon.h"|0'
    'game/lobby/a.cpp|#include "game/core/Tags.h"|1'
)

failures=0
n=0
for c in "${CASES[@]}"; do
    IFS='|' read -r file line crosses <<<"$c"
    n=$((n + 1))
    tree="$SCRATCH/$n"
    mkdir -p "$tree/$(dirname "$file")"
    printf '// a source file\n%s\n' "$line" >"$tree/$file"
    if output="$("$CHECK" "$tree" 2>&1)"; then status=0; else status=$?; fi
    if [ "$crosses" = 1 ]; then
        # A crossing names its file and line; a folder with no place names the folder.
        where="$file:2:"
        case "$file" in game/lobby/*) where="game/lobby/" ;; esac
        if [ "$status" -ne 1 ] || ! grep -qF "$where" <<<"$output"; then
            echo "FAIL: $file with '$line' must fail naming $where, got status $status:"
            echo "$output"
            failures=$((failures + 1))
        fi
    elif [ "$status" -ne 0 ]; then
        echo "FAIL: $file with '$line' must pass, got status $status:"
        echo "$output"
        failures=$((failures + 1))
    fi
done

# Two game folders that include each other: the one placed lower is reported, the other is not.
tree="$SCRATCH/cycle"
mkdir -p "$tree/game/input" "$tree/game/runner"
printf '#include "game/runner/StackManager.h"\n' >"$tree/game/input/p.cpp"
printf '#include "game/input/InputManager.h"\n' >"$tree/game/runner/b.cpp"
output="$("$CHECK" "$tree" 2>&1 || true)"
if ! grep -qF "game/runner/b.cpp:1:" <<<"$output" || grep -qF "game/input/p.cpp" <<<"$output"; then
    echo "FAIL: of input/ and runner/ including each other, runner/'s include must be the one reported, got:"
    echo "$output"
    failures=$((failures + 1))
fi

# Every crossing of a tree is reported, not only the first.
tree="$SCRATCH/many"
mkdir -p "$tree/engine" "$tree/game"
printf '#include "game/a.h"\n#include "frontend/b.h"\n' >"$tree/engine/x.cpp"
printf '#include "app/c.h"\n' >"$tree/game/y.cpp"
output="$("$CHECK" "$tree" 2>&1 || true)"
if [ "$(grep -c '^[a-z].*:[0-9]*:' <<<"$output")" -ne 3 ]; then
    echo "FAIL: three crossings must be reported, got:"
    echo "$output"
    failures=$((failures + 1))
fi

if [ "$failures" -gt 0 ]; then
    echo "$failures of $((n + 2)) layering cases failed"
    exit 1
fi
echo "all $((n + 2)) layering cases behave"
