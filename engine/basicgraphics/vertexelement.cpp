// Vertex element component sizes and ordering, and the nine standard element names made on first use.
#include "engine/basicgraphics/vertexelement.h"

#include "engine/debug/debugreport.h"
#include "engine/file/datastreamreader.h"

namespace Vellum
{
// Sizes vertex components, orders elements, reads element references from a stream and hands out
// the shared standard names. The type code left after masking picks the size, so an element with
// Count 3 and type Float measures 3 * 4 = 12 bytes through GetSize. The names sit in one table
// built on first use, and the lookup of a single name goes through that same table.
u32 VertexElement::SizeOfType(u32 type)
{
    switch (type & TYPE_MASK)
    {
    case UnsignedByte:
    case Byte:
        return 1;
    case UnsignedShort:
    case Short:
    case Half:
        return 2;
    case Float:
        return 4;
    default:
        DEBUG_PANIC("Unknown data type! Assuming 4 bytes");
        return 4;
    }
}

bool VertexElement::operator<(const VertexElement& other) const
{
    if (Offset != other.Offset)
    {
        return Offset < other.Offset;
    }
    if (Type != other.Type)
    {
        return Type < other.Type;
    }
    return Count < other.Count;
}

DataStreamReader& operator>>(DataStreamReader& reader, VertexElementBase& element)
{
    std::string name;
    reader >> name;
    element.Name = Immutable<std::string>(std::move(name));
    reader >> element.Count;
    return reader;
}

const std::array<Immutable<std::string>, kStandardVertexElementCount>& GetStandardVertexElementNames()
{
    // The lambda fills the array once, under the thread-safe initialisation C++ gives a local
    // static.
    static const std::array<Immutable<std::string>, kStandardVertexElementCount> s_names = []
    {
        std::array<Immutable<std::string>, kStandardVertexElementCount> names;
        for (u32 i = 0; i < kStandardVertexElementCount; ++i)
        {
            names[i] = Immutable<std::string>(kStandardVertexElementNames[i]);
        }
        return names;
    }();
    return s_names;
}

const Immutable<std::string>& GetStandardVertexElementName(StandardVertexElement element)
{
    const u32 index = u32(element);
    DEBUG_ASSERT_MSG(index < kStandardVertexElementCount, "Unknown standard vertex element %u", index);
    if (index >= kStandardVertexElementCount)
    {
        // Static because the caller gets a reference, which must outlive this call.
        static const Immutable<std::string> s_none;
        return s_none;
    }
    return GetStandardVertexElementNames()[index];
}
} // namespace Vellum
