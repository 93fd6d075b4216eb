/*
 * Defines the process-wide clustering thresholds with their starting values.
 */
#include "model/Globals.h"

double g_thr_dist = 0.0;
int g_thr_num = 600;
double g_thr_range = 2.0;
