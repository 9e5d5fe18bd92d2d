// Storage for memory pools, taken from and given back to the global operators.
#include "engine/memory/memorypool.h"

#include <new>

namespace Vellum
{
void* MemoryPoolAllocateStorage(size_t bytes)
{
    return ::operator new[](bytes, std::align_val_t{kMemoryPoolAlignment}, std::nothrow);
}

void MemoryPoolFreeStorage(void* storage)
{
    if (storage != nullptr)
    {
        ::operator delete[](storage, std::align_val_t{kMemoryPoolAlignment});
    }
}
} // namespace Vellum
