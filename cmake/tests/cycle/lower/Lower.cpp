// Yields the constant 1 with no include and no call, so this source compiles on its own.
int Lower() { return 1; }
