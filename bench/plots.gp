# Two bar charts of a sweep's report, one group of bars per benchmark (and
# option setting); called with dat and outdir set, and drawshots and drawtime 1 for
# each plot to draw.
set datafile missing '-'
set style data histograms
set style histogram clustered gap 1
set style fill solid 0.8 border -1
set boxwidth 0.9
set key outside right top
set xtics rotate by -30
set grid ytics
set offsets 0, 0, graph 0.1, 0
set terminal pngcairo size 1000,500 noenhanced
# One fixed colour per strategy, also when a strategy has no data.
c1 = '#1f77b4'; c2 = '#9467bd'; c3 = '#2ca02c'; c4 = '#ff7f0e'; c5 = '#d62728'

if (drawshots) {
    set output outdir.'/shots.png'
    set title 'System shots relative to strategy 4 (greedy); lower is better'
    set ylabel 'system shots / greedy'
    set yrange [0:*]
    plot dat using 2:xtic(1) title 'strategy 1' lc rgb c1, '' using 3 title 'strategy 2' lc rgb c2, \
         '' using 4 title 'strategy 3' lc rgb c3, '' using 5 title 'strategy 4' lc rgb c4, \
         '' using 6 title 'strategy 5' lc rgb c5
}

if (drawtime) {
    set output outdir.'/time.png'
    set title 'Wall time per run'
    set ylabel 'seconds (log scale)'
    set logscale y
    set yrange [0.01:*]
    set offsets 0, 0, 0, 0
    plot dat using 7:xtic(1) title 'strategy 1' lc rgb c1, '' using 8 title 'strategy 2' lc rgb c2, \
         '' using 9 title 'strategy 3' lc rgb c3, '' using 10 title 'strategy 4' lc rgb c4, \
         '' using 11 title 'strategy 5' lc rgb c5
}
