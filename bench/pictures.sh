#!/bin/sh
# make pictures: the pictures of the README and bench/results.md, refreshed from a finished
# make bench (its plots) and three fresh runs (two stencils as SVG rendered to
# PNG, one layout rendered by KLayout).
#   bench/pictures.sh <built working directory> <bench results> <picture directory>
set -eu
[ "$#" -eq 3 ] || { echo "usage: bench/pictures.sh <working directory> <bench results> <picture directory>" >&2; exit 2; }
here=$(cd "$(dirname "$0")" && pwd)
workdir=$(cd "$1" && pwd)
results=$2
mkdir -p "$3"
pictures=$(cd "$3" && pwd)
command -v rsvg-convert >/dev/null || { echo "bench/pictures.sh: rsvg-convert is missing (make deps)" >&2; exit 2; }
command -v klayout >/dev/null || { echo "bench/pictures.sh: klayout is missing (make deps)" >&2; exit 2; }
for plot in shots gap time regions; do
    [ -f "$results/$plot.png" ] || { echo "bench/pictures.sh: no $results/$plot.png: run make bench first" >&2; exit 2; }
    cp "$results/$plot.png" "$pictures/"
done

run=$(mktemp -d "${TMPDIR:-/tmp}/torvel-pictures-XXXXXX")
trap 'rm -rf "$run"' EXIT
ln -s "$workdir/torvel" "$workdir/rungrb.csh" "$workdir/bin" "$workdir/benchmark" "$run/"
cd "$run"
./torvel -type 1 -algo 4 -bench benchmark/1D_1000_10 -svg rows.svg > /dev/null
./torvel -type 2 -algo 1 -bench benchmark/2D_1000_10 -svg twod.svg -gds twod.gds > /dev/null
rsvg-convert -w 1000 rows.svg -o "$pictures/stencil_1D_1000_10_4.png"
rsvg-convert -w 1000 twod.svg -o "$pictures/stencil_2D_1000_10_1.png"
klayout -b -r "$here/layout-png.py" -rd source=twod.gds -rd target="$pictures/layout_2D_1000_10_1.png" -rd width=1000
echo "pictures: $pictures"
