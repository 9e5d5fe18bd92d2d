// Cutting text triangles by a plane: which pieces clip mode keeps, the three pieces of split mode, the
// interpolated positions, texture coordinates and colours of the new vertices, and their indices.
#include "engine/font/quadtriangleclipper.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace Vellum;

namespace
{
QUADCUSTOMVERTEX Vertex(float x, float y, u32 colour = 0xFFFFFFFFu)
{
    // Texture coordinates are the position / 10, so every piece can be checked against its position.
    QUADCUSTOMVERTEX vertex{x, y, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, x / 10.0f, y / 10.0f};
    vertex.SetColour(colour);
    return vertex;
}

// Twice the signed area of the triangle at out[i] (positive: counter-clockwise).
float Area2(const std::vector<QUADCUSTOMVERTEX>& out, size_t i)
{
    const QUADCUSTOMVERTEX& a = out[i];
    const QUADCUSTOMVERTEX& b = out[i + 1];
    const QUADCUSTOMVERTEX& c = out[i + 2];
    return (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
}

// (0,0) (10,0) (0,10), counter-clockwise; the corner (10, 0) is red.
const QUADCUSTOMVERTEX kTriangle[3] = {Vertex(0, 0), Vertex(10, 0, 0xFFFF0000u), Vertex(0, 10)};
} // namespace

TEST(QuadTriangleClipper, ClipModeKeepsThePositiveSideWithItsWindingAndTextureCoordinates)
{
    struct Case
    {
        const char* name;
        float x, y, w; // inside where x px + y py + w > 1e-7
        size_t vertices;
        float area2; // of all kept pieces
    };
    const Case cases[] = {
        {"all inside", 1, 0, 1, 3, 100.0f},
        {"all outside", -1, 0, -20, 0, 0.0f},
        {"one vertex inside", 1, 0, -5, 3, 25.0f},
        {"two vertices inside", -1, 0, 5, 6, 75.0f},
        {"two inside, horizontal line", 0, -1, 5, 6, 75.0f},
        {"vertices on the line count as outside", 1, 0, 0, 3, 100.0f},
        {"a triangle lying on the line is dropped", 0, 0, 0, 0, 0.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::vector<QUADCUSTOMVERTEX> out;
        ClipTriangleAgainstPlane(kTriangle, out, nullptr, c.x, c.y, 0.0f, c.w, true);
        ASSERT_EQ(out.size(), c.vertices);
        float area2 = 0.0f;
        for (size_t i = 0; i < out.size(); i += 3)
        {
            EXPECT_GE(Area2(out, i), 0.0f) << "piece " << i / 3 << " turned over";
            area2 += Area2(out, i);
        }
        EXPECT_NEAR(area2, c.area2, 1e-3f);
        for (const QUADCUSTOMVERTEX& v : out)
        {
            EXPECT_GE(c.x * v.x + c.y * v.y + c.w, -1e-5f);
            EXPECT_NEAR(v.u, v.x / 10.0f, 1e-6f);
            EXPECT_NEAR(v.v, v.y / 10.0f, 1e-6f);
            EXPECT_EQ(v.nz, 1.0f);
        }
    }
}

TEST(QuadTriangleClipper, SplitModeKeepsBothSidesAndNamesTheVerticesOnTheLine)
{
    std::vector<QUADCUSTOMVERTEX> out(2, Vertex(99, 99)); // appended after what is there
    std::vector<u32> onLine;
    ClipTriangleAgainstPlane(kTriangle, out, &onLine, 1.0f, 0.0f, 0.0f, -5.0f, false);
    ASSERT_EQ(out.size(), 2u + 9u);
    float area2 = 0.0f;
    for (size_t i = 2; i < out.size(); i += 3)
    {
        EXPECT_GT(Area2(out, i), 0.0f);
        area2 += Area2(out, i);
    }
    EXPECT_NEAR(area2, 100.0f, 1e-3f);
    // Two new vertices in the lone corner's piece and three in the other two.
    ASSERT_EQ(onLine.size(), 5u);
    for (u32 index : onLine)
    {
        ASSERT_LT(index, out.size());
        const QUADCUSTOMVERTEX& v = out[index];
        EXPECT_FLOAT_EQ(v.x, 5.0f);
        EXPECT_NEAR(v.u, 0.5f, 1e-6f);
        // Halfway between the red corner and a white one.
        EXPECT_FLOAT_EQ(v.r, 255.0f);
        EXPECT_FLOAT_EQ(v.g, 127.5f);
        EXPECT_FLOAT_EQ(v.b, 127.5f);
        EXPECT_FLOAT_EQ(v.a, 255.0f);
    }
    size_t others = 0;
    for (size_t i = 2; i < out.size(); ++i)
    {
        if (std::find(onLine.begin(), onLine.end(), u32(i)) == onLine.end())
        {
            ++others;
            EXPECT_NE(out[i].x, 5.0f);
        }
    }
    EXPECT_EQ(others, 4u);

    // A triangle entirely on one side comes back unchanged, with no new vertices.
    for (float w : {1.0f, -20.0f})
    {
        std::vector<QUADCUSTOMVERTEX> whole;
        onLine.clear();
        ClipTriangleAgainstPlane(kTriangle, whole, &onLine, 1.0f, 0.0f, 0.0f, w, false);
        ASSERT_EQ(whole.size(), 3u);
        EXPECT_TRUE(whole[0] == kTriangle[0] && whole[1] == kTriangle[1] && whole[2] == kTriangle[2]);
        EXPECT_TRUE(onLine.empty());
    }
}

TEST(QuadTriangleClipper, NewVerticesKeepASharedColourExactly)
{
    const QUADCUSTOMVERTEX grey[3] = {Vertex(0, 0, 0x80404040u), Vertex(10, 0, 0x80404040u),
                                      Vertex(0, 10, 0x80404040u)};
    std::vector<QUADCUSTOMVERTEX> out;
    ClipTriangleAgainstPlane(grey, out, nullptr, 1.0f, 0.0f, 0.0f, -3.3f, false);
    for (const QUADCUSTOMVERTEX& v : out)
    {
        EXPECT_TRUE(v.r == 64.0f && v.g == 64.0f && v.b == 64.0f && v.a == 128.0f);
    }
}
