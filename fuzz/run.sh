#!/usr/bin/env bash
# Builds the fuzz targets with clang's libFuzzer and runs each for a short while, all at once.
# Fails when a target crashes, hangs, leaks or breaks a check; the input that did it is kept in the
# build folder (never in the repository) and its path is printed.
#   FUZZ_SECONDS   how long each target runs (default 20)
#   FUZZ_BUILD_DIR where to build and keep the run's findings (default build-fuzz)
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
OUT="${FUZZ_BUILD_DIR:-$ROOT/build-fuzz}"
SECONDS_EACH="${FUZZ_SECONDS:-20}"
TARGETS=(level store stats script font ghost_link)

cmake -S "$ROOT/fuzz" -B "$OUT" -G Ninja -DCMAKE_CXX_COMPILER=clang++-14 >/dev/null
cmake --build "$OUT" -j"$(nproc)"

# The seeds in the repository are only read; what the fuzzer finds goes to the build folder.
pids=()
for t in "${TARGETS[@]}"; do
    mkdir -p "$OUT/found/$t" "$OUT/artifacts/$t"
    rm -f "$OUT/artifacts/$t"/*
    ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
        "$OUT/${t}_fuzz" "$OUT/found/$t" "$ROOT/fuzz/corpus/$t" \
        -max_total_time="$SECONDS_EACH" -timeout=10 -print_final_stats=1 \
        -artifact_prefix="$OUT/artifacts/$t/" >"$OUT/$t.log" 2>&1 &
    pids+=($!)
done

failed=0
for i in "${!TARGETS[@]}"; do
    t="${TARGETS[$i]}"
    if wait "${pids[$i]}"; then
        echo "fuzz $t: $(grep -m1 -o 'stat::number_of_executed_units: [0-9]*' "$OUT/$t.log" | grep -o '[0-9]*$') runs, no fault"
    else
        failed=$((failed + 1))
        echo "fuzz $t: FAILED (log $OUT/$t.log)"
        tail -n 40 "$OUT/$t.log"
        ls "$OUT/artifacts/$t"/* 2>/dev/null | sed 's/^/  input: /' || true
    fi
done
echo "fuzz: $((${#TARGETS[@]} - failed)) passed, $failed failed"
[ "$failed" -eq 0 ]
