#!/bin/sh
# One benchmark run for the report, in a private temporary working directory.
#   run-one.sh <working directory> <results> <benchmark> <type> <strategy|bound>
# Leaves runs/<benchmark>_<strategy>/: stdout.txt, stderr.txt, plan.txt,
# plan.svg, check.txt and result.txt (key=value lines read by report.sh).
set -u
workdir=$1 results=$2 name=$3 type=$4 algo=$5
limit=${BENCH_TIMEOUT:-1800}
out="$results/runs/${name}_$algo"
mkdir -p "$out"
run=$(mktemp -d "${TMPDIR:-/tmp}/torvel-bench-XXXXXX")
trap 'rm -rf "$run"' EXIT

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
    set -- ./bin/lpbound "benchmark/$name"
else
    set -- ./torvel -type "$type" -algo "$algo" -bench "benchmark/$name" -plan plan.txt -svg plan.svg
fi
echo "start $name $algo"
(cd "$run" && /usr/bin/time -v -o time.txt timeout "$limit" "$@" > "$out/stdout.txt" 2> "$out/stderr.txt")
status=$?

field() { sed -n "s/^[[:space:]]*$1: *//p" "$run/time.txt" | head -1; }
case $status in
    0) verdict=ok ;;
    124) verdict="timeout ${limit} s" ;;
    *) verdict="exit $status" ;;
esac
check=-
if [ "$algo" != bound ]; then
    for f in plan.txt plan.svg; do [ -f "$run/$f" ] && cp "$run/$f" "$out/"; done
    if [ -f "$run/plan.txt" ]; then
        (cd "$run" && ./bin/stencilcheck "benchmark/$name" plan.txt > "$out/check.txt" 2>&1)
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
    echo "status=$verdict"
    echo "wall=$(field 'Elapsed (wall clock) time (h:mm:ss or m:ss)')"
    echo "rss_kb=$(field 'Maximum resident set size (kbytes)')"
    echo "solver_runs=$calls"
    echo "check=$check"
} > "$out/result.txt"
echo "done  $name $algo: $verdict, check $check"
