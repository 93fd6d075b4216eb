#!/usr/bin/env bash
# Compares two builds of boxlay byte for byte: standard output (with the
# measured "totalTime = " figure masked), standard error, exit status and every
# file a run leaves behind. Inputs: (a) the exchange files that an old torvel
# writes for its packer on every shipped 2D benchmark with strategies 3 and 4,
# (b) the bad inputs and option checks of the packer's tests.
#
# Usage: bench/packer/compare.sh OLD_RUN_DIR NEW_BOXLAY
#   OLD_RUN_DIR  working directory of the reference build (torvel, benchmark/,
#                bin/boxlay.exe, bin/tilvane.exe), e.g. a base revision's build/run
#   NEW_BOXLAY   the bin/boxlay.exe to compare with OLD_RUN_DIR/bin/boxlay.exe
# Prints one line per case and ends with status 1 when any case differs.
# A reference build of the base revision, for example:
#   git worktree add /tmp/base 31880bb
#   cmake -S /tmp/base -B /tmp/base/build -DCMAKE_BUILD_TYPE=Release
#   cmake --build /tmp/base/build -j2 --target torvel boxlay tilvane
#   bench/packer/compare.sh /tmp/base/build/run build/run/bin/boxlay.exe
set -euo pipefail

if [ $# -ne 2 ]; then
    sed -n '2,17p' "$0" >&2
    exit 2
fi
OLD_RUN=$(cd "$1" && pwd)
OLD_BOXLAY=$OLD_RUN/bin/boxlay.exe
NEW_BOXLAY=$(cd "$(dirname "$2")" && pwd)/$(basename "$2")
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
ulimit -c 0

CALL=(-f output -FPrep SeqPair)
FAILED=0

# --- (a) the packer inputs of torvel's 2D strategies 3 and 4 -------------
capture_inputs() {
    local dir=$WORK/torvel
    mkdir -p "$dir/bin"
    ln -s "$OLD_RUN/torvel" "$dir/torvel"
    ln -s "$OLD_RUN/benchmark" "$dir/benchmark"
    for packer in boxlay.exe tilvane.exe; do
        # Keeps the exchange files of each call, then runs the real packer.
        cat >"$dir/bin/$packer" <<WRAP
#!/bin/sh
keep="\$CAPTURE/\$(ls "\$CAPTURE" | wc -l)"
mkdir -p "\$keep"
for f in output.blocks output.blanks floorsize.input; do [ -e "\$f" ] && cp "\$f" "\$keep/"; done
exec "$OLD_RUN/bin/$packer" "\$@"
WRAP
        chmod +x "$dir/bin/$packer"
    done
    for blocks in "$OLD_RUN"/benchmark/2D_*.blocks; do
        local bench
        bench=$(basename "$blocks" .blocks)
        for algo in 3 4; do
            local keep=$WORK/captured/$bench-algo$algo
            mkdir -p "$keep"
            (cd "$dir" && CAPTURE=$keep ./torvel -type 2 -algo $algo -bench "benchmark/$bench" >/dev/null 2>&1) || true
        done
    done
}

# --- one case: the same inputs, each build in its own directory ----------
# run_case NAME SOURCE_DIR ARGS...  (SOURCE_DIR holds the input files)
run_case() {
    local name=$1 source=$2
    shift 2
    local side
    for side in old new; do
        local dir=$WORK/cases/$name/$side
        mkdir -p "$dir/bin"
        cp -r "$source/." "$dir/"
        if [ $side = old ]; then cp "$OLD_BOXLAY" "$dir/bin/boxlay.exe"; else cp "$NEW_BOXLAY" "$dir/bin/boxlay.exe"; fi
        # The shell's own notice of an aborted run stays out of the comparison.
        ( cd "$dir" && { ./bin/boxlay.exe "$@" >stdout 2>stderr && echo 0 || echo $?; } >status ) 2>/dev/null
        sed -i 's/^totalTime = .*$/totalTime = T/' "$dir/stdout"
        rm -r "$dir/bin"
    done
    if diff -r "$WORK/cases/$name/old" "$WORK/cases/$name/new" >"$WORK/cases/$name.diff"; then
        echo "same    $name (status $(cat "$WORK/cases/$name/new/status"), $(ls "$WORK/cases/$name/new" | wc -l) files)"
    else
        echo "DIFFERS $name"
        head -20 "$WORK/cases/$name.diff"
        FAILED=1
    fi
}

# A source directory for the bad-input cases: the inputs of a sound call,
# with files replaced or removed by the caller.
source_dir() {
    local dir=$WORK/sources/$1
    mkdir -p "$dir"
    cp "$SOUND"/* "$dir/"
    echo "$dir"
}

capture_inputs
for input in "$WORK"/captured/*/*; do
    name=$(basename "$(dirname "$input")")-call$(basename "$input")
    run_case "$name" "$input" "${CALL[@]}"
    run_case "$name-cluster" "$input" "${CALL[@]}" -cluster
done

# --- (b) bad inputs and option checks ---------------------------------------
SOUND=$(ls -d "$WORK"/captured/2D_tiny-algo4/* | head -1)
EMPTY=$WORK/sources/empty
mkdir -p "$EMPTY"

d=$(source_dir missing-blocks); rm "$d/output.blocks"; run_case missing-blocks "$d" "${CALL[@]}"
d=$(source_dir missing-blanks); rm "$d/output.blanks"; run_case missing-blanks "$d" "${CALL[@]}"
d=$(source_dir missing-floorsize); rm -f "$d/floorsize.input"; run_case missing-floorsize "$d" "${CALL[@]}"
run_case help "$SOUND" -h
run_case help-long "$SOUND" "${CALL[@]}" -help
run_case no-arguments "$EMPTY"
run_case area-weight "$SOUND" "${CALL[@]}" -areaWeight 1.5
run_case wire-weight "$SOUND" "${CALL[@]}" -wireWeight -0.1
run_case both-weights "$SOUND" "${CALL[@]}" -preRdcRatio 0.25 -wireWeight 2 -areaWeight -1
run_case weight-before-outline "$SOUND" "${CALL[@]}" -outline 0,0 -wireWeight 1.5
run_case bad-verbosity "$SOUND" "${CALL[@]}" -verb 1_2
run_case bad-outline "$SOUND" "${CALL[@]}" -preRdcRatio 0.5 -outline 0,0,200
run_case outline "$SOUND" "${CALL[@]}" -outline 0,0,200,100 -timeInit 500 -s 7
run_case many-options "$SOUND" "${CALL[@]}" -minWL -wireWeight 0 -AR 1.5 -maxWS 7 -n 3 -takePl \
    -compact -initCompact -soft -initQP -noScaleTerms -t -n
run_case no-steiner-tables "$SOUND" "${CALL[@]}" -useSteiner

# Steiner tables in the layout of the lookup-table files: one table per
# degree, shared by every later group.
d=$(source_dir steiner)
python3 - "$d/POWV9.dat" "$WORK/PORT9.dat" <<'PY'
import math, sys
powv, port = [], []
for d in range(4, 10):
    powv.append("d=%d\n" % d); port.append("d=%d\n" % d)
    for k in range(math.factorial(d)):
        if k:
            powv.append("00\n"); continue
        powv.append("1\nabc\n"); port.append("\x01" * (d - 2) + "\x12" * (d - 1) + "\n")
open(sys.argv[1], "w").write("".join(powv))
open(sys.argv[2], "w").write("".join(port))
PY
run_case steiner-no-port "$d" "${CALL[@]}" -printSteiner
head -c $(($(wc -c <"$WORK/PORT9.dat") / 2)) "$WORK/PORT9.dat" >"$d/PORT9.dat"
run_case steiner-short-port "$d" "${CALL[@]}" -useSteiner
cp "$WORK/PORT9.dat" "$d/PORT9.dat"
run_case steiner-loaded "$d" "${CALL[@]}" -useSteiner

# Blocks that announce fewer than they hold, and damaged files of every kind.
python3 - "$WORK/sources" <<'PY'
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
    run_case "$name" "$WORK/sources/$name" "${CALL[@]}" -cluster
done

[ $FAILED = 0 ] && echo "all cases identical" || echo "SOME CASES DIFFER"
exit $FAILED
