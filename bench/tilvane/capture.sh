#!/bin/sh
# Runs the planner's 2D strategy on a benchmark with a packer stand-in that
# copies the exchange files (output.blocks, output.blanks, floorsize.input)
# into OUT before handing over to the real packer.
# usage: capture.sh WORKDIR BENCH ALGO OUT
#   WORKDIR  built working directory (torvel, bin/boxlay.exe, bin/tilvane.exe)
#   BENCH    benchmark prefix, absolute or relative to WORKDIR
#   ALGO     2D strategy: 1 or 3 (tilvane) or 4 (boxlay)
#   OUT      directory that receives the three files
set -eu
[ $# -eq 4 ] || { echo "usage: $0 WORKDIR BENCH ALGO OUT" >&2; exit 2; }
workdir=$(cd "$1" && pwd)
bench=$2
algo=$3
mkdir -p "$4"
out=$(cd "$4" && pwd)
case $algo in
  4) packer=boxlay.exe ;;
  1|3) packer=tilvane.exe ;;
  *) echo "capture.sh: ALGO must be 1, 3 or 4" >&2; exit 2 ;;
esac

run=$(mktemp -d)
trap 'rm -rf "$run"' EXIT
mkdir "$run/bin"
ln -s "$workdir/torvel" "$run/torvel"
ln -s "$workdir/benchmark" "$run/benchmark"
for f in "$workdir"/bin/*; do ln -s "$f" "$run/bin/"; done
rm "$run/bin/$packer"
cat > "$run/bin/$packer" <<SCRIPT
#!/bin/sh
cp output.blocks output.blanks floorsize.input "$out/"
exec "$workdir/bin/$packer" "\$@"
SCRIPT
chmod +x "$run/bin/$packer"
case $bench in /*) ;; *) bench="$workdir/$bench" ;; esac
(cd "$run" && ./torvel -type 2 -algo "$algo" -bench "$bench")
