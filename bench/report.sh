#!/bin/sh
# Tables and plots of a sweep's report from the runs in <results>/runs/
# (written by bench/run-one.sh; <results>/sweep.info describes the sweep).
#   bench/report.sh <results directory>
set -eu
results=$1
here=$(cd "$(dirname "$0")" && pwd)

# A number printed by lpbound: "<label> ... : N".
stat() { sed -n "s|^ *$1[^:]*: *\([0-9.-]*\).*|\1|p" "$2" | tail -1; }
# The characters on the stencil and the system shots of torvel's JSON result.
planned() {
    python3 -c 'import json, sys; r = json.load(open(sys.argv[1])); print(len(r["on_stencil"]), r["system_shots"])' "$1" \
        2>/dev/null || echo "- -"
}
value() { sed -n "s/^$1=//p" "$2"; }
info() { sed -n "s/^$1=//p" "$results/sweep.info" 2>/dev/null; }
# The system shots as the checker recomputed them from the benchmark.
checked() {
    sed -n -e 's/^legal: .*system shots \([0-9-]*\)$/\1/p' \
        -e 's/^shots: system_shots is .* in the plan, \([0-9-]*\) recomputed$/\1/p' "$1" 2>/dev/null | tail -1
}

# The system shots with no stencil at all: every occurrence in VSB shots
# (rows: the sixth number of a record, 2D: the fifth), in the busiest region.
noStencil() {
    awk -v type="$2" 'FNR == 1 { file++ } $1 ~ /^NUM/ { next }
        file == 1 && NF == 6 { vsb[++n] = type == 1 ? $6 : $5; next }
        file == 2 && NF > 0 { k++; for (r = 1; r <= NF; r++) s[r] += vsb[k] * $r; if (NF > m) m = NF }
        END { for (r = 1; r <= m; r++) if (s[r] > best) best = s[r]; printf "%.0f\n", best }' "$1.blocks" "$1.times"
}

# One tab-separated line per run: benchmark type strategy status characters
# shots wall rss_kb solver_runs check checked_shots options; "bound" lines
# carry the lower bound (lpbound's last line "lower bound on system shots : N";
# any label that starts so is read).
runs=$(mktemp)
trap 'rm -f "$runs"' EXIT
for r in "$results"/runs/*/result.txt; do
    [ -f "$r" ] || continue
    d=$(dirname "$r")
    algo=$(value strategy "$r")
    if [ "$algo" = bound ]; then
        chars=-
        shots=$(stat "lower bound on system shots" "$d/stdout.txt")
    else
        read -r chars shots <<EOF
$(planned "$d/result.json")
EOF
    fi
    recomputed=$(checked "$d/check.txt")
    # A JSON result that is missing or breaks its schema shows in the checker's column.
    check=$(value check "$r")
    json=$(value json "$r")
    [ -z "$json" ] || [ "$json" = valid ] || check="$check, JSON $json"
    options=$(value options "$r")
    printf '%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\n' "$(value benchmark "$r")" "$(value type "$r")" "$algo" \
        "$(value status "$r")" "${chars:--}" "${shots:--}" "$(value wall "$r")" "$(value rss_kb "$r")" \
        "$(value solver_runs "$r")" "$check" "${recomputed:--}" "${options:--}"
done | sort -t "$(printf '\t')" -k2,2n -k1,1V -k12,12 -k3,3 > "$runs"
# A "vsb" line per benchmark with its shots with no stencil.
cut -f 1,2 "$runs" | sort -u | while read -r name type; do
    bench="$here/../benchmark/$name"
    [ -f "$bench.blocks" ] && printf '%s\t%s\tvsb\tok\t-\t%s\n' "$name" "$type" "$(noStencil "$bench" "$type")"
done >> "$runs"

cat > "$results/results.md" <<EOF
# Benchmark results

$(wc -l < "$runs") runs of a sweep by \`tools/sweep/sweep.sh\` on $(date -u +%Y-%m-%d) ($(nproc) cores here,
$(info jobs) runs at a time on $(info hosts), time limit $(info timeout) s per run). *options*: torvel
options beyond strategy and benchmark. *vs greedy*: system shots divided by those of strategy 4 on
the same benchmark (with the same options if the sweep ran them). *gap to bound*: how far above the
lower bound of \`bin/lpbound\` on the same benchmark. *peak memory*: largest resident set of the
planner or of any program it waited for. *solver runs*: calls of rungrb.csh. *checker*: verdict
of \`bin/stencilcheck\` on the plan file; *shots by checker*: the system shots it recomputed from
the benchmark. A failed run shows how it ended ("exit N", "timeout N s").

EOF
awk -F '\t' -v csv="$results/results.csv" -v md="$results/results.md" -v dat="$results/plot.dat" '
function seconds(t,   p, n, s, i) {       # h:mm:ss or m:ss.cc
    n = split(t, p, ":"); s = 0
    for (i = 1; i <= n; i++) s = s * 60 + p[i]
    return s
}
function ratio(a, b) { return (a == "-" || b == "-" || b == 0) ? "-" : sprintf("%.3f", a / b) }
function gap(a, b) { return (a == "-" || b == "-" || b == 0) ? "-" : sprintf("%.1f%%", 100 * (a - b) / b) }
$3 == "bound" { bound[$1] = ($4 == "ok" && $6 != "-") ? $6 : "-"; boundStatus[$1] = $4; next }
$3 == "vsb" { vsb[$1] = $6; next }
{
    n++; bench[n] = $1; type[n] = $2; algo[n] = $3; status[n] = $4; chars[n] = $5; shots[n] = $6
    wall[n] = seconds($7); rss[n] = $8; calls[n] = $9; check[n] = $10; recomputed[n] = $11; options[n] = $12
    # A plot group per benchmark and option setting.
    group[n] = $12 == "-" ? $1 : $1 " " $12
    if (!(group[n] in seen)) { seen[group[n]] = 1; order[++ng] = group[n] }
    if ($3 == 4 && $4 == "ok") {
        greedy[group[n]] = $6
        if (!($1 in greedy)) greedy[$1] = $6
    }
}
END {
    print "benchmark,type,strategy,options,status,characters,system_shots,vs_greedy,lower_bound,gap_to_bound,wall_s,peak_rss_mb,solver_runs,check,checked_shots" > csv
    print "| benchmark | strategy | options | status | characters | system shots | vs greedy | gap to bound | wall time (s) | peak memory (MB) | solver runs | checker | shots by checker |" >> md
    print "|---|---|---|---|---:|---:|---:|---:|---:|---:|---:|---|---:|" >> md
    for (i = 1; i <= n; i++) {
        s = status[i] == "ok" ? shots[i] : "-"
        g = (group[i] in greedy) ? greedy[group[i]] : (bench[i] in greedy) ? greedy[bench[i]] : "-"
        lb = (bench[i] in bound) ? bound[bench[i]] : "-"
        # A run ended by the time limit never collected its children: no memory figure.
        mb = (rss[i] == "" || status[i] ~ /^timeout/) ? "-" : sprintf("%.1f", rss[i] / 1024)
        printf "%s,%s,%s,%s,%s,%s,%s,%s,%s,%s,%.2f,%s,%s,%s,%s\n", bench[i], type[i], algo[i], options[i], status[i], \
            status[i] == "ok" ? chars[i] : "-", s, ratio(s, g), lb, gap(s, lb), wall[i], mb, calls[i], check[i], \
            recomputed[i] > csv
        printf "| %s | %s | %s | %s | %s | %s | %s | %s | %.2f | %s | %s | %s | %s |\n", bench[i], algo[i], options[i], \
            status[i], status[i] == "ok" ? chars[i] : "-", s, ratio(s, g), gap(s, lb), wall[i], mb, calls[i], \
            check[i], recomputed[i] >> md
        r[group[i], algo[i]] = ratio(s, g)
        if (status[i] == "ok") t[group[i], algo[i]] = sprintf("%.3f", wall[i] > 0.01 ? wall[i] : 0.01)
        # Gaps on a log scale: a plan at the bound is drawn at 0.01 %.
        if (gap(s, lb) != "-") gp[group[i], algo[i]] = sprintf("%.2f", 100 * (s - lb) / lb > 0.01 ? 100 * (s - lb) / lb : 0.01)
    }
    print "" >> md
    print "Lower bounds of `bin/lpbound`, valid for every legal stencil (rows: merged-rows relaxation with shared blank levels, up to 1000 characters also with whole characters and up to 300 with whole rows; 2D: area relaxation with half blanks shared):" >> md
    print "" >> md
    print "| benchmark | lower bound on system shots | status | no stencil (all VSB) |" >> md
    print "|---|---:|---|---:|" >> md
    for (b in boundStatus) names[++nb] = b
    for (i = 2; i <= nb; i++)
        for (j = i; j > 1 && names[j - 1] > names[j]; j--) { x = names[j]; names[j] = names[j - 1]; names[j - 1] = x }
    for (i = 1; i <= nb; i++)
        printf "| %s | %s | %s | %s |\n", names[i], bound[names[i]], boundStatus[names[i]], \
            (names[i] in vsb) ? vsb[names[i]] : "-" >> md
    # Plot data: one line per group (label without blanks), shots ratios, times, then gaps to the
    # bound (per cent) of strategies 1..5.
    for (b = 1; b <= ng; b++) {
        label = order[b]; gsub(/ /, "_", label)
        line = label
        for (a = 1; a <= 5; a++) line = line " " (((order[b], a) in r) ? r[order[b], a] : "-")
        for (a = 1; a <= 5; a++) line = line " " (((order[b], a) in t) ? t[order[b], a] : "-")
        for (a = 1; a <= 5; a++) line = line " " (((order[b], a) in gp) ? gp[order[b], a] : "-")
        print line > dat
    }
}' "$runs"

# A plot is drawn only where the sweep has figures for it (ratios need
# strategy 4, gaps a bound); results.md links the plots drawn, and a plot that
# gnuplot cannot draw fails the report.
rm -f "$results/shots.png" "$results/time.png" "$results/gap.png" "$results/regions.png" "$results/sweep.png"
"$here/plot-data.py" "$results"
has() { awk -v first="$1" '{ for (i = first; i < first + 5; i++) if ($i != "-") found = 1 } END { exit !found }' "$results/plot.dat"; }
shotsPlot=0 timePlot=0 gapPlot=0 regionsPlot=0
if [ -s "$results/plot.dat" ]; then
    has 2 && shotsPlot=1
    has 7 && timePlot=1
    has 12 && gapPlot=1
fi
[ "$(grep -vc '^#' "$results/regions.dat")" -gt 0 ] && regionsPlot=1
sweeps=$(wc -l < "$results/sweep-titles.txt")
if [ -s "$results/plot.dat" ]; then
    has 2 && shotsPlot=1
    has 7 && timePlot=1
fi
if [ "$shotsPlot" = 1 ] || [ "$timePlot" = 1 ] || [ "$gapPlot" = 1 ] || [ "$regionsPlot" = 1 ] || [ "$sweeps" -gt 0 ]; then
    # Strategies a sweep did not run have no bars; gnuplot need not say so.
    gnuplot -e "dat='$results/plot.dat'; outdir='$results'; drawshots=$shotsPlot; drawtime=$timePlot" \
        -e "drawgap=$gapPlot; drawregions=$regionsPlot; regions='$results/regions.dat'; sweep='$results/sweep.dat'" \
        -e "sweeps=$sweeps; sweeptitles='$results/sweep-titles.txt'" "$here/plots.gp" \
        2> "$results/gnuplot.log" || { cat "$results/gnuplot.log" >&2; echo "report: gnuplot failed" >&2; exit 1; }
    grep -v 'no valid points' "$results/gnuplot.log" >&2 || true
    rm -f "$results/gnuplot.log"
fi
regions=$(sed -n 's/^# //p' "$results/regions.dat" 2>/dev/null)
rm -f "$results/plot.dat" "$results/regions.dat" "$results/sweep.dat" "$results/sweep-titles.txt"
example=$(ls -S "$results"/runs/*/plan.svg 2>/dev/null | tail -1)
{
    if [ "$shotsPlot" = 1 ]; then
        echo
        echo "![System shots relative to strategy 4](shots.png)"
    fi
    if [ "$timePlot" = 1 ]; then
        echo
        echo "![Wall time per run](time.png)"
    fi
    if [ "$gapPlot" = 1 ]; then
        echo
        echo "![Gap to the lower bound](gap.png)"
    fi
    if [ "$regionsPlot" = 1 ]; then
        echo
        echo "Shots of every region of $regions, by strategy (the system shots are the tallest bar of each):"
        echo
        echo "![Shots per region](regions.png)"
    fi
    if [ -f "$results/sweep.png" ]; then
        echo
        echo "![System shots against option values](sweep.png)"
    fi
    if [ -n "$example" ]; then
        echo
        echo "A stencil as planned (the smallest picture): [${example#"$results"/}](${example#"$results"/})"
    fi
} >> "$results/results.md"
echo "report: $results/results.md"
