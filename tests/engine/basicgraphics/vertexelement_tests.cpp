// The standard vertex element name objects: nine shared objects with their names, in order.
#include "engine/basicgraphics/vertexelement.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

using namespace Vellum;
using VellumTest::ReportCapture;

namespace
{
// Taken during this file's static initialisation, whatever order the program's files initialise in.
const SmartPtr<VertexElement> s_diffuseAtStartup = GetStandardVertexElement(StandardVertexElement::Diffuse);
} // namespace

TEST(StandardVertexElements, NineNamesInOrder)
{
    const char* const expected[] = {"Position",    "Normal",      "Tangent", "Binormal", "TexCoord0",
                                    "BoneIndices", "BoneWeights", "Ambient", "Diffuse"};
    const auto& elements = GetStandardVertexElements();
    ASSERT_EQ(elements.size(), 9u);
    for (u32 i = 0; i < 9; ++i)
    {
        ASSERT_TRUE(elements[i]) << i;
        EXPECT_EQ(elements[i]->GetName(), expected[i]);
        EXPECT_EQ(GetStandardVertexElement(StandardVertexElement(i)), elements[i]);
    }
    EXPECT_EQ(s_diffuseAtStartup, elements[8]);
}

TEST(StandardVertexElements, AreSharedNotCopied)
{
    const SmartPtr<VertexElement> normal = GetStandardVertexElement(StandardVertexElement::Normal);
    // The table's reference and this one.
    EXPECT_EQ(normal->GetReferenceCount(), 2);
    EXPECT_EQ(GetStandardVertexElement(StandardVertexElement::Normal).Get(), normal.Get());
}

TEST(StandardVertexElements, UnknownElementIsReportedAndEmpty)
{
    ReportCapture capture;
    EXPECT_FALSE(GetStandardVertexElement(StandardVertexElement::Count));
    EXPECT_EQ(capture.Assertions(), 1u);
}
