// Yields the constant 2, likewise without an include or a call to other code.
int Upper() { return 2; }
