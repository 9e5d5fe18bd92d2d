// Vertex elements: the nine shared standard names, component sizes with their flag bits, ordering, name
// equality and the file form of an element reference.
#include "engine/basicgraphics/vertexelement.h"
#include "engine/file/datastreamreader.h"
#include "engine/file/datastreamwriter.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

#include <string>

using namespace Vellum;
using VellumTest::ReportCapture;

namespace
{
// Taken during this file's static initialisation, whatever order the program's files initialise in.
const Immutable<std::string> s_diffuseAtStartup =
    GetStandardVertexElementName(StandardVertexElement::Diffuse);
} // namespace

TEST(StandardVertexElements, NineNamesInOrder)
{
    const char* const expected[] = {"Position",    "Normal",      "Tangent", "Binormal", "TexCoord0",
                                    "BoneIndices", "BoneWeights", "Ambient", "Diffuse"};
    const auto& names = GetStandardVertexElementNames();
    ASSERT_EQ(names.size(), 9u);
    for (u32 i = 0; i < 9; ++i)
    {
        // Stops the test at an unset name, because calling Get() on an empty handle raises a
        // report of its own.
        ASSERT_TRUE(names[i].IsSet()) << i;
        EXPECT_EQ(names[i].Get(), expected[i]);
        EXPECT_TRUE(GetStandardVertexElementName(StandardVertexElement(i)).SharesHolderWith(names[i]));
    }
    // Index 8 is Diffuse. Sharing the holder with a handle taken during static initialisation
    // shows that the table was already filled then and not rebuilt afterwards.
    EXPECT_TRUE(s_diffuseAtStartup.SharesHolderWith(names[8]));
}

TEST(StandardVertexElements, CopiesShareTheOneHolder)
{
    const Immutable<std::string> normal = GetStandardVertexElementName(StandardVertexElement::Normal);
    // The table's handle and this one.
    EXPECT_GE(normal.GetShareCount(), 2);
    EXPECT_TRUE(normal.SharesHolderWith(GetStandardVertexElementName(StandardVertexElement::Normal)));
}

TEST(StandardVertexElements, UnknownElementIsReportedAndEmpty)
{
    ReportCapture capture;
    // Count is the number of elements and so one past the last valid one. The lookup must give an
    // unset handle and one assertion, not read beyond the table.
    EXPECT_FALSE(GetStandardVertexElementName(StandardVertexElement::Count).IsSet());
    EXPECT_EQ(capture.Assertions(), 1u);
}

TEST(VertexElement, ComponentSizesIgnoreTheFlagBits)
{
    struct Case
    {
        u32 type;
        u32 bytes;
    };
    // The last two rows add 0x12000 to a plain type: 0x12005 must be sized like type 5, 4 bytes,
    // and 0x12000 like type 0, 1 byte.
    const Case cases[] = {{VertexElement::UnsignedByte, 1},
                          {VertexElement::Byte, 1},
                          {VertexElement::UnsignedShort, 2},
                          {VertexElement::Short, 2},
                          {VertexElement::Half, 2},
                          {VertexElement::Float, 4},
                          {0x12005, 4},
                          {0x12000, 1}};
    ReportCapture capture;
    for (const Case& c : cases)
    {
        EXPECT_EQ(VertexElement::SizeOfType(c.type), c.bytes) << std::hex << c.type;
    }
    // Needed beside the sizes: an unknown type also yields 4 bytes, so only the absence of a
    // report proves that the 4-byte rows were recognised.
    EXPECT_EQ(capture.Panics(), 0u);

    const VertexElement colour(GetStandardVertexElementName(StandardVertexElement::Diffuse), 4, 0x12000, 12);
    // Count times component size, 4 * 1, with the flag bits left out.
    EXPECT_EQ(colour.GetSize(), 4u);
}

TEST(VertexElement, UnknownTypeIsReportedAndTakenAsFourBytes)
{
    ReportCapture capture;
    // 6 is the first number after the known types, which end at 5.
    EXPECT_EQ(VertexElement::SizeOfType(6), 4u);
    EXPECT_TRUE(capture.HasMessage("Unknown data type! Assuming 4 bytes"));
    EXPECT_EQ(capture.Panics(), 1u);
}

TEST(VertexElement, OrderIsOffsetThenTypeThenCountNeverName)
{
    const Immutable<std::string> a(std::string("A"));
    const Immutable<std::string> z(std::string("Z"));
    // In these comparisons the smaller element is named "Z" and the larger "A", so an order that
    // looked at names first would give the opposite result. This line differs in offset, the next
    // in type, the third in count.
    EXPECT_LT(VertexElement(z, 3, 5, 0), VertexElement(a, 3, 5, 4));
    EXPECT_LT(VertexElement(z, 3, 0, 4), VertexElement(a, 3, 5, 4));
    EXPECT_LT(VertexElement(z, 2, 5, 4), VertexElement(a, 3, 5, 4));
    EXPECT_GT(VertexElement(a, 3, 5, 4), VertexElement(z, 2, 5, 4));
    // With only the names different, neither element is less than the other, so a sort treats them
    // as equivalent.
    EXPECT_FALSE(VertexElement(a, 3, 5, 4) < VertexElement(z, 3, 5, 4));
    EXPECT_FALSE(VertexElement(z, 3, 5, 4) < VertexElement(a, 3, 5, 4));
}

TEST(VertexElement, NamesMatchByHolderOrByExactText)
{
    const Immutable<std::string>& position = GetStandardVertexElementName(StandardVertexElement::Position);
    EXPECT_TRUE(VertexElementBase::NamesEqual(position, position));
    // A separate holder with the same text, so the match has to come from comparing the strings.
    // The next line shows that case counts.
    EXPECT_TRUE(VertexElementBase::NamesEqual(position, Immutable<std::string>(std::string("Position"))));
    EXPECT_FALSE(VertexElementBase::NamesEqual(position, Immutable<std::string>(std::string("position"))));
    EXPECT_FALSE(VertexElementBase::NamesEqual(position, Immutable<std::string>()));
    // Two unset handles match each other, while an unset one does not match a set one.
    EXPECT_TRUE(VertexElementBase::NamesEqual(Immutable<std::string>(), Immutable<std::string>()));
}

TEST(VertexElement, ReferenceIsReadAsNameThenCount)
{
    DataStreamWriter writer(64, kEndianMarkerBig);
    // The name goes first and the count second, as the reader expects them. Writer and reader are
    // given the same endian marker, or the count would be read with its bytes swapped.
    writer << std::string("TexCoord0") << u32(2);
    DataStreamReader reader(writer.GetData(), writer.GetSize(), kEndianMarkerBig);
    VertexElementBase element;
    reader >> element;
    EXPECT_FALSE(reader.ReadError());
    EXPECT_EQ(element.Name.Get(), "TexCoord0");
    EXPECT_EQ(element.Count, 2u);
}

TEST(Immutable, ReadingAnEmptyHandleIsReported)
{
    ReportCapture capture;
    const Immutable<std::string> empty;
    // Get() on an unset handle reports the failed condition and still returns a string the caller
    // can use.
    EXPECT_EQ(empty.Get(), "");
    EXPECT_TRUE(capture.HasCondition("(m_ref)"));
    EXPECT_TRUE(capture.HasMessage("Immutable type isn't initialised!"));
}
