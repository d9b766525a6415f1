#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test twice (a plain build and one with the
# address and undefined-behaviour sanitizers), the installed and packaged game's checks, a short
# fuzz run of every text reader, then the web build: its suites under node, its traces against the
# desktop's, and the page in a browser; then builds the Release, Debug and clang configurations.
# Warnings are errors and the code's own checks are on in every tree tested. Fails when any of them
# fails.
source "$(dirname "$0")/scripts/common.sh"
install_missing "${GAME_PACKAGES[@]}" "${TEST_PACKAGES[@]}" "${WEB_PACKAGES[@]}"
install_npm_missing
build -DSPELLRACE_WERROR=ON -DSPELLRACE_ASSERTS=ON
run_tests "$BUILD"
build_sanitized -DSPELLRACE_WERROR=ON -DSPELLRACE_ASSERTS=ON
run_sanitized_tests
"$ROOT/tests/install/run.sh"
"$ROOT/fuzz/run.sh"
build_web
run_web_tests
build_user_configs
