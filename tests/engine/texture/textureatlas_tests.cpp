// Texture atlases in memory: where images land (cells, margins, texture coordinates), the packing tree's
// splits, keys and the key builder, the refusals, and the page textures.
#include "engine/texture/textureatlas.h"
#include "engine/texture/textureatlasformat.h"
#include "engine/texture/textureatlashashbuilder.h"
#include "engine/types/asciistring.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

using namespace Vellum;
using VellumTest::ReportCapture;

namespace
{
TextureAtlasRecHashType Key(u32 value)
{
    return TextureAtlasRecHashType::FromWord(value);
}

// width x height RGBA pixels, all of them the value fill (never 0, so margins tell apart).
std::vector<u8> Image(s32 width, s32 height, u8 fill = 0x5A)
{
    return std::vector<u8>(size_t(width) * height * 4, fill);
}

VellumRectangleT<s32> Rect(s32 left, s32 top, s32 right, s32 bottom)
{
    return VellumRectangleT<s32>(left, top, right, bottom);
}

// One placement of a first image in a new 64 x 32 page with padding 2.
struct PlacementCase
{
    const char* name;
    s32 width;
    s32 height;
    VellumRectangleT<s32> cell;
    float u0, v0, u1, v1;
};
} // namespace

TEST(TextureAtlas, FirstImagesLandWithTheirMarginsAndCoordinates)
{
    const PlacementCase cases[] = {
        {"padded on all sides", 10, 6, Rect(0, 0, 14, 10), 2 / 64.f, 2 / 32.f, 12 / 64.f, 8 / 32.f},
        {"the whole page, no margins", 64, 32, Rect(0, 0, 64, 32), 0, 0, 1, 1},
        {"as wide as the page: margins above and below only", 64, 5, Rect(0, 0, 64, 9), 0, 2 / 32.f, 1,
         7 / 32.f},
        {"as high as the page: margins left and right only", 7, 32, Rect(0, 0, 11, 32), 2 / 64.f, 0, 9 / 64.f,
         1},
    };
    for (const PlacementCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        TextureAtlas atlas(64, 32, 2, kTextureAtlasRGBA8, false);
        const std::vector<u8> pixels = Image(c.width, c.height);
        TextureAtlasRec* record = atlas.Add(pixels.data(), c.width, c.height, Key(7));
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->GetCell(), c.cell);
        EXPECT_EQ(record->GetWidth(), c.width);
        EXPECT_EQ(record->GetHeight(), c.height);
        EXPECT_FLOAT_EQ(record->GetUV0().x, c.u0);
        EXPECT_FLOAT_EQ(record->GetUV0().y, c.v0);
        EXPECT_FLOAT_EQ(record->GetUV1().x, c.u1);
        EXPECT_FLOAT_EQ(record->GetUV1().y, c.v1);
        EXPECT_EQ(atlas.GetPageCount(), 1u);
        EXPECT_EQ(record->GetPage(), atlas.GetPage(0));
    }
}

TEST(TextureAtlas, PixelsAreCopiedInsideTheMarginsWhichStayZero)
{
    TextureAtlas atlas(16, 16, 1, kTextureAtlasRGBA8, false);
    std::vector<u8> pixels(3 * 2 * 4);
    for (size_t i = 0; i < pixels.size(); ++i)
    {
        pixels[i] = u8(i + 1);
    }
    ASSERT_NE(atlas.Add(pixels.data(), 3, 2, Key(1)), nullptr);
    const u8* buffer = atlas.GetPage(0)->GetBuffer();
    ASSERT_NE(buffer, nullptr);
    for (s32 y = 0; y < 16; ++y)
    {
        for (s32 x = 0; x < 16; ++x)
        {
            for (s32 c = 0; c < 4; ++c)
            {
                const bool inside = x >= 1 && x < 4 && y >= 1 && y < 3;
                const u8 expected = inside ? pixels[((y - 1) * 3 + (x - 1)) * 4 + c] : 0;
                ASSERT_EQ(buffer[(y * 16 + x) * 4 + c], expected) << x << "," << y << " channel " << c;
            }
        }
    }
}

TEST(TextureAtlas, EqualLeftoversSplitIntoAFullWidthStripFirst)
{
    // A 6 x 6 cell in a 16 x 16 root leaves 10 both ways: the root splits into rows.
    TextureAtlas atlas(16, 16, 0, kTextureAtlasA8, false);
    const std::vector<u8> pixels(36, 1);
    ASSERT_NE(atlas.Add(pixels.data(), 6, 6, Key(1)), nullptr);
    const TextureAtlasRec* root = atlas.GetPage(0)->GetRoot();
    ASSERT_FALSE(root->IsLeaf());
    EXPECT_EQ(root->GetFirstChild()->GetCell(), Rect(0, 0, 16, 6));
    EXPECT_EQ(root->GetSecondChild()->GetCell(), Rect(0, 6, 16, 16));
    // The strip then splits into columns (10 left over across, 0 down).
    EXPECT_EQ(root->GetFirstChild()->GetFirstChild()->GetCell(), Rect(0, 0, 6, 6));
    EXPECT_EQ(root->GetFirstChild()->GetSecondChild()->GetCell(), Rect(6, 0, 16, 6));
    // Records are numbered in creation order.
    EXPECT_EQ(atlas.GetPage(0)->GetRecordCount(), 5u);
    EXPECT_EQ(root->GetFirstChild()->GetIndex(), 1u);
    EXPECT_EQ(root->GetFirstChild()->GetFirstChild()->GetIndex(), 3u);
}

TEST(TextureAtlas, ManyImagesNeverOverlapAndAreAllFound)
{
    TextureAtlas atlas(128, 128, 1, kTextureAtlasRGBA8, false);
    std::mt19937 random(5);
    std::vector<TextureAtlasRec*> records;
    for (u32 i = 1; i <= 300; ++i)
    {
        const s32 width = s32(random() % 40) + 1;
        const s32 height = s32(random() % 40) + 1;
        const std::vector<u8> pixels = Image(width, height, u8(i));
        TextureAtlasRec* record = atlas.Add(pixels.data(), width, height, Key(i));
        ASSERT_NE(record, nullptr);
        records.push_back(record);
    }
    EXPECT_GT(atlas.GetPageCount(), 1u);
    for (size_t i = 0; i < records.size(); ++i)
    {
        const TextureAtlasRec* a = records[i];
        EXPECT_EQ(atlas.Find(Key(u32(i + 1))), a);
        const VellumRectangleT<s32>& cell = a->GetCell();
        EXPECT_TRUE(cell.left >= 0 && cell.top >= 0 && cell.right <= 128 && cell.bottom <= 128);
        for (size_t j = i + 1; j < records.size(); ++j)
        {
            const TextureAtlasRec* b = records[j];
            if (a->GetPage() != b->GetPage())
            {
                continue;
            }
            const VellumRectangleT<s32>& other = b->GetCell();
            const bool apart = cell.right <= other.left || other.right <= cell.left ||
                               cell.bottom <= other.top || other.bottom <= cell.top;
            ASSERT_TRUE(apart) << "records " << i << " and " << j;
        }
    }
}

TEST(TextureAtlas, TwoImagesUnderOneKeyAreBothStoredAndTheFirstIsFound)
{
    TextureAtlas atlas(32, 32, 0, kTextureAtlasRGBA8, false);
    const std::vector<u8> pixels = Image(4, 4);
    TextureAtlasRec* first = atlas.Add(pixels.data(), 4, 4, Key(9));
    TextureAtlasRec* second = atlas.Add(pixels.data(), 4, 4, Key(9));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first->GetCell(), second->GetCell());
    EXPECT_EQ(atlas.Find(Key(9)), first);
    EXPECT_EQ(atlas.GetPage(0)->GetKeyCount(), 1u);
}

TEST(TextureAtlas, RefusesWhatNoPageCanTakeWithoutAddingPages)
{
    TextureAtlas atlas(16, 16, 1, kTextureAtlasRGBA8, false);
    const std::vector<u8> pixels = Image(17, 17);
    ReportCapture capture;
    EXPECT_EQ(atlas.Find(Key(1)), nullptr); // no pages yet
    EXPECT_EQ(atlas.Add(pixels.data(), 4, 4, TextureAtlasRecHashType()), nullptr);
    EXPECT_EQ(atlas.Find(TextureAtlasRecHashType()), nullptr);
    EXPECT_EQ(atlas.Add(pixels.data(), 0, 4, Key(1)), nullptr);
    EXPECT_EQ(atlas.Add(pixels.data(), 4, -1, Key(1)), nullptr);
    EXPECT_EQ(atlas.Add(pixels.data(), 17, 4, Key(1)), nullptr);
    EXPECT_EQ(atlas.Add(nullptr, 4, 4, Key(1)), nullptr);
    // 15 wide fits the page but not with a margin of 1 on each side; 16 wide has no margin across.
    for (int attempt = 0; attempt < 3; ++attempt)
    {
        EXPECT_EQ(atlas.Add(pixels.data(), 15, 4, Key(1)), nullptr);
    }
    EXPECT_EQ(atlas.GetPageCount(), 0u);
    EXPECT_TRUE(capture.MessageContains("TextureAtlas::Add> Error: a 15 x 4 image with its padding of 1"));
    EXPECT_NE(atlas.Add(pixels.data(), 16, 4, Key(1)), nullptr);
    EXPECT_EQ(atlas.GetPageCount(), 1u);
}

TEST(TextureAtlas, AFailedBufferAllocationFailsTheAdd)
{
    TextureAtlas atlas(16, 16, 0, kTextureAtlasRGBA8, false);
    const std::vector<u8> pixels = Image(4, 4);
    ReportCapture capture;
    const TextureAtlasPage::BufferAllocator previous =
        TextureAtlasPage::SetBufferAllocator([](u32) -> u8* { return nullptr; });
    EXPECT_EQ(atlas.Add(pixels.data(), 4, 4, Key(1)), nullptr);
    TextureAtlasPage::SetBufferAllocator(previous);
    EXPECT_EQ(atlas.GetPageCount(), 0u);
    EXPECT_TRUE(capture.MessageContains("TextureAtlasPage::EnsureBuffer> Error: cannot allocate"));
    EXPECT_NE(atlas.Add(pixels.data(), 4, 4, Key(1)), nullptr);
}

TEST(TextureAtlas, FormatCodesGiveThePageFormats)
{
    struct FormatCase
    {
        u32 code;
        u32 bytesPerPixel;
        TextureChannelType firstChannel;
        u32 firstBits;
    };
    const FormatCase cases[] = {
        {0, 1, TextureChannelType::Alpha, 8}, {1, 2, TextureChannelType::Alpha, 8},
        {2, 4, TextureChannelType::Alpha, 8}, {3, 2, TextureChannelType::Alpha, 4},
        {4, 3, TextureChannelType::Blue, 8},  {9, 4, TextureChannelType::Alpha, 8},
    };
    for (const FormatCase& c : cases)
    {
        const TexturePixelFormat format = GetTextureAtlasPixelFormat(c.code);
        EXPECT_EQ(GetTextureAtlasBytesPerPixel(c.code), c.bytesPerPixel) << c.code;
        EXPECT_EQ(format.GetBitsPerPixel(), c.bytesPerPixel * 8) << c.code;
        EXPECT_EQ(format.compression, u8(TextureCompression::Raw)) << c.code;
        EXPECT_EQ(format.channels[0].GetType(), c.firstChannel) << c.code;
        EXPECT_EQ(format.channels[0].bits, c.firstBits) << c.code;
        EXPECT_EQ(format.numberFormat.GetEndianNumGroups(),
                  c.bytesPerPixel == 2 && c.firstBits == 4 ? 2u : c.bytesPerPixel)
            << c.code;
    }
    // The legacy code labelled raw 4-byte pixels as PVR: an atlas made with it works in RGBA8.
    TextureAtlas legacy(8, 8, 0, kTextureAtlasLegacyPvr, false);
    EXPECT_EQ(legacy.GetFormatCode(), u32(kTextureAtlasRGBA8));
    EXPECT_EQ(legacy.GetPixelFormat(), GetTextureAtlasPixelFormat(kTextureAtlasRGBA8));
    const u8 legacyBytes[12] = {2, 4, 0, 0, 8, 2, 8, 3, 8, 4, 8, 1};
    const TexturePixelFormat legacyFormat = GetTextureAtlasLegacyPvrFormat();
    EXPECT_EQ(std::memcmp(&legacyFormat, legacyBytes, 12), 0);
}

TEST(TextureAtlas, TheRecreateWarningIsPrintedOnRequest)
{
    ReportCapture capture;
    TextureAtlas quiet(8, 8, 0, 2, false);
    EXPECT_EQ(capture.Warnings(), 0u);
    TextureAtlas warned(8, 8, -3, 2, true);
    EXPECT_EQ(capture.Warnings(), 1u);
    EXPECT_TRUE(capture.HasMessage(
        "This will cause issues on most non-iOS devices when trying to recreate textures"));
    EXPECT_EQ(warned.GetPadding(), 0);
}

TEST(TextureAtlasKey, NamesKeyByTheirCaseInsensitiveHash)
{
    const TextureAtlasRecHashType key = TextureAtlasRecHashType::FromName(AsciiString("Buttons/Play.png"));
    EXPECT_EQ(key.GetWord(0), AsciiString("Buttons/Play.png").GetHash());
    EXPECT_EQ(key.GetWord(0), AsciiString("buttons/play.PNG").GetHash());
    EXPECT_EQ(key.GetWord(1), 0u);
    EXPECT_EQ(key.GetWord(2), 0u);
    EXPECT_EQ(key.GetHashValue(), key.GetWord(0));
}

TEST(TextureAtlasKey, TheBuilderPacksBitsLeastSignificantFirstWithoutAlignment)
{
    TextureAtlasHashBuilder builder;
    const u32 a = 0x1ABCDE; // 21 bits
    const u8 b = 0xA5;      // 8 bits
    const u16 c = 0xBEEF;   // 16 bits
    builder.AppendBits(&a, 21);
    builder.AppendBits(&b, 8);
    builder.AppendBits(&c, 16);
    EXPECT_EQ(builder.GetUsedBits(), 45u);
    const u64 expected = u64(a) | (u64(b) << 21) | (u64(c) << 29);
    const TextureAtlasRecHashType& key = builder.GetKey();
    EXPECT_EQ(key.GetWord(0), u32(expected));
    EXPECT_EQ(key.GetWord(1), u32(expected >> 32));
    EXPECT_EQ(key.GetWord(2), 0u);

    TextureAtlasHashBuilder full;
    const u8 ones[13] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    ReportCapture capture;
    full.AppendBits(ones, 97);
    EXPECT_EQ(capture.Panics(), 1u);
    EXPECT_TRUE(capture.MessageContains("'TextureAtlasRec::HashType' is not big enough"));
    EXPECT_EQ(full.GetUsedBits(), 96u);
    EXPECT_EQ(full.GetKey().GetWord(2), 0xFFFFFFFFu);
}

TEST(TextureAtlas, PageTexturesWaitForUpdateTextures)
{
    TextureAtlas atlas(16, 16, 0, kTextureAtlasRGBA8, false);
    const std::vector<u8> pixels = Image(4, 4);
    TextureAtlasRec* record = atlas.Add(pixels.data(), 4, 4, Key(1));
    ASSERT_NE(record, nullptr);
    TextureAtlasPage* page = atlas.GetPage(0);
    EXPECT_FALSE(page->GetTexture());
    EXPECT_TRUE(page->IsDirty());
    atlas.UpdateTextures();
    const SmartPtr<Texture2D> made = page->GetTexture();
    EXPECT_TRUE(made);
    EXPECT_FALSE(page->IsDirty());
    // The record answers for the renderer with its page's texture.
    const ITextureAtlasRecord& forRenderer = *record;
    EXPECT_EQ(forRenderer.GetTexture(), made);
    // A later image keeps the old texture until the next update replaces it.
    ASSERT_NE(atlas.Add(pixels.data(), 4, 4, Key(2)), nullptr);
    EXPECT_EQ(page->GetTexture(), made);
    atlas.UpdateTextures();
    EXPECT_NE(page->GetTexture(), made);
    atlas.ReleaseTextures();
    EXPECT_FALSE(page->GetTexture());
    EXPECT_TRUE(page->IsDirty());
}
