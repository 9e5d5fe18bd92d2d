// The actor manager's own helpers, shared by its source files and included by nothing else.
#pragma once

// Inclusive range test, spelled as it is so that the manager's range assertions read "BETWEEN(...)".
#define BETWEEN(value, low, high) ((value) >= (low) && (value) <= (high))
