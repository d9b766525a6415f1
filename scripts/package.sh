#!/usr/bin/env bash
# Builds the Debian package the way a Debian build would: Debian's compiler and linker flags
# (hardening included), the programs in /usr/games and the content in /usr/share/games/spellrace,
# stripped. Prints the path of the .deb.
#   SPELLRACE_DEB_BUILD_DIR  the build tree (default build-deb)
source "$(dirname "$0")/common.sh"
DEB_BUILD="${SPELLRACE_DEB_BUILD_DIR:-$ROOT/build-deb}"

cd "$ROOT"  # the flags map this folder to "." in file names compiled in
eval "$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --export=sh)"
cmake -S "$ROOT" -B "$DEB_BUILD" -G Ninja -DCMAKE_BUILD_TYPE=None -DBUILD_TESTING=OFF -DSPELLRACE_BENCH=OFF \
    -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_INSTALL_BINDIR=games -DCMAKE_INSTALL_DATADIR=share/games \
    -DCMAKE_CXX_FLAGS="$CPPFLAGS $CXXFLAGS" -DCMAKE_EXE_LINKER_FLAGS="$LDFLAGS" \
    -DCMAKE_MODULE_LINKER_FLAGS="$LDFLAGS" >/dev/null
cmake --build "$DEB_BUILD" -j"$(nproc)" >&2
rm -f "$DEB_BUILD"/*.deb
(cd "$DEB_BUILD" && cpack -G DEB >cpack.log 2>&1) || { cat "$DEB_BUILD/cpack.log" >&2; exit 1; }
ls "$DEB_BUILD"/*.deb
