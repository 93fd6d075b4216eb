#pragma once

// Process-wide settings, set by the benchmark readers and the command line.
extern int NUM_CELLS;
extern int NUM_ROW;
extern int NUM_CAPACITY;
extern int WIDTHUNIT;
extern int LENGTHUNIT;

// 2D clustering thresholds.
extern double g_thr_dist;
extern int g_thr_num;
extern double g_thr_range;
