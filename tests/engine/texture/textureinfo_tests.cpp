// Texture descriptions and pixel formats: defaults, the sorting order and channel distances, the GL upload
// table with its nearest-row choice, the text dump and the stream form.
#include "engine/file/datastreamreader.h"
#include "engine/file/datastreamwriter.h"
#include "engine/texture/opengl/apihelper_opengl.h"
#include "engine/texture/opengles2/compressedformatlist.h"
#include "engine/texture/opengles2/gles2textureformatlist.h"
#include "engine/texture/textureformattable.h"
#include "engine/texture/textureinfo.h"
#include "tests/engine/texture/pixelformatfixtures.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Vellum;
using VellumTest::Ch;
using VellumTest::kR5G6B5;
using VellumTest::Raw;
using VellumTest::ReportCapture;

namespace
{
using T = TextureChannelType;

// The number format is left as two zero bytes, so two compressed formats built here can differ
// only in method, settings and channels.
TexturePixelFormat Compressed(TextureCompression method, u8 settings, TextureChannel c0, TextureChannel c1,
                              TextureChannel c2, TextureChannel c3)
{
    return TexturePixelFormat{u8(method), settings, TextureNumberFormat{0, 0}, {c0, c1, c2, c3}};
}

const TexturePixelFormat kInfoL8 = Raw(1, Ch(T::Luminance, 8));
// The fourth slot has type None but still 8 bits, so it isn't an empty channel to code that tests
// the bit count.
const TexturePixelFormat kDXT1 =
    Compressed(TextureCompression::DXT, 1, Ch(T::Blue, 8), Ch(T::Green, 8), Ch(T::Red, 8), Ch(T::None, 8));
const TexturePixelFormat kDXT5 =
    Compressed(TextureCompression::DXT, 5, Ch(T::Blue, 8), Ch(T::Green, 8), Ch(T::Red, 8), Ch(T::Alpha, 8));

// The channels of a table row, as "A8 L8" for messages.
std::string Describe(const TexturePixelFormat& format)
{
    // The position of a letter is the numeric channel type: 0 is None, 1 alpha, 2 red, 3 green, 4
    // blue, 5 luminance. The modulo below keeps an unknown type inside the string; type 6 would
    // print as '-'.
    static const char* kLetters = "-ARGBL";
    std::string text;
    for (const TextureChannel& channel : format.channels)
    {
        // Empty slots are left out whatever their type, so the text doesn't tell which slot a
        // channel came from.
        if (channel.bits == 0)
        {
            continue;
        }
        text += (text.empty() ? "" : " ");
        text += kLetters[u32(channel.GetType()) % 6];
        text += std::to_string(channel.bits);
    }
    return text;
}

// Builds one serialized description: 12 format bytes, 4 for the type and 16 in the tail make 32.
// The channels are R8 G8 B8 A8 as pairs of bits and type, and numberByte lands at index 3, where
// the packed number format belongs.
std::vector<u8> StreamBytes(u8 numberByte, s32 type)
{
    std::vector<u8> bytes = {0, 0, 0, numberByte, 8, 2, 8, 3, 8, 4, 8, 1};
    for (int i = 0; i < 4; ++i)
    {
        // Lowest byte first, to match the little-endian marker the tests give the reader.
        // Converting to unsigned before the shift keeps the result well defined for negative types
        // too.
        bytes.push_back(u8(u32(type) >> (8 * i)));
    }
    // Four 16-bit values, width 5, height 3, 1 layer and 1 mipmap, are followed by the 32-bit
    // picture size 7 by 9.
    const u8 tail[] = {5, 0, 3, 0, 1, 0, 1, 0, 7, 0, 0, 0, 9, 0, 0, 0};
    bytes.insert(bytes.end(), std::begin(tail), std::end(tail));
    return bytes;
}
} // namespace

TEST(TextureInfo, DefaultsDescribeAnEmptyOneByOnePicture)
{
    const TextureInfo info;
    EXPECT_EQ(info.type, TextureInfo::TT_2D);
    EXPECT_EQ(info.width, 1);
    EXPECT_EQ(info.height, 1);
    EXPECT_EQ(info.layers, 1);
    EXPECT_EQ(info.mipmaps, 1);
    EXPECT_EQ(info.GetWidth(), 1u);
    EXPECT_EQ(info.GetHeight(), 1u);
    EXPECT_EQ(info.contentRect, VellumRectangleT<s32>(0, 0, 0, 0));
    // The default format has no channel with any bits, so the sum is 0 even though the picture
    // measures one by one.
    EXPECT_EQ(info.GetBitsPerPixel(), 0u);
    EXPECT_EQ(info.format, TexturePixelFormat{});

    const TextureInfo sized(TextureInfo::TT_CUBE, kR5G6B5, 5, 3, 6, 2);
    EXPECT_EQ(sized.GetWidth(), 5u);
    EXPECT_EQ(sized.GetHeight(), 3u);
    EXPECT_EQ(sized.layers, 6);
    // The sum of the channel widths: 5 + 6 + 5.
    EXPECT_EQ(sized.GetBitsPerPixel(), 16u);
    EXPECT_TRUE(TextureDescription().HasAlpha());
}

TEST(TextureInfo, PredefinedFormatsAreByteOrderedRgbAndRgba)
{
    EXPECT_EQ(TextureInfo::kFormatRGB888, Raw(1, Ch(T::Red, 8), Ch(T::Green, 8), Ch(T::Blue, 8)));
    EXPECT_EQ(TextureInfo::kFormatRGBA8888,
              Raw(1, Ch(T::Red, 8), Ch(T::Green, 8), Ch(T::Blue, 8), Ch(T::Alpha, 8)));
    EXPECT_TRUE(TextureInfo::kFormatRGBA8888.HasChannel(T::Alpha));
    EXPECT_FALSE(TextureInfo::kFormatRGB888.HasChannel(T::Alpha));
}

TEST(TexturePixelFormat, IntegerNumberFormatStoresGroupsMinusOne)
{
    // One-byte groups are stored as 0 and four of them as 3; the getters add the one back, which
    // the checks below take off again.
    const TextureNumberFormat format = TextureNumberFormat::MakeInteger(1, 4);
    EXPECT_EQ(format.fractionBits, 0);
    EXPECT_FALSE(format.IsFloatingPoint());
    EXPECT_EQ(format.GetEndianGroupSize() - 1, 0u);
    EXPECT_EQ(format.GetEndianNumGroups() - 1, 3u);
}

TEST(TexturePixelFormat, HasChannelIgnoresEmptyChannelsAndSign)
{
    // The alpha slot has a type but no bits, so it must not count as present. The red one carries
    // the sign bit next to its type, and the lookup has to mask that out to find it.
    TexturePixelFormat format = Raw(1, Ch(T::Alpha, 0), TextureChannel::Make(T::Red, 8, true));
    EXPECT_FALSE(format.HasChannel(T::Alpha));
    EXPECT_TRUE(format.HasChannel(T::Red));
    EXPECT_EQ(CountBits(0), 0u);
    // Two nibbles of four set bits and the lowest bit: 4 + 4 + 1 = 9.
    EXPECT_EQ(CountBits(0xF0F00001u), 9u);
    EXPECT_EQ(CountBits(0xFFFFFFFFu), 32u);
}

// The table lookup relies on this order for its binary search. Each case lets the formats agree on
// the earlier criteria, so that the one named in it decides.
TEST(TexturePixelFormat, CompareOrdersByMethodSettingsBitsChannelsThenNumberFormat)
{
    struct Case
    {
        TexturePixelFormat a;
        TexturePixelFormat b;
        // Just the direction is specified: -1 when a sorts before b, 1 when after, 0 when they
        // rank equal.
        int sign;
        const char* why;
    };
    TexturePixelFormat signedL8 = kInfoL8;
    signedL8.channels[0] = TextureChannel::Make(T::Luminance, 8, true);
    TexturePixelFormat emptyRed = kInfoL8;
    emptyRed.channels[3] = Ch(T::Red, 0);
    // The first pair has 32 bits on both sides, so the method alone decides. 5551 and 565 both
    // have 16 bits and a 5-bit first channel, so the second one settles it, 5 against 6. Alpha
    // comes before luminance because 1 is less than 5, and the signed channel comes last because
    // its sign bit raises the type byte.
    const Case cases[] = {
        {kDXT1, Raw(4, Ch(T::Alpha, 8), Ch(T::Blue, 8), Ch(T::Green, 8), Ch(T::Red, 8)), 1, "DXT after raw"},
        {kDXT1, kDXT5, -1, "settings"},
        {kInfoL8, kR5G6B5, -1, "bits per pixel"},
        {Raw(2, Ch(T::Red, 5), Ch(T::Green, 5), Ch(T::Blue, 5), Ch(T::Alpha, 1)), kR5G6B5, -1,
         "channel 1 bits"},
        {Raw(1, Ch(T::Alpha, 8)), kInfoL8, -1, "channel type"},
        {kInfoL8, signedL8, -1, "signedness"},
        {kInfoL8, emptyRed, 0, "0-bit channels match whatever their type"},
        {Raw(1, Ch(T::Luminance, 16)), Raw(2, Ch(T::Luminance, 16)), -1, "endian groups"},
        {kR5G6B5, kR5G6B5, 0, "equal"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        const int forward = Compare(c.a, c.b);
        const int backward = Compare(c.b, c.a);
        // Reduces whatever magnitude Compare returns to -1, 0 or 1. Swapping the arguments must
        // flip the sign, or a sort based on it would be inconsistent.
        EXPECT_EQ((forward > 0) - (forward < 0), c.sign);
        EXPECT_EQ((backward > 0) - (backward < 0), -c.sign);
    }
}

TEST(TexturePixelFormat, ChannelDistanceWeighsTypeBitsAndPosition)
{
    const TextureChannel red8[] = {Ch(T::Red, 8)};
    const TextureChannel alpha8[] = {Ch(T::Alpha, 8)};
    const TextureChannel lum8[] = {Ch(T::Luminance, 8)};
    // The division drops the fraction: 131080 / 16 is 8192.5. Replacing luminance by alpha, below,
    // costs 1024 times as much as replacing it by red.
    EXPECT_EQ(ChannelDistance(lum8, red8, 1), 8192u);      // 0x20008 / 16
    EXPECT_EQ(ChannelDistance(lum8, alpha8, 1), 8388608u); // 0x8000008 / 16

    const TextureChannel source[] = {Ch(T::Blue, 8), Ch(T::None, 0), Ch(T::None, 0)};
    const TextureChannel exactAtTwo[] = {Ch(T::Red, 8), Ch(T::Green, 8), Ch(T::Blue, 8)};
    // Blue has a partner of equal type and width, but in slot 2 instead of slot 0. The result is
    // 16 and not 0, so a matching channel in another place still has a price.
    EXPECT_EQ(ChannelDistance(source, exactAtTwo, 3), 16u);
    // A narrower destination costs less than a wider one of the same difference.
    const TextureChannel red4[] = {Ch(T::Red, 4)};
    const TextureChannel red12[] = {Ch(T::Red, 12)};
    EXPECT_LT(ChannelDistance(red8, red4, 1), ChannelDistance(red8, red12, 1));
}

TEST(TexturePixelFormat, SameByteLayoutLooksThroughTheEndianGrouping)
{
    // Four one-byte groups are laid out in reverse, so a channel list that starts with alpha ends
    // up in memory as R, G, B, A.
    const TexturePixelFormat abgrFourGroups =
        Raw(4, Ch(T::Alpha, 8), Ch(T::Blue, 8), Ch(T::Green, 8), Ch(T::Red, 8));
    const TexturePixelFormat bgraBytes =
        Raw(1, Ch(T::Blue, 8), Ch(T::Green, 8), Ch(T::Red, 8), Ch(T::Alpha, 8));
    const TexturePixelFormat lum16 = Raw(1, Ch(T::Luminance, 16));
    // Here one channel spans both groups. Reversing them swaps its two bytes, so no reordering of
    // whole channels can make it equal to the single-group form.
    const TexturePixelFormat lum16Swapped = Raw(2, Ch(T::Luminance, 16));
    struct Case
    {
        TexturePixelFormat a;
        TexturePixelFormat b;
        bool same;
        const char* why;
    };
    const Case cases[] = {
        {TextureInfo::kFormatRGBA8888, abgrFourGroups, true, "RGBA bytes either way"},
        {bgraBytes, abgrFourGroups, false, "red and blue swapped"},
        {TextureInfo::kFormatRGB888, Raw(1, Ch(T::Red, 8), Ch(T::Green, 8), Ch(T::Blue, 8)), true, "equal"},
        {lum16, lum16Swapped, false, "a 16-bit channel in the other byte order"},
        {kR5G6B5, Raw(1, Ch(T::Red, 5), Ch(T::Green, 6), Ch(T::Blue, 5)), false,
         "bit-packed: only equal counts"},
        {kDXT5, kDXT5, true, "equal compressed"},
        {kDXT5, bgraBytes, false, "compressed against raw"},
        {TextureInfo::kFormatRGBA8888, TextureInfo::kFormatRGB888, false, "different sizes"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        // Asked in both directions, since the answer must not depend on which format comes first.
        EXPECT_EQ(HaveSameByteLayout(c.a, c.b), c.same);
        EXPECT_EQ(HaveSameByteLayout(c.b, c.a), c.same);
    }
}

// The table of a device that offers no compressed format.
GLES2TextureFormatList UncompressedTable()
{
    return GLES2TextureFormatList(APIHelper_OpenGL(""), CompressedFormatList({}));
}

TEST(GLES2TextureFormatList, HoldsTheSevenUncompressedRowsInSortedOrder)
{
    const GLES2TextureFormatList list = UncompressedTable();
    // Eight shared rows give seven here, because rows 1 and 4 of the shared table are identical.
    // It is an ASSERT because the loop below uses the count to index expected.
    ASSERT_EQ(list.GetMappingCount(), GLES2TextureFormatList::kBaseRowCount);
    // Sorted by total bits first: 8, then four rows of 16, then 24 and 32. Among the 16-bit rows
    // the first channel decides (4, 5, 5, 8), and the two that begin with 5 are split by their
    // second channel, 5 before 6.
    const char* expected[] = {"A8",    "R4 G4 B4 A4", "R5 G5 B5 A1", "R5 G6 B5",
                              "A8 L8", "R8 G8 B8",    "A8 B8 G8 R8"};
    for (u32 i = 0; i < list.GetMappingCount(); ++i)
    {
        EXPECT_EQ(Describe(list.GetMappings()[i].format), expected[i]) << "row " << i;
        if (i > 0)
        {
            // Strictly less, so a duplicate row would fail as well as a misplaced one.
            EXPECT_LT(Compare(list.GetMappings()[i - 1].format, list.GetMappings()[i].format), 0);
        }
    }
    // Every shared uncompressed row is in the table with its GL format and type.
    for (const UncompressedTextureFormat& row : kUncompressedTextureFormats)
    {
        // The duplicate A8 L8 row is looked up twice and finds the one row that stands for both,
        // which works because their GL format and type are the same.
        const FormatMapping* mapping = list.FindBestFormat(row.pixelFormat);
        ASSERT_NE(mapping, nullptr);
        EXPECT_EQ(mapping->format, row.pixelFormat);
        EXPECT_EQ(mapping->glFormat, row.glFormat);
        EXPECT_EQ(mapping->glType, row.glType);
    }
}

TEST(GLES2TextureFormatList, FormatsWithoutARowGoToTheNearestRawRow)
{
    struct Case
    {
        TexturePixelFormat source;
        const char* row;
        const char* why;
    };
    // Luminance doesn't go to the A8 row, although that has the same 8 bits: there alpha would
    // have to replace it, which is the expensive substitution. In A8 L8 it finds a real partner in
    // the next slot, at distance 8.
    const Case cases[] = {
        {kInfoL8, "A8 L8", "luminance only: A8L8 at distance 8"},
        {kDXT1, "R8 G8 B8", "DXT1 without S3TC: distance 24 against 34 for R5G6B5"},
        {kDXT5, "A8 B8 G8 R8", "DXT5 without S3TC: distance 48 against 80 for R4G4B4A4"},
        {Raw(1, Ch(T::Blue, 8), Ch(T::Green, 8), Ch(T::Red, 8), Ch(T::Alpha, 8)), "A8 B8 G8 R8",
         "BGRA bytes"},
        {kR5G6B5, "R5 G6 B5", "exact row"},
    };
    const GLES2TextureFormatList list = UncompressedTable();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        const FormatMapping* mapping = list.FindBestFormat(c.source);
        ASSERT_NE(mapping, nullptr);
        EXPECT_EQ(Describe(mapping->format), c.row);
    }
    // The indices below depend on the sorted order: 1 is R4 G4 B4 A4, 3 is R5 G6 B5, 5 is R8 G8 B8
    // and 6 is A8 B8 G8 R8. A new base row would shift them.
    const FormatMapping* rows = list.GetMappings();
    EXPECT_EQ(ChannelDistance(kDXT1.channels, rows[5].format.channels, 4), 24u);
    EXPECT_EQ(ChannelDistance(kDXT1.channels, rows[3].format.channels, 4), 34u);
    EXPECT_EQ(ChannelDistance(kDXT5.channels, rows[6].format.channels, 4), 48u);
    EXPECT_EQ(ChannelDistance(kDXT5.channels, rows[1].format.channels, 4), 80u);
}

TEST(GLES2TextureFormatList, EqualDistancesKeepTheEarlierRow)
{
    // The GL format numbers 1 and 2 are just labels that tell which row came back. The rows are in
    // sorted order, 8 bits before 16, so no ordering report gets in the way.
    const FormatMapping rows[] = {
        {1, 0, Raw(1, Ch(T::Red, 8))},
        {2, 0, Raw(1, Ch(T::Red, 8), Ch(T::Green, 8))},
    };
    // Blue 8 matches neither row and costs the same against both.
    const FormatMapping* best = GLES2TextureFormatList::FindBestFormat(rows, 2, Raw(1, Ch(T::Blue, 8)));
    ASSERT_NE(best, nullptr);
    EXPECT_EQ(best->glFormat, 1u);
    // With no rows there is nothing to fall back on, and callers get a null pointer.
    EXPECT_EQ(GLES2TextureFormatList::FindBestFormat(rows, 0, kInfoL8), nullptr);
    // Compressed rows are never a fallback.
    const FormatMapping compressedOnly[] = {{3, 0, kDXT5}};
    EXPECT_EQ(GLES2TextureFormatList::FindBestFormat(compressedOnly, 1, kInfoL8), nullptr);
}

TEST(GLES2TextureFormatList, AnUnsortedTableIsReportedButStillAnswers)
{
    // The 16-bit row comes first, although both 8-bit rows belong before it. No row here is less
    // than A8, so a lower bound points at index 0, which is R5 G6 B5 and no match. The exact row
    // at index 1 has to be found some other way, and that is what triggers the message.
    const FormatMapping unsorted[] = {
        {1, 0, kR5G6B5},
        {2, 0, Raw(1, Ch(T::Alpha, 8))},
        {3, 0, kInfoL8},
    };
    ReportCapture capture;
    const FormatMapping* found = GLES2TextureFormatList::FindBestFormat(unsorted, 3, Raw(1, Ch(T::Alpha, 8)));
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->glFormat, 2u);
    EXPECT_TRUE(capture.HasMessage(
        "Texture: ERROR: Couldn't find texture format with 'lower_bound' but could find with it"));
}

TEST(TextureInfoText, DumpsCompressionNumberFormatAndChannels)
{
    char text[TextureInfo::kFormatTextCapacity];
    TextureInfo::FormatToString(&kR5G6B5, text, sizeof(text));
    // The group fields are printed as stored, minus one: size 0 and count 1 mean two groups of one
    // byte. All four slots are listed, the empty one included, and lines end in CR LF.
    EXPECT_STREQ(text,
                 "Compression : Raw, Settings : 0\r\n"
                 "NumberFormat: [ fractionBits=0, floatingPoint=0, endianGroupSize=0, endianNumGroups=1 ]\r\n"
                 "Channel 0 : Unsigned Red, 5 Bits\r\n"
                 "Channel 1 : Unsigned Green, 6 Bits\r\n"
                 "Channel 2 : Unsigned Blue, 5 Bits\r\n"
                 "Channel 3 : Unsigned None, 0 Bits\r\n");

    // A null format is accepted and gives a fixed text.
    TextureInfo::FormatToString(nullptr, text, sizeof(text));
    EXPECT_STREQ(text, "NULL");
}

TEST(TextureInfoText, UnknownMethodsAndTypesAreNumbered)
{
    TexturePixelFormat format = kDXT5;
    format.compression = 5;
    // Type 6 is one past luminance, the last type that has a name here. The sign is packed next to
    // it and must still be printed separately.
    format.channels[1] = TextureChannel::Make(TextureChannelType(6), 4, true);
    char text[TextureInfo::kFormatTextCapacity];
    TextureInfo::FormatToString(&format, text, sizeof(text));
    const std::string dump = text;
    // Position 0 is required, so the compression line has to open the dump; the channel lines
    // below may be anywhere.
    EXPECT_EQ(dump.find("Compression : Unknown(5), Settings : 5\r\n"), 0u);
    EXPECT_NE(dump.find("Channel 1 : Signed Unknown(6), 4 Bits\r\n"), std::string::npos);
    EXPECT_NE(dump.find("Channel 0 : Unsigned Blue, 8 Bits\r\n"), std::string::npos);

    // A small buffer gets as much as fits, terminated.
    char small[12];
    TextureInfo::FormatToString(&format, small, sizeof(small));
    // Eleven letters and the terminator fill the 12 bytes exactly.
    EXPECT_STREQ(small, "Compression");
}

TEST(TextureInfoStream, ReadsTheThirtyTwoByteFormWithItsOwnFlagPacking)
{
    // Bit 7 of the stream byte is the floating-point flag. The remaining bits are 0, which reads
    // as one group of one byte, since both values are stored minus one.
    const std::vector<u8> bytes = StreamBytes(0x80, 0);
    ASSERT_EQ(bytes.size(), TextureInfo::kStreamSize);
    DataStreamReader reader(bytes.data(), u32(bytes.size()), kEndianMarkerLittle);
    TextureInfo info;
    // Recognizable values, so that the check at the end can tell an untouched rectangle from one
    // that was reset.
    info.contentRect = VellumRectangleT<s32>(1, 2, 3, 4);
    reader >> info;
    EXPECT_FALSE(reader.ReadError());
    // Nothing may be left over: the reader has to consume exactly the 32 bytes.
    EXPECT_EQ(reader.GetRemaining(), 0u);
    EXPECT_TRUE(info.format.numberFormat.IsFloatingPoint());
    EXPECT_EQ(info.format.numberFormat.GetEndianGroupSize(), 1u);
    EXPECT_EQ(info.format.numberFormat.GetEndianNumGroups(), 1u);
    EXPECT_EQ(Describe(info.format), "R8 G8 B8 A8");
    EXPECT_EQ(info.type, TextureInfo::TT_2D);
    EXPECT_EQ(info.width, 5);
    EXPECT_EQ(info.height, 3);
    EXPECT_EQ(info.layers, 1);
    EXPECT_EQ(info.mipmaps, 1);
    EXPECT_EQ(info.imageWidth, 7u);
    EXPECT_EQ(info.imageHeight, 9u);
    EXPECT_EQ(info.contentRect, VellumRectangleT<s32>(1, 2, 3, 4)); // not part of the stream

    // Group size in bits 4 to 6, group count in bits 0 to 3.
    const std::vector<u8> grouped = StreamBytes(0x13, 0);
    DataStreamReader groupedReader(grouped.data(), u32(grouped.size()), kEndianMarkerLittle);
    // 0x13 splits into 1 and 3, giving a group size of 2 and 4 groups. In memory the size starts
    // at bit 1 and the count at bit 4, so the byte must be repacked and can't simply be copied.
    groupedReader >> info;
    EXPECT_FALSE(info.format.numberFormat.IsFloatingPoint());
    EXPECT_EQ(info.format.numberFormat.GetEndianGroupSize(), 2u);
    EXPECT_EQ(info.format.numberFormat.GetEndianNumGroups(), 4u);
}

TEST(TextureInfoStream, BadTypeIsReportedAndKept)
{
    // Type 3 is outside the valid range, whose upper bound the condition below excludes.
    const std::vector<u8> bytes = StreamBytes(0, 3);
    DataStreamReader reader(bytes.data(), u32(bytes.size()), kEndianMarkerLittle);
    TextureInfo info;
    ReportCapture capture;
    reader >> info;
    EXPECT_TRUE(capture.HasCondition("value >= 0 && value < TextureInfo::TT_MAX"));
    EXPECT_TRUE(capture.HasMessage("Read bad TextureType value from stream!"));
    EXPECT_EQ(int(info.type), 3);
    // Reading goes on after the report, so the fields behind the type are still filled.
    EXPECT_EQ(info.width, 5);
}

TEST(TextureInfoStream, ShortStreamsZeroTheMissingChannelsAndReport)
{
    const std::vector<u8> bytes = StreamBytes(0, 0);
    DataStreamReader reader(bytes.data(), 8, kEndianMarkerLittle); // format bytes and two channels
    TextureInfo info;
    ReportCapture capture;
    reader >> info;
    EXPECT_TRUE(reader.ReadError());
    EXPECT_TRUE(capture.HasMessage("DataStreamReader(std::vector): Unexpected end of stream!"));
    // The 8 bytes hold the 4 leading format bytes and two channels of 2 bytes each. The other two
    // channels become 0 bits wide, and Describe skips them.
    EXPECT_EQ(Describe(info.format), "R8 G8");
    // Missing fields read as 0; they don't keep the default of 1 that a new description has.
    EXPECT_EQ(info.width, 0);
    EXPECT_EQ(info.imageHeight, 0u);
}

TEST(TextureInfoStream, WritingWhatWasReadGivesTheSameThirtyTwoBytes)
{
    // 0x7F means a group size of 8 and 16 groups, more than the 8 that MakeInteger accepts.
    // Reading must take it over without clamping, or the byte written back would differ.
    for (u8 numberByte : {u8(0x80), u8(0x13), u8(0x7F)})
    {
        SCOPED_TRACE(int(numberByte));
        std::vector<u8> bytes = StreamBytes(numberByte, 2);
        // Index 4 holds the bit count of the first channel and index 5 its type, so this is red,
        // 2, with the sign bit 0x80.
        bytes[5] = 0x82; // a signed red channel
        DataStreamReader reader(bytes.data(), u32(bytes.size()), kEndianMarkerLittle);
        TextureInfo info;
        reader >> info;
        DataStreamWriter writer(0, kEndianMarkerLittle);
        writer << info;
        ASSERT_EQ(writer.GetSize(), TextureInfo::kStreamSize);
        EXPECT_EQ(std::vector<u8>(writer.GetData(), writer.GetData() + writer.GetSize()), bytes);
    }
}
