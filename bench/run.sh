#!/usr/bin/env bash
# Builds every benchmark and runs it; prints one table: name, time per iteration, iterations.
# Options are passed to each benchmark (e.g. --benchmark_filter=Raise --benchmark_min_time=1).
source "$(dirname "$0")/../scripts/common.sh"
BENCH_BUILD="${SPELLRACE_BENCH_BUILD_DIR:-$ROOT/build-bench}"
BENCHMARKS=(bench/bus_bench bench/physics_bench)

install_missing
build_tree "$BENCH_BUILD" -DSPELLRACE_BENCH=ON -DBUILD_TESTING=OFF >/dev/null

echo "$(nproc) cores, $(uname -m)"
printf '%-44s %14s %12s\n' name time iterations
for b in "${BENCHMARKS[@]}"; do
    "$BENCH_BUILD/$b" --benchmark_format=csv "$@" 2>/dev/null |
        awk -F, 'NR > 1 { gsub(/"/, "", $1); printf "%-44s %11.1f %-2s %12d\n", $1, $3, $5, $2 }'
done
