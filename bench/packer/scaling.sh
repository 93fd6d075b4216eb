#!/bin/sh
# Packing time and peak memory of boxlay for growing numbers of blocks on a
# square stencil: generates the planner's three exchange files (block sizes
# 20 to 60, blanks 0 to 5), runs the packer under /usr/bin/time -v in a
# temporary directory and prints one line of figures per size.
#
# Usage: bench/packer/scaling.sh [BOXLAY_EXE] [BLOCK_COUNTS...]
#   BOXLAY_EXE    default: run/bin/boxlay.exe of the repository (make build)
#   BLOCK_COUNTS  default: 1000 10000
# Environment: SIDE (stencil side, default 1000), SEED (default 1).
set -eu

root=$(cd "$(dirname "$0")/../.." && pwd)
exe=${1:-$root/run/bin/boxlay.exe}
[ $# -gt 0 ] && shift
counts=${*:-1000 10000}
side=${SIDE:-1000}
seed=${SEED:-1}

[ -x "$exe" ] || { echo "scaling.sh: no packer at $exe (build first)" >&2; exit 1; }
[ -x /usr/bin/time ] || { echo "scaling.sh: /usr/bin/time is missing (apt-get install time)" >&2; exit 1; }
exe=$(cd "$(dirname "$exe")" && pwd)/$(basename "$exe")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The blocks file as the planner writes it, and one blanks line per block.
generate() {
    awk -v n="$1" -v seed="$seed" -v dir="$work" 'BEGIN {
        srand(seed)
        blocks = dir "/output.blocks"; blanks = dir "/output.blanks"
        print "KOVA blocks 1.0" > blocks
        print "# Created      : Thu Nov 16 02:11:49 PST 2000" > blocks
        print "# User         : qelmar" > blocks
        print "# Platform     : SunOS 5.6 sparc" > blocks
        print "NumSoftRectangularBlocks : 0" > blocks
        print "NumHardRectilinearBlocks : " n > blocks
        print "NumTerminals : 0" > blocks
        for (k = 0; k < n; k++) {
            w = 20 + int(rand() * 41); l = 20 + int(rand() * 41)
            cp = 1 + int(rand() * 5); vsb = cp + 10 + int(rand() * 90)
            printf "M%d hardrectilinear 4 (0, 0) (0, %d) (%d, %d) (%d, 0) %d %d\n", k, w, l, w, l, vsb, cp > blocks
            b = int(rand() * 6)
            printf "%d  %d  %d\n", k, b, b > blanks
        }
        close(blanks)
    }'
    printf '%s  %s\n' "$side" "$side" > "$work/floorsize.input"
}

printf '%8s %8s %14s %10s %14s\n' blocks placed totalTime_s wall_s peakRSS_KiB
for n in $counts; do
    rm -f "$work"/output.* "$work/out.fp"
    generate "$n"
    (cd "$work" && /usr/bin/time -v "$exe" -f output -FPrep SeqPair > tmp.out 2> time.txt)
    total=$(sed -n 's/^totalTime = //p' "$work/tmp.out")
    placed=$(grep 'number of characters on stencil' "$work/tmp.out" | tail -n 1 | awk '{ print $NF }')
    wall=$(sed -n 's/.*Elapsed (wall clock) time (h:mm:ss or m:ss): //p' "$work/time.txt")
    rss=$(sed -n 's/.*Maximum resident set size (kbytes): //p' "$work/time.txt")
    printf '%8s %8s %14s %10s %14s\n' "$n" "$placed" "$total" "$wall" "$rss"
done
