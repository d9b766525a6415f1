#!/usr/bin/env bash
# Fails when an #include crosses the layering (see docs/ARCHITECTURE.md): engine/ includes nothing of
# game/, frontend/, app/ or tools/; game/ nothing of frontend/, app/ or tools/; frontend/ nothing of
# game/, app/ or tools/. app/, tools/, tests/ and bench/ may include every layer.
# Usage: check-layering.sh [ROOT] (default: this checkout). Prints each crossing as file:line.
set -euo pipefail
ROOT="${1:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}"

declare -A FORBIDDEN=(
    [engine]="game frontend app tools"
    [game]="frontend app tools"
    [frontend]="game app tools"
)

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

if [ "$crossings" -gt 0 ]; then
    echo "$crossings include(s) cross the layering" >&2
    exit 1
fi
