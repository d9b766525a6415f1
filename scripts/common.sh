# Shared by play.sh, test.sh and bench/run.sh: install what is missing, then configure and build.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="${SPELLRACE_BUILD_DIR:-$ROOT/build}"
ASAN_BUILD="${SPELLRACE_ASAN_BUILD_DIR:-$ROOT/build-asan}"

PACKAGES=(build-essential cmake ninja-build pkg-config nlohmann-json3-dev libgtest-dev libgmock-dev
          libbenchmark-dev libsigc++-3.0-dev libboost-dev clang-14 libclang-rt-14-dev
          libsdl2-dev libepoxy-dev libstb-dev fonts-dejavu-core wamerican xvfb xdotool)

install_missing() {
    local missing=()
    for p in "${PACKAGES[@]}"; do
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

build() { build_tree "$BUILD" "$@"; }

# The sanitizer tree: AddressSanitizer and UndefinedBehaviorSanitizer, headless, no benchmarks.
# GCC's flow analysis under the sanitizers warns falsely about library internals (std::regex,
# std::function), so that one warning is off there.
build_sanitized() {
    build_tree "$ASAN_BUILD" -DSPELLRACE_SANITIZE=ON -DSPELLRACE_WINDOW=OFF -DSPELLRACE_BENCH=OFF \
        -DCMAKE_CXX_FLAGS=-Wno-maybe-uninitialized
}

# run_tests DIR: the whole ctest suite of one tree.
run_tests() {
    (cd "$1" && ctest --output-on-failure -j"$(nproc)" --timeout 600)
}

run_sanitized_tests() {
    ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 run_tests "$ASAN_BUILD"
}
