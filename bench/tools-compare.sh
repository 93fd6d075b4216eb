#!/usr/bin/env bash
# Compares the outputs of the tools of two builds byte for byte:
#   bench/tools-compare.sh <base build dir> <new build dir>
# Each build dir is a configured build of its revision in which the targets
# tilvane, tour_solver, stencilcheck, lpbound and benchgen are built, in the
# base also torvel and boxlay. Every case runs once with each side's program, in a fresh directory
# holding the same inputs; compared are stdout, stderr, exit status, the
# names, types and modes of what the run left, and every file it left.
# The inputs of bin/LKH and bin/tilvane.exe are captured from runs of the
# base's torvel (a wrapper keeps a copy of the working files at each call),
# the plans for bin/stencilcheck come from the same runs. Prints a line per
# differing case and "identical: N cases"; exits 0 when all are identical,
# 1 on any difference, 2 when it cannot compare. TOOLS_COMPARE_KEEP=1 keeps
# the scratch directory (its path is printed).
set -euo pipefail

[ $# -eq 2 ] || { echo "usage: bench/tools-compare.sh <base build dir> <new build dir>" >&2; exit 2; }
BASE=$(cd "$1" && pwd)
NEW=$(cd "$2" && pwd)
SOURCE=$(cd "$(dirname "$0")/.." && pwd)
TOOLS="run/bin/LKH run/bin/tilvane.exe run/bin/stencilcheck run/bin/lpbound tools/bin/benchgen"
for program in run/torvel run/bin/boxlay.exe $TOOLS; do
    [ -x "$BASE/$program" ] || { echo "tools-compare.sh: $BASE/$program is not built" >&2; exit 2; }
done
for program in $TOOLS; do
    [ -x "$NEW/$program" ] || { echo "tools-compare.sh: $NEW/$program is not built" >&2; exit 2; }
done
SCRATCH=$(mktemp -d "${TMPDIR:-/tmp}/tools-compare.XXXXXX")
if [ "${TOOLS_COMPARE_KEEP:-0}" = 1 ]; then echo "scratch: $SCRATCH"; else trap 'rm -rf "$SCRATCH"' EXIT; fi
umask 022

# ---------------------------------------------------------------------------
# Inputs captured from the base's torvel.

CAPTURED=$SCRATCH/captured
mkdir -p "$CAPTURED"

# A working directory of the base in which bin/LKH and bin/tilvane.exe keep a
# copy of the regular files they find (and their arguments) before running.
capture_dir() {
    local dir=$1 name
    mkdir -p "$dir/bin"
    ln -s "$BASE/run/torvel" "$BASE/run/rungrb.csh" "$dir/"
    ln -s "$SOURCE/benchmark" "$dir/benchmark"
    for name in "$BASE"/run/bin/*; do ln -s "$name" "$dir/bin/"; done
    for name in LKH tilvane.exe; do
        rm "$dir/bin/$name"
        cat > "$dir/bin/$name" <<EOF
#!/bin/sh
keep=\$(mktemp -d "$CAPTURED/$name.XXXXXX")
for f in *; do if [ -f "\$f" ] && [ ! -L "\$f" ]; then cp "\$f" "\$keep/"; fi; done
rm -f "\$keep/tmp.out"
printf '%s\n' "\$@" > "\$keep.args"
exec "$BASE/run/bin/$name" "\$@"
EOF
        chmod +x "$dir/bin/$name"
    done
}

PLANS=$SCRATCH/plans
mkdir -p "$PLANS"
capture() {  # <type> <strategy> <benchmark>
    local dir=$SCRATCH/torvel/$1-$2-$3
    capture_dir "$dir"
    (cd "$dir" && ./torvel -type "$1" -algo "$2" -bench "benchmark/$3" -plan plan.txt > "$dir.out" 2>&1) ||
        { echo "tools-compare.sh: torvel -type $1 -algo $2 -bench $3 failed" >&2; exit 2; }
    cp "$dir/plan.txt" "$PLANS/$1-$2-$3.plan"
}

for bench in 1D_60 1D_1000_1 1D_1000_10 1D_hot_1000_8 1D_2000_10; do capture 1 3 "$bench"; done
for bench in 2D_tiny 2D_1000_1 2D_1000_10 2D_hot_1000_8; do
    for strategy in 1 3 4; do capture 2 "$strategy" "$bench"; done
done

# ---------------------------------------------------------------------------
# The cases.

TOTAL=0
DIFFERENT=0

# run_case <name> <input dir or -> <program under the build dir> <arguments...>
run_case() {
    local name=${1//[^A-Za-z0-9._+-]/_} input=$2 program=$3 side build out
    shift 3
    for side in base new; do
        build=$BASE
        [ $side = new ] && build=$NEW
        out=$SCRATCH/$side/$name
        mkdir -p "$out/work"
        [ "$input" = - ] || cp -a "$input/." "$out/work/"
        set +e
        # The same program name on both sides, for messages that show it.
        (cd "$out/work" && timeout 600 bash -c 'exec -a "$0" "$@"' "$program" "$build/$program" "$@" \
            > "$out/stdout" 2> "$out/stderr" < /dev/null)
        echo $? > "$out/status"
        set -e
        (cd "$out/work" && find . -mindepth 1 -printf '%P %y %m\n' | sort) > "$out/left"
    done
    TOTAL=$((TOTAL + 1))
    if ! diff -r -q --no-dereference "$SCRATCH/base/$name" "$SCRATCH/new/$name" > /dev/null; then
        echo "differs: $name"
        DIFFERENT=$((DIFFERENT + 1))
    fi
}

# An input directory from files given as name=text.
inputs() {
    local dir=$SCRATCH/inputs/${1//[^A-Za-z0-9._+-]/_} pair
    shift
    mkdir -p "$dir"
    for pair in "$@"; do printf '%b' "${pair#*=}" > "$dir/${pair%%=*}"; done
    echo "$dir"
}

# bin/LKH on what torvel handed it, then on faulty parameter and problem files.
for keep in "$CAPTURED"/LKH.*; do
    [ -d "$keep" ] || continue
    mapfile -t args < "$keep.args"
    run_case "lkh-$(basename "$keep")" "$keep" run/bin/LKH "${args[@]}"
done
par='pr.par=PROBLEM_FILE = p.tsp\nTOUR_FILE = t.tour\n'
head='NAME : p\nTYPE : TSP\nEDGE_WEIGHT_TYPE : EXPLICIT\nEDGE_WEIGHT_FORMAT : FULL_MATRIX\n'
run_case lkh-usage - run/bin/LKH
run_case lkh-no-par - run/bin/LKH pr.par
run_case lkh-no-problem "$(inputs lkh-no-problem "$par")" run/bin/LKH pr.par
for dimension in +2 ' 2' 0 3001 2x 99999999999999999999; do
    run_case "lkh-dimension-$dimension" "$(inputs "lkh-dimension-$dimension" "$par" \
        "p.tsp=${head}DIMENSION : $dimension\nEDGE_WEIGHT_SECTION\n0 1\n1 0\nEOF\n")" run/bin/LKH pr.par
done
for weight in +1 1.5 -1000000000001 99999999999999999999 x; do
    run_case "lkh-weight-$weight" "$(inputs "lkh-weight-$weight" "$par" \
        "p.tsp=${head}DIMENSION : 2\nEDGE_WEIGHT_SECTION\n0 $weight\n1 0\nEOF\n")" run/bin/LKH pr.par
done
good="p.tsp=${head}DIMENSION : 3\nEDGE_WEIGHT_SECTION\n0 1 2\n1 0 3\n2 3 0\nEOF\n"
run_case lkh-good "$(inputs lkh-good "$par" "$good")" run/bin/LKH pr.par
run_case lkh-tour-in-missing-dir "$(inputs lkh-missing-dir 'pr.par=PROBLEM_FILE = p.tsp\nTOUR_FILE = no/t.tour\n' \
    "$good")" run/bin/LKH pr.par
dir=$(inputs lkh-tour-dir "$par" "$good")
mkdir "$dir/t.tour"
run_case lkh-tour-is-dir "$dir" run/bin/LKH pr.par
run_case lkh-tour-is-input "$(inputs lkh-tour-input 'pr.par=PROBLEM_FILE = p.tsp\nTOUR_FILE = p.tsp\n' "$good")" \
    run/bin/LKH pr.par

# bin/tilvane.exe on what torvel handed it, then without its inputs.
for keep in "$CAPTURED"/tilvane.exe.*; do
    [ -d "$keep" ] || continue
    mapfile -t args < "$keep.args"
    run_case "tilvane-$(basename "$keep")" "$keep" run/bin/tilvane.exe "${args[@]}"
done
some=$(ls -d "$CAPTURED"/tilvane.exe.*/ | head -1)
for missing in output.blocks output.blanks output.times floorsize.input; do
    dir=$SCRATCH/inputs/tilvane-no-$missing
    mkdir -p "$dir" && cp -a "$some/." "$dir/" && rm -f "$dir/$missing"
    run_case "tilvane-no-$missing" "$dir" run/bin/tilvane.exe -f output -FPrep SeqPair
done
run_case tilvane-bad-option - run/bin/tilvane.exe -f
run_case tilvane-unknown-option - run/bin/tilvane.exe -x 1
run_case tilvane-help - run/bin/tilvane.exe -h

# benchgen with the commands that made the shipped benchmarks, then bad options.
while read -r line; do
    line=${line#benchgen }
    read -r -a args <<< "${line% --out *}"
    run_case "benchgen-${line##*/}" - tools/bin/benchgen "${args[@]}" --out "${line##*/}"
done < <(grep '^benchgen .* --out benchmark/' "$SOURCE/benchmark/README.md")
run_case benchgen-help - tools/bin/benchgen --help
for option in '--cells +5' '--cells 0' '--cells 1000001' '--seed 4294967296' '--seed -1' '--size 5:3' \
    '--size 7' '--size :4' '--blank 1x' '--model 3d' '--out dir/' '--bogus 1' '--cells'; do
    read -r -a args <<< "$option"
    run_case "benchgen-option-${option// /_}" - tools/bin/benchgen --model 2d --capacity 100 "${args[@]}" --out x
done
run_case benchgen-cells-space - tools/bin/benchgen --model 1d --cells ' 5' --out x
run_case benchgen-out-in-missing-dir - tools/bin/benchgen --model 1d --out no/x
dir=$(inputs benchgen-taken)
mkdir "$dir/x.times"
run_case benchgen-times-is-dir "$dir" tools/bin/benchgen --model 1d --out x

# bin/lpbound on every shipped benchmark, then on broken ones.
for blocks in "$SOURCE"/benchmark/*.blocks; do
    name=$(basename "$blocks" .blocks)
    run_case "lpbound-$name" "$(inputs "lpbound-$name")" run/bin/lpbound "$SOURCE/benchmark/$name"
done
run_case lpbound-usage - run/bin/lpbound
run_case lpbound-missing - run/bin/lpbound nothing
for bench in 1D_60 2D_tiny; do
    dir=$(inputs "lpbound-broken-$bench")
    head -5 "$SOURCE/benchmark/$bench.blocks" > "$dir/b.blocks"
    cp "$SOURCE/benchmark/$bench.times" "$dir/b.times"
    run_case "lpbound-short-$bench" "$dir" run/bin/lpbound b
    dir=$(inputs "lpbound-no-times-$bench")
    cp "$SOURCE/benchmark/$bench.blocks" "$dir/b.blocks"
    run_case "lpbound-no-times-$bench" "$dir" run/bin/lpbound b
done

# bin/stencilcheck on the plans, then on altered and missing ones.
for plan in "$PLANS"/*.plan; do
    name=$(basename "$plan" .plan)
    dir=$(inputs "check-$name")
    cp "$plan" "$dir/plan.txt"
    run_case "check-$name" "$dir" run/bin/stencilcheck "$SOURCE/benchmark/${name#*-*-}" plan.txt
done
plan=$PLANS/1-3-1D_60.plan
for change in 's/^strategy 3$/strategy +3/' 's/^rows \(.*\)/rows \t\1/' 's/^capacity .*/capacity 99999999999/' \
    '0,/^[0-9]/s/^\([0-9]*\) /+\1 /' '0,/^[0-9]/s/^\([0-9]*\) /\1x /' 's/^characters .*/characters 1/' \
    '/^# id/,$d'; do
    dir=$(inputs "check-altered-$change")
    sed "$change" "$plan" > "$dir/plan.txt"
    run_case "check-altered-$change" "$dir" run/bin/stencilcheck "$SOURCE/benchmark/1D_60" plan.txt
done
run_case check-usage - run/bin/stencilcheck
run_case check-no-plan - run/bin/stencilcheck "$SOURCE/benchmark/1D_60" plan.txt
dir=$(inputs check-no-bench)
cp "$plan" "$dir/plan.txt"
run_case check-no-bench "$dir" run/bin/stencilcheck nothing plan.txt

echo "identical: $((TOTAL - DIFFERENT)) of $TOTAL cases"
[ "$DIFFERENT" -eq 0 ]
