// Decoding packed vertex-format words, vertex sizes and layouts.
#include "engine/mesh/packedvertexformat.h"

#include "engine/debug/debugreport.h"

namespace Vellum
{
namespace
{
// Unpacks a 32-bit vertex-format word into type codes and derives the vertex size and layout
// elements from them. Decode fills the fields the other methods read. Size and layout both walk
// the attribute order set by ListAttributes, so offsets and stride agree; the weights come last
// and count only towards the size. This table gives the bytes per component for each type code.
constexpr u32 kComponentSizes[] = {0, 1, 2, 4, 2, 2, 2, 4};
// Only this code and the packed one below get layout elements; attributes with other codes still
// take up their bytes.
constexpr u32 kFloatCode = 3;
constexpr u32 kPackedByteCode = 7;

u32 Bits(u32 word, u32 first, u32 count)
{
    // For example, word 0x60 with first 5 and count 2 gives 3. count must stay below 32, or the
    // shift is undefined.
    return (word >> first) & ((1u << count) - 1u);
}

struct Attribute
{
    StandardVertexElement element;
    u32 type;
    u32 components;
};

// The element type of a type code; 0 for codes without one.
u32 ElementType(u32 type)
{
    if (type == kFloatCode)
    {
        return VertexElement::Float;
    }
    if (type == kPackedByteCode)
    {
        return PackedVertexFormat::kPackedByteType;
    }
    return 0;
}

bool HasElementType(u32 type)
{
    return type == kFloatCode || type == kPackedByteCode;
}

// The attributes with layout elements, in vertex order (weights follow, without an element).
void ListAttributes(const PackedVertexFormat& f, Attribute (&out)[6])
{
    out[0] = {StandardVertexElement::TexCoord0, f.texCoordType, 2};
    out[1] = {StandardVertexElement::Diffuse, f.colourType, 4};
    out[2] = {StandardVertexElement::Binormal, f.binormalType, 3};
    out[3] = {StandardVertexElement::Tangent, f.tangentType, 3};
    out[4] = {StandardVertexElement::Normal, f.normalType, 3};
    out[5] = {StandardVertexElement::Position, f.positionType, 3};
}

// Bytes the attribute takes in a vertex.
u32 AttributeSize(const Attribute& a)
{
    // A colour that is not float is one packed value, not four components: code 7 takes 4 bytes in
    // all, a float colour 4 x 4 = 16.
    if (a.element == StandardVertexElement::Diffuse && a.type != kFloatCode)
    {
        return PackedVertexFormat::GetComponentSize(a.type);
    }
    return a.components * PackedVertexFormat::GetComponentSize(a.type);
}
} // namespace

void PackedVertexFormat::Decode(u32 word)
{
    texCoordType = Bits(word, 0, 2);
    // The only type field of three bits, so the only one that can decode to the packed code 7; the
    // two-bit fields stop at 3.
    colourType = Bits(word, 2, 3);
    normalType = Bits(word, 5, 2);
    positionType = Bits(word, 7, 2);
    weightType = Bits(word, 9, 2);
    indexType = Bits(word, 11, 2);
    // Stored values 0 to 7 stand for 1 to 8 weights. Bits 16 to 19, above this field, are not
    // read.
    weightCountMinusOne = Bits(word, 13, 3);
    tangentType = Bits(word, 20, 2);
    binormalType = Bits(word, 22, 2);
    command = word >> 24;
    DEBUG_ASSERT_MSG(command == kCommand, "If we crash here then we probably have an endian issue");
}

u32 PackedVertexFormat::GetComponentSize(u32 type)
{
    DEBUG_ASSERT(type < sizeof(kComponentSizes) / sizeof(kComponentSizes[0]));
    return type < sizeof(kComponentSizes) / sizeof(kComponentSizes[0]) ? kComponentSizes[type] : 0;
}

u32 PackedVertexFormat::GetVertexSize() const
{
    Attribute attributes[6];
    ListAttributes(*this, attributes);
    // Float weights with a stored count of 2 add 4 x 3 = 12 bytes; weight type 0 adds nothing,
    // whatever the count.
    u32 size = GetComponentSize(weightType) * (weightCountMinusOne + 1);
    for (const Attribute& attribute : attributes)
    {
        size += AttributeSize(attribute);
    }
    return size;
}

void PackedVertexFormat::BuildLayout(std::vector<VertexElement>& elements) const
{
    elements.clear();
    // This is capacity only; up to six elements can be added.
    elements.reserve(4);
    Attribute attributes[6];
    ListAttributes(*this, attributes);
    u32 offset = 0;
    for (const Attribute& attribute : attributes)
    {
        if (HasElementType(attribute.type))
        {
            elements.emplace_back(GetStandardVertexElementName(attribute.element), attribute.components,
                                  ElementType(attribute.type), offset);
        }
        // Advances past attributes without an element too, so later offsets still match the data.
        // Float texture coordinates, packed colour, float normal and float position, with the
        // other types 0, give offsets 0, 8, 12 and 24 in a 36-byte vertex.
        offset += AttributeSize(attribute);
    }
}

bool PackedVertexFormat::IsUsable() const
{
    // With another code BuildLayout would leave the position out of the layout.
    if (positionType != kFloatCode)
    {
        DEBUG_LOG("PackedVertexFormat::IsUsable> Vertex position type not recognised, can't use this mesh! "
                  "(type %u)",
                  positionType);
        return false;
    }
    std::vector<VertexElement> elements;
    BuildLayout(elements);
    const u32 stride = GetVertexSize();
    for (const VertexElement& element : elements)
    {
        // An element may end exactly at the stride, as the position does when there are no
        // weights.
        if (element.Offset + element.GetSize() > stride)
        {
            DEBUG_LOG("PackedVertexFormat::IsUsable> element '%s' ends at byte %u of a %u-byte vertex",
                      element.Name->c_str(), element.Offset + element.GetSize(), stride);
            return false;
        }
    }
    return true;
}
} // namespace Vellum
