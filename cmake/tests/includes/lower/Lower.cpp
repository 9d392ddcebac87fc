/*
 * Supplies the 1 that Upper() in upper/Upper.h adds to and Top() sums.
 */
#include "Lower.h"

int Lower() { return 1; }
