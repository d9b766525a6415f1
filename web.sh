#!/usr/bin/env bash
# Installs what is missing, builds the web version of the game and serves it on this machine,
# printing its address, until stopped (Ctrl+C). ./web.sh PORT serves on that port instead of a free one.
source "$(dirname "$0")/scripts/common.sh"
# The web build's tree configures GoogleTest from its sources (libgtest-dev) along with the rest.
install_missing "${GAME_PACKAGES[@]}" libgtest-dev "${WEB_PACKAGES[@]}"
install_npm_missing
build_web web-site
echo "Serving $WEB_BUILD/site: open this address in a browser"
exec node "$ROOT/web/serve.mjs" "$WEB_BUILD/site" "${1:-0}"
