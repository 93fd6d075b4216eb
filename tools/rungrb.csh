#!/bin/sh
# Solves an LP file with CBC and leaves problem.sol in the working directory:
#   # Objective value = <value>
#   <variable> <value>        (one line per variable of the model, zeros too)
# No problem.sol is left when there is no optimal solution (exit status 1).
# CBC's log goes to gurobi.log, which the planner's clean-up removes.
# Usage: rungrb.csh FILE.lp

# A failed solve must never leave the values of an earlier one behind.
rm -f problem.sol

fail() {
    echo "rungrb.csh: $2" >&2
    exit "$1"
}

[ "$#" -eq 1 ] || fail 2 "usage: rungrb.csh FILE.lp"
lpfile=$1
[ -f "$lpfile" ] && [ -r "$lpfile" ] || fail 2 "cannot read LP file '$lpfile'"
command -v cbc >/dev/null 2>&1 || fail 3 "cbc not found (install the coinor-cbc package)"

tmpdir=
partial=
cleanup() {
    [ -n "$tmpdir" ] && rm -rf "$tmpdir"
    [ -n "$partial" ] && rm -f "$partial"
}
trap cleanup EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM

tmpdir=$(mktemp -d "${TMPDIR:-/tmp}/rungrb.XXXXXX") || fail 3 "cannot create a temporary directory"

# Two things CBC's LP reader gets wrong, put right in a copy, in one pass: it
# takes the "-3" of "- -3" for a variable name, so the two signs before a
# negative coefficient are folded into one; and it garbles lines longer than
# about 1000 characters, so lines over 200 characters have their blanks
# squeezed and are wrapped before the first term sign past 150 characters.
# CBC also picks the reader by the extension: the copy ends in .lp.
perl -ne '
    chomp;
    s/- -([0-9.])/+ $1/g;
    s/\+ -([0-9.])/- $1/g;
    if (length($_) > 200) {
        tr/ \t/ /s;
        s/^ //;
        s/ \z//;
        $_ = " $_" if length;
        s/\G(.{151,}?)(?= [+-](?: |\z))/$1\n/g;
    }
    print "$_\n";
' "$lpfile" >"$tmpdir/model.lp" || fail 3 "cannot copy '$lpfile'"

# The first solution file is read for its status line only, so it is written
# in the short default form; "csv" lists every column, zeros included.
cbc "$tmpdir/model.lp" solve \
    solu "$tmpdir/status.txt" \
    printingOptions csv solu "$tmpdir/values.csv" >gurobi.log 2>&1

status=
[ -f "$tmpdir/status.txt" ] && IFS= read -r status <"$tmpdir/status.txt"
case $status in
    Optimal*) ;;
    *) fail 1 "no solution for '$lpfile' (${status:-solver failed}; see gurobi.log)" ;;
esac
objective=${status##* }

partial=$(mktemp ./problem.sol.XXXXXX) || fail 3 "cannot create a file in the working directory"
{
    printf '# Objective value = %s\n' "$objective"
    # name,value per line; the name may itself hold commas, the value never.
    # Solver noise around zero is written as a plain 0.
    awk 'NR > 1 {
        sub(/^\*\* /, "")
        if (!match($0, /,[^,]*$/)) next
        name = substr($0, 1, RSTART - 1)
        value = substr($0, RSTART + 1)
        if (value + 0 < 1e-9 && value + 0 > -1e-9) value = "0"
        print name, value
    }' "$tmpdir/values.csv"
} >"$partial" || fail 3 "cannot write the solution"
mv -f "$partial" problem.sol || fail 3 "cannot write problem.sol"
partial=
echo "Optimal objective value = $objective"
