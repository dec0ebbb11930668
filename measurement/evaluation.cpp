// Filled in with its implementation.
