#!/bin/sh
# Runs 2D strategy 4 of the planner once with each of two boxlay programs on
# the same benchmarks and prints, per benchmark, the characters each plan
# places, how many characters change place between the plans and the verdict
# of bin/stencilcheck on each plan.
#
# Usage: bench/packer/legality.sh WORKDIR OLD_BOXLAY NEW_BOXLAY BENCH...
#   WORKDIR  a built working directory (torvel, bin/stencilcheck, benchmark/)
#   BENCH    benchmark prefixes, relative to WORKDIR or absolute
set -eu
[ $# -ge 4 ] || { echo "usage: $0 WORKDIR OLD_BOXLAY NEW_BOXLAY BENCH..." >&2; exit 2; }
workdir=$(cd "$1" && pwd)
absolute() { echo "$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"; }
old=$(absolute "$2")
new=$(absolute "$3")
shift 3

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# A working directory of its own per packer, sharing everything else.
for side in old new; do
    mkdir -p "$tmp/$side/bin"
    ln -s "$workdir/torvel" "$workdir/benchmark" "$workdir/rungrb.csh" "$tmp/$side/"
    ln -s "$workdir/bin/stencilcheck" "$tmp/$side/bin/"
done
cp "$old" "$tmp/old/bin/boxlay.exe"
cp "$new" "$tmp/new/bin/boxlay.exe"

# The placed characters of a plan, one "id x y" line each, sorted.
placements() { awk 'NF == 8 && $1 ~ /^[0-9]+$/ { print $1, $3, $4 }' "$1" | sort; }

printf '%-28s %6s %6s %8s  %-8s %-8s\n' benchmark old new changed old_plan new_plan
for bench in "$@"; do
    case $bench in /*) path=$bench ;; *) path=$workdir/$bench ;; esac
    for side in old new; do
        (cd "$tmp/$side" && ./torvel -type 2 -algo 4 -bench "$path" -plan plan.txt > /dev/null 2>&1 &&
            ./bin/stencilcheck --bench "$path" --plan plan.txt > check.txt 2>&1) || true
        placements "$tmp/$side/plan.txt" > "$tmp/$side.placed"
        if grep -q '^legal:' "$tmp/$side/check.txt"; then echo legal; else echo illegal; fi > "$tmp/$side.verdict"
        rm -f "$tmp/$side/plan.txt" "$tmp/$side/check.txt"
    done
    # A character changes when one plan alone places it, or places it elsewhere.
    changed=$(sort "$tmp/old.placed" "$tmp/new.placed" | uniq -u | cut -d' ' -f1 | sort -u | wc -l)
    printf '%-28s %6s %6s %8s  %-8s %-8s\n' "$(basename "$bench")" "$(wc -l < "$tmp/old.placed")" \
        "$(wc -l < "$tmp/new.placed")" "$changed" "$(cat "$tmp/old.verdict")" "$(cat "$tmp/new.verdict")"
done
