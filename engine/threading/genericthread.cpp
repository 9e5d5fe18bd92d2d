// The engine's thread abstraction; its flags and their accessors are inline, and the platform thread
// classes supply Start and Join.
#include "engine/threading/genericthread.h"
