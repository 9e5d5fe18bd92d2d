// Packed vertex formats and sources and memory index sources without a GL context: decoded fields, vertex
// sizes and element offsets for a table of format words, refused formats and data sizes, and narrowed or
// refused 4-byte indices.
#include "engine/mesh/memoryindexsource.h"
#include "engine/mesh/nonindexedstream.h"
#include "engine/mesh/packedvertexsource.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using namespace Vellum;
using VellumTest::ReportCapture;

namespace
{
// A format word from its fields, with the command byte 0x12.
u32 Word(u32 texCoord, u32 colour, u32 normal, u32 position, u32 weight = 0, u32 weightsMinusOne = 0,
         u32 tangent = 0, u32 binormal = 0)
{
    // Fields are or-ed in unmasked, so a value too wide for its field would spill into the next
    // one. Bits 11-12 and 16-19 have no parameter and stay zero. Word(3, 7, 3, 3), for instance,
    // gives 3 + 28 + 96 + 384 = 0x1FF below the command byte, so 0x120001FF.
    return texCoord | colour << 2 | normal << 5 | position << 7 | weight << 9 | weightsMinusOne << 13 |
           tangent << 20 | binormal << 22 | 0x12u << 24;
}

// Lets a table case decode its word inside an expression. A word that Decode reports still comes
// back as a format, which the swapped-word test relies on.
PackedVertexFormat Decoded(u32 word)
{
    PackedVertexFormat format;
    format.Decode(word);
    return format;
}

// Flattens a layout to one string, so a single comparison covers the order, number, component
// count, type code and offset of the elements. Three components of type 5 at byte 12 read as
// "Position:3x5@12 "; the blank after each element is why the expected strings end in one.
std::string Describe(const std::vector<VertexElement>& elements)
{
    std::string text;
    for (const VertexElement& e : elements)
    {
        text += e.Name.Get() + ":" + std::to_string(e.Count) + "x" + std::to_string(e.Type) + "@" +
                std::to_string(e.Offset) + " ";
    }
    return text;
}
} // namespace

// Neighbouring fields mostly get different values, such as weight 2 beside index type 1, so two
// swapped shifts would show.
TEST(PackedVertexFormat, DecodesEveryField)
{
    // Bits 16-19 are filled with ones although no field is checked for them: they must not leak
    // into the weight count below or the tangent type above.
    const PackedVertexFormat f = Decoded(0x12u << 24 | 3u | 7u << 2 | 3u << 5 | 3u << 7 | 2u << 9 | 1u << 11 |
                                         5u << 13 | 0xFu << 16 | 1u << 20 | 3u << 22);
    EXPECT_EQ(f.texCoordType, 3u);
    EXPECT_EQ(f.colourType, 7u);
    EXPECT_EQ(f.normalType, 3u);
    EXPECT_EQ(f.positionType, 3u);
    EXPECT_EQ(f.weightType, 2u);
    EXPECT_EQ(f.indexType, 1u);
    EXPECT_EQ(f.weightCountMinusOne, 5u);
    EXPECT_EQ(f.tangentType, 1u);
    EXPECT_EQ(f.binormalType, 3u);
    EXPECT_EQ(f.command, 0x12u);
}

// An attribute can take room in the vertex without getting an element. Size and layout are
// therefore compared separately: a wrong size would shift each later vertex even where the offsets
// are right.
TEST(PackedVertexFormat, SizesAndOffsetsCountEveryAttributeAtItsTrueSize)
{
    struct Case
    {
        const char* what;
        u32 word;
        u32 size;
        const char* layout;
    };
    // Sizes add up in vertex order. Two floats of uv, a 4-byte colour, a normal and a position
    // give 8 + 4 + 12 + 12 = 36. A 16-bit uv takes 2 x 2 = 4 bytes, so the position starts at 4; a
    // byte normal takes 3, so after an 8-byte uv it starts at 11. Weight count field 2 means three
    // weights: 12 + 3 x 4 = 24.
    const Case cases[] = {
        {"position only", Word(0, 0, 0, 3), 12, "Position:3x5@0 "},
        {"uv, byte colour, normal, position", Word(3, 7, 3, 3), 36,
         "TexCoord0:2x5@0 Diffuse:4x73728@8 Normal:3x5@12 Position:3x5@24 "},
        {"unsupported 16-bit uv takes its room", Word(2, 0, 0, 3), 16, "Position:3x5@4 "},
        {"weights follow the position", Word(0, 0, 0, 3, 3, 2), 24, "Position:3x5@0 "},
        {"float colour is four floats", Word(0, 3, 0, 3), 28, "Diffuse:4x5@0 Position:3x5@16 "},
        {"16-bit packed colour", Word(3, 5, 0, 3), 22, "TexCoord0:2x5@0 Position:3x5@10 "},
        {"tangent frame", Word(0, 0, 3, 3, 0, 0, 3, 3), 48,
         "Binormal:3x5@0 Tangent:3x5@12 Normal:3x5@24 Position:3x5@36 "},
        {"byte normal without element", Word(3, 0, 1, 3), 23, "TexCoord0:2x5@0 Position:3x5@11 "},
    };
    for (const Case& c : cases)
    {
        const PackedVertexFormat format = Decoded(c.word);
        // Starts with a leftover element on purpose: BuildLayout has to replace what the vector
        // holds, otherwise the description would begin with an extra entry.
        std::vector<VertexElement> layout = {VertexElement()};
        format.BuildLayout(layout);
        EXPECT_EQ(format.GetVertexSize(), c.size) << c.what;
        EXPECT_EQ(Describe(layout), c.layout) << c.what;
        EXPECT_TRUE(format.IsUsable()) << c.what;
    }
}

// For codes 4 to 7 the size is that of the whole packed colour and not of one channel: in the
// table above, colour type 5 moves the position from 8 to 10 and type 7 moves the next attribute
// from 8 to 12.
TEST(PackedVertexFormat, ComponentSizesFollowTheTypeCodes)
{
    const u32 sizes[] = {0, 1, 2, 4, 2, 2, 2, 4};
    for (u32 type = 0; type < 8; ++type)
    {
        EXPECT_EQ(PackedVertexFormat::GetComponentSize(type), sizes[type]) << type;
    }
    // Created after the valid codes are done, so the single assertion belongs to code 8, the first
    // one past the table, which answers 0.
    ReportCapture capture;
    EXPECT_EQ(PackedVertexFormat::GetComponentSize(8), 0u);
    EXPECT_EQ(capture.Assertions(), 1u);
}

TEST(PackedVertexFormat, ASwappedWordIsReportedAndAFormatWithoutFloatPositionIsUnusable)
{
    ReportCapture capture;
    // The word 0x12800100 with its four bytes reversed: the command byte 0x12 lands in the lowest
    // byte and the top byte reads 0. Decode reports this but still fills in the fields.
    const PackedVertexFormat swapped = Decoded(0x00018012u);
    EXPECT_EQ(capture.Assertions(), 1u);
    EXPECT_TRUE(capture.HasMessage("If we crash here then we probably have an endian issue"));
    EXPECT_EQ(swapped.command, 0u);

    // Position types other than 3 get no element, while the attributes before them keep theirs.
    // The layout alone does not look broken, so callers have to ask IsUsable.
    for (u32 position : {0u, 1u, 2u})
    {
        const PackedVertexFormat format = Decoded(Word(3, 7, 0, position));
        std::vector<VertexElement> layout;
        format.BuildLayout(layout);
        EXPECT_EQ(Describe(layout), "TexCoord0:2x5@0 Diffuse:4x73728@8 ") << position;
        EXPECT_FALSE(format.IsUsable()) << position;
    }
    EXPECT_TRUE(capture.MessageContains("Vertex position type not recognised, can't use this mesh!"));
}

TEST(PackedVertexSource, ReportsItsBytesAndLayout)
{
    // The stride is 8 + 4 + 12 = 24 bytes, so three vertices need 72.
    const PackedVertexFormat format = Decoded(Word(3, 7, 0, 3));
    const u32 count = 3;
    // Passing true to Create hands this array to the source. The test never deletes it and reads
    // it only while the source is alive.
    u8* bytes = new u8[24 * count];
    for (u32 i = 0; i < 24 * count; ++i)
    {
        // Rising byte values make a copy that is shifted or cut differ from the original.
        bytes[i] = u8(i);
    }
    SmartPtr<PackedVertexSource> source = PackedVertexSource::Create(bytes, true, count, format, 24 * count);
    ASSERT_TRUE(source);
    EXPECT_EQ(source->GetVertexCount(), 3u);
    EXPECT_EQ(source->GetStride(), 24u);
    EXPECT_EQ(source->GetDataSize(), 72u);
    EXPECT_FALSE(source->IsDynamic());
    // Both getters give the array that was passed in, so the source works on it in place.
    EXPECT_EQ(source->GetData(), bytes);
    EXPECT_EQ(source->GetMutableData(), bytes);
    EXPECT_EQ(source->GetElements().size(), 3u);
    std::vector<u8> copy(72);
    source->CopyData(copy.data());
    EXPECT_EQ(std::memcmp(copy.data(), bytes, 72), 0);

    // Borrowed data stays with its owner.
    std::vector<u8> borrowed(12, 0);
    SmartPtr<PackedVertexSource> view =
        PackedVertexSource::Create(borrowed.data(), false, 1, Decoded(Word(0, 0, 0, 3)), 12);
    ASSERT_TRUE(view);
    // Releases the view while the vector still owns the bytes. With false passed to Create the
    // source must not free them, because the vector does so itself at the end of the test.
    view = nullptr;
    EXPECT_EQ(borrowed.size(), 12u);
}

TEST(PackedVertexSource, UnusableFormatsAndDataOfTheWrongSizeAreRefused)
{
    struct Case
    {
        const char* what;
        u32 word;
        u32 count;
        u32 dataSize;
        bool withData;
        const char* log;
    };
    // The first two rows have a data size that matches their stride, 2 x (8 + 12) = 40 and 2 x 3 =
    // 6, so the position type is the sole ground for refusal. The next two show that the size must
    // match exactly: 39 for 40 is refused, and so is 16 for 12.
    const Case cases[] = {
        {"no position", Word(3, 0, 3, 0), 2, 40, true, "Vertex position type not recognised"},
        {"byte position", Word(0, 0, 0, 1), 2, 6, true, "Vertex position type not recognised"},
        {"data short of the stride", Word(3, 0, 0, 3), 2, 39, true, "2 vertices of 20 bytes need 40 bytes"},
        {"data past the stride", Word(0, 0, 0, 3), 1, 16, true, "1 vertices of 12 bytes need 12 bytes"},
        {"no data", Word(0, 0, 0, 3), 1, 12, false, "1 vertices without data"},
    };
    for (const Case& c : cases)
    {
        // A new capture for each case, so a message left by an earlier row cannot satisfy this
        // one.
        ReportCapture capture;
        u8* bytes = c.withData ? new u8[c.dataSize] : nullptr;
        EXPECT_FALSE(PackedVertexSource::Create(bytes, true, c.count, Decoded(c.word), c.dataSize)) << c.what;
        EXPECT_TRUE(capture.MessageContains(c.log)) << c.what << ": " << capture.Output() << capture.Error();
    }
    // No vertices, no data: an empty source.
    SmartPtr<PackedVertexSource> empty =
        PackedVertexSource::Create(nullptr, true, 0, Decoded(Word(0, 0, 0, 3)), 0);
    // Null data is an error only when there are vertices to read; with a count of 0 the same null
    // pointer gives a valid source.
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->GetDataSize(), 0u);
}

TEST(MemoryIndexSource, ShortIndicesAreKeptAsGiven)
{
    u16* indices = new u16[6]{0, 1, 2, 2, 1, 3};
    SmartPtr<MemoryIndexSource> source = MemoryIndexSource::Create(indices, 6, 2, Primitive::Triangles);
    ASSERT_TRUE(source);
    EXPECT_EQ(source->GetBytesPerIndex(), 2u);
    EXPECT_EQ(source->GetIndexCount(), 6u);
    EXPECT_EQ(source->PrimitiveType(), u32(Primitive::Triangles));
    EXPECT_FALSE(source->IsDynamic());
    // Indices that are already 2 bytes wide are used in place, without conversion or copy.
    EXPECT_EQ(source->GetData(), indices);
    // Six indices fill 12 bytes; the last two bytes keep the marker 0xEE, so a CopyData that wrote
    // too far would be seen at copy[12].
    std::vector<u8> copy(14, 0xEE);
    source->CopyData(copy.data());
    EXPECT_EQ(std::memcmp(copy.data(), indices, 12), 0);
    EXPECT_EQ(copy[12], 0xEE);
}

TEST(MemoryIndexSource, WideIndicesAreNarrowedWhenTheyFitAndRefusedOtherwise)
{
    // 65535 is the largest value 16 bits hold, so this list just passes.
    SmartPtr<MemoryIndexSource> narrowed =
        MemoryIndexSource::Create(new u32[4]{0, 65535, 7, 1}, 4, 4, Primitive::TriangleStrip);
    ASSERT_TRUE(narrowed);
    EXPECT_EQ(narrowed->GetBytesPerIndex(), 2u);
    // The cast is right only because narrowing has left 2 bytes per index, as checked above.
    const u16* data = static_cast<const u16*>(narrowed->GetData());
    EXPECT_EQ(std::vector<u16>(data, data + 4), (std::vector<u16>{0, 65535, 7, 1}));

    ReportCapture capture;
    // 65536 cut to 16 bits would become 0 and draw with the wrong vertex, so the whole list is
    // refused. The message gives the place in the list, 1, as well as the value.
    EXPECT_FALSE(MemoryIndexSource::Create(new u32[3]{0, 65536, 1}, 3, 4, Primitive::Triangles));
    EXPECT_TRUE(capture.MessageContains("index 1 is 65536; 16-bit indices reach 65535 at most"));
}

TEST(MemoryIndexSource, OtherElementSizesPrimitiveTypesAndMissingDataAreRefused)
{
    // Each call is wrong in one respect, and the three logs show that a refusal stops at its first
    // message.
    ReportCapture capture;
    EXPECT_FALSE(MemoryIndexSource::Create(new u8[3]{0, 1, 2}, 3, 1, Primitive::Triangles));
    EXPECT_FALSE(MemoryIndexSource::Create(new u16[3]{0, 1, 2}, 3, 2, 6));
    EXPECT_FALSE(MemoryIndexSource::Create(nullptr, 3, 2, Primitive::Triangles));
    EXPECT_EQ(capture.Logs(), 3u);
    EXPECT_TRUE(capture.MessageContains("indices of 1 bytes are not drawn"));
    EXPECT_TRUE(capture.MessageContains("unknown primitive type 6"));
    EXPECT_TRUE(capture.MessageContains("3 indices without data"));
}

TEST(NonIndexedStream, HasNoIndicesAndOnlyAPrimitiveType)
{
    // Both index figures answer 0 instead of failing, so a caller can ask any stream for them.
    NonIndexedStream stream(Primitive::TriangleStrip);
    EXPECT_EQ(stream.GetIndexCount(), 0u);
    EXPECT_EQ(stream.GetBytesPerIndex(), 0u);
    EXPECT_EQ(stream.PrimitiveType(), u32(Primitive::TriangleStrip));
    EXPECT_FALSE(stream.IsDynamic());
}
