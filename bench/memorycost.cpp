// Allocation-heavy work deep in the program's call stack, with the C++ runtime's operator new and delete.
#include "bench/memorycost.h"

int main(int argc, char** argv)
{
    return MemoryCost::Main(argc, argv);
}
