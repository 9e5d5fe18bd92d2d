// Packed vertex sources: the checks that refuse unusable formats, and access to the bytes.
#include "engine/mesh/packedvertexsource.h"

#include "engine/debug/debugreport.h"

#include <cstring>

namespace Vellum
{
// Wraps raw vertex bytes as a vertex source once the format, the byte count and the pointer have
// passed their checks in turn. Ownership is settled at entry: with ownsData set, a refusal frees
// the bytes, and otherwise the new source keeps them until its destructor runs. Stride and element
// layout are computed once from the format, which is not kept.
SmartPtr<PackedVertexSource> PackedVertexSource::Create(const void* data, bool ownsData, u32 vertexCount,
                                                        const PackedVertexFormat& format, u32 dataSize)
{
    u8* bytes = static_cast<u8*>(const_cast<void*>(data));
    auto refuse = [&]()
    {
        if (ownsData)
        {
            delete[] bytes;
        }
        return SmartPtr<PackedVertexSource>();
    };
    if (!format.IsUsable())
    {
        return refuse();
    }
    // Widened to 64 bits so a huge count cannot wrap into a match: 32 bytes x 134217728 vertices
    // is 4294967296, which is 0 in 32 bits. Passing the comparison also means that GetDataSize's
    // 32-bit product cannot overflow.
    const u64 expected = u64(format.GetVertexSize()) * vertexCount;
    if (expected != dataSize)
    {
        DEBUG_LOG("PackedVertexSource::Create> %u vertices of %u bytes need %llu bytes, the data holds %u",
                  vertexCount, format.GetVertexSize(), (unsigned long long)expected, dataSize);
        return refuse();
    }
    if (bytes == nullptr && vertexCount != 0)
    {
        DEBUG_LOG("PackedVertexSource::Create> %u vertices without data", vertexCount);
        return refuse();
    }
    return MakeSmartPtr(new PackedVertexSource(bytes, ownsData, vertexCount, format));
}

PackedVertexSource::PackedVertexSource(u8* data, bool ownsData, u32 vertexCount,
                                       const PackedVertexFormat& format)
    : m_data(data), m_ownsData(ownsData), m_vertexCount(vertexCount), m_stride(format.GetVertexSize())
{
    format.BuildLayout(m_layout);
}

PackedVertexSource::~PackedVertexSource()
{
    if (m_ownsData)
    {
        delete[] m_data;
    }
    m_data = nullptr;
}

void PackedVertexSource::CopyData(void* destination)
{
    if (m_data != nullptr && GetDataSize() != 0)
    {
        std::memcpy(destination, m_data, GetDataSize());
    }
}
} // namespace Vellum
