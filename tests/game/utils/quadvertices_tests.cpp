// The quad strips of the batched play-field draws.
#include "game/utils/quadvertices.h"

#include <gtest/gtest.h>

#include <cstring>

using Pulpstrike::AppendQuadVertices;
using Vellum::ImmediateVertex;

namespace
{
// Checks that AppendQuadVertices writes each quad as six strip vertices, with the first and last
// corner doubled, and moves the cursor past them. Expected vertices are built by Vertex, which
// fills in the fields the quads have in common, and are compared byte by byte, so a field that is
// merely close fails. The second test sends one quad through both the typed and the float cursor
// and requires the same bytes from each.
ImmediateVertex Vertex(float x, float y, float u, float v, Colour c)
{
    return ImmediateVertex{x,          y,          -5000.0f,   0.0f,       0.0f, 1.0f,
                           float(c.r), float(c.g), float(c.b), float(c.a), u,    v};
}
} // namespace

TEST(AppendQuadVertices, ConsecutiveQuadsMakeOneStripJoinedByRepeatedCorners)
{
    ImmediateVertex strip[13];
    std::memset(strip, 0x7F, sizeof(strip));
    const Colour white(255, 255, 255, 128);
    const Colour red(200, 10, 0, 255);
    ImmediateVertex* cursor = AppendQuadVertices(strip, 10.0f, 20.0f, 4.0f, 2.0f, white);
    ASSERT_EQ(cursor, strip + 6);
    cursor = AppendQuadVertices(cursor, -100.0f, 0.0f, 1.0f, 3.0f, red);
    ASSERT_EQ(cursor, strip + 12);

    // The size arguments are half extents: centre (10, 20) with 4 and 2 spans x 6 to 14 and y 18
    // to 22. The low y edge takes v = 1. The doubled corners turn the triangles between the two
    // quads into zero-area ones.
    const ImmediateVertex expected[12] = {
        Vertex(6, 18, 0, 1, white),  Vertex(6, 18, 0, 1, white),  Vertex(6, 22, 0, 0, white),
        Vertex(14, 18, 1, 1, white), Vertex(14, 22, 1, 0, white), Vertex(14, 22, 1, 0, white),
        Vertex(-101, -3, 0, 1, red), Vertex(-101, -3, 0, 1, red), Vertex(-101, 3, 0, 0, red),
        Vertex(-99, -3, 1, 1, red),  Vertex(-99, 3, 1, 0, red),   Vertex(-99, 3, 1, 0, red),
    };
    for (int i = 0; i < 12; ++i)
    {
        EXPECT_EQ(std::memcmp(&strip[i], &expected[i], sizeof(ImmediateVertex)), 0) << "vertex " << i;
    }
    // Nothing is written past the two quads.
    ImmediateVertex untouched;
    std::memset(&untouched, 0x7F, sizeof(untouched));
    EXPECT_EQ(std::memcmp(&strip[12], &untouched, sizeof(ImmediateVertex)), 0);
}

TEST(AppendQuadVertices, TheFloatCursorGetsTheSameSeventyTwoFloats)
{
    Vellum::ImmediateVertex typed[6];
    AppendQuadVertices(typed, 3.0f, -4.0f, 2.0f, 5.0f, Colour(1, 2, 3, 4));
    float floats[73];
    floats[72] = 123.0f;
    float* cursor = floats;
    AppendQuadVertices(cursor, 3.0f, -4.0f, 2.0f, 5.0f, Colour(1, 2, 3, 4));
    // The float overload advances the caller's own pointer: six vertices of twelve floats are 72,
    // and the 73rd keeps its sentinel.
    EXPECT_EQ(cursor, floats + 72);
    EXPECT_EQ(std::memcmp(floats, typed, sizeof(typed)), 0);
    EXPECT_EQ(floats[72], 123.0f);
}
