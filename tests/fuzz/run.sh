#!/bin/sh
# Runs every libFuzzer target of a fuzz build for a fixed time each, on a
# corpus that grows from the seeds, and prints per target the runs made and
# what was found (crash inputs are kept under <build>/crashes/).
#   tests/fuzz/run.sh <fuzz build directory> <seconds per target> [target]...
# Targets: benchmark checker tour packer exchange (all by default).
set -eu
[ "$#" -ge 2 ] || { echo "usage: tests/fuzz/run.sh <fuzz build> <seconds per target> [target]..." >&2; exit 2; }
build=$(cd "$1" && pwd) seconds=$2
shift 2
[ "$#" -gt 0 ] || set -- benchmark checker tour packer exchange
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$build/crashes"
found=0
for target in "$@"; do
    program="$build/tests/fuzz/fuzz_$target"
    [ -x "$program" ] || { echo "fuzz: no $program (make fuzz builds it)" >&2; exit 2; }
    corpus="$build/corpus/$target"
    mkdir -p "$corpus"
    log="$build/fuzz-$target.log"
    # Standard output and error of the readers are closed (-close_fd_mask=3):
    # libFuzzer's own report still reaches the log.
    status=0
    (cd "$build" && "$program" -max_total_time="$seconds" -max_len=4096 -timeout=60 -rss_limit_mb=2048 \
        -close_fd_mask=3 -print_final_stats=1 -artifact_prefix="$build/crashes/$target-" \
        "$corpus" "$here/seeds/$target") > "$log" 2>&1 || status=$?
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    if [ "$status" = 0 ]; then
        echo "fuzz $target: ${runs:-?} runs in $seconds s, nothing found"
    else
        found=1
        echo "fuzz $target: FOUND after ${runs:-?} runs (status $status): $(grep -m1 -E 'ERROR|runtime error|SUMMARY' "$log" || true)"
        echo "  log: $log; inputs: $(ls "$build/crashes" | grep "^$target-" | tr '\n' ' ')"
    fi
done
exit "$found"
