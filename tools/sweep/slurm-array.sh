#!/bin/sh
# A sweep on a Slurm cluster: one array task per line of the sweep's job list,
# each run laid out as in tools/sweep/sweep.sh (bench/run-one.sh: its own
# temporary working directory, <results>/runs/<id>/ complete or absent).
#   tools/sweep/sweep.sh -n -w <workdir> -o <results> -f <grid>       # writes <results>/jobs.txt, says N
#   sbatch --array=1-N tools/sweep/slurm-array.sh <workdir> <results> [timeout s]
#   bench/report.sh <results>                                         # when all tasks are done
# <workdir> and <results> must be on a file system every node sees. A task
# whose run is complete does nothing, so resubmitting the array resumes it.
#SBATCH --job-name=torvel-sweep
#SBATCH --cpus-per-task=1
#SBATCH --output=slurm-%A_%a.out
set -eu
[ "$#" -ge 2 ] || { echo "usage: sbatch --array=1-N slurm-array.sh <workdir> <results> [timeout s]" >&2; exit 2; }
workdir=$1 results=$2 limit=${3:-1800}
task=${SLURM_ARRAY_TASK_ID:?run as a Slurm array task (SLURM_ARRAY_TASK_ID)}
job=$(sed -n "${task}p" "$results/jobs.txt")
[ -n "$job" ] || { echo "slurm-array.sh: no job $task in $results/jobs.txt" >&2; exit 2; }
# Slurm runs a copy of this script: find bench/ through the submission directory.
bench="${SLURM_SUBMIT_DIR:-.}/bench"
[ -x "$bench/run-one.sh" ] || bench=$(cd "$(dirname "$0")/../../bench" && pwd)
# shellcheck disable=SC2086 # a job line is words: benchmark, type, strategy, options
exec "$bench/run-one.sh" "$workdir" "$results" "$limit" $job
