#!/usr/bin/env bash
# Builds every benchmark twice, from this tree and from an earlier revision (bench/BASELINE unless
# --before REV is given) with this tree's bench/ laid over it, so the same benchmark code measures
# both. Runs them in turn, before then after, BENCH_RUNS times (default 3), and prints one table:
# each row's time per iteration before and after (minimum and median of the runs), the ratio of the
# medians, and the row's rates and notes as measured after (before in brackets where they differ).
# Other options are passed to each benchmark (e.g. --benchmark_filter=Raise).
source "$(dirname "$0")/../scripts/common.sh"
AFTER_BUILD="${SPELLRACE_BENCH_BUILD_DIR:-$ROOT/build-bench}"
BEFORE_BUILD="$AFTER_BUILD-before"
BENCHMARKS=(bench/bus_bench bench/physics_bench bench/stack_bench bench/game_bench bench/levelgen_bench)
RUNS="${BENCH_RUNS:-3}"

BEFORE_REV="$(cat "$ROOT/bench/BASELINE")"
if [ "${1:-}" = "--before" ]; then
    BEFORE_REV="$2"
    shift 2
fi
BEFORE_REV="$(git -C "$ROOT" rev-parse --verify "$BEFORE_REV^{commit}")"

install_missing "${GAME_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
# Both sides measure the code as shipped: without the code's own checks.
build_tree "$AFTER_BUILD" -DSPELLRACE_BENCH=ON -DSPELLRACE_WINDOW=ON -DBUILD_TESTING=OFF \
    -DSPELLRACE_ASSERTS=OFF >/dev/null

# The earlier revision as it was committed, with today's benchmarks.
BEFORE_SRC="$BEFORE_BUILD/src"
if [ "$(cat "$BEFORE_BUILD/revision" 2>/dev/null)" != "$BEFORE_REV" ]; then
    rm -rf "$BEFORE_BUILD"
    mkdir -p "$BEFORE_SRC"
    git -C "$ROOT" archive "$BEFORE_REV" | tar -x -C "$BEFORE_SRC"
    echo "$BEFORE_REV" >"$BEFORE_BUILD/revision"
fi
rm -rf "$BEFORE_SRC/bench"
cp -r "$ROOT/bench" "$BEFORE_SRC/bench"
cmake -S "$BEFORE_SRC" -B "$BEFORE_BUILD/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSPELLRACE_BENCH=ON \
    -DSPELLRACE_WINDOW=ON -DBUILD_TESTING=OFF -DSPELLRACE_ASSERTS=OFF >/dev/null
# A benchmark that uses what the earlier revision does not have yet does not build there: its rows
# then show no before side (and say why) while the others are still compared. No binary of an
# earlier run stands in for one that no longer builds.
for b in "${BENCHMARKS[@]}"; do rm -f "$BEFORE_BUILD/build/$b"; done
cmake --build "$BEFORE_BUILD/build" -j"$(nproc)" -- -k 0 >/dev/null ||
    echo "before: not every benchmark builds against ${BEFORE_REV:0:12}; those rows have no before side" >&2

RESULTS="$(mktemp -d)"
trap 'rm -rf "$RESULTS"' EXIT
# side program [options]: one row's lines, each starting with the side. A program that fails is
# reported and the table still comes.
run_side() {
    local side="$1" program="$2"
    shift 2
    if ! "$program" --benchmark_format=csv "$@" 2>"$RESULTS/stderr" | sed "s/^/$side,/" >>"$RESULTS/rows.csv"; then
        echo "$side: $program failed: $(tail -n 1 "$RESULTS/stderr")" >&2
    fi
}
# Each row runs in a process of its own, before then after, so the two sides of a row are measured
# next to each other in time (and rows with different counters never share a CSV header).
for run in $(seq "$RUNS"); do
    for b in "${BENCHMARKS[@]}"; do
        "$AFTER_BUILD/$b" --benchmark_list_tests "$@" 2>/dev/null | while read -r row; do
            only="--benchmark_filter=^$(printf '%s' "$row" | sed 's/[][\\.^$*+?(){}|]/\\&/g')\$"
            run_side before "$BEFORE_BUILD/build/$b" "$@" "$only" </dev/null
            run_side after "$AFTER_BUILD/$b" "$@" "$only" </dev/null
        done
    done
done

echo "$(nproc) cores, $(uname -m); before: ${BEFORE_REV:0:12}, after: $(git -C "$ROOT" rev-parse --short=12 HEAD); $RUNS runs each"
printf '%-46s %21s %21s %7s  %s\n' name "before min / median" "after min / median" ratio notes
# CSV columns after the side: name, iterations, real_time, cpu_time, time_unit, bytes/s, items/s,
# label, error_occurred, error_message, then the user counters named in each header line.
awk -F, '
    function fmt(v) { return v >= 100 ? sprintf("%.0f", v) : v >= 10 ? sprintf("%.1f", v) : sprintf("%.2f", v) }
    function median(key,    n, i, j, t, a) {
        n = count[key]
        for (i = 1; i <= n; i++) a[i] = times[key, i]
        for (i = 2; i <= n; i++) for (j = i; j > 1 && a[j - 1] > a[j]; j--) { t = a[j]; a[j] = a[j - 1]; a[j - 1] = t }
        lo[key] = a[1]
        return n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
    }
    {
        gsub(/"/, "")
        side = $1
        if ($2 == "name") { for (i = 12; i <= NF; i++) counter[side, i] = $i; next }
        name = $2
        sub(/\/(manual|real)_time$/, "", name)
        if (!(name in seen)) { seen[name] = 1; order[++rows] = name }
        key = side SUBSEP name
        if ($10 == "true") { skipped[key] = $11; next }
        times[key, ++count[key]] = $4
        unit[name] = $6
        n = ""
        for (i = 12; i <= NF; i++) if ($i != "") n = n counter[side, i] "=" fmt($i) " "
        if ($9 != "") n = n "(" $9 ")"
        notes[key] = n
    }
    END {
        for (r = 1; r <= rows; r++) {
            name = order[r]
            b = "before" SUBSEP name; a = "after" SUBSEP name
            bs = "-"; as = "-"; ratio = "-"
            if (count[b]) { bm = median(b); bs = sprintf("%s / %s %s", fmt(lo[b]), fmt(bm), unit[name]) }
            if (count[a]) { am = median(a); as = sprintf("%s / %s %s", fmt(lo[a]), fmt(am), unit[name]) }
            if (count[b] && count[a] && am > 0) ratio = sprintf("%.2fx", bm / am)
            n = notes[a]
            if (count[b] && notes[b] != notes[a]) n = n "[before: " notes[b] "]"
            if (!count[b] && (b in skipped)) n = n "[before: " skipped[b] "]"
            if (!count[a] && (a in skipped)) n = n "[skipped: " skipped[a] "]"
            printf "%-46s %21s %21s %7s  %s\n", name, bs, as, ratio, n
        }
    }' "$RESULTS/rows.csv"

# The web version's rows: the web build, and playwright-core from the browser test's packages.
install_missing "${WEB_PACKAGES[@]}"
install_npm_missing
build_web spellrace web-site >/dev/null
(cd "$ROOT/tests/web" && npm ci --no-audit --no-fund --loglevel=error >/dev/null)
node "$ROOT/bench/web_bench.mjs" "$AFTER_BUILD/spellrace" "$WEB_BUILD"
