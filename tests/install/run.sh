#!/usr/bin/env bash
# The game as a player gets it: installed to a prefix and moved elsewhere, and as the Debian package
# unpacked into an empty root, each plays the same seeded headless Level 1 as the build tree's
# program, from a working folder with nothing in it. Also checks what desktops, man and dpkg read:
# the files in place, the icons' sizes, the desktop entry and metainfo, the man page against --help,
# the version against the changelog, the package's dependencies, lintian, and that dpkg installs and
# removes the package without leaving a file behind. Fails when any check fails.
#   SPELLRACE_BUILD_DIR      the built tree to install from (default build)
#   SPELLRACE_DEB_BUILD_DIR  where the package is built (default build-deb)
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
BUILD="${SPELLRACE_BUILD_DIR:-$ROOT/build}"
APP_ID=org.spellrace.Spellrace
SCRATCH="$(mktemp -d -t spellrace-install-XXXXXX)"
trap 'rm -rf "$SCRATCH"' EXIT

failed=0
pass() { echo "install: ok: $*"; }
fail() {
    echo "install: FAILED: $*"
    failed=$((failed + 1))
}
# check DESCRIPTION COMMAND...: runs the command quietly; its output is shown only when it fails.
check() {
    local what="$1" out
    shift
    if out="$("$@" 2>&1)"; then pass "$what"; else fail "$what"$'\n'"$out"; fi
}
# optional TOOL: true when a Debian tool the checks use is installed, else says the check is skipped.
optional() {
    command -v "$1" >/dev/null && return 0
    echo "install: skipped: $1 is not installed"
    return 1
}

# play PROGRAM: the summary line of a seeded headless Level 1 the bot plays, run from an empty
# working folder with no content named, and the user's folders inside the scratch folder.
play() {
    local run
    run="$(mktemp -d "$SCRATCH/run-XXXXXX")"
    (cd "$run" && env -u SPELLRACE_CONTENT HOME="$run" XDG_DATA_HOME="$run/data" XDG_STATE_HOME="$run/state" \
        "$1" --headless --quiet --autoplay --level 1 --seed 7 2>&1 | tail -n 1)
}

# opens_window WHERE PROGRAM: the program opens its window (SDL's offscreen driver) through the
# window module installed beside it, draws a first frame and exits; a program that cannot load the
# module says so and plays headless instead.
opens_window() {
    local run out
    run="$(mktemp -d "$SCRATCH/run-XXXXXX")"
    out="$(cd "$run" && env -u SPELLRACE_CONTENT HOME="$run" XDG_DATA_HOME="$run/data" XDG_STATE_HOME="$run/state" \
        XDG_CACHE_HOME="$run/cache" SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy \
        "$2" --quiet --autoplay --level 1 --seed 7 --seconds 0 2>&1)" || true
    if grep -q "running headless" <<<"$out" || ! grep -q "^Level1 ran " <<<"$out"; then
        fail "$1: no window opened"$'\n'"$out"
    else
        pass "$1: the window module loads"
    fi
}

# png_size FILE: "WIDTHxHEIGHT" from the PNG header.
png_size() {
    local w h
    read -r w h < <(od -An -tu4 --endian=big -j16 -N8 "$1")
    echo "${w}x${h}"
}

# check_tree ROOT BINDIR DATADIR: the installed files, their icons' sizes, the desktop entry and metainfo.
check_tree() {
    local root="$1" bindir="$2" datadir="$3" f missing=()
    for f in "$bindir/spellrace" "$bindir/spellrace-lint" "$datadir/spellrace/levels/Level1.json" \
             "$datadir/spellrace/levels/Level12.json" "$datadir/spellrace/glyphs.bin" "share/applications/$APP_ID.desktop" \
             "share/metainfo/$APP_ID.metainfo.xml" "share/icons/hicolor/scalable/apps/$APP_ID.svg" \
             "share/icons/hicolor/256x256/apps/$APP_ID.png" "share/icons/hicolor/512x512/apps/$APP_ID.png" \
             share/man/man6/spellrace.6.gz share/man/man1/spellrace-lint.1.gz share/doc/spellrace/copyright \
             share/doc/spellrace/changelog.gz; do
        [ -s "$root/$f" ] || missing+=("$f")
    done
    if [ ${#missing[@]} -eq 0 ]; then pass "$root: every file in place"; else fail "$root: missing ${missing[*]}"; fi
    for size in 256 512; do
        f="$root/share/icons/hicolor/${size}x${size}/apps/$APP_ID.png"
        [ -s "$f" ] && { [ "$(png_size "$f")" = "${size}x${size}" ] && pass "$size px icon" || fail "$f is $(png_size "$f")"; }
    done
    if optional desktop-file-validate; then
        check "desktop entry validates" desktop-file-validate "$root/share/applications/$APP_ID.desktop"
    fi
    if optional appstreamcli; then
        check "metainfo validates" appstreamcli validate --no-net "$root/share/metainfo/$APP_ID.metainfo.xml"
    fi
}

reference="$(play "$BUILD/spellrace")"
case "$reference" in
    "Level1 win "*) pass "build tree: $reference" ;;
    *) fail "the build tree's program did not win Level 1: $reference" ;;
esac

# A headless run must not load the window's libraries: the program needs none of them itself.
needed="$(readelf -d "$BUILD/spellrace" | grep NEEDED || true)"
if grep -qE "libSDL2|libepoxy|libGL" <<<"$needed"; then
    fail "the program itself needs the window's libraries:"$'\n'"$needed"
else
    pass "the program needs no window library; the module does"
fi

# The version is set once in CMake; the changelog's newest entry must name the same one.
version="$("$BUILD/spellrace" --version)"
if optional dpkg-parsechangelog; then
    logged="spellrace $(dpkg-parsechangelog -l "$ROOT/packaging/linux/changelog" -S Version)"
    [ "$version" = "$logged" ] && pass "$version, as the changelog says" || fail "--version says '$version', the changelog '$logged'"
fi

# Every option --help lists is in the man page.
page="$(sed 's/\\-/-/g' "$BUILD/packaging/spellrace.6")"
undocumented=()
for option in $("$BUILD/spellrace" --help | grep -o -- '--[a-z-]*' | sort -u); do
    grep -q -- "$option" <<<"$page" || undocumented+=("$option")
done
if [ ${#undocumented[@]} -eq 0 ]; then pass "the man page covers --help"; else fail "the man page lacks ${undocumented[*]}"; fi

# Installed to a prefix, then moved: only the copy is left.
cmake --install "$BUILD" --prefix "$SCRATCH/prefix" >/dev/null
check_tree "$SCRATCH/prefix" bin share
cp -a "$SCRATCH/prefix" "$SCRATCH/moved"
rm -rf "$SCRATCH/prefix"
moved="$(play "$SCRATCH/moved/bin/spellrace")"
[ "$moved" = "$reference" ] && pass "moved prefix: $moved" || fail "the moved prefix played '$moved', the build tree '$reference'"
opens_window "moved prefix" "$SCRATCH/moved/bin/spellrace"

# The Debian package, unpacked into an empty root.
if optional dpkg-buildflags; then
    deb="$("$ROOT/scripts/package.sh")"
    depends="$(dpkg-deb -f "$deb" Depends)"
    for dep in libsdl2-2.0-0 libepoxy0 fonts-dejavu-core; do
        grep -qw -- "$dep" <<<"$depends" && pass "depends on $dep" || fail "the package does not depend on $dep: $depends"
    done
    dpkg-deb -x "$deb" "$SCRATCH/unpacked"
    check_tree "$SCRATCH/unpacked/usr" games share/games
    unpacked="$(play "$SCRATCH/unpacked/usr/games/spellrace")"
    [ "$unpacked" = "$reference" ] && pass "unpacked package: $unpacked" || fail "the unpacked package played '$unpacked', the build tree '$reference'"
    opens_window "unpacked package" "$SCRATCH/unpacked/usr/games/spellrace"
    # Debian's flags map the checkout to "." in every file name compiled in.
    if grep -qF -- "$ROOT" "$SCRATCH/unpacked/usr/games/spellrace" "$SCRATCH/unpacked/usr/games/spellrace-lint"; then
        fail "a packaged program holds the checkout's path"
    else
        pass "no build path in the packaged programs"
    fi
    if optional lintian; then
        # Info tags (the .comment sections dh_strip would also remove) are advice, not failures.
        check "lintian: no errors or warnings" lintian --fail-on error,warning "$deb"
    fi
    # dpkg into a root of its own: the package installs, then purging it leaves nothing behind.
    admin="$SCRATCH/root/var/lib/dpkg"
    mkdir -p "$admin/info" "$admin/updates" "$admin/triggers"
    : >"$admin/status"
    dpkgroot=(dpkg --root="$SCRATCH/root" --force-not-root --log=/dev/null)
    check "dpkg installs the package" "${dpkgroot[@]}" --force-depends -i "$deb"
    [ -x "$SCRATCH/root/usr/games/spellrace" ] && pass "installed in /usr/games" || fail "dpkg did not install usr/games/spellrace"
    check "dpkg purges the package" "${dpkgroot[@]}" --purge spellrace
    left="$(cd "$SCRATCH/root" && find . -mindepth 1 -not -path './var' -not -path './var/lib' -not -path './var/lib/dpkg*')"
    [ -z "$left" ] && pass "nothing left after purging" || fail "left after purging: $left"
fi

echo "install: $([ "$failed" -eq 0 ] && echo "every check passed" || echo "$failed checks failed")"
[ "$failed" -eq 0 ]
