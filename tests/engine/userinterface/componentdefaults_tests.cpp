// The UI's default vertex and shared empty vertex list.
#include "engine/userinterface/componentdefaults.h"

#include <gtest/gtest.h>

using namespace Vellum;

TEST(ComponentDefaults, DefaultVertexIsWhiteAndFacesTheViewer)
{
    const QUADCUSTOMVERTEX expected{0, 0, 0, 0, 0, 1, 255, 255, 255, 255, 0, 0};
    EXPECT_EQ(DefaultVertex2D, expected);
    // Checked at compile time: twelve floats with no padding between or after them.
    static_assert(sizeof(DefaultVertex2D) == 12 * sizeof(float));
}

TEST(ComponentDefaults, PackedColourFillsChannelsUnscaled)
{
    QUADCUSTOMVERTEX vertex = DefaultVertex2D;
    // The bytes from the top are alpha 0x80 = 128, red 0xFF = 255, green 0x20 = 32 and blue 0x01 =
    // 1, kept on the 0 to 255 scale.
    vertex.SetColour(0x80FF2001u);
    EXPECT_EQ(vertex.a, 128.0f);
    EXPECT_EQ(vertex.r, 255.0f);
    EXPECT_EQ(vertex.g, 32.0f);
    EXPECT_EQ(vertex.b, 1.0f);
}

TEST(ComponentDefaults, EmptyVertexListIsSharedAndEmpty)
{
    EXPECT_TRUE(EmptyVertexList().empty());
    // Two calls must return the same object, not equal copies.
    EXPECT_EQ(&EmptyVertexList(), &EmptyVertexList());
}
