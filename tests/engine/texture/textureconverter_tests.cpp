// Pixel-format conversion: channel widening and narrowing, endian groups, generated luminance and colour,
// opaque alpha, decoded DXT layers, refusals, and short or missing levels.
#include "engine/texture/utils/endiangroupswap.h"
#include "engine/texture/utils/texelbitstream.h"
#include "engine/texture/utils/textureconverter.h"
#include "tests/engine/texture/pixelformatfixtures.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace Vellum;
using VellumTest::Ch;
using VellumTest::kR5G6B5;
using VellumTest::kR8G8B8;
using VellumTest::Raw;
using VellumTest::ReportCapture;

namespace
{
using T = TextureChannelType;

// Channels are listed from the most significant bit down, and the first argument is the number of
// bytes swapped as one group. With groups of 4 this format lies in memory as R, G, B, A, the
// reverse of the list.
const TexturePixelFormat kA8B8G8R8 = Raw(4, Ch(T::Alpha, 8), Ch(T::Blue, 8), Ch(T::Green, 8), Ch(T::Red, 8));
// Groups of 2 put the luminance byte first in memory and alpha second, hence expected results such
// as {116, 255}.
const TexturePixelFormat kA8L8 = Raw(2, Ch(T::Alpha, 8), Ch(T::Luminance, 8));
const TexturePixelFormat kL8 = Raw(1, Ch(T::Luminance, 8));
const TexturePixelFormat kA8 = Raw(1, Ch(T::Alpha, 8));
// Groups of 1 leave the bytes in the listed order, so the padding byte comes first.
const TexturePixelFormat kX8R8G8B8 = Raw(1, Ch(T::None, 8), Ch(T::Red, 8), Ch(T::Green, 8), Ch(T::Blue, 8));
const TexturePixelFormat kDxt5 = {u8(TextureCompression::DXT),
                                  5,
                                  TextureNumberFormat::MakeInteger(1, 1),
                                  {Ch(T::Blue, 8), Ch(T::Green, 8), Ch(T::Red, 8), Ch(T::Alpha, 8)}};

// Locked data of any layers, each level the bytes given.
class Levels : public TextureData
{
public:
    // The layer count is read from the member, because the parameter has already been moved from
    // when the body runs.
    Levels(const TexturePixelFormat& format, u16 width, u16 height, std::vector<std::vector<u8>> layers)
        : m_layers(std::move(layers))
    {
        m_info = TextureInfo(TextureInfo::TT_2D, format, width, height, u16(m_layers.size()), 1);
    }
    // An empty layer plays a missing level. Otherwise the size reported is that of the stored
    // bytes, even when the format and dimensions call for more, which is how the tests hand over
    // short levels.
    const u8* GetLayer(u32 layer, u32 mip, u32& size) override
    {
        if (layer >= m_layers.size() || mip > 0 || m_layers[layer].empty())
        {
            return nullptr;
        }
        size = u32(m_layers[layer].size());
        return m_layers[layer].data();
    }

private:
    std::vector<std::vector<u8>> m_layers;
};

// Converts a one-layer w x 1 level and returns the converted bytes (empty when refused).
std::vector<u8> ConvertRow(const TexturePixelFormat& from, const TexturePixelFormat& to,
                           std::vector<u8> bytes, u16 width)
{
    Levels levels(from, width, 1, {std::move(bytes)});
    // The converter's result has to go back through ReleaseConverted, so that is the deleter. A
    // refused conversion gives null, for which unique_ptr calls no deleter.
    std::unique_ptr<TextureDataBuffer, void (*)(TextureData*)> result(TextureConverter::Convert(&levels, to),
                                                                      TextureConverter::ReleaseConverted);
    if (result == nullptr)
    {
        return {};
    }
    u32 size = 0;
    const u8* level = result->GetLayer(0, 0, size);
    // Copied, because the converted buffer is released when this function returns.
    return std::vector<u8>(level, level + size);
}
} // namespace

// Tests the two bit streams on their own. Widening keeps the value in the top bits and fills the
// new low bits with ones, except that 0 stays 0; narrowing drops the low bits.
TEST(TextureConverter, BitWriterWidensWithOnesAndNarrowsToTheTopBits)
{
    struct Case
    {
        u64 value;
        u32 valueBits, n;
        u8 expected;
    };
    // Five bits 10000 widen to 10000111, which is 135, and 00001 to 00001111, which is 15. In the
    // other direction 200 is 11001000, whose top five bits are 25.
    const Case cases[] = {{31, 5, 8, 255},
                          {16, 5, 8, 135},
                          {1, 5, 8, 15},
                          {0, 5, 8, 0},
                          {200, 8, 5, 25},
                          {0xFFFFFFFFu, 32, 4, 15},
                          {0xC0ull << 56, 64, 8, 0xC0}};
    for (const Case& c : cases)
    {
        u8 out[2] = {0, 0};
        TexelBitWriter writer;
        writer.dest = out;
        writer.Write(c.value, c.valueBits, c.n);
        // Pads with zero bits up to the byte's end: three for n = 5, none for n = 8.
        writer.Write(0, 1, 8 - (c.n % 8 == 0 ? 8 : c.n % 8)); // complete the byte
        // The n bits sit at the top of the byte. For 25 in five bits the byte is 11001000, and
        // shifting it by 3 gives 25 back.
        EXPECT_EQ(out[0] >> (8 - c.n), c.expected) << c.value << " of " << c.valueBits << " bits to " << c.n;
    }
    // Reading splits bytes most significant bit first.
    const u8 bytes[] = {0xF8, 0x1F};
    TexelBitReader reader;
    reader.src = bytes;
    EXPECT_EQ(reader.Read(5).value, 31u);
    // These six bits cross the byte boundary: the three low zeros of 0xF8 and the three high zeros
    // of 0x1F.
    EXPECT_EQ(reader.Read(6).value, 0u);
    EXPECT_EQ(reader.Read(5).value, 31u);
    // Both bytes are used up by now; reading zero bits has to give 0 all the same.
    EXPECT_EQ(reader.Read(0).value, 0u);
}

TEST(TextureConverter, ConvertsChannelsAcrossWidthsAndEndianGroups)
{
    struct Case
    {
        const char* what;
        TexturePixelFormat from, to;
        std::vector<u8> in, out;
    };
    // R8G8B8 200, 100, 50 narrows to 25, 25, 6, which packs to 0xCB26 and is stored as 26 CB. As
    // luminance the same colour is 350 / 3, cut to 116; whole-number thirds, 66 + 33 + 16, would
    // give only 115, so the fractions have to last through the sum. For grey 1 the three cut
    // thirds fall just short of 1, hence 0.
    const Case cases[] = {
        {"white to 5:6:5, stored low byte first", kR8G8B8, kR5G6B5, {255, 255, 255}, {0xFF, 0xFF}},
        {"R8G8B8 to 5:6:5 narrows each channel",
         kR8G8B8,
         kR5G6B5,
         {200, 100, 50},
         {0x26, 0xCB}}, // R25 G25 B6
        {"5:6:5 to bytes R, G, B, A with opaque alpha", kR5G6B5, kA8B8G8R8, {0x10, 0xF8}, {255, 0, 135, 255}},
        {"luminance to 5:6:5 narrows it per channel", kL8, kR5G6B5, {200}, {0x59, 0xCE}}, // R25 G50 B25
        {"colour to luminance divides before summing", kR8G8B8, kA8L8, {200, 100, 50}, {116, 255}},
        {"grey 1 gives luminance 0", kR8G8B8, kA8L8, {1, 1, 1}, {0, 255}},
        {"white gives luminance 255", kR8G8B8, kA8L8, {255, 255, 255}, {255, 255}},
        {"no alpha in the source: opaque", kR8G8B8, kA8, {12, 34, 56}, {255}},
        {"padding the source lacks is 0", kR8G8B8, kX8R8G8B8, {1, 2, 3}, {0, 1, 2, 3}},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(ConvertRow(c.from, c.to, c.in, 1), c.out) << c.what;
    }
}

TEST(TextureConverter, ChannelsWithoutAGeneratorAreReportedAndWrittenAsZero)
{
    ReportCapture capture;
    // Six zero bytes, not an empty result: the conversion goes through with a report, while
    // ConvertRow returns nothing for a refusal.
    EXPECT_EQ(ConvertRow(kA8, kR8G8B8, {77, 88}, 2), (std::vector<u8>(6, 0)));
    EXPECT_TRUE(capture.HasMessage("Couldn't find appropriate texture conversion function!"));
}

// Both layers have to be decoded, each from its own block. Index 0 selects the first endpoint, so
// the colour is 0xF800 or 0x001F, stored low byte first. The decoder gives 31 * 8 = 248 for a full
// five-bit channel, not the 255 that raw 5:6:5 texels widen to.
TEST(TextureConverter, DecodesEveryLayerOfCompressedDataAtLevelZero)
{
    // Two 4 x 4 DXT5 layers: solid red with alpha 100, solid blue with alpha 200 (indices all 0).
    const std::vector<u8> red = {100, 100, 0, 0, 0, 0, 0, 0, 0x00, 0xF8, 0, 0, 0, 0, 0, 0};
    const std::vector<u8> blue = {200, 200, 0, 0, 0, 0, 0, 0, 0x1F, 0x00, 0, 0, 0, 0, 0, 0};
    Levels levels(kDxt5, 4, 4, {red, blue});
    // Levels has no data for mips 1 and 2, so the conversion would meet a null level if it went
    // beyond level 0.
    levels.m_info.mipmaps = 3; // only level 0 is converted
    TextureDataBuffer* result = TextureConverter::Convert(&levels, kA8B8G8R8);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->m_info.mipmaps, 1);
    EXPECT_EQ(result->m_info.layers, 2);
    const std::vector<u8> expected[2] = {{248, 0, 0, 100}, {0, 0, 248, 200}}; // bytes R, G, B, A
    for (u32 layer = 0; layer < 2; ++layer)
    {
        u32 size = 0;
        const u8* level = result->GetLayer(layer, 0, size);
        // 4 x 4 texels of 4 bytes.
        ASSERT_EQ(size, 64u);
        for (u32 texel = 0; texel < 16; ++texel)
        {
            ASSERT_EQ(std::vector<u8>(level + texel * 4, level + texel * 4 + 4), expected[layer]) << layer;
        }
    }
    TextureConverter::ReleaseConverted(result);
    // Releasing null has to be harmless, since that is what a refused conversion returns.
    TextureConverter::ReleaseConverted(nullptr);
}

// A null result covers two situations: refusals the converter reports, and formats it turns down
// silently, among them equal source and target. Callers cannot read null alone as an error.
TEST(TextureConverter, RefusesUnsupportedFormatsAndShortOrMissingLevels)
{
    struct Case
    {
        const char* what;
        TexturePixelFormat from, to;
        std::vector<u8> level;
        const char* report; // null: refused without a message
    };
    // Only the compression byte differs from a format that converts, so the refusal rests on that
    // byte.
    TexturePixelFormat pvr = kR8G8B8;
    pvr.compression = u8(TextureCompression::PVR);
    TexturePixelFormat palette = kR8G8B8;
    palette.compression = u8(TextureCompression::Palette);
    TexturePixelFormat method5 = kR8G8B8;
    method5.compression = 5;
    // Twelve bytes are just what 2 x 2 texels of three bytes need, so the format cases are not
    // refused for their size. Nine bytes hold three of the four texels. A DXT5 level this small
    // still takes a full 16-byte block, which makes 15 too short. The report texts are matched as
    // written, spelling included.
    const Case cases[] = {
        {"same format", kR8G8B8, kR8G8B8, std::vector<u8>(12), nullptr},
        {"PVR source", pvr, kR5G6B5, std::vector<u8>(12), nullptr},
        {"palette source", palette, kR5G6B5, std::vector<u8>(12), nullptr},
        {"method 5 source", method5, kR5G6B5, std::vector<u8>(12), nullptr},
        {"DXT target", kR8G8B8, kDxt5, std::vector<u8>(12), nullptr},
        {"4-bit texels", Raw(1, Ch(T::Luminance, 4)), kL8, std::vector<u8>(12),
         "BitsPerPixel for source format isn't a multiple of bytes"},
        {"raw level a texel short", kR8G8B8, kR5G6B5, std::vector<u8>(9),
         "holds 9 bytes, a 2 x 2 level needs 12"},
        {"DXT level a byte short", kDxt5, kR5G6B5, std::vector<u8>(15), "could not be decoded"},
        {"missing level", kR8G8B8, kR5G6B5, std::vector<u8>(), "Recieved 'NULL' when calling GetLayer(0, 0)"},
    };
    for (const Case& c : cases)
    {
        ReportCapture capture;
        Levels levels(c.from, 2, 2, {c.level});
        EXPECT_EQ(TextureConverter::Convert(&levels, c.to), nullptr) << c.what;
        if (c.report == nullptr)
        {
            // Silent means no report at all, not merely a different one.
            EXPECT_EQ(capture.Reports().size(), 0u) << c.what;
        }
        else
        {
            EXPECT_TRUE(capture.MessageContains(c.report)) << c.what;
        }
    }
}

// The format's two numbers are the bytes per group and the groups per chunk. Groups change places
// inside a chunk, while the bytes within a group keep their order.
TEST(TextureConverter, EndianGroupSwapReversesGroupsInsideEachChunk)
{
    const u8 in[] = {1, 2, 3, 4, 5, 6, 7, 8};
    u8 out[8] = {};
    SwapEndianGroups(out, in, 8, TextureNumberFormat::MakeInteger(1, 4));
    EXPECT_EQ(std::vector<u8>(out, out + 8), (std::vector<u8>{4, 3, 2, 1, 8, 7, 6, 5}));
    u8 inPlace[] = {1, 2, 3, 4, 5, 6, 7, 8};
    // Source and destination are the same buffer here, which the swap has to support. Two groups
    // of two bytes turn 1 2 3 4 into 3 4 1 2.
    SwapEndianGroups(inPlace, inPlace, 8, TextureNumberFormat::MakeInteger(2, 2));
    EXPECT_EQ(std::vector<u8>(inPlace, inPlace + 8), (std::vector<u8>{3, 4, 1, 2, 7, 8, 5, 6}));
    ReportCapture capture;
    // Six bytes are one and a half chunks of four.
    SwapEndianGroups(out, in, 6, TextureNumberFormat::MakeInteger(1, 4));
    EXPECT_TRUE(capture.MessageContains("isn't a multiple of the endian chunks"));
}

TEST(TextureConverter, ExpandsTexelsToFourBytesThroughAChannelMap)
{
    const TexturePixelFormat kR8G8B8A8 =
        Raw(1, Ch(T::Red, 8), Ch(T::Green, 8), Ch(T::Blue, 8), Ch(T::Alpha, 8));
    const TexturePixelFormat kR4G4B4A4 =
        Raw(2, Ch(T::Red, 4), Ch(T::Green, 4), Ch(T::Blue, 4), Ch(T::Alpha, 4));
    struct Case
    {
        const char* what;
        TexturePixelFormat format;
        std::vector<u8> in;
        // One entry per output byte R, G, B, A: 0 to 3 picks the source channel by its place in
        // the format's list, -1 writes 255 and -2 writes 0.
        s8 map[4];
        std::vector<u8> out;
    };
    // The 4:4:4:4 texel 2E 1F reads as 0x1F2E, giving channels 1, 15, 2 and 14, which widen with
    // ones to 31, 255, 47 and 239. For A8B8G8R8 the map undoes the listed order, so the bytes come
    // out as they went in.
    const Case cases[] = {
        {"5:6:5 widened, alpha 255", kR5G6B5, {0x10, 0xF8}, {0, 1, 2, -1}, {255, 0, 135, 255}},
        {"5:6:5 repeated channel and zero", kR5G6B5, {0x10, 0xF8}, {2, 2, -2, -1}, {135, 135, 0, 255}},
        {"4:4:4:4 widened with ones", kR4G4B4A4, {0x2E, 0x1F}, {0, 1, 2, 3}, {31, 255, 47, 239}},
        {"RGBA8 reversed, two texels",
         kR8G8B8A8,
         {10, 20, 30, 40, 50, 60, 70, 80},
         {3, 2, 1, 0},
         {40, 30, 20, 10, 80, 70, 60, 50}},
        {"RGBA8 with constants", kR8G8B8A8, {10, 20, 30, 40}, {-2, -1, 0, 3}, {0, 255, 10, 40}},
        {"four one-byte groups read in reverse", kA8B8G8R8, {10, 20, 30, 40}, {3, 2, 1, 0}, {10, 20, 30, 40}},
        {"padding channel of 0 bits reads 0", kL8, {77}, {0, 1, 0, -1}, {77, 0, 77, 255}},
    };
    for (const Case& c : cases)
    {
        // Worked out from the input, so a row can hold more than one texel: 8 bytes * 8 / 32 bits
        // = 2.
        const u16 width = u16(c.in.size() * 8 / c.format.GetBitsPerPixel());
        const TextureInfo info(TextureInfo::TT_2D, c.format, width, 1, 1, 1);
        // Filled with a value that no case expects, so that an output byte left unwritten fails
        // the comparison.
        std::vector<u8> out(c.out.size(), 0xAA);
        // The call takes no buffer sizes. The caller has to supply all source texels and room for
        // four bytes per texel.
        EXPECT_TRUE(TextureConverter::ConvertToRGBA8(info, c.in.data(), out.data(), c.map)) << c.what;
        EXPECT_EQ(out, c.out) << c.what;
    }
}

TEST(TextureConverter, ExpandingRefusesBadInputWithoutWriting)
{
    const s8 identity[4] = {0, 1, 2, 3};
    // Two entries are just outside the range at either end, but the first is valid: checking the
    // map entry by entry while writing would already have changed the output.
    const s8 outOfRange[4] = {0, 4, 2, -3};
    const u8 in[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    const TextureInfo rgb(TextureInfo::TT_2D, kR8G8B8, 2, 1, 1, 1);
    const TextureInfo nibbles(TextureInfo::TT_2D, Raw(1, Ch(T::Luminance, 4)), 2, 1, 1, 1);
    const TextureInfo dxt(TextureInfo::TT_2D, kDxt5, 4, 4, 1, 1);
    struct Case
    {
        const char* what;
        const TextureInfo& info;
        const u8* src;
        // A flag instead of a pointer, because the destination is created anew for each case in
        // the loop.
        bool hasDst;
        const s8* map;
    };
    const Case cases[] = {
        {"null source", rgb, nullptr, true, identity},
        {"null destination", rgb, in, false, identity},
        {"4-bit texels", nibbles, in, true, identity},
        {"compressed", dxt, in, true, identity},
        {"map entries outside -2 to 3", rgb, in, true, outOfRange},
    };
    for (const Case& c : cases)
    {
        ReportCapture capture;
        std::vector<u8> out(8, 0xAA);
        EXPECT_FALSE(TextureConverter::ConvertToRGBA8(c.info, c.src, c.hasDst ? out.data() : nullptr, c.map))
            << c.what;
        // The fill value has to be intact, so the checks must come before the first write.
        EXPECT_EQ(out, std::vector<u8>(8, 0xAA)) << c.what;
        // Unlike Convert, which turns some formats down silently, each of these refusals has to
        // leave a report.
        EXPECT_TRUE(capture.MessageContains("TextureConverter::ConvertToRGBA8>")) << c.what;
    }
}
