// Allocation-heavy work deep in the program's call stack, with the engine's tracking operator new and delete.
#include "bench/memorycost.h"

int main(int argc, char** argv)
{
    return MemoryCost::Main(argc, argv);
}
