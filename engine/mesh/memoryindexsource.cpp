// Memory index sources: the checks and the narrowing of 4-byte indices at creation, and access to the list.
#include "engine/mesh/memoryindexsource.h"

#include "engine/debug/debugreport.h"

#include <cstring>

namespace Vellum
{
namespace
{
// Frees an index list of its element size the way its creator allocated it.
void FreeIndices(void* data, u32 elementSize)
{
    // The void pointer has lost its type, and delete[] must be given the element type used with
    // new[], so the size picks the cast. Null data is harmless in every branch.
    if (elementSize == 4)
    {
        delete[] static_cast<u32*>(data);
    }
    else if (elementSize == 2)
    {
        delete[] static_cast<u16*>(data);
    }
    else
    {
        delete[] static_cast<u8*>(data);
    }
}
} // namespace

SmartPtr<MemoryIndexSource> MemoryIndexSource::Create(void* data, u32 indexCount, u32 elementSize,
                                                      u32 primitiveType)
{
    if (elementSize != 2 && elementSize != 4)
    {
        DEBUG_LOG("MemoryIndexSource::Create> indices of %u bytes are not drawn; only 2 and 4", elementSize);
        FreeIndices(data, elementSize);
        return SmartPtr<MemoryIndexSource>();
    }
    // The type is unsigned, so this one comparison bounds it on both sides.
    if (primitiveType > Primitive::TriangleFan)
    {
        DEBUG_LOG("MemoryIndexSource::Create> unknown primitive type %u", primitiveType);
        FreeIndices(data, elementSize);
        return SmartPtr<MemoryIndexSource>();
    }
    // Nothing needs freeing here because the data is null. Null with a count of 0 passes and gives
    // an empty source.
    if (data == nullptr && indexCount != 0)
    {
        DEBUG_LOG("MemoryIndexSource::Create> %u indices without data", indexCount);
        return SmartPtr<MemoryIndexSource>();
    }
    if (elementSize == 2)
    {
        // The caller's array is adopted without a copy, and the destructor frees it.
        return MakeSmartPtr(new MemoryIndexSource(static_cast<u16*>(data), indexCount, primitiveType));
    }

    // The whole list is checked before anything is allocated, so a refusal has only the input to
    // free. An index of 65535 passes; 65536 would wrap to 0 when narrowed, and is refused.
    const u32* wide = static_cast<const u32*>(data);
    for (u32 i = 0; i < indexCount; ++i)
    {
        if (wide[i] > 0xFFFFu)
        {
            DEBUG_LOG("MemoryIndexSource::Create> index %u is %u; 16-bit indices reach 65535 at most", i,
                      wide[i]);
            FreeIndices(data, elementSize);
            return SmartPtr<MemoryIndexSource>();
        }
    }
    // An empty list still gets one element, so the pointer is to real storage.
    u16* narrow = new u16[indexCount != 0 ? indexCount : 1];
    for (u32 i = 0; i < indexCount; ++i)
    {
        narrow[i] = u16(wide[i]);
    }
    FreeIndices(data, elementSize);
    return MakeSmartPtr(new MemoryIndexSource(narrow, indexCount, primitiveType));
}

MemoryIndexSource::MemoryIndexSource(u16* data, u32 indexCount, u32 primitiveType)
    : m_data(data), m_indexCount(indexCount), m_primitiveType(primitiveType)
{
}

MemoryIndexSource::~MemoryIndexSource()
{
    // Both paths through Create end with an array from new u16[], which this form of delete
    // matches.
    delete[] m_data;
    m_data = nullptr;
}

void MemoryIndexSource::CopyData(void* destination)
{
    // An adopted list may be null when its count is 0, so both are tested before the copy.
    if (m_data != nullptr && m_indexCount != 0)
    {
        std::memcpy(destination, m_data, size_t(m_indexCount) * sizeof(u16));
    }
}
} // namespace Vellum
