// The replacement global operators new and delete, in every form, over the engine's tracked allocation.
// Linked only into the program and the tracking tests; sanitizer builds leave them out.
#include "engine/memory/VellumNew.h"

#include <new>

// Sends the scalar and array forms of global new and delete to two functions, TrackedAllocate and
// TrackedFree, and keeps no state itself. The forms differ only in the alignment they pass on and
// in the last argument, false for the throwing forms and true for the nothrow ones. The delete
// forms pass on just the pointer, so whichever form made a block, it is released the same way.
void* operator new(std::size_t size)
{
    return Vellum::TrackedAllocate(size, Vellum::kBlockAlignment, false);
}
void* operator new[](std::size_t size)
{
    return Vellum::TrackedAllocate(size, Vellum::kBlockAlignment, false);
}
// The form behind new (std::nothrow). It is noexcept, so an exception leaving it would end the
// program; the true argument marks that difference for the allocator.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    return Vellum::TrackedAllocate(size, Vellum::kBlockAlignment, true);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    return Vellum::TrackedAllocate(size, Vellum::kBlockAlignment, true);
}
// Chosen by the compiler for types aligned beyond the default for new: a type declared alignas(64)
// arrives here with 64. std::align_val_t is a scoped enum, hence the explicit conversion.
void* operator new(std::size_t size, std::align_val_t alignment)
{
    return Vellum::TrackedAllocate(size, std::size_t(alignment), false);
}
void* operator new[](std::size_t size, std::align_val_t alignment)
{
    return Vellum::TrackedAllocate(size, std::size_t(alignment), false);
}
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    return Vellum::TrackedAllocate(size, std::size_t(alignment), true);
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    return Vellum::TrackedAllocate(size, std::size_t(alignment), true);
}

void operator delete(void* pointer) noexcept
{
    Vellum::TrackedFree(pointer);
}
void operator delete[](void* pointer) noexcept
{
    Vellum::TrackedFree(pointer);
}
void operator delete(void* pointer, std::size_t) noexcept
{
    Vellum::TrackedFree(pointer);
}
void operator delete[](void* pointer, std::size_t) noexcept
{
    Vellum::TrackedFree(pointer);
}
// Called by the compiler when a constructor throws inside a new (std::nothrow) expression; an
// ordinary delete does not come here.
void operator delete(void* pointer, const std::nothrow_t&) noexcept
{
    Vellum::TrackedFree(pointer);
}
void operator delete[](void* pointer, const std::nothrow_t&) noexcept
{
    Vellum::TrackedFree(pointer);
}
void operator delete(void* pointer, std::align_val_t) noexcept
{
    Vellum::TrackedFree(pointer);
}
void operator delete[](void* pointer, std::align_val_t) noexcept
{
    Vellum::TrackedFree(pointer);
}
void operator delete(void* pointer, std::size_t, std::align_val_t) noexcept
{
    Vellum::TrackedFree(pointer);
}
void operator delete[](void* pointer, std::size_t, std::align_val_t) noexcept
{
    Vellum::TrackedFree(pointer);
}
void operator delete(void* pointer, std::align_val_t, const std::nothrow_t&) noexcept
{
    Vellum::TrackedFree(pointer);
}
void operator delete[](void* pointer, std::align_val_t, const std::nothrow_t&) noexcept
{
    Vellum::TrackedFree(pointer);
}
