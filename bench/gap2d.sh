#!/bin/sh
# How far 2D strategy 5 stands above the lower bound, and how much of that
# distance is the bound's and how much the plan's, on generated benchmarks
# that are hard for it: sizes or blanks that vary widely, or stencils that
# hold few characters. Where bin/lpbound knows the exact optimum (few
# characters can help) the gap splits into plan over optimum and optimum
# over the relaxation's bound; elsewhere only plan over bound is known.
# Prints one line per benchmark as it ends, then the mean and largest
# gaps of each column.
#   bench/gap2d.sh <working directory> [benchgen]
# <working directory>: the built one (torvel, bin/lpbound); benchgen as in
# bench/scaling/run.sh. Settings from the environment:
#   GAP_CASES   lines "cells side size blank" (benchgen's --size and
#               --blank ranges); default: the grid below
#   GAP_SEEDS   seeds of every case (default "1 2 3")
#   GAP_THREADS torvel's -threads (default: not given, the cores)
set -u
[ "$#" -ge 1 ] || { echo "usage: gap2d.sh <working directory> [benchgen]" >&2; exit 2; }
workdir=$(cd "$1" && pwd) || exit 2
. "$(dirname "$(readlink -f "$0")")/common.sh"
benchgen=$(locate_benchgen gap2d.sh "$workdir" "${2:-}") || exit 2
# Few characters on small stencils (the exact optimum is known for most),
# then 60 to 200 characters where it is not: wide sizes with the default
# blanks, large sizes with blanks up to 20, and sides that hold few.
cases=${GAP_CASES:-"8 100 15:70 0:7
12 100 41:70 0:20
12 150 15:70 0:7
16 150 41:70 0:20
20 200 15:70 0:7
24 200 41:70 0:20
30 150 15:70 0:7
40 200 15:70 0:7
60 300 15:70 0:7
60 300 41:70 0:20
100 400 15:70 0:7
100 400 41:70 0:20
200 500 15:70 0:7
200 600 41:70 0:20"}
seeds=${GAP_SEEDS:-1 2 3}
threads=${GAP_THREADS:+-threads $GAP_THREADS}

scratch=$(mktemp -d "${TMPDIR:-/tmp}/torvel-gap-XXXXXX") || exit 1
trap 'rm -rf "$scratch"' EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# Strategy 5's system shots and its CPU seconds, run in a private working
# directory: "shots cpu_s", or "- -" when it failed.
plan() {  # prefix
    run=$(private_run "$workdir" "$scratch") || return 1
    if (cd "$run" && /usr/bin/time -f "%U %S" -o time.txt ./torvel -type 2 -algo 5 -bench "$1" $threads \
            -json result.json >/dev/null 2>&1); then
        shots=$(sed -n 's/.*"system_shots": *\([0-9]*\).*/\1/p' "$run/result.json")
        cpu=$(tail -n 1 "$run/time.txt" | awk '{ printf "%.2f", $1 + $2 }')
        echo "${shots:--} ${cpu:--}"
    else
        echo "- -"
    fi
    rm -rf "$run"
}

# The bound short of the optimum (the relaxation's, rounded up as
# bin/lpbound rounds it, or the unfinished exact search's where higher) and
# the exact optimum, "-" where bin/lpbound does not know it.
bound() {  # prefix
    "$workdir/bin/lpbound" --bench "$1" | awk '
        /^relaxation optimum/ { b = $NF; b = (b == int(b) ? b : int(b) + 1) }
        /^bound of the unfinished exact search/ { s = $NF }
        /^exact optimum/ { o = $NF }
        END { printf "%d %s\n", (s > b ? s : b), (o == "" ? "-" : o) }'
}

percent() {  # above below
    awk -v a="$1" -v b="$2" 'BEGIN { if (a == "-" || b == "-" || b <= 0) print "-"; else printf "%.1f", 100 * (a - b) / b }'
}

# One line per benchmark: its case, the plan, the optimum, the bound, the
# three gaps in per cent and strategy 5's CPU seconds.
table() {
    line='%5s %5s %-6s %-5s %4s %9s %9s %9s %9s %9s %9s %7s\n'
    printf "$line" cells side size blank seed plan optimum bound plan/opt opt/bnd plan/bnd cpu_s
    echo "$cases" | while read -r cells side size blank; do
        [ -n "$cells" ] || continue
        for seed in $seeds; do
            prefix="$scratch/g_${cells}_${side}_$seed"
            "$benchgen" --model 2d --cells "$cells" --capacity "$side" --size "$size" --blank "$blank" \
                --regions 10 --max-times 350 --seed "$seed" --out "$prefix" >/dev/null || exit 1
            set -- $(plan "$prefix") $(bound "$prefix")
            printf "$line" "$cells" "$side" "$size" "$blank" "$seed" \
                "$1" "$4" "$3" "$(percent "$1" "$4")" "$(percent "$4" "$3")" "$(percent "$1" "$3")" "$2"
        done
    done
}

table | tee "$scratch/table"
# Mean and largest of each gap column over the lines that have it.
awk 'NR > 1 {
        for (c = 9; c <= 11; ++c) if ($c != "-") { n[c]++; s[c] += $c; if (!(c in m) || $c > m[c]) m[c] = $c }
    }
    END {
        split("plan/opt opt/bnd plan/bnd", name, " ")
        printf "\n%-9s %6s %8s %8s\n", "gap %", "cases", "mean", "largest"
        for (c = 9; c <= 11; ++c) printf "%-9s %6d %8.1f %8.1f\n", name[c - 8], n[c], (n[c] ? s[c] / n[c] : 0), m[c]
    }' "$scratch/table"
