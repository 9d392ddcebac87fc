/*
 * Sums both layers: Upper() gives 1 + 1 = 2 and Lower() gives 1, so Top() returns 3.
 */
#include "lower/Lower.h"
#include "upper/Upper.h"

int Top() { return Upper() + Lower(); }
