#!/usr/bin/env bash
# Installs what is missing, builds the web version of the game and serves it on this machine,
# printing its address, until stopped (Ctrl+C). ./web.sh PORT serves on that port instead of a free one.
source "$(dirname "$0")/scripts/common.sh"
install_missing "${GAME_PACKAGES[@]}" "${TEST_PACKAGES[@]}" "${WEB_PACKAGES[@]}"
build_web spellrace-web
echo "Serving $WEB_BUILD/site: open this address in a browser"
exec node "$ROOT/web/serve.mjs" "$WEB_BUILD/site" "${1:-0}"
