#!/bin/sh
# One run of a sweep, in a private temporary working directory.
#   run-one.sh <working directory> <results> <timeout s> <benchmark> <type> <strategy|bound> [<option> <value>]...
# The options go to torvel as they are. Leaves runs/<id>/ (id: benchmark,
# strategy and options, e.g. 1D_60_1_preSelectRatio0.3): stdout.txt,
# stderr.txt, plan.txt, plan.svg, result.json (torvel -json, checked against
# docs/torvel-result.schema.json), check.txt and result.txt (key=value lines
# read by report.sh). The directory appears complete or not at all; a run whose
# directory exists already is not repeated, nor replaced. Exit status 0 when
# the run's directory is there; a run that could not be made fails, so that a
# resumed sweep makes it again. A signal ends the planner with the run.
set -u
[ "$#" -ge 6 ] || { echo "usage: run-one.sh <workdir> <results> <timeout> <benchmark> <type> <strategy|bound> [options]" >&2; exit 2; }
limit=$3 name=$4 type=$5 algo=$6
mkdir -p "$2/runs"
workdir=$(cd "$1" && pwd) results=$(cd "$2" && pwd)
here=$(cd "$(dirname "$(readlink -f "$0")")" && pwd)
shift 6
options="$*"
id=$(printf '%s' "${name}_$algo $options" | sed -e 's/ -/_/g' -e 's/ //g' -e 's/[^A-Za-z0-9._=-]/_/g')
final="$results/runs/$id"
[ -f "$final/result.txt" ] && { echo "done  $id (before)"; exit 0; }
out=$(mktemp -d "$results/runs/.partial-XXXXXX") || exit 1
run=$(mktemp -d "${TMPDIR:-/tmp}/torvel-run-XXXXXX") || { rmdir "$out"; exit 1; }
trap 'rm -rf "$run" "$out"' EXIT

# The programs and benchmarks of the built working directory; the solver
# script is wrapped so that every call is counted.
ln -s "$workdir/torvel" "$run/torvel"
ln -s "$workdir/benchmark" "$run/benchmark"
mkdir "$run/bin"
for f in "$workdir"/bin/*; do ln -s "$f" "$run/bin/"; done
cat > "$run/rungrb.csh" <<WRAP
#!/bin/sh
echo call >> .solver-calls
exec "$workdir/rungrb.csh" "\$@"
WRAP
chmod +x "$run/rungrb.csh"

if [ "$algo" = bound ]; then
    set -- ./bin/lpbound --bench "benchmark/$name"
else
    set -- ./torvel -type "$type" -algo "$algo" -bench "benchmark/$name" "$@" -plan plan.txt -svg plan.svg \
        -json result.json
fi
echo "start $id"
started=$(date +%s)
# timeout keeps the run in a process group of its own, which a signal to the
# sweep does not reach: the run passes it on to timeout, which ends the
# group, and the run is not kept.
(cd "$run" && exec timeout "$limit" /usr/bin/time -v -o time.txt "$@" > "$out/stdout.txt" 2> "$out/stderr.txt") &
child=$!
trap 'kill -TERM "$child" 2>/dev/null; wait "$child"; exit 143' INT TERM HUP
wait "$child"
status=$?
trap - INT TERM HUP

field() { sed -n "s/^[[:space:]]*$1: *//p" "$run/time.txt" 2>/dev/null | head -1; }
case $status in
    0) verdict=ok ;;
    124) verdict="timeout ${limit} s" ;;
    *) verdict="exit $status" ;;
esac
check=-
if [ "$algo" != bound ]; then
    for f in plan.txt plan.svg result.json; do [ -f "$run/$f" ] && cp "$run/$f" "$out/"; done
    json="no result"
    if [ -f "$out/result.json" ]; then
        json=valid
        "$here/validate-json.py" "$here/../docs/torvel-result.schema.json" "$out/result.json" > "$out/json-check.txt" 2>&1 ||
            json=invalid
    fi
    if [ -f "$run/plan.txt" ]; then
        (cd "$run" && ./bin/stencilcheck --bench "benchmark/$name" --plan plan.txt > "$out/check.txt" 2>&1)
        case $? in 0) check=legal ;; 1) check=illegal ;; *) check=unreadable ;; esac
    else
        check="no plan"
    fi
fi
calls=0
[ -f "$run/.solver-calls" ] && calls=$(wc -l < "$run/.solver-calls")
{
    echo "benchmark=$name"
    echo "type=$type"
    echo "strategy=$algo"
    echo "options=$options"
    echo "status=$verdict"
    # A run ended by its time limit leaves no figures of /usr/bin/time.
    wall=$(field 'Elapsed (wall clock) time (h:mm:ss or m:ss)')
    echo "wall=${wall:-0:$(($(date +%s) - started))}"
    echo "rss_kb=$(field 'Maximum resident set size (kbytes)')"
    echo "solver_runs=$calls"
    echo "check=$check"
    [ "$algo" = bound ] || echo "json=$json"
} > "$out/result.txt"
chmod 755 "$out"
# The first run to finish keeps its directory: a stray run of a killed sweep
# must not replace what the resumed sweep finished meanwhile.
if mv -T "$out" "$final" 2>/dev/null; then
    echo "done  $id: $verdict, check $check"
else
    echo "done  $id: not kept, another run finished it"
fi
