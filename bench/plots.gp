# The plots of a sweep's report: bar charts with one group of bars per
# benchmark (and option setting) from dat, the shots per region of one
# benchmark from regions, and the shots against option values from sweep
# (bench/plot-data.py, sweeps blocks titled by the lines of sweeptitles);
# called with dat, regions, sweep, sweeps, sweeptitles and outdir set, and
# drawshots, drawtime, drawgap and drawregions 1 for each plot to draw.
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

if (drawgap) {
    set output outdir.'/gap.png'
    set title 'Gap of the system shots to the lower bound of bin/lpbound; lower is better'
    set ylabel 'per cent above the bound (log scale)'
    set logscale y
    set yrange [0.1:*]
    set offsets 0, 0, 0, 0
    plot dat using 12:xtic(1) title 'strategy 1' lc rgb c1, '' using 13 title 'strategy 2' lc rgb c2, \
         '' using 14 title 'strategy 3' lc rgb c3, '' using 15 title 'strategy 4' lc rgb c4, \
         '' using 16 title 'strategy 5' lc rgb c5
}

if (drawregions) {
    set output outdir.'/regions.png'
    set title 'Shots per region of '.system(sprintf("sed -n 's/^# //p' '%s'", regions))
    set ylabel 'shots (log scale)'
    set xlabel 'region'
    set xtics norotate
    set logscale y
    set yrange [*:*]
    set offsets 0, 0, 0, 0
    plot regions using 2:xtic(1) title 'strategy 1' lc rgb c1, '' using 3 title 'strategy 2' lc rgb c2, \
         '' using 4 title 'strategy 3' lc rgb c3, '' using 5 title 'strategy 4' lc rgb c4, \
         '' using 6 title 'strategy 5' lc rgb c5
}

if (sweeps > 0) {
    set output outdir.'/sweep.png'
    set title 'System shots against the value of the option swept'
    set xlabel 'option value'
    set ylabel 'system shots (log scale)'
    set logscale y
    set xtics autofreq
    set yrange [*:*]
    set offsets 0, 0, 0, 0
    plot for [b=0:sweeps-1] sweep index b using 1:2 with linespoints \
        title system(sprintf("sed -n '%dp' '%s'", b + 1, sweeptitles))
}
