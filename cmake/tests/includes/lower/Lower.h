/*
 * Declares Lower() without a body, so whoever calls it must link the definition in Lower.cpp.
 */
#pragma once
int Lower();
