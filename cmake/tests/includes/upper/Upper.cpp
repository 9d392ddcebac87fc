/*
 * Doubles the header's inline Upper(), 2 * (1 + 1) = 4, and so needs Lower() at link time too.
 */
#include "upper/Upper.h"

int UpperTwice() { return 2 * Upper(); }
