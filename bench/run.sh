#!/usr/bin/env bash
# Builds every benchmark and runs it; prints one table: name, time per iteration, iterations, and
# the row's rates and notes (frames per second, multiple of real time, how the played level ended).
# Options are passed to each benchmark (e.g. --benchmark_filter=Raise --benchmark_min_time=1).
source "$(dirname "$0")/../scripts/common.sh"
BENCH_BUILD="${SPELLRACE_BENCH_BUILD_DIR:-$ROOT/build-bench}"
BENCHMARKS=(bench/bus_bench bench/physics_bench bench/game_bench)

install_missing "${GAME_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
build_tree "$BENCH_BUILD" -DSPELLRACE_BENCH=ON -DSPELLRACE_WINDOW=ON -DBUILD_TESTING=OFF >/dev/null

echo "$(nproc) cores, $(uname -m)"
printf '%-50s %14s %12s  %s\n' name time iterations notes
for b in "${BENCHMARKS[@]}"; do
    # CSV columns: name, iterations, real_time, cpu_time, time_unit, bytes/s, items/s, label,
    # error_occurred, error_message, then the user counters named in the header.
    "$BENCH_BUILD/$b" --benchmark_format=csv "$@" 2>/dev/null | awk -F, '
        function fmt(v) { return v >= 100 ? sprintf("%.0f", v) : v >= 10 ? sprintf("%.1f", v) : sprintf("%.2f", v) }
        NR == 1 { for (i = 11; i <= NF; i++) { counter[i] = $i; gsub(/"/, "", counter[i]) } next }
        {
            gsub(/"/, "")
            name = $1
            sub(/\/(manual|real)_time$/, "", name)
            if ($9 == "true") {
                message = $10
                for (i = 11; i <= NF; i++) message = message "," $i
                printf "%-50s %14s %12s  skipped: %s\n", name, "-", "-", message
                next
            }
            notes = ""
            for (i = 11; i <= NF; i++) if ($i != "") notes = notes counter[i] "=" fmt($i) " "
            if ($8 != "") notes = notes "(" $8 ")"
            printf "%-50s %11.1f %-2s %12d  %s\n", name, $3, $5, $2, notes
        }'
done

# The web version's rows: the web build, and playwright-core from the browser test's packages.
install_missing "${WEB_PACKAGES[@]}"
install_npm_missing
build_web spellrace web-site >/dev/null
(cd "$ROOT/tests/web" && npm ci --no-audit --no-fund --loglevel=error >/dev/null)
node "$ROOT/bench/web_bench.mjs" "$BENCH_BUILD/spellrace" "$WEB_BUILD"
