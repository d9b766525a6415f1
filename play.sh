#!/usr/bin/env bash
# Installs what is missing, builds, and starts the game: in a window, or headless without a display.
# Options are passed to the game (try --help); e.g. ./play.sh --headless --autoplay
source "$(dirname "$0")/scripts/common.sh"
install_missing "${GAME_PACKAGES[@]}"
build_game
exec "$BUILD/spellrace" "$@"
