#!/bin/sh
# A sweep: every run of a grid (benchmarks x strategies x option values)
# through GNU parallel, each in its own temporary working directory
# (bench/run-one.sh), then the merged report (bench/report.sh).
#   tools/sweep/sweep.sh [-w workdir] [-o results] [-f grid file] [-j jobs] [-S sshlogin]
#                        [-t seconds] [-F] [-n] [grid line]...
# Grid lines, from the file of -f and then the arguments, one line each; a
# blank line (or an empty argument) starts another grid, the sweep runs all:
#   bench 1D_60 2D_tiny                  benchmarks of <workdir>/benchmark (rows or 2D as their files say)
#   algo 1 4 bound                       strategies; "bound" runs bin/lpbound once per benchmark
#   option -preSelectRatio 0.1 0.2 0.3   values of a torvel option, crossed with all others
#   option 1 -preSelectRatio 0.1 0.3     ... for row (1) or 2D (2) benchmarks only
# Rerun with the same results directory and grid to resume an interrupted
# sweep: finished runs (in <results>/joblog) are not repeated, failed ones run
# again. A directory that holds runs of another grid is refused; -F starts
# afresh there. -n only lists the runs (<results>/jobs.txt) and deletes nothing.
set -eu

here=$(cd "$(dirname "$0")" && pwd)
bench="$here/../../bench"
usage() {
    echo "usage: tools/sweep/sweep.sh [-w workdir] [-o results] [-f grid] [-j jobs] [-S sshlogin] [-t seconds] [-F] [-n] [grid line]..." >&2
    exit 2
}
fail() { echo "sweep: $*" >&2; exit 2; }

workdir=run results=sweep-results grid='' jobs='' sshlogin='' limit=1800 fresh=0 listOnly=0
while getopts w:o:f:j:S:t:Fn opt; do
    case $opt in
        w) workdir=$OPTARG ;;
        o) results=$OPTARG ;;
        f) grid=$OPTARG ;;
        j) jobs=$OPTARG ;;
        S) sshlogin=$OPTARG ;;
        t) limit=$OPTARG ;;
        F) fresh=1 ;;
        n) listOnly=1 ;;
        *) usage ;;
    esac
done
shift $((OPTIND - 1))
[ -n "$grid" ] || [ "$#" -gt 0 ] || usage
[ -z "$grid" ] || [ -r "$grid" ] || fail "cannot read grid file $grid"
case $limit in '' | *[!0-9]*) fail "-t takes whole seconds" ;; esac
[ -d "$workdir" ] || fail "no working directory $workdir"
workdir=$(cd "$workdir" && pwd)
[ -x "$workdir/torvel" ] || fail "no torvel in $workdir"
[ -x "$workdir/bin/stencilcheck" ] && [ -x "$workdir/bin/lpbound" ] || fail "bin/stencilcheck and bin/lpbound are missing in $workdir"
command -v parallel >/dev/null || fail "GNU parallel is missing (make deps)"
[ -x /usr/bin/time ] || fail "/usr/bin/time is missing (make deps)"

# The job lines "<benchmark> <type> <strategy> [<option> <value>]...", in grid
# order, each once.
expand() {
    BENCHDIR="$workdir/benchmark" awk '
    function fail(message) { print "sweep: " message > "/dev/stderr"; bad = 1; exit 2 }
    function emit(job) { if (!(job in seen)) print job; seen[job] = 1 }
    function flush(   i, a, j, k, c, n, m, t, b, combos, fresh, values) {
        if (nb > 0 && na == 0) fail("grid without an algo line")
        for (i = 1; i <= nb; i++) {
            b = bench[i]; t = form[i]
            n = 1; combos[1] = ""
            for (j = 1; j <= no; j++) {
                if (otype[j] != 0 && otype[j] != t) continue
                m = split(ovalues[j], values, " "); k = 0
                for (c = 1; c <= n; c++) for (a = 1; a <= m; a++) fresh[++k] = combos[c] " " oname[j] " " values[a]
                n = k
                for (c = 1; c <= n; c++) combos[c] = fresh[c]
            }
            for (a = 1; a <= na; a++) {
                if (algo[a] == "bound") emit(b " " t " bound")
                else for (c = 1; c <= n; c++) emit(b " " t " " algo[a] combos[c])
            }
        }
        nb = na = no = 0
    }
    BEGIN { benchdir = ENVIRON["BENCHDIR"] }
    { sub(/#.*/, "") }
    NF == 0 { flush(); next }
    # The form as the planner reads it: rows when a NUM_ROW line stands
    # between the NUM_CELLS and NUM_CAPACITY lines of the blocks file.
    function formOf(file,   line, cells, rows, got) {
        cells = rows = 0
        while ((got = getline line < file) > 0) {
            if (!cells) cells = index(line, "NUM_CELLS") > 0
            else if (index(line, "NUM_CAPACITY")) break
            else if (index(line, "NUM_ROW")) rows = 1
        }
        close(file)
        if (got < 0) return 0
        return rows ? 1 : 2
    }
    $1 == "bench" {
        for (i = 2; i <= NF; i++) {
            t = formOf(benchdir "/" $i ".blocks")
            if (!t) fail("no benchmark " $i " in " benchdir)
            bench[++nb] = $i; form[nb] = t
        }
        next
    }
    $1 == "algo" {
        for (i = 2; i <= NF; i++) {
            if ($i !~ /^([0-9]+|bound)$/) fail("strategy " $i " is neither a number nor bound")
            algo[++na] = $i
        }
        next
    }
    $1 == "option" {
        first = 2; type = 0
        if ($2 == "1" || $2 == "2") { type = $2; first = 3 }
        if ($first !~ /^-[A-Za-z]+$/ || NF <= first) fail("option line needs -name and values: " $0)
        no++; otype[no] = type; oname[no] = $first; ovalues[no] = ""
        for (i = first + 1; i <= NF; i++) ovalues[no] = ovalues[no] " " $i
        next
    }
    { fail("unknown grid line: " $0) }
    END { if (!bad) flush() }'
}

mkdir -p "$results"
results=$(cd "$results" && pwd)
list=$(mktemp)
trap 'rm -f "$list"' EXIT
# The grid file is read from standard input: awk would take a name like
# x=1.grid for an assignment.
{ [ -z "$grid" ] || awk 1 < "$grid"; for line in "$@"; do echo "$line"; done; } | expand > "$list"
[ -s "$list" ] || fail "the grid holds no runs"
if [ "$fresh" = 1 ] || ! cmp -s "$list" "$results/jobs.txt"; then
    # Runs of another grid are deleted only when asked for, and never by a listing.
    if [ -e "$results/joblog" ] || [ -e "$results/runs" ]; then
        [ "$listOnly" = 0 ] && [ "$fresh" = 1 ] || fail "$results holds another sweep: use -F to replace it, or another directory"
    fi
    rm -rf "$results/runs" "$results/joblog"
    cp "$list" "$results/jobs.txt"
fi
runs=$(wc -l < "$results/jobs.txt")
cat > "$results/sweep.info" <<EOF
jobs=${jobs:-$(nproc)}
hosts=${sshlogin:-local}
timeout=$limit
EOF
if [ "$listOnly" = 1 ]; then
    echo "$runs runs listed in $results/jobs.txt"
    exit 0
fi

# What killed runs left unfinished goes; they run again.
rm -rf "$results"/runs/.partial-*
done=0
# Runs that ended with status 0 (the joblog's seventh column) are done.
[ -f "$results/joblog" ] && done=$(awk -F '\t' 'NR > 1 && $7 == 0' "$results/joblog" | wc -l)
echo "sweep: $runs runs ($done done before), ${jobs:-$(nproc)} at a time${sshlogin:+ on $sshlogin}, timeout $limit s each"
# -q: the command's words reach parallel's shell quoted, whatever the paths hold.
set -- --will-cite -q --colsep ' ' --joblog "$results/joblog" --resume-failed
[ -n "$jobs" ] && set -- "$@" --jobs "$jobs"
[ -n "$sshlogin" ] && set -- "$@" --sshlogin "$sshlogin"
[ -t 2 ] && set -- "$@" --bar
# parallel runs in the background so that a signal to the sweep reaches it
# at once: it then ends its runs, and they their planners.
parallel "$@" "$bench/run-one.sh" "$workdir" "$results" "$limit" < "$results/jobs.txt" &
worker=$!
stopped=0 failed=0
trap 'kill -TERM "$worker" 2>/dev/null; stopped=1' INT TERM HUP
while :; do
    wait "$worker" && break
    status=$?
    # A wait ended by a signal waits on; parallel's own status ends it.
    kill -0 "$worker" 2>/dev/null && continue
    failed=$status
    break
done
trap - INT TERM HUP
[ "$stopped" = 0 ] || fail "stopped: run the same command again to resume"
"$bench/report.sh" "$results"
[ "$failed" = 0 ] || fail "$failed run(s) failed: run the same command again to repeat them"
