// Array vertex sources: the layout checks and access to the vertices.
#include "engine/mesh/arrayvertexsource.h"

#include "engine/debug/debugreport.h"

#include <cstring>

namespace Vellum
{
// Builds a vertex source only after its layout passes every check, so a source that exists has a
// position element and elements filling the vertex size. Replacing or copying the vertices later
// does not check the layout again. SetData swaps the array first and then notifies listeners,
// which can read the new vertices straight away.
SmartPtr<ArrayVertexSource> ArrayVertexSource::Create(MeshVertexList vertices,
                                                      const std::vector<VertexElement>& layout)
{
    const Immutable<std::string>& position = GetStandardVertexElementName(StandardVertexElement::Position);
    bool hasPosition = false;
    u32 total = 0;
    for (const VertexElement& element : layout)
    {
        hasPosition = hasPosition || element.HasName(position);
        // An element may end exactly at the vertex's end: 12 bytes at offset 36 end at 48 and
        // pass, while 12 bytes at offset 40 end at 52 and are refused.
        if (element.Offset + element.GetSize() > sizeof(MeshVertex))
        {
            DEBUG_LOG("ArrayVertexSource::Create> an element at byte %u of %u bytes leaves the %u-byte vertex",
                      element.Offset, element.GetSize(), u32(sizeof(MeshVertex)));
            return SmartPtr<ArrayVertexSource>();
        }
        total += element.GetSize();
    }
    if (!hasPosition)
    {
        DEBUG_LOG("ArrayVertexSource::Create> the layout has no position");
        return SmartPtr<ArrayVertexSource>();
    }
    if (total != sizeof(MeshVertex))
    {
        DEBUG_LOG("ArrayVertexSource::Create> the layout's elements add up to %u bytes, a vertex holds %u", total,
                  u32(sizeof(MeshVertex)));
        return SmartPtr<ArrayVertexSource>();
    }
    return MakeSmartPtr(new ArrayVertexSource(std::move(vertices), layout));
}

ArrayVertexSource::ArrayVertexSource(MeshVertexList vertices, const std::vector<VertexElement>& layout)
    : m_vertices(std::move(vertices)), m_layout(layout)
{
}

void ArrayVertexSource::SetData(MeshVertexList vertices)
{
    m_vertices = std::move(vertices);
    // Fired after the swap, so a listener reading the source gets the new array and count.
    OnDataChanged(*this);
}

void ArrayVertexSource::CopyData(void* destination)
{
    // An empty vector's data() may be null, which memcpy must not be given even for zero bytes.
    if (!m_vertices.empty())
    {
        std::memcpy(destination, m_vertices.data(), GetDataSize());
    }
}
} // namespace Vellum
