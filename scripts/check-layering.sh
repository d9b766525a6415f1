#!/usr/bin/env bash
# Fails when an #include crosses the layering (see docs/ARCHITECTURE.md): engine/ includes nothing of
# game/, frontend/, app/ or tools/; game/ nothing of frontend/, app/ or tools/; frontend/ nothing of
# game/, app/ or tools/. app/, tools/, tests/ and bench/ may include every layer.
# Inside game/, each folder includes only itself and the folders before it in GAME_ORDER, so no two
# folders include each other; a game/ folder missing from GAME_ORDER is reported, to be given its place.
# Usage: check-layering.sh [ROOT] (default: this checkout). Prints each crossing as file:line.
set -euo pipefail
ROOT="${1:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}"

declare -A FORBIDDEN=(
    [engine]="game frontend app tools"
    [game]="frontend app tools"
    [frontend]="game app tools"
)

# The game's folders, lowest first.
GAME_ORDER=(core level track camera runner input ai ui ghost)

crossings=0
for layer in engine game frontend; do
    [ -d "$ROOT/$layer" ] || continue
    # A quoted or angled path from the root, or one climbing out of the layer with ../.
    others="$(tr ' ' '|' <<<"${FORBIDDEN[$layer]}")"
    pattern="^[[:space:]]*#[[:space:]]*include[[:space:]]*[<\"](\.\./)*($others)/"
    while IFS= read -r hit; do
        echo "${hit#"$ROOT"/}"
        echo "  $layer/ includes nothing of $(sed 's|\([a-z]*\)|\1/|g; s| |, |g' <<<"${FORBIDDEN[$layer]}")"
        crossings=$((crossings + 1))
    done < <(grep -rEn --include='*.h' --include='*.hpp' --include='*.cpp' --include='*.cc' --include='*.inl' \
                 "$pattern" "$ROOT/$layer" || true)
done

# Inside game/: every include of a game folder placed after the including file's own.
INCLUDE_GAME='[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]game/([a-z_]+)/'
declare -A RANK=()
for i in "${!GAME_ORDER[@]}"; do RANK[${GAME_ORDER[$i]}]=$i; done
if [ -d "$ROOT/game" ]; then
    for dir in "$ROOT"/game/*/; do
        folder="$(basename "$dir")"
        if [ -z "${RANK[$folder]+set}" ]; then
            echo "game/$folder/"
            echo "  has no place in the game's folder order (GAME_ORDER in scripts/check-layering.sh)"
            crossings=$((crossings + 1))
        fi
    done
    while IFS= read -r hit; do
        file="${hit%%:*}"
        rel="${file#"$ROOT"/game/}"
        from="${rel%%/*}"
        [ "$from" = "$rel" ] && from=""  # a file straight in game/ has no folder: it may include any
        to="$(sed -E "s|^[^:]*:[0-9]+:$INCLUDE_GAME.*|\1|" <<<"$hit")"
        [ -n "$from" ] && [ -n "${RANK[$from]+set}" ] && [ -n "${RANK[$to]+set}" ] || continue
        if [ "${RANK[$to]}" -gt "${RANK[$from]}" ]; then
            echo "${hit#"$ROOT"/}"
            below="${GAME_ORDER[*]:0:${RANK[$from]}}"
            echo "  game/$from/ includes no game folder after it; of the others only: ${below:-none}"
            crossings=$((crossings + 1))
        fi
    done < <(grep -rEn --include='*.h' --include='*.hpp' --include='*.cpp' --include='*.cc' --include='*.inl' \
                 "^$INCLUDE_GAME" "$ROOT/game" || true)
fi

if [ "$crossings" -gt 0 ]; then
    echo "$crossings include(s) cross the layering" >&2
    exit 1
fi
