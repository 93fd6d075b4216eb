#!/usr/bin/env bash
# Compares every output of the programs of two revisions byte for byte.
#   bench/compare.sh [-B <build dir>] [-k] [-f] <base revision>
# Builds <base revision> (Release) in a scratch git worktree and the current
# tree in <build dir> (default build-compare), then runs the same fixed set
# with each side's programs, each run in a temporary working directory of its
# own (as bench/run-one.sh does), on the current tree's benchmark/:
#   - torvel, strategies 1, 3, 4 and 5 on every shipped benchmark and strategy
#     2 on 1D_60 and 2D_tiny, with -plan and -svg (one 1D and one 2D run also
#     with -gds and -oas), then bin/stencilcheck on the plan;
#   - bin/lpbound on every shipped benchmark;
#   - benchgen with the commands of benchmark/README.md;
#   - bad input to every program (the failure messages and exit statuses);
#   - bin/LKH, bin/boxlay.exe and bin/tilvane.exe on the inputs that the base's
#     torvel handed them (a wrapper in the run's bin/ keeps a copy of the
#     working files at every call): the tour solver's from 1D_1000_10 with
#     strategies 3 and 4, the packers' from every 2D run, boxlay's also with
#     -cluster;
#   - boxlay's options, Steiner tables and missing or damaged exchange files,
#     on the inputs of its first call from 2D_tiny with strategy 4;
#   - the tools' own cases: faulty parameter and problem files of bin/LKH,
#     bin/tilvane.exe without each of its inputs, benchgen's bad options,
#     bin/stencilcheck on altered copies of the base's 1D_60 plan.
# An item is one captured output: stdout, stderr, exit status, the list of
# what the run left (names, types and modes) and each file it left. Prints a
# line per differing item, then "identical: N items"; exits with 0 when all
# are identical, 1 on any difference, 2 when it cannot compare.
#   -B  build directory of the current tree (relative to the repository root)
#   -k  keep the scratch directory (its path is printed) to look at outputs
#   -f  rebuild the base even when its programs are in the cache
# Environment: COMPARE_ONLY (an extended regular expression on the item names,
# e.g. '2D_tiny|bad/|packer/|tools/', to compare a part), COMPARE_JOBS (runs at a time, default 2), COMPARE_TIMEOUT
# (seconds per run, default 1800; a run stopped on it counts as differing), COMPARE_CACHE (where the base's built
# programs are kept by commit, default ${TMPDIR:-/tmp}/torvel-compare-cache).
set -euo pipefail

# The programs a side needs, by build target.
TARGETS="torvel boxlay tilvane tour_solver stencilcheck lpbound benchgen"

die() {
    echo "compare.sh: $1" >&2
    exit 2
}

# ---------------------------------------------------------------------------
# One run (called through xargs as "compare.sh --job <side> <id>").

# Links the side's programs into the run directory $1; the tools named in $2
# are replaced by wrappers that keep their inputs.
link_programs() {
    local dir=$1 wrap=" $2 " programs=$SCRATCH/$SIDE/programs f name
    ln -s "$programs/torvel" "$dir/torvel"
    ln -s "$programs/rungrb.csh" "$dir/rungrb.csh"
    ln -s "$programs/benchgen" "$dir/benchgen"
    mkdir "$dir/bin"
    for f in "$programs"/bin/*; do
        name=$(basename "$f")
        if [[ $wrap == *" $name "* ]]; then
            write_wrapper "$f" > "$dir/bin/$name"
            chmod +x "$dir/bin/$name"
        else
            ln -s "$f" "$dir/bin/$name"
        fi
    done
}

# A tool wrapper: copies the files of the working directory and the arguments
# into calls/<tool>.<number>/ of the run's outputs, then runs the tool under
# the name it was called by (some tools print it).
write_wrapper() {
    cat <<WRAP
#!/bin/bash
mkdir -p "$OUT/calls"
n=\$((\$(ls "$OUT/calls" | wc -l) + 1))
while ! mkdir "$OUT/calls/\$(printf '%s.%04d' "$(basename "$1")" \$n)" 2>/dev/null; do
    n=\$((n + 1))
done
call="$OUT/calls/\$(printf '%s.%04d' "$(basename "$1")" \$n)"
mkdir "\$call/in"
find . -maxdepth 1 -type f -exec cp -t "\$call/in/" {} +
printf '%s\n' "\$*" > "\$call/args"
exec -a "\$0" "$1" "\$@"
WRAP
}

# Records the list of what the run left in $1 (types, modes and names; the
# links made here are the same on both sides) and a copy of each file left.
# CBC's log holds its timings: only its presence is compared.
record_left() {
    local dir=$1 log
    (cd "$dir" && find . -mindepth 1 -path ./bin -prune -o -printf '%y %m %p\n' | sort) > "$OUT/left"
    mkdir "$OUT/files"
    (cd "$dir" && find . -mindepth 1 -path ./bin -prune -o -type f -print0 | xargs -0 -r cp --parents -t "$OUT/files")
    find "$OUT/files" -name gurobi.log -type f | while IFS= read -r log; do echo "(not compared)" > "$log"; done
}

run_job() {
    SIDE=$1
    local id=$2 kind command check="" from="" capture=""
    # shellcheck disable=SC1090
    . "$SCRATCH/jobs/$id"
    OUT=$SCRATCH/$SIDE/out/$id
    local dir=$SCRATCH/$SIDE/dirs/$id
    mkdir -p "$OUT" "$dir"
    case $kind in
        plan)
            link_programs "$dir" "$capture"
            ln -s "$REPO/benchmark" "$dir/benchmark"
            ln -s "$SCRATCH/bad" "$dir/bad"
            ;;
        gen)
            link_programs "$dir" ""
            mkdir "$dir/benchmark"
            ;;
        files)
            link_programs "$dir" ""
            cp -r "$from/." "$dir/"
            ;;
    esac
    local status=0
    (cd "$dir" && timeout "$TIMEOUT" sh -c "$command" > "$OUT/stdout" 2> "$OUT/stderr") || status=$?
    echo "$status" > "$OUT/status"
    # boxlay reports its run time.
    case $command in ./bin/boxlay.exe*) sed -i 's/^totalTime = .*/totalTime = (not compared)/' "$OUT/stdout" ;; esac
    record_left "$dir"
    if [ -n "$check" ] && [ -f "$dir/plan.txt" ]; then
        status=0
        (cd "$dir" && timeout "$TIMEOUT" sh -c "$check" > "$OUT/check.stdout" 2> "$OUT/check.stderr") || status=$?
        echo "$status" > "$OUT/check.status"
    fi
    rm -rf "$dir"
}

if [ "${1:-}" = --job ]; then
    run_job "$2" "$3"
    exit 0
fi

# ---------------------------------------------------------------------------
# Set-up. The comparison runs from a copy in its scratch directory, so that an
# edit of this file does not disturb a comparison under way.

if [ -z "${COMPARE_SELF:-}" ]; then
    REPO=$(cd "$(dirname "$0")/.." && pwd)
    SCRATCH=$(mktemp -d "${TMPDIR:-/tmp}/torvel-compare.XXXXXX")
    COMPARE_SELF=$SCRATCH/compare.sh
    cp "$0" "$COMPARE_SELF"
    export REPO SCRATCH COMPARE_SELF
    exec bash "$COMPARE_SELF" "$@"
fi
keep=0 worktree=
cleanup() {
    [ -n "$worktree" ] && git -C "$REPO" worktree remove --force "$worktree" 2>/dev/null
    if [ "$keep" = 1 ]; then echo "compare.sh: outputs kept in $SCRATCH" >&2; else rm -rf "$SCRATCH"; fi
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

build_dir=build-compare fresh=0
while getopts B:kf option; do
    case $option in
        B) build_dir=$OPTARG ;;
        k) keep=1 ;;
        f) fresh=1 ;;
        *) die "usage: bench/compare.sh [-B <build dir>] [-k] [-f] <base revision>" ;;
    esac
done
shift $((OPTIND - 1))
[ "$#" -eq 1 ] || die "usage: bench/compare.sh [-B <build dir>] [-k] [-f] <base revision>"
base_rev=$(git -C "$REPO" rev-parse --verify --quiet "$1^{commit}") || die "no such revision: $1"
case $build_dir in /*) ;; *) build_dir=$REPO/$build_dir ;; esac
JOBS=${COMPARE_JOBS:-2}
TIMEOUT=${COMPARE_TIMEOUT:-1800}
cache=${COMPARE_CACHE:-${TMPDIR:-/tmp}/torvel-compare-cache}/$base_rev
export LC_ALL=C TIMEOUT
umask 022
# An aborted run leaves no core file behind to compare.
ulimit -c 0

# Builds the source tree $1 in $2 and copies the programs into $3.
build_side() {
    local source=$1 build=$2 programs=$3 log workdir
    log=$SCRATCH/build-$(basename "$(dirname "$3")").log
    # shellcheck disable=SC2086
    if ! { cmake -S "$source" -B "$build" -DCMAKE_BUILD_TYPE=Release &&
        cmake --build "$build" -j "$JOBS" --target $TARGETS; } > "$log" 2>&1; then
        tail -n 30 "$log" >&2
        die "cannot build $source in $build (log above)"
    fi
    workdir=$(sed -n 's/^TORVEL_WORKDIR:PATH=//p' "$build/CMakeCache.txt")
    mkdir -p "$programs/bin"
    cp "$workdir/torvel" "$workdir/rungrb.csh" "$programs/"
    cp "$workdir"/bin/* "$programs/bin/"
    cp "$build/tools/bin/benchgen" "$programs/"
}

echo "compare.sh: base $base_rev, current tree built in $build_dir" >&2
if [ "$fresh" = 1 ] || [ ! -f "$cache/torvel" ]; then
    worktree=$SCRATCH/base-source
    git -C "$REPO" worktree add --quiet --detach "$worktree" "$base_rev" || die "cannot make a worktree of $base_rev"
    echo "compare.sh: building the base" >&2
    build_side "$worktree" "$SCRATCH/base-build" "$SCRATCH/base/programs"
    mkdir -p "$(dirname "$cache")"
    rm -rf "$cache.$$"
    cp -r "$SCRATCH/base/programs" "$cache.$$"
    rm -rf "$cache"
    mv -T "$cache.$$" "$cache" 2>/dev/null || rm -rf "$cache.$$"
else
    mkdir -p "$SCRATCH/base"
    cp -r "$cache" "$SCRATCH/base/programs"
fi
echo "compare.sh: building the current tree" >&2
build_side "$REPO" "$build_dir" "$SCRATCH/head/programs"

# ---------------------------------------------------------------------------
# The fixed set. A job is a file of shell assignments: kind (plan: the
# benchmarks and bad inputs are there; gen: an empty benchmark/; files: a
# copy of the directory "from", the files of a kept tool call or a packer
# case), command, check (run after it when the command
# left plan.txt) and capture (the tools whose calls are kept: the tour solver
# in the two 1D_1000_10 runs that call it, the packers in every 2D run).

mkdir -p "$SCRATCH"/jobs/{runs,bound,gen,bad,replay} "$SCRATCH/bad"
job() {
    local id=$1
    shift
    printf '%s\n' "$@" > "$SCRATCH/jobs/$id"
    echo "$id" >> "$SCRATCH/order"
}

# Slowest first, so that the two sides' longest runs go side by side.
benchmarks=$(cd "$REPO/benchmark" && find . -name '*.blocks' -printf '%s %f\n' | sort -k1,1nr -k2 | sed 's/^[0-9]* //; s/\.blocks$//')
[ -n "$benchmarks" ] || die "no benchmarks in $REPO/benchmark"
for algo in 1 5 3 2 4; do
    for name in $benchmarks; do
        case $name in 1D_*) type=1 ;; *) type=2 ;; esac
        [ "$algo" = 2 ] && [ "$name" != 1D_60 ] && [ "$name" != 2D_tiny ] && continue
        extra=
        [ "$algo" = 1 ] && { [ "$name" = 1D_60 ] || [ "$name" = 2D_tiny ]; } && extra=" -gds plan.gds -oas plan.oas"
        capture=
        case $name/$algo in 1D_1000_10/[34]) capture=LKH ;; 2D_*) capture="boxlay.exe tilvane.exe" ;; esac
        job "runs/${name}_$algo" kind=plan "capture='$capture'" \
            "command='./torvel -type $type -algo $algo -bench benchmark/$name -plan plan.txt -svg plan.svg$extra'" \
            "check='./bin/stencilcheck benchmark/$name plan.txt'"
    done
done
for name in $benchmarks; do
    job "bound/$name" kind=plan "command='./bin/lpbound benchmark/$name'"
done
sed -n 's|^benchgen \(.*--out benchmark/\([A-Za-z0-9_]*\)\)$|\2 \1|p' "$REPO/benchmark/README.md" > "$SCRATCH/gen.txt"
[ -s "$SCRATCH/gen.txt" ] || die "no benchgen commands in benchmark/README.md"
while read -r name options; do
    job "gen/$name" kind=gen "command='./benchgen $options'"
done < "$SCRATCH/gen.txt"

# Bad input: damaged copies of the small benchmarks under bad/.
head -n 5 "$REPO/benchmark/1D_60.blocks" > "$SCRATCH/bad/short1d.blocks"
cp "$REPO/benchmark/1D_60.times" "$SCRATCH/bad/short1d.times"
head -n 5 "$REPO/benchmark/2D_tiny.blocks" > "$SCRATCH/bad/short2d.blocks"
cp "$REPO/benchmark/2D_tiny.times" "$SCRATCH/bad/short2d.times"
cp "$REPO/benchmark/2D_tiny.blocks" "$SCRATCH/bad/notimes2d.blocks"
sed '4s/.*/42 x 6 8 12 1/' "$REPO/benchmark/2D_tiny.blocks" > "$SCRATCH/bad/word2d.blocks"
cp "$REPO/benchmark/2D_tiny.times" "$SCRATCH/bad/word2d.times"
cp "$REPO/benchmark/1D_60.blocks" "$SCRATCH/bad/notimes.blocks"
head -n 3 "$REPO/benchmark/1D_60.times" > "$SCRATCH/bad/fewtimes.times"
cp "$REPO/benchmark/1D_60.blocks" "$SCRATCH/bad/fewtimes.blocks"
printf 'not a plan\n' > "$SCRATCH/bad/plan.txt"
n=0
while IFS= read -r command; do
    n=$((n + 1))
    job "$(printf 'bad/%02d' "$n")" kind=plan "command='$command'"
done <<'BAD'
./torvel -help
./torvel -type 1 -algo 1 -bench
./torvel -type 3 -algo 1 -bench benchmark/1D_60
./torvel -type 1 -algo 9 -bench benchmark/1D_60
./torvel -type 1 -algo x1 -bench benchmark/1D_60
./torvel -type 1 -algo 1 -bench benchmark/1D_60 -preSelectRatio abc
./torvel -type 2 -algo 1 -bench benchmark/2D_tiny -clusternum 1e99
./torvel -type 1 -algo 3 -bench benchmark/missing
./torvel -type 2 -algo 3 -bench benchmark/1D_60
./torvel -type 1 -algo 3 -bench benchmark/2D_tiny
./torvel -type 1 -algo 1 -bench bad/short1d
./torvel -type 2 -algo 4 -bench bad/word2d
./torvel -type 1 -algo 4 -bench bad/notimes
./torvel -type 1 -algo 4 -bench bad/fewtimes
./torvel -type 1 -algo 4 -bench benchmark/1D_60 -plan nodir/plan.txt
./torvel -type 2 -algo 4 -bench benchmark/2D_tiny -svg nodir/plan.svg
./torvel -type 2 -algo 4 -bench benchmark/2D_tiny -gds plan.gds -dbu 0
./torvel -type 2 -algo 4 -bench benchmark/2D_tiny -gds plan.gds -charLayer 70000
./bin/lpbound
./bin/lpbound benchmark/missing
./bin/lpbound bad/short1d
./bin/lpbound bad/short2d
./bin/lpbound bad/notimes
./bin/lpbound bad/notimes2d
./bin/lpbound bad/word2d
./bin/stencilcheck benchmark/1D_60
./bin/stencilcheck benchmark/1D_60 missing.txt
./bin/stencilcheck benchmark/1D_60 bad/plan.txt
./bin/stencilcheck bad/short1d bad/plan.txt
./benchgen
./benchgen --model 3d --cells 10 --capacity 100 --out x
./benchgen --model 1d --cells 10 --capacity 100 --out x
./benchgen --model 1d --cells 10x --rows 2 --capacity 100 --out x
./benchgen --model 2d --cells 10 --capacity 100 --seed 4294967296 --out x
./benchgen --model 2d --cells 10 --capacity 10 --out x
./benchgen --model 1d --cells 10 --rows 2 --capacity 100 --blank 30:40 --out x
./benchgen --model 1d --cells 10 --rows 2 --capacity 100 --out nodir/x
./bin/LKH
./bin/LKH missing.par
./bin/boxlay.exe
./bin/boxlay.exe -f missing -FPrep SeqPair
./bin/tilvane.exe
./bin/tilvane.exe -f missing -FPrep SeqPair
./rungrb.csh
./rungrb.csh missing.lp
BAD

# Runs the jobs listed in the file $1 on both sides, two at a time.
run_jobs() {
    sed 's/.*/base &\nhead &/' "$1" | xargs -P "$JOBS" -L 1 bash "$COMPARE_SELF" --job ||
        die "a run could not be set up or recorded"
}

# Keeps the runs of the list $1 that COMPARE_ONLY names.
only() {
    [ -n "${COMPARE_ONLY:-}" ] || return 0
    grep -E -e "$COMPARE_ONLY" "$1" > "$1.only" || true
    mv "$1.only" "$1"
}

only "$SCRATCH/order"
echo "compare.sh: $(wc -l < "$SCRATCH/order") runs on each side" >&2
if [ -s "$SCRATCH/order" ]; then run_jobs "$SCRATCH/order"; fi

# The kept tool calls of the base, replayed with each side's tool; boxlay's
# also with its clustering, which torvel never asks for.
: > "$SCRATCH/replays"
replay() {
    local id=$1 from=$2 command=$3
    mkdir -p "$(dirname "$SCRATCH/jobs/$id")"
    printf 'kind=files\nfrom=%q\ncommand=%q\n' "$from" "$command" > "$SCRATCH/jobs/$id"
    echo "$id" >> "$SCRATCH/replays"
}
for call in "$SCRATCH"/base/out/runs/*/calls/*; do
    [ -d "$call" ] || continue
    tool=$(basename "$call")
    tool=${tool%.*}
    id=${call#"$SCRATCH"/base/out/runs/}
    id=replay/${id/\/calls\//.}
    replay "$id" "$call/in" "./bin/$tool $(cat "$call/args")"
    if [ "$tool" = boxlay.exe ]; then
        replay "$id-cluster" "$call/in" "./bin/$tool $(cat "$call/args") -cluster"
    fi
done

# boxlay's own cases, each on a copy of the inputs of a sound call with files
# replaced or removed.
sound=$(find "$SCRATCH/base/out/runs/2D_tiny_4/calls" -mindepth 1 -maxdepth 1 -name 'boxlay.exe.*' 2>/dev/null | sort | head -n 1 || true)
if [ -n "$sound" ]; then
    packer=$SCRATCH/packer
    call="./bin/boxlay.exe -f output -FPrep SeqPair"
    packer_case() {
        local name=$1
        shift
        mkdir -p "$packer/$name" && cp -r "$sound/in/." "$packer/$name/"
        replay "packer/$name" "$packer/$name" "$*"
    }
    packer_case missing-blocks "$call" && rm "$packer/missing-blocks/output.blocks"
    packer_case missing-blanks "$call" && rm "$packer/missing-blanks/output.blanks"
    packer_case missing-floorsize "$call" && rm -f "$packer/missing-floorsize/floorsize.input"
    packer_case help "./bin/boxlay.exe -h"
    packer_case help-long "$call -help"
    packer_case area-weight "$call -areaWeight 1.5"
    packer_case wire-weight "$call -wireWeight -0.1"
    packer_case both-weights "$call -preRdcRatio 0.25 -wireWeight 2 -areaWeight -1"
    packer_case weight-before-outline "$call -outline 0,0 -wireWeight 1.5"
    packer_case bad-verbosity "$call -verb 1_2"
    packer_case bad-outline "$call -preRdcRatio 0.5 -outline 0,0,200"
    packer_case outline "$call -outline 0,0,200,100 -timeInit 500 -s 7"
    packer_case many-options "$call -minWL -wireWeight 0 -AR 1.5 -maxWS 7 -n 3 -takePl" \
        "-compact -initCompact -soft -initQP -noScaleTerms -t -n"
    packer_case no-steiner-tables "$call -useSteiner"
    # Steiner tables in the layout of the lookup-table files: one table per
    # degree, shared by every later group; the port table whole, cut short
    # or missing.
    for name in steiner-loaded steiner-short-port steiner-no-port; do
        option=-useSteiner
        if [ "$name" = steiner-no-port ]; then option=-printSteiner; fi
        packer_case "$name" "$call $option" && python3 - "$packer/$name" <<'PY'
import math, os, sys
powv, port = [], []
for d in range(4, 10):
    powv.append("d=%d\n" % d); port.append("d=%d\n" % d)
    for k in range(math.factorial(d)):
        if k:
            powv.append("00\n"); continue
        powv.append("1\nabc\n"); port.append("\x01" * (d - 2) + "\x12" * (d - 1) + "\n")
port = "".join(port)
name = os.path.basename(sys.argv[1])
open(os.path.join(sys.argv[1], "POWV9.dat"), "w").write("".join(powv))
if name != "steiner-no-port":
    open(os.path.join(sys.argv[1], "PORT9.dat"), "w").write(port if name == "steiner-loaded" else port[: len(port) // 2])
PY
    done
    # Blocks that announce fewer than they hold, and damaged files of every kind.
    python3 - "$packer" <<'PY'
import os, sys
root = sys.argv[1]
def block(name, l, w, vsb, cp):
    return "%s hardrectilinear 4 (0, 0) (0, %d) (%d, %d) (%d, 0) %d %d" % (name, w, l, w, l, vsb, cp)
def blocks_file(lines, announced=None):
    head = ("KOVA blocks 1.0\n# Created      : Thu Nov 16 02:11:49 PST 2000\n# User         : qelmar\n"
            "# Platform     : SunOS 5.6 sparc\nNumSoftRectangularBlocks : 0\nNumHardRectilinearBlocks : %d\n"
            "NumTerminals : 0\n" % (len(lines) if announced is None else announced))
    return head + "".join(l + "\n" for l in lines)
binary = bytes((k * 7919 + k // 13) % 256 for k in range(4096))
sound = blocks_file([block("M1", 30, 40, 9, 1), block("M2", 20, 10, 9, 1)])
odd = blocks_file(["M1 hardrectilinear 2000000000 (0, 0)", "M2 hardrectilinear 4 (0, 0) (0, 0) (0, 0) (0, 0) 9 1",
                   "M3 hardrectilinear 4 (0, 0) (0, -5) (-5, -5) (-5, 0) 9 1", "M4 softrectangular -4 -1 -1",
                   "M5 hardrectilinear 4 (0, 0) (0, 3e38) (3e38, 3e38) (3e38, 0) 9 1",
                   "M6 hardrectilinear 4 (0, 0) (0, 1e-30) (1e30, 1e-30) (1e30, 0) 1e38 -1e38"])
cases = {
    "too-many-blocks": (blocks_file([block(n, 1, 1, 2, 1) for n in "ABCD"], 1), "0 1 1\n", "100 100\n"),
    "damaged-binary": (binary, binary, binary),
    "damaged-halves": (sound[: len(sound) // 2], "0  2", "100"),
    "damaged-tails": (sound[:-9], "0 1 1\n1 x", "100 abc"),
    "damaged-counts": ("NumSoftRectangularBlocks : 0\nNumHardRectilinearBlocks : 2000000000\nNumTerminals : 2000000000\n"
                       + block("M1", 5, 5, 9, 1) + "\n", "0 1e39 -1e39\n", "2147483647 2147483647"),
    "damaged-values": (odd, "0 3e38 3e38\n1 -3e38 -3e38\n2 1e-45 1e-45\n5 99999999999 99999999\n", "1 1"),
    "damaged-long": (sound, "9" * 100000, "7" * 100000),
    "empty-list": (blocks_file([]), "", "100  100\n"),
}
for name, files in cases.items():
    os.makedirs(os.path.join(root, name))
    for fname, text in zip(("output.blocks", "output.blanks", "floorsize.input"), files):
        data = text if isinstance(text, bytes) else text.encode()
        open(os.path.join(root, name, fname), "wb").write(data)
PY
    for name in too-many-blocks damaged-binary damaged-halves damaged-tails damaged-counts damaged-values damaged-long empty-list; do
        replay "packer/$name" "$packer/$name" "$call -cluster"
    done
fi

# The tools' own cases: faulty inputs of bin/LKH, bin/tilvane.exe without
# its inputs, benchgen's bad options and bin/stencilcheck on altered plans.
# tool_case <id> <command> [<name=text (printf escapes)>]...
tool_case() {
    local id=tools/${1//[^A-Za-z0-9._+-]/_} command=$2 pair
    shift 2
    mkdir -p "$SCRATCH/$id"
    for pair in "$@"; do printf '%b' "${pair#*=}" > "$SCRATCH/$id/${pair%%=*}"; done
    replay "$id" "$SCRATCH/$id" "$command"
}
par='pr.par=PROBLEM_FILE = p.tsp\nTOUR_FILE = t.tour\n'
tsp='NAME : p\nTYPE : TSP\nEDGE_WEIGHT_TYPE : EXPLICIT\nEDGE_WEIGHT_FORMAT : FULL_MATRIX\n'
good="p.tsp=${tsp}DIMENSION : 3\nEDGE_WEIGHT_SECTION\n0 1 2\n1 0 3\n2 3 0\nEOF\n"
tool_case lkh-no-problem "./bin/LKH pr.par" "$par"
for dimension in +2 ' 2' 0 3001 2x 99999999999999999999; do
    tool_case "lkh-dimension-$dimension" "./bin/LKH pr.par" "$par" \
        "p.tsp=${tsp}DIMENSION : $dimension\nEDGE_WEIGHT_SECTION\n0 1\n1 0\nEOF\n"
done
for weight in +1 1.5 -1000000000001 99999999999999999999 x; do
    tool_case "lkh-weight-$weight" "./bin/LKH pr.par" "$par" "p.tsp=${tsp}DIMENSION : 2\nEDGE_WEIGHT_SECTION\n0 $weight\n1 0\nEOF\n"
done
tool_case lkh-good "./bin/LKH pr.par" "$par" "$good"
tool_case lkh-tour-in-missing-dir "./bin/LKH pr.par" 'pr.par=PROBLEM_FILE = p.tsp\nTOUR_FILE = no/t.tour\n' "$good"
tool_case lkh-tour-is-dir "./bin/LKH pr.par" "$par" "$good" && mkdir "$SCRATCH/tools/lkh-tour-is-dir/t.tour"
tool_case lkh-tour-is-input "./bin/LKH pr.par" 'pr.par=PROBLEM_FILE = p.tsp\nTOUR_FILE = p.tsp\n' "$good"

some=$(find "$SCRATCH/base/out/runs" -path '*/calls/tilvane.exe.*' -prune 2>/dev/null | sort | head -n 1 || true)
if [ -n "$some" ]; then
    for missing in output.blocks output.blanks output.times floorsize.input; do
        tool_case "tilvane-no-$missing" "./bin/tilvane.exe -f output -FPrep SeqPair" &&
            cp -r "$some/in/." "$SCRATCH/tools/tilvane-no-$missing/" && rm -f "$SCRATCH/tools/tilvane-no-$missing/$missing"
    done
fi
tool_case tilvane-bad-option "./bin/tilvane.exe -f"
tool_case tilvane-unknown-option "./bin/tilvane.exe -x 1"
tool_case tilvane-help "./bin/tilvane.exe -h"

for option in '--cells +5' '--cells 0' '--cells 1000001' '--seed 4294967296' '--seed -1' '--size 5:3' \
    '--size 7' '--size :4' '--blank 1x' '--out dir/' '--bogus 1' '--cells'; do
    cells="--cells 10 "
    case $option in --cells*) cells= ;; esac
    tool_case "benchgen-option-$option" "./benchgen --model 2d --capacity 100 $cells$option --out x"
done
tool_case benchgen-help "./benchgen --help"
tool_case benchgen-cells-space "./benchgen --model 1d --cells ' 5' --out x"
tool_case benchgen-times-is-dir "./benchgen --model 1d --cells 10 --rows 2 --capacity 100 --out x" && mkdir "$SCRATCH/tools/benchgen-times-is-dir/x.times"

plan=$SCRATCH/base/out/runs/1D_60_3/files/plan.txt
if [ -f "$plan" ]; then
    n=0
    # The $ are sed's.
    # shellcheck disable=SC2016
    for change in 's/^strategy 3$/strategy +3/' 's/^rows \(.*\)/rows \t\1/' 's/^capacity .*/capacity 99999999999/' \
        '0,/^[0-9]/s/^\([0-9]*\) /+\1 /' '0,/^[0-9]/s/^\([0-9]*\) /\1x /' 's/^characters .*/characters 1/' \
        '/^# id/,$d'; do
        n=$((n + 1))
        tool_case "check-altered-$n" "./bin/stencilcheck $REPO/benchmark/1D_60 plan.txt" &&
            sed "$change" "$plan" > "$SCRATCH/tools/check-altered-$n/plan.txt"
    done
    tool_case check-no-bench "./bin/stencilcheck nothing plan.txt" && cp "$plan" "$SCRATCH/tools/check-no-bench/"
fi

only "$SCRATCH/replays"
if [ -s "$SCRATCH/replays" ]; then
    echo "compare.sh: replaying $(wc -l < "$SCRATCH/replays") tool calls and running the packer's and tools' own cases" >&2
    run_jobs "$SCRATCH/replays"
fi

# ---------------------------------------------------------------------------
# The comparison.

items=0 differing=0
while IFS= read -r item; do
    items=$((items + 1))
    if [ ! -e "$SCRATCH/base/out/$item" ]; then
        echo "only in the current tree: $item"
    elif [ ! -e "$SCRATCH/head/out/$item" ]; then
        echo "only in the base: $item"
    elif [[ $item == */status ]] && grep -qx 124 "$SCRATCH/base/out/$item" "$SCRATCH/head/out/$item"; then
        echo "stopped after $TIMEOUT s: $item"
    elif cmp -s "$SCRATCH/base/out/$item" "$SCRATCH/head/out/$item"; then
        continue
    else
        echo "differs: $item"
    fi
    differing=$((differing + 1))
done < <({ (cd "$SCRATCH/base/out" && find . -type f); (cd "$SCRATCH/head/out" && find . -type f); } |
    sed 's|^\./||' | sort -u)

[ "$items" -gt 0 ] || die "nothing was compared"
if [ "$differing" -gt 0 ]; then
    echo "differing: $differing of $items items"
    exit 1
fi
echo "identical: $items items"
