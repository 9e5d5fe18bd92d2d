// Vertex formats: one VertexElement per attribute (name, component count, component type, byte offset inside
// a vertex), and the nine shared standard element names ("Position", "Normal", ...) that formats and effect
// passes name their elements with.
#pragma once

#include "engine/types/basictypes.h"
#include "engine/types/immutable.h"

#include <array>
#include <string>

namespace Vellum
{
class DataStreamReader;

// A named reference to a vertex element: what an effect pass asks for and what a format offers.
struct VertexElementBase
{
    Immutable<std::string> Name;
    // Components; in the inputs of an effect pass 0 stands for any count.
    u32 Count = 0;

    VertexElementBase() = default;
    VertexElementBase(Immutable<std::string> name, u32 count) : Name(std::move(name)), Count(count) {}

    // Equal names: one shared holder, or else equal texts (case-sensitive). Empty names equal only each
    // other.
    static bool NamesEqual(const Immutable<std::string>& a, const Immutable<std::string>& b)
    {
        return a == b;
    }
    bool HasName(const Immutable<std::string>& name) const { return NamesEqual(Name, name); }
};

// One attribute of a CPU-side vertex format.
class VertexElement : public VertexElementBase
{
public:
    // Component types, in the low 12 bits of Type; the bits above are producers' flags that are ignored.
    static constexpr u32 UnsignedByte = 0;
    static constexpr u32 Byte = 1;
    static constexpr u32 UnsignedShort = 2;
    static constexpr u32 Short = 3;
    static constexpr u32 Half = 4;
    static constexpr u32 Float = 5;
    static constexpr u32 TYPE_MASK = 0xFFF;

    u32 Type = Float;
    // Bytes from the start of a vertex to the element's first component.
    u32 Offset = 0;

    VertexElement() = default;
    VertexElement(Immutable<std::string> name, u32 count, u32 type, u32 offset)
        : VertexElementBase(std::move(name), count), Type(type), Offset(offset)
    {
    }
    VertexElement(const VertexElement&) = default;
    VertexElement& operator=(const VertexElement&) = default;
    virtual ~VertexElement() = default;

    // Bytes of one component of the type in the low 12 bits of type. An unknown type is reported and
    // answers 4.
    static u32 SizeOfType(u32 type);
    // Bytes of the whole element: Count components.
    u32 GetSize() const { return Count * SizeOfType(Type); }

    // Order by Offset, then Type, then Count; the name takes no part.
    bool operator<(const VertexElement& other) const;
    bool operator>(const VertexElement& other) const { return other < *this; }
};

// A vertex element reference as effect files store it: the name as a string, then the count.
DataStreamReader& operator>>(DataStreamReader& reader, VertexElementBase& element);

// The standard elements, in the order their names are created.
enum class StandardVertexElement : u32
{
    Position,
    Normal,
    Tangent,
    Binormal,
    TexCoord0,
    BoneIndices,
    BoneWeights,
    Ambient,
    Diffuse,
    Count,
};

inline constexpr u32 kStandardVertexElementCount = u32(StandardVertexElement::Count);

inline constexpr std::array<const char*, kStandardVertexElementCount> kStandardVertexElementNames = {
    "Position",    "Normal",      "Tangent", "Binormal", "TexCoord0",
    "BoneIndices", "BoneWeights", "Ambient", "Diffuse"};

// The nine shared names in StandardVertexElement order, made together on first use (so they are ready even
// during static initialisation) and released at process exit. Formats that copy these handles compare
// against them without comparing text.
const std::array<Immutable<std::string>, kStandardVertexElementCount>& GetStandardVertexElementNames();

// One of the shared names; Count (or any value past it) is reported and gives an empty handle.
const Immutable<std::string>& GetStandardVertexElementName(StandardVertexElement element);
} // namespace Vellum
