#pragma once

// The 2D clustering thresholds, process-wide settings of the command line.
// (The benchmark's settings are carried by the design.)
extern double g_thr_dist;
extern int g_thr_num;
extern double g_thr_range;
