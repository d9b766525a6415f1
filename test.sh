#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test twice (a plain build and one with the
# address and undefined-behaviour sanitizers), then the installed and packaged game's checks and a
# short fuzz run of every text reader. Fails when any of them fails.
source "$(dirname "$0")/scripts/common.sh"
install_missing "${GAME_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
build
run_tests "$BUILD"
"$ROOT/tests/install/run.sh"
build_sanitized
run_sanitized_tests
"$ROOT/fuzz/run.sh"
