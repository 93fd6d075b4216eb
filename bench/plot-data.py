#!/usr/bin/env python3
"""Plot data of a sweep's report from the runs' JSON results (torvel -json).

  bench/plot-data.py <results directory>

Writes into the results directory:
  regions.dat  the shots of every region for each strategy on one benchmark
               (REPORT_REGIONS, or the first benchmark with the most regions):
               a title line "# <benchmark>", then "region s1 s2 s3 s4 s5" lines
  sweep.dat    for every benchmark, strategy and option swept over two or more
               values: a block of "value shots" lines, blocks parted by two
               empty lines (gnuplot indices); nothing when the sweep varied no
               option
  sweep-titles.txt  the title of each block, "<benchmark> strategy <n> <option>"
"""
import json
import os
import sys
from collections import defaultdict

results = sys.argv[1]
runs = []
# A sweep whose runs all failed has no runs directory: nothing to plot.
names = os.listdir(os.path.join(results, "runs")) if os.path.isdir(os.path.join(results, "runs")) else []
for name in sorted(names):
    path = os.path.join(results, "runs", name, "result.json")
    info = os.path.join(results, "runs", name, "result.txt")
    if not os.path.isfile(path) or not os.path.isfile(info):
        continue
    with open(info) as f:
        fields = dict(line.rstrip("\n").split("=", 1) for line in f if "=" in line)
    with open(path) as f:
        result = json.load(f)
    runs.append((fields.get("options", ""), result))

plain = [r for options, r in runs if not options]
chosen = os.environ.get("REPORT_REGIONS")
if not chosen and plain:
    most = max(len(r["region_shots"]) for r in plain)
    chosen = sorted(os.path.basename(r["benchmark"]) for r in plain if len(r["region_shots"]) == most)[0]
with open(os.path.join(results, "regions.dat"), "w") as out:
    by_strategy = {r["strategy"]: r["region_shots"] for r in plain if os.path.basename(r["benchmark"]) == chosen}
    out.write(f"# {chosen}\n")
    regions = max((len(s) for s in by_strategy.values()), default=0)
    for region in range(regions):
        row = [str(by_strategy[s][region]) if s in by_strategy else "-" for s in range(1, 6)]
        out.write(f"{region} {' '.join(row)}\n")

groups = defaultdict(list)
for options, r in runs:
    words = options.split()
    if len(words) != 2:
        continue
    try:
        value = float(words[1])
    except ValueError:
        continue
    groups[(os.path.basename(r["benchmark"]), r["strategy"], words[0])].append((value, r["system_shots"]))
with open(os.path.join(results, "sweep.dat"), "w") as out, open(os.path.join(results, "sweep-titles.txt"), "w") as titles:
    for (bench, strategy, option), points in sorted(groups.items()):
        if len(points) < 2:
            continue
        titles.write(f"{bench} strategy {strategy} {option}\n")
        for value, shots in sorted(points):
            out.write(f"{value:g} {shots}\n")
        out.write("\n\n")
