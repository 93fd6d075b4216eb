# Shell functions shared by the benchmark scripts (sourced).

# Prints the benchgen given ($3) or the one built beside the working
# directory $2; fails with a line naming the script $1 when there is none.
locate_benchgen() {  # script workdir [benchgen]
    found=${3:-}
    if [ -z "$found" ]; then
        for candidate in "$2/bin/benchgen" "$2/../tools/bin/benchgen" "$2/../build/tools/bin/benchgen"; do
            [ -x "$candidate" ] && found=$candidate && break
        done
    fi
    [ -x "$found" ] || { echo "$1: benchgen not found; give its path" >&2; return 2; }
    echo "$found"
}

# Makes a private working directory under $2 with links to torvel, the
# solver script and bin/* of the working directory $1; prints its path.
private_run() {  # workdir scratch
    dir=$(mktemp -d "$2/run-XXXXXX") || return 1
    for f in torvel rungrb.csh; do ln -s "$1/$f" "$dir/$f"; done
    mkdir "$dir/bin"
    for f in "$1"/bin/*; do ln -s "$f" "$dir/bin/"; done
    echo "$dir"
}
