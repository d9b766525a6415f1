#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test; fails when any test fails.
source "$(dirname "$0")/scripts/common.sh"
install_missing
build
cd "$BUILD"
ctest --output-on-failure -j"$(nproc)" --timeout 600
