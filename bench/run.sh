#!/bin/sh
# make bench: a sweep (tools/sweep/sweep.sh) over the fixed grid of every
# strategy on every shipped benchmark (strategy 2, the exact program, only on
# the small ones) and bin/lpbound on each, into bench/results/.
#   bench/run.sh <built working directory> <build directory>
# Environment: BENCH_TIMEOUT (seconds per run, default 1800), BENCH_ONLY (a
# pattern on "<benchmark> <type> <strategy>" lines, e.g. " 4$", to run a
# subset), BENCH_JOBS (runs at a time, default one per core), BENCH_RESUME=1
# (continue an interrupted make bench instead of starting afresh).
set -eu

[ "$#" -eq 2 ] || { echo "usage: bench/run.sh <working directory> <build directory>" >&2; exit 2; }
here=$(cd "$(dirname "$0")" && pwd)
workdir=$(cd "$1" && pwd)
command -v gnuplot >/dev/null || { echo "bench/run.sh: gnuplot is missing (make deps)" >&2; exit 2; }

small="1D_60 2D_tiny"
grid=$(mktemp)
trap 'rm -f "$grid"' EXIT
# Generated benchmarks (1D_, 2D_), then those of real designs (_rows, _2d).
for blocks in "$workdir"/benchmark/1D_*.blocks "$workdir"/benchmark/2D_*.blocks \
    "$workdir"/benchmark/*_rows.blocks "$workdir"/benchmark/*_2d.blocks; do
    [ -f "$blocks" ] || continue
    name=$(basename "$blocks" .blocks)
    case "$name" in 1D_* | *_rows) type=1 ;; *) type=2 ;; esac
    for algo in 1 2 3 4 5 bound; do
        [ "$algo" = 2 ] && ! echo " $small " | grep -q " $name " && continue
        echo "$name $type $algo"
    done
done | grep -e "${BENCH_ONLY:-.}" | awk '{ print "bench " $1; print "algo " $3; print "" }' > "$grid" || true
[ -s "$grid" ] || { echo "bench/run.sh: no benchmarks to run" >&2; exit 2; }

set -- -w "$workdir" -o "$here/results" -f "$grid" -t "${BENCH_TIMEOUT:-1800}"
[ -n "${BENCH_JOBS:-}" ] && set -- "$@" -j "$BENCH_JOBS"
[ "${BENCH_RESUME:-0}" = 1 ] || set -- "$@" -F
"$here/../tools/sweep/sweep.sh" "$@"
