#!/bin/sh
# The extractor on a design of about a million placed cells: KLayout reads
# nangate45/aes_cipher_top (21 340 cells) from LEF/DEF, keeps metal1 (pins and
# obstructions) on 100/0 and the cell outlines on 101/0, and arrays the whole
# design N x N (default 7: 1 045 660 cells) under a new top cell into an OASIS
# file (tools/charextract/lefdef_layout.py); then bin/charextract reads that under /usr/bin/time -v. Prints the
# cells, the extractor's summary, CPU seconds (user + system), wall time and
# peak memory.
#   bench/charextract-scale.sh <working directory> [N]
set -eu
[ "$#" -ge 1 ] || { echo "usage: bench/charextract-scale.sh <working directory> [N]" >&2; exit 2; }
here=$(cd "$(dirname "$0")" && pwd)
workdir=$(cd "$1" && pwd)
n=${2:-7}
designs="$here/../benchmark/designs/nangate45"
scratch=$(mktemp -d "${TMPDIR:-/tmp}/charextract-scale-XXXXXX")
trap 'rm -rf "$scratch"' EXIT

klayout -b -r "$here/../tools/charextract/lefdef_layout.py" -rd tech="$designs/Nangate45_tech.lef" \
    -rd cells="$designs/Nangate45_stdcell.lef" -rd design="$designs/aes_cipher_top.def" -rd layer=metal1 \
    -rd dbu=0.0005 -rd n="$n" -rd out="$scratch/chip.oas" | grep -v "^Warning"
ls -l "$scratch/chip.oas" | awk '{ printf "layout: %.1f MB OASIS\n", $5 / 1e6 }'
cd "$scratch"
/usr/bin/time -v -o time.txt "$workdir/bin/charextract" --layout chip.oas --depth 2 --layer 100/0 \
    --boundary-layer 101/0 --unit 5 --regions 10x10 --form 2d --stencil 7.5 --out chip
awk -F': ' '/User time/ { u = $2 } /System time/ { s = $2 } /Elapsed/ { w = $2 } /Maximum resident/ { m = $2 }
    END { printf "charextract: %.2f s CPU (user %.2f + system %.2f), wall %s, peak memory %.0f MB\n", u + s, u, s, w, m / 1024 }' time.txt
