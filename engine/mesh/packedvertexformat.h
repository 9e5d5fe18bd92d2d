// The packed 32-bit vertex-format word of mesh resource files, decoded: which attributes a vertex holds and
// in which component types, the vertex size, and the element layout the vertex streams read.
//
// Bit fields, least significant first: 0-1 texture coordinate type (2 components), 2-4 colour type (one
// colour of 4 channels), 5-6 normal type (3), 7-8 position type (3, required), 9-10 weight type, 11-12 index
// type (not used), 13-15 weights per vertex minus one, 16-19 unused, 20-21 tangent type (3), 22-23 binormal
// type (3), 24-31 command, always 0x12.
//
// Type codes and bytes per component: 0 absent (0), 1 (1), 2 (2), 3 float (4), 4 to 6 (2), 7 (4). Only
// codes 3 (float) and 7 (4 unsigned bytes, colours) give layout elements; the others take their room in the
// vertex without one. A colour of code 3 is four floats (16 bytes); a colour of any other code is one value
// of its size (code 7: four bytes).
//
// Attributes lie in each vertex in this order, without padding: texture coordinate, colour, binormal,
// tangent, normal, position, weights.
#pragma once

#include "engine/basicgraphics/vertexelement.h"

#include <vector>

namespace Vellum
{
// A plain record passed by value.
struct PackedVertexFormat
{
    static constexpr u32 kCommand = 0x12;
    // The vertex element type of code 7: unsigned bytes, with a producer's flag above the low 12 bits.
    static constexpr u32 kPackedByteType = 0x12000;

    u32 texCoordType = 0;
    u32 colourType = 0;
    u32 normalType = 0;
    u32 positionType = 0;
    u32 weightType = 0;
    u32 indexType = 0;
    u32 weightCountMinusOne = 0;
    u32 tangentType = 0;
    u32 binormalType = 0;
    u32 command = 0;

    // Fills every field from word. A command other than 0x12 (a byte-swapped word, most likely) is reported;
    // the fields keep what the bits decode to.
    void Decode(u32 word);
    // Bytes of one component of type code type; a code above 7 is reported and answers 0.
    static u32 GetComponentSize(u32 type);
    // Bytes of one whole vertex: every attribute at its true size.
    u32 GetVertexSize() const;
    // Replaces elements with one element per attribute whose type has an element type, at its offset in the
    // vertex.
    void BuildLayout(std::vector<VertexElement>& elements) const;
    // Whether the format can be drawn: a float position, and a layout that lies inside the vertex size. A
    // fault is logged with its reason.
    bool IsUsable() const;
};
} // namespace Vellum
