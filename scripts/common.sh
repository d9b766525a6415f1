# Shared by play.sh, test.sh and bench/run.sh: install what is missing, then configure and build.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="${SPELLRACE_BUILD_DIR:-$ROOT/build}"
ASAN_BUILD="${SPELLRACE_ASAN_BUILD_DIR:-$ROOT/build-asan}"
WEB_BUILD="${SPELLRACE_WEB_BUILD_DIR:-$ROOT/build-web}"

# What building and playing the game needs (play.sh), and what the tests, benchmarks, fuzzing and
# the package checks add (test.sh).
GAME_PACKAGES=(build-essential cmake ninja-build pkg-config nlohmann-json3-dev
               libsdl2-dev libepoxy-dev libstb-dev fonts-dejavu-core)
TEST_PACKAGES=(libgtest-dev libgmock-dev libbenchmark-dev libsigc++-3.0-dev libboost-dev clang-14
               libclang-rt-14-dev clang-format wamerican wamerican-small xvfb xdotool dpkg-dev lintian desktop-file-utils appstream)
# The web build (web.sh) and its tests (test.sh), beyond the game's: the compiler, node, the font
# subsetter, the site's compressors (zopfli, zopflipng), and the browsers the page is tested in: one of each engine phones run (Blink, Gecko,
# WebKit with its WebDriver and MiniBrowser).
WEB_PACKAGES=(emscripten binaryen nodejs fonttools python3 zopfli chromium firefox-esr webkit2gtk-driver)

# npm comes with some builds of node and is a package of its own in Debian's: asked for only when
# there is no npm.
install_npm_missing() {
    command -v npm >/dev/null || install_missing npm
}

# install_missing PACKAGE...: installs those that are not installed yet.
install_missing() {
    local missing=()
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    if [ "$(id -u)" -eq 0 ]; then
        echo "Installing: ${missing[*]}"
        DEBIAN_FRONTEND=noninteractive apt-get update -q
        DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
    else
        echo "Missing packages. Run as root:"
        echo "  apt-get install -y --no-install-recommends ${missing[*]}"
        exit 2
    fi
}

# build_tree DIR [cmake options...]: configures and builds one tree.
build_tree() {
    local dir="$1"
    shift
    cmake -S "$ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
    cmake --build "$dir" -j"$(nproc)"
}

# The whole tree: the game, its tests and benchmarks.
build() { build_tree "$BUILD" -DBUILD_TESTING=ON -DSPELLRACE_BENCH=ON "$@"; }

# The game alone. A fresh tree is configured without tests and benchmarks (their toolchains may be
# missing); a tree test.sh configured keeps them, only the game is rebuilt.
build_game() {
    local opts=()
    [ -f "$BUILD/CMakeCache.txt" ] || opts=(-DBUILD_TESTING=OFF -DSPELLRACE_BENCH=OFF)
    cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${opts[@]}" >/dev/null
    cmake --build "$BUILD" -j"$(nproc)" --target spellrace
}

# The sanitizer tree: AddressSanitizer and UndefinedBehaviorSanitizer, headless, no benchmarks.
# GCC's flow analysis under the sanitizers warns falsely about library internals (std::regex,
# std::function), so that one warning is off there.
build_sanitized() {
    build_tree "$ASAN_BUILD" -DSPELLRACE_SANITIZE=ON -DSPELLRACE_WINDOW=OFF -DSPELLRACE_BENCH=OFF \
        -DCMAKE_CXX_FLAGS=-Wno-maybe-uninitialized "$@"
}

# The builds a user may make besides ours: Release and Debug with GCC, and clang, headless. Built
# with warnings as errors, not run, so that another compiler's or mode's warning stops the tests.
build_user_configs() {
    local headless=(-DSPELLRACE_WINDOW=OFF -DSPELLRACE_BENCH=OFF -DSPELLRACE_WERROR=ON)
    build_tree "$ROOT/build-release" -DCMAKE_BUILD_TYPE=Release "${headless[@]}"
    build_tree "$ROOT/build-debug" -DCMAKE_BUILD_TYPE=Debug "${headless[@]}"
    build_tree "$ROOT/build-clang" -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER=clang++-14 "${headless[@]}"
}

# run_tests DIR: the whole ctest suite of one tree.
run_tests() {
    (cd "$1" && ctest --output-on-failure -j"$(nproc)" --timeout 600)
}

# build_web [TARGET...]: the web tree, the game compiled to WebAssembly (node programs, and the
# page's site in site/); all of it, or the targets named. The page's build takes its minifier from npm.
build_web() {
    (cd "$ROOT/web" && npm ci --no-audit --no-fund --loglevel=error)
    emcmake cmake -S "$ROOT" -B "$WEB_BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
    cmake --build "$WEB_BUILD" -j"$(nproc)" ${1:+--target "$@"}
}

# The engine and game suites under node, then the tests of tests/web: the same traces as the desktop
# binary of "$BUILD", and the page in Chromium as a phone.
run_web_tests() {
    run_tests "$WEB_BUILD"
    (cd "$ROOT/tests/web" && npm ci --no-audit --no-fund --loglevel=error)
    SPELLRACE_BINARY="$BUILD/spellrace" SPELLRACE_WEB_BUILD="$WEB_BUILD" SPELLRACE_SITE="$WEB_BUILD/site" \
        node --test "$ROOT"/tests/web/*.test.mjs
}

run_sanitized_tests() {
    ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 run_tests "$ASAN_BUILD"
}
