#include "model/Globals.h"

int NUM_CELLS = 50;
int NUM_ROW = 0;
int NUM_CAPACITY = 200;
int WIDTHUNIT = 40;
int LENGTHUNIT = 40;

double g_thr_dist = 0.0;
int g_thr_num = 600;
double g_thr_range = 2.0;
