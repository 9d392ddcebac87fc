/*
 * Builds Upper() on Lower() in the header itself, which passes the need for Lower() on to its
 * includers.
 */
#pragma once
#include "lower/Lower.h"

/* Top.cpp and Upper.cpp both include this body; without inline, linking them together would find
   two definitions. */
inline int Upper() { return Lower() + 1; }
