#!/bin/sh
# Benchmark report: every strategy on every shipped benchmark, two runs at a
# time, each in its own temporary working directory; then the tables and plots.
#   bench/run.sh <built working directory> <build directory>
# Writes bench/results/ (results.csv, results.md, shots.png, time.png, runs/).
# Environment: BENCH_TIMEOUT (seconds per run, default 1800), BENCH_ONLY (a
# pattern on "<benchmark> <type> <strategy>" lines, e.g. " 4$", to run a subset).
set -eu

[ "$#" -eq 2 ] || { echo "usage: bench/run.sh <working directory> <build directory>" >&2; exit 2; }
here=$(cd "$(dirname "$0")" && pwd)
workdir=$(cd "$1" && pwd)
results="$here/results"
[ -x "$workdir/torvel" ] || { echo "bench/run.sh: no torvel in $workdir" >&2; exit 2; }
[ -x "$workdir/bin/stencilcheck" ] && [ -x "$workdir/bin/lpbound" ] || {
    echo "bench/run.sh: bin/stencilcheck and bin/lpbound are missing in $workdir" >&2; exit 2; }
command -v gnuplot >/dev/null || { echo "bench/run.sh: gnuplot is missing (make deps)" >&2; exit 2; }
[ -x /usr/bin/time ] || { echo "bench/run.sh: /usr/bin/time is missing (make deps)" >&2; exit 2; }

# Strategy 2 (exact program) only on the small benchmarks.
small="1D_60 2D_tiny"
jobs=$(mktemp)
trap 'rm -f "$jobs"' EXIT
for blocks in "$workdir"/benchmark/1D_*.blocks "$workdir"/benchmark/2D_*.blocks; do
    [ -f "$blocks" ] || continue
    name=$(basename "$blocks" .blocks)
    case "$name" in 1D_*) type=1 ;; *) type=2 ;; esac
    for algo in 1 2 3 4; do
        [ "$algo" = 2 ] && ! echo " $small " | grep -q " $name " && continue
        echo "$name $type $algo"
    done
    [ "$type" = 1 ] && echo "$name 1 bound"
done | grep -e "${BENCH_ONLY:-.}" > "$jobs" || true
[ -s "$jobs" ] || { echo "bench/run.sh: no benchmarks to run" >&2; exit 2; }

rm -rf "$results"
mkdir -p "$results/runs"
echo "bench: $(wc -l < "$jobs") runs, two at a time, timeout ${BENCH_TIMEOUT:-1800} s each"
# Strategies 2 and 1 are the long ones: start them first so the pool stays busy.
{ grep ' [12]$' "$jobs" || true; grep -v ' [12]$' "$jobs" || true; } |
    xargs -P 2 -L 1 "$here/run-one.sh" "$workdir" "$results"
"$here/report.sh" "$results"
