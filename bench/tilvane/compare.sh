#!/bin/sh
# Compares the two 2D packers on the blocks the planner hands over: for each
# benchmark, the exchange files of strategy 3 (the same blocks strategy 4
# gives boxlay) and of strategy 1 (clustered boxes) are captured, then
# bin/boxlay.exe and bin/tilvane.exe pack them. Prints one line per packer:
# blocks placed, profit placed, pairs breaking the placement rule, user time
# and peak memory.
#   bench/tilvane/compare.sh WORKDIR [BENCH...]
# WORKDIR is a built working directory; BENCH defaults to the shipped
# benchmark/2D_1000_1 and benchmark/2D_1000_10.
set -eu
[ $# -ge 1 ] || { echo "usage: $0 WORKDIR [BENCH...]" >&2; exit 2; }
here=$(cd "$(dirname "$0")" && pwd)
workdir=$(cd "$1" && pwd)
shift
[ $# -gt 0 ] || set -- benchmark/2D_1000_1 benchmark/2D_1000_10
[ -x /usr/bin/time ] || { echo "compare.sh: /usr/bin/time is missing" >&2; exit 2; }

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# Blocks placed, their profit and the pairs too close, from the exchange
# files and out.fp of one directory.
score() {
    awk '
    FILENAME ~ /floorsize.input$/ { W = $1; H = $2; next }
    FILENAME ~ /output.blanks$/ { ha[$1] = $2; va[$1] = $3; next }
    FILENAME ~ /output.blocks$/ && $2 == "hardrectilinear" {
        l = $8; gsub(/[(,]/, "", l); w = $9; gsub(/[)]/, "", w)
        len[n] = l; wid[n] = w; profit[n] = $12 - $13; n++; next
    }
    FILENAME ~ /out.fp$/ { if (FNR > 1) { x[FNR - 2] = $2; y[FNR - 2] = $3 }; next }
    END {
        for (i = 0; i < n; i++)
            if (x[i] + len[i] <= W && y[i] + wid[i] <= H) { on[m++] = i; total += profit[i] }
        for (a = 0; a < m; a++) for (b = a + 1; b < m; b++) {
            i = on[a]; j = on[b]
            h = ha[i] < ha[j] ? ha[i] : ha[j]; v = va[i] < va[j] ? va[i] : va[j]
            if (x[i] + len[i] - h > x[j] && x[j] + len[j] - h > x[i] &&
                y[i] + wid[i] - v > y[j] && y[j] + wid[j] - v > y[i]) bad++
        }
        printf "%d/%d placed, profit %d, %d pairs too close", m, n, total, bad
    }' "$1/floorsize.input" "$1/output.blanks" "$1/output.blocks" "$1/out.fp"
}

for bench in "$@"; do
    for algo in 3 1; do
        files="$tmp/$(basename "$bench")_$algo"
        "$here/capture.sh" "$workdir" "$bench" "$algo" "$files" > /dev/null
        for packer in boxlay tilvane; do
            (cd "$files" && rm -f out.fp &&
             /usr/bin/time -f "%U %M" -o time.txt "$workdir/bin/$packer.exe" -f output -FPrep SeqPair > /dev/null)
            read -r user peak < "$files/time.txt"
            printf "%s strategy %s %-8s %s, %s s user, %s KB peak\n" \
                "$(basename "$bench")" "$algo" "$packer" "$(score "$files")" "$user" "$peak"
        done
    done
done
