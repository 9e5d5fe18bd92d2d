// Texture atlases in memory: where images land (cells, margins, texture coordinates), the packing tree's
// splits, keys and the key builder, the refusals, and the page textures.
#include "engine/texture/textureatlas.h"
#include "engine/texture/textureatlasformat.h"
#include "engine/texture/textureatlashashbuilder.h"
#include "engine/types/asciistring.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

using namespace Vellum;
using VellumTest::ReportCapture;

namespace
{
// The tests number their keys from 1. A default-constructed key is a different matter: Add and
// Find both answer it with null, as the test of refusals shows.
TextureAtlasRecHashType Key(u32 value)
{
    return TextureAtlasRecHashType::FromWord(value);
}

// width x height RGBA pixels, all of them the value fill (never 0, so margins tell apart).
std::vector<u8> Image(s32 width, s32 height, u8 fill = 0x5A)
{
    // Rows follow each other without gaps, so a 4 x 4 image takes 64 bytes. The first factor is
    // widened to size_t so that the whole product is computed in that type.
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
    // The cell includes the margins, while the coordinates below bound the image alone. They are
    // fractions of the page: pixel columns divided by 64, pixel rows by 32.
    VellumRectangleT<s32> cell;
    float u0, v0, u1, v1;
};
} // namespace

TEST(TextureAtlas, FirstImagesLandWithTheirMarginsAndCoordinates)
{
    // A margin of 2 goes on both sides of an axis unless the image fills the page along it. The 10
    // x 6 image gets a cell of 14 x 10 and spans columns 2 to 12 and rows 2 to 8. The 64 x 5 image
    // keeps its width of 64 and only grows to 9 high.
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
        // Each case needs an empty atlas, because the expected cells all start at (0, 0), where
        // only the first image of a page can land.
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

// Also when the page's buffer is one a deleted page left behind, full of its own pixels.
TEST(TextureAtlas, PixelsAreCopiedInsideTheMarginsWhichStayZero)
{
    // The 24 bytes get the values 1 to 24, distinct and never 0, so a shifted, swapped or missing
    // byte cannot pass for the right one or for a margin.
    std::vector<u8> pixels(3 * 2 * 4);
    for (size_t i = 0; i < pixels.size(); ++i)
    {
        pixels[i] = u8(i + 1);
    }
    for (const bool reused : {false, true})
    {
        SCOPED_TRACE(reused ? "a buffer left by a deleted page" : "a new buffer");
        const u8* left = nullptr;
        if (reused)
        {
            // This atlas is destroyed at the end of the block, which is what leaves its buffer
            // behind. The image is as large as the page, so it has no margins and sets every byte
            // of the buffer to 0xFF.
            TextureAtlas earlier(16, 16, 1, kTextureAtlasRGBA8, false);
            const std::vector<u8> full = Image(16, 16, 0xFF);
            ASSERT_NE(earlier.Add(full.data(), 16, 16, Key(9)), nullptr);
            left = earlier.GetPage(0)->GetBuffer();
        }
        // The size and format are those of the earlier atlas, so the page needs a buffer of the
        // same 1,024 bytes.
        TextureAtlas atlas(16, 16, 1, kTextureAtlasRGBA8, false);
        ASSERT_NE(atlas.Add(pixels.data(), 3, 2, Key(1)), nullptr);
        const u8* buffer = atlas.GetPage(0)->GetBuffer();
        ASSERT_NE(buffer, nullptr);
        if (reused)
        {
            // Without this check the second round could pass on a new buffer and prove nothing
            // about stale pixels. The old address is only compared, never read through.
            ASSERT_EQ(buffer, left);
        }
        for (s32 y = 0; y < 16; ++y)
        {
            for (s32 x = 0; x < 16; ++x)
            {
                for (s32 c = 0; c < 4; ++c)
                {
                    // With a margin of 1, the 3 x 2 image covers columns 1 to 3 and rows 1 to 2.
                    // Page pixel (2, 2) is image pixel (1, 1), whose bytes start at (1 * 3 + 1) *
                    // 4 = 16.
                    const bool inside = x >= 1 && x < 4 && y >= 1 && y < 3;
                    const u8 expected = inside ? pixels[((y - 1) * 3 + (x - 1)) * 4 + c] : 0;
                    ASSERT_EQ(buffer[(y * 16 + x) * 4 + c], expected) << x << "," << y << " channel " << c;
                }
            }
        }
    }
}

TEST(TextureAtlas, EqualLeftoversSplitIntoAFullWidthStripFirst)
{
    // A 6 x 6 cell in a 16 x 16 root leaves 10 both ways: the root splits into rows.
    TextureAtlas atlas(16, 16, 0, kTextureAtlasA8, false);
    // The A8 format takes one byte per pixel, so 36 bytes are a whole 6 x 6 image.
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

// The page finds cells through its own list of the tree's free leaves: a tree split by a direct call of the
// packing rule still places the next image where the rule says, in the leaf that call made.
TEST(TextureAtlas, AnAddAfterTheTreeWasSplitDirectlyLandsWhereTheRuleSays)
{
    TextureAtlas atlas(64, 64, 0, kTextureAtlasA8, false);
    // One buffer serves all the images of this test, since Add reads only the width times height
    // it is told. The largest, 64 x 20, needs 1,280 of these 4,096 bytes.
    const std::vector<u8> pixels(64 * 64, 3);
    ASSERT_NE(atlas.Add(pixels.data(), 10, 10, Key(1)), nullptr);
    TextureAtlasPage& page = *atlas.GetPage(0);
    // Splits the free column beside the first image down to an unoccupied 5 x 5 leaf at (10, 0).
    TextureAtlasRec* split = page.GetRoot()->Insert(5, 5);
    ASSERT_NE(split, nullptr);
    EXPECT_EQ(split->GetCell(), Rect(10, 0, 15, 5));
    const TextureAtlasRec* added = atlas.Add(pixels.data(), 4, 4, Key(2));
    ASSERT_NE(added, nullptr);
    // The first free leaf in the tree's order that takes 4 x 4 is that leaf, which splits once more.
    EXPECT_EQ(added->GetCell(), Rect(10, 0, 14, 4));
    // A 4 x 4 image leaves 1 over both ways in the 5 x 5 leaf. The tie splits it into rows, then
    // the upper row splits into columns, so the image sits two levels below the leaf.
    EXPECT_EQ(added, split->GetFirstChild()->GetFirstChild());
    // A whole-width strip still goes below everything placed.
    const TextureAtlasRec* strip = atlas.Add(pixels.data(), 64, 20, Key(3));
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->GetCell(), Rect(0, 10, 64, 30));
}

TEST(TextureAtlas, ManyImagesNeverOverlapAndAreAllFound)
{
    TextureAtlas atlas(128, 128, 1, kTextureAtlasRGBA8, false);
    // The seed is fixed and the C++ standard defines the output of mt19937, so the sizes are the
    // same on each run and platform.
    std::mt19937 random(5);
    std::vector<TextureAtlasRec*> records;
    for (u32 i = 1; i <= 300; ++i)
    {
        // Sides run from 1 to 40, or at most 42 with the margins, so an empty 128 x 128 page can
        // take any of these images and no Add should fail.
        const s32 width = s32(random() % 40) + 1;
        const s32 height = s32(random() % 40) + 1;
        const std::vector<u8> pixels = Image(width, height, u8(i));
        TextureAtlasRec* record = atlas.Add(pixels.data(), width, height, Key(i));
        ASSERT_NE(record, nullptr);
        records.push_back(record);
    }
    // Several pages are needed for the checks below to mean something: Find then has to look
    // beyond the first page, and pairs on different pages occur.
    EXPECT_GT(atlas.GetPageCount(), 1u);
    for (size_t i = 0; i < records.size(); ++i)
    {
        const TextureAtlasRec* a = records[i];
        // The lookups run after all the adds, so they also show that later splits and new pages
        // left the earlier records in place. Keys start at 1, hence the i + 1.
        EXPECT_EQ(atlas.Find(Key(u32(i + 1))), a);
        const VellumRectangleT<s32>& cell = a->GetCell();
        EXPECT_TRUE(cell.left >= 0 && cell.top >= 0 && cell.right <= 128 && cell.bottom <= 128);
        for (size_t j = i + 1; j < records.size(); ++j)
        {
            const TextureAtlasRec* b = records[j];
            // Cells are relative to their own page, so two records on different pages may have the
            // same coordinates without overlapping.
            if (a->GetPage() != b->GetPage())
            {
                continue;
            }
            const VellumRectangleT<s32>& other = b->GetCell();
            // The right and bottom edges lie just outside a cell, so cells that touch are apart:
            // one that ends at 14 may have a neighbour that starts at 14.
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
    // The second image takes up space of its own, but the key keeps pointing to the first record.
    // The page therefore counts one key for two images, and the second can be reached only through
    // the pointer Add returned.
    EXPECT_EQ(atlas.Find(Key(9)), first);
    EXPECT_EQ(atlas.GetPage(0)->GetKeyCount(), 1u);
}

TEST(TextureAtlas, RefusesWhatNoPageCanTakeWithoutAddingPages)
{
    TextureAtlas atlas(16, 16, 1, kTextureAtlasRGBA8, false);
    // The buffer is large enough for each size asked for below, so a refusal comes from the
    // arguments and not from a lack of pixels.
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
    // This wider image fits because it fills the page across and so drops those margins. Down the
    // page it needs 4 + 2 = 6 rows. It also shows that the refusals left the atlas and the key
    // usable.
    EXPECT_NE(atlas.Add(pixels.data(), 16, 4, Key(1)), nullptr);
    EXPECT_EQ(atlas.GetPageCount(), 1u);
}

TEST(TextureAtlas, AFailedBufferAllocationFailsTheAdd)
{
    TextureAtlas atlas(16, 16, 0, kTextureAtlasRGBA8, false);
    const std::vector<u8> pixels = Image(4, 4);
    ReportCapture capture;
    // The allocator is shared by all pages, so the previous one is kept and put back straight
    // after the failing Add. Left in place, it would fail the last Add here and the tests that run
    // later.
    const TextureAtlasPage::BufferAllocator previous =
        TextureAtlasPage::SetBufferAllocator([](u32) -> u8* { return nullptr; });
    EXPECT_EQ(atlas.Add(pixels.data(), 4, 4, Key(1)), nullptr);
    TextureAtlasPage::SetBufferAllocator(previous);
    // The page that could not get its buffer is not kept, and the same key can be added once
    // allocation works again.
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
    // Each row gives the code, the bytes per pixel, and the type and width of the first channel.
    // Code 9 expects the same values as code 2.
    const FormatCase cases[] = {
        {0, 1, TextureChannelType::Alpha, 8}, {1, 2, TextureChannelType::Alpha, 8},
        {2, 4, TextureChannelType::Alpha, 8}, {3, 2, TextureChannelType::Alpha, 4},
        {4, 3, TextureChannelType::Blue, 8},  {9, 4, TextureChannelType::Alpha, 8},
    };
    for (const FormatCase& c : cases)
    {
        const TexturePixelFormat format = GetTextureAtlasPixelFormat(c.code);
        EXPECT_EQ(GetTextureAtlasBytesPerPixel(c.code), c.bytesPerPixel) << c.code;
        // The byte count and the pixel format come from two separate functions, so this check ties
        // them together: code 4 has 3 bytes and must give 24 bits.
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
    // The comparison covers the raw bytes of the object, so the order and size of its fields count
    // and not only their values.
    EXPECT_EQ(std::memcmp(&legacyFormat, legacyBytes, 12), 0);
}

TEST(TextureAtlas, TheRecreateWarningIsPrintedOnRequest)
{
    ReportCapture capture;
    TextureAtlas quiet(8, 8, 0, 2, false);
    EXPECT_EQ(capture.Warnings(), 0u);
    // A negative padding is taken as 0, which the last check of this test reads back. The count of
    // warnings goes from 0 to 1 only through the last argument being true.
    TextureAtlas warned(8, 8, -3, 2, true);
    EXPECT_EQ(capture.Warnings(), 1u);
    EXPECT_TRUE(capture.HasMessage(
        "This will cause issues on most non-iOS devices when trying to recreate textures"));
    EXPECT_EQ(warned.GetPadding(), 0);
}

TEST(TextureAtlasKey, NamesKeyByTheirCaseInsensitiveHash)
{
    const TextureAtlasRecHashType key = TextureAtlasRecHashType::FromName(AsciiString("Buttons/Play.png"));
    // A name fills only the first word with its hash and leaves the other two at 0. Since the hash
    // ignores case, two spellings of one file name give the same word, and the key's own hash
    // value is that word unchanged.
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
    // The fields start at bits 0, 21 and 29 and end at bit 45. The first word thus holds a, b and
    // the low 3 bits of c, and the other 13 bits of c spill into the second. The values are
    // widened before the shift because c moved up by 29 does not fit in 32 bits.
    const u64 expected = u64(a) | (u64(b) << 21) | (u64(c) << 29);
    const TextureAtlasRecHashType& key = builder.GetKey();
    EXPECT_EQ(key.GetWord(0), u32(expected));
    EXPECT_EQ(key.GetWord(1), u32(expected >> 32));
    EXPECT_EQ(key.GetWord(2), 0u);

    TextureAtlasHashBuilder full;
    // 13 bytes hold 104 bits, enough to read 97 from. The key has three words of 32 bits, so the
    // 97th bit is one too many.
    const u8 ones[13] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    ReportCapture capture;
    full.AppendBits(ones, 97);
    EXPECT_EQ(capture.Panics(), 1u);
    EXPECT_TRUE(capture.MessageContains("'TextureAtlasRec::HashType' is not big enough"));
    // Overflow is reported once and does not undo the append: the 96 bits that fit are stored, and
    // the last word is full.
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
    // Adding an image only writes to the page's memory and marks the page dirty. The texture is
    // made by UpdateTextures, which clears the mark.
    EXPECT_FALSE(page->GetTexture());
    EXPECT_TRUE(page->IsDirty());
    atlas.UpdateTextures();
    // Holding this pointer keeps the first texture alive through the second update. Otherwise its
    // replacement could be given the same address and the comparison for a new texture would fail
    // by chance.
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
    // Releasing drops the texture and marks the page dirty again, the same state as before its
    // first update.
    atlas.ReleaseTextures();
    EXPECT_FALSE(page->GetTexture());
    EXPECT_TRUE(page->IsDirty());
}

// Rows are copied in pieces (an unaligned start, whole cache lines, a tail): every byte of each row lands in
// its place whatever the row's length and where in the page it starts.
TEST(TextureAtlas, EveryRowLengthAndPlaceIsCopiedByteForByte)
{
    // Rows of 1 to 1,024 bytes: each way a row is copied (a few bytes, short pieces, whole lines around the
    // caches) with every kind of end.
    const s32 widths[] = {1, 2, 3, 5, 9, 15, 16, 17, 31, 32, 33, 47, 48, 63, 64, 65, 100, 127, 128, 250, 256};
    // Buffers that start out holding something else, as a reused one may: a byte the copy misses shows.
    const TextureAtlasPage::BufferAllocator previous = TextureAtlasPage::SetBufferAllocator(
        [](u32 size)
        {
            u8* buffer = new u8[size];
            // The filling is not 0, so a margin that was never cleared shows as clearly as an
            // image byte that was never copied.
            std::fill(buffer, buffer + size, u8(0xCD));
            return buffer;
        });
    for (const u32 format : {kTextureAtlasRGBA8, kTextureAtlasA8})
    {
        // At 4 bytes per pixel the rows run from 4 to 1,024 bytes. At 1 byte they run from 1 to
        // 256, which adds the odd lengths.
        const size_t bpp = format == kTextureAtlasA8 ? 1 : 4;
        SCOPED_TRACE(bpp);
        TextureAtlas atlas(256, 256, 1, format, false);
        std::vector<std::vector<u8>> images;
        std::vector<const TextureAtlasRec*> records;
        u32 key = 0;
        for (const s32 width : widths)
        {
            std::vector<u8> pixels(size_t(width) * 3 * bpp);
            for (size_t i = 0; i < pixels.size(); ++i)
            {
                // Since 7 is odd, the values repeat only after 256 bytes, so a row shifted by a
                // few bytes differs from the expected one. The key moves the starting value, so
                // neighbouring images differ too.
                pixels[i] = u8(i * 7 + key * 13 + 1);
            }
            records.push_back(atlas.Add(pixels.data(), width, 3, Key(++key)));
            images.push_back(std::move(pixels));
        }
        // The comparison waits until all the images are in, so an add that wrote over an earlier
        // cell is caught as well.
        for (size_t i = 0; i < records.size(); ++i)
        {
            SCOPED_TRACE(widths[i]);
            ASSERT_NE(records[i], nullptr);
            const TextureAtlasPage& page = *records[i]->GetPage();
            // A width of 256 fills the page and has no margins at its sides. Each image is 3 rows
            // high and keeps its margins above and below, which makes the 5 rows checked here.
            const s32 margin = widths[i] == 256 ? 0 : 1;
            const VellumRectangleT<s32>& cell = records[i]->GetCell();
            const size_t bytes = size_t(widths[i]) * bpp;
            for (s32 row = 0; row < 5; ++row)
            {
                // The cell's row, margins included: zero, the image's row, zero; the top and bottom rows zero.
                const u8* at = page.GetBuffer() + (size_t(cell.top + row) * 256 + size_t(cell.left)) * bpp;
                std::vector<u8> expected(size_t(cell.Width()) * bpp, 0);
                // Cell rows 1 to 3 hold image rows 0 to 2. For a width of 5 in RGBA8, cell row 2
                // takes image bytes 20 to 39 and puts them at offset 4 of the 28 expected bytes.
                if (row >= 1 && row <= 3)
                {
                    std::copy(images[i].begin() + (row - 1) * bytes, images[i].begin() + row * bytes,
                              expected.begin() + std::ptrdiff_t(margin * bpp));
                }
                EXPECT_EQ(std::vector<u8>(at, at + expected.size()), expected) << "row " << row;
            }
        }
    }
    TextureAtlasPage::SetBufferAllocator(previous);
}


namespace
{
// One image's place in the recorded layout: its page and its cell, margins included.
struct RecordedCell
{
    // Pages are numbered in the order in which the atlas returns them from GetPage. The value ~0u
    // stands for an image that was refused.
    u32 page;
    s32 left, top, right, bottom;
};

// The layout's images: mostly small, with a page-wide strip, a page-high column and a page-sized image
// among them, so that margins drop on one side and pages fill.
std::vector<std::pair<s32, s32>> LayoutSizes()
{
    std::mt19937 random(11);
    std::vector<std::pair<s32, s32>> sizes;
    for (u32 i = 0; i < 160; ++i)
    {
        // Width and height are drawn in separate statements, so their order is fixed. Both are
        // drawn for the special images too, before being replaced, so that the sizes after them do
        // not shift.
        s32 width = s32(random() % 48) + 1;
        s32 height = s32(random() % 48) + 1;
        if (i == 40)
        {
            width = 128;
        }
        else if (i == 90)
        {
            height = 128;
        }
        else if (i == 120)
        {
            width = height = 128;
        }
        sizes.push_back({width, height});
    }
    return sizes;
}

// FNV-1a over a page's buffer.
u32 PageHash(const TextureAtlasPage& page)
{
    // Each byte is mixed in before the multiplication, so the result depends on the order of the
    // bytes as well as on their values. The unsigned product wraps at 32 bits, which the hash
    // relies on.
    u32 hash = 2166136261u;
    for (u32 i = 0; i < page.GetBufferSize(); ++i)
    {
        hash = (hash ^ page.GetBuffer()[i]) * 16777619u;
    }
    return hash;
}

// Packs the layout into 128 x 128 RGBA8 pages with padding 1, each image filled with its own number.
std::vector<RecordedCell> PackLayout(TextureAtlas& atlas)
{
    std::vector<RecordedCell> cells;
    u32 key = 0;
    for (const auto& [width, height] : LayoutSizes())
    {
        ++key;
        // The key goes up to 160 and fits in a byte, so each image has a fill of its own that is
        // never 0. The page hashes can then tell two swapped images apart, and an image from a
        // margin.
        const std::vector<u8> pixels = Image(width, height, u8(key));
        const TextureAtlasRec* record = atlas.Add(pixels.data(), width, height, Key(key));
        if (record == nullptr)
        {
            // A refused image still gets an entry, so entry i stays the cell of image i. Its page
            // number matches no recorded page.
            cells.push_back({~0u, 0, 0, 0, 0});
            continue;
        }
        u32 page = 0;
        // A record knows its page but not the page's number, so the number is found by comparing
        // pointers. The loop has no other end: it relies on the record's page being one of this
        // atlas.
        while (atlas.GetPage(page) != record->GetPage())
        {
            ++page;
        }
        const VellumRectangleT<s32>& cell = record->GetCell();
        cells.push_back({page, cell.left, cell.top, cell.right, cell.bottom});
    }
    return cells;
}
} // namespace

// The packing rules' layout of a fixed image sequence, recorded once: any change to where the split tree puts
// an image, or to what a page's buffer holds (pixels, margins, untouched space), shows here.
TEST(TextureAtlas, PlacementsAndPagePixelsMatchTheRecordedLayout)
{
    // The first image is 10 x 16, with margins 12 x 18. It leaves 116 over across and 110 down, so
    // the page splits into columns first, and the 3 x 14 cell of the second image lands below it
    // at (0, 18). Page numbers do not only rise: entry 12 opens page 1, and entry 13 goes back
    // into a gap on page 0.
    const RecordedCell expected[] = {
        {0, 0, 0, 12, 18},       {0, 0, 18, 3, 32},       {0, 12, 0, 32, 42},     {0, 32, 0, 64, 15},
        {0, 0, 32, 4, 58},       {0, 32, 15, 69, 42},     {0, 32, 42, 64, 73},    {0, 0, 58, 3, 106},
        {0, 64, 42, 99, 90},     {0, 69, 15, 100, 31},    {0, 64, 90, 103, 127},  {0, 64, 0, 111, 4},
        {1, 0, 0, 45, 40},       {0, 64, 4, 104, 14},     {0, 100, 15, 123, 35},  {1, 0, 40, 46, 83},
        {0, 69, 31, 96, 35},     {0, 32, 73, 54, 98},     {1, 45, 0, 75, 37},     {0, 99, 42, 120, 77},
        {1, 75, 0, 123, 34},     {0, 12, 42, 31, 68},     {1, 0, 83, 46, 124},    {1, 46, 40, 90, 54},
        {0, 32, 98, 61, 126},    {1, 46, 54, 76, 101},    {0, 3, 58, 11, 91},     {1, 76, 54, 118, 80},
        {0, 12, 68, 30, 87},     {0, 12, 87, 23, 122},    {0, 103, 90, 117, 117}, {1, 90, 40, 124, 48},
        {0, 3, 18, 11, 28},      {1, 76, 80, 113, 102},   {1, 75, 34, 121, 38},   {0, 4, 32, 7, 54},
        {2, 0, 0, 43, 42},       {0, 69, 35, 89, 42},     {1, 76, 102, 119, 123}, {2, 0, 42, 35, 91},
        {3, 0, 0, 128, 12},      {2, 43, 0, 83, 13},      {2, 35, 42, 44, 88},    {0, 23, 87, 27, 117},
        {2, 83, 0, 104, 32},     {0, 27, 87, 30, 116},    {2, 44, 42, 78, 91},    {2, 78, 42, 113, 89},
        {3, 0, 12, 43, 55},      {1, 0, 124, 39, 128},    {0, 120, 42, 124, 76},  {2, 0, 91, 28, 122},
        {2, 104, 0, 118, 37},    {1, 46, 101, 73, 123},   {2, 43, 13, 78, 36},    {0, 7, 32, 12, 53},
        {2, 78, 89, 124, 105},   {2, 44, 91, 71, 116},    {2, 78, 105, 104, 126}, {0, 54, 73, 64, 98},
        {2, 104, 105, 122, 128}, {2, 118, 0, 127, 39},    {3, 0, 55, 23, 86},     {3, 43, 12, 91, 40},
        {3, 0, 86, 36, 101},     {3, 43, 40, 88, 64},     {3, 43, 64, 68, 103},   {3, 68, 64, 113, 68},
        {3, 68, 68, 118, 72},    {3, 68, 72, 117, 79},    {3, 68, 79, 97, 112},   {0, 0, 106, 10, 112},
        {3, 0, 101, 40, 123},    {2, 28, 91, 34, 127},    {2, 35, 88, 44, 119},   {1, 76, 123, 119, 127},
        {3, 91, 12, 120, 32},    {4, 0, 0, 42, 7},        {4, 0, 7, 43, 47},      {3, 88, 40, 112, 54},
        {4, 0, 47, 32, 94},      {4, 0, 94, 37, 110},     {4, 43, 7, 93, 47},     {4, 43, 47, 85, 76},
        {0, 123, 15, 126, 35},   {3, 91, 32, 126, 40},    {3, 97, 79, 123, 125},  {4, 93, 7, 124, 46},
        {4, 85, 47, 114, 72},    {4, 42, 0, 79, 7},       {5, 0, 0, 47, 128},     {2, 113, 42, 128, 68},
        {4, 43, 76, 79, 96},     {4, 79, 76, 119, 123},   {0, 100, 35, 120, 41},  {4, 32, 47, 38, 80},
        {4, 43, 96, 76, 117},    {4, 119, 76, 125, 114},  {1, 90, 48, 127, 51},   {5, 47, 0, 75, 30},
        {5, 75, 0, 108, 21},     {4, 0, 110, 38, 128},    {5, 47, 30, 66, 73},    {0, 111, 0, 125, 6},
        {3, 0, 123, 42, 128},    {5, 66, 30, 110, 56},    {5, 47, 73, 63, 110},   {5, 66, 56, 97, 90},
        {5, 66, 90, 98, 122},    {0, 3, 91, 8, 100},      {2, 44, 116, 74, 128},  {0, 99, 77, 128, 90},
        {1, 113, 80, 127, 100},  {0, 103, 117, 121, 121}, {6, 0, 0, 47, 9},       {6, 0, 9, 46, 33},
        {6, 46, 9, 92, 26},      {6, 0, 33, 20, 76},      {0, 124, 42, 128, 72},  {6, 20, 33, 63, 58},
        {7, 0, 0, 128, 128},     {5, 98, 90, 123, 126},   {0, 111, 6, 128, 15},   {3, 23, 55, 40, 82},
        {0, 0, 112, 12, 125},    {6, 20, 58, 57, 107},    {6, 57, 58, 107, 92},   {8, 0, 0, 44, 48},
        {5, 97, 56, 127, 78},    {0, 117, 90, 124, 102},  {3, 112, 40, 126, 63},  {0, 103, 121, 127, 127},
        {5, 108, 0, 128, 29},    {5, 97, 78, 128, 90},    {4, 114, 47, 122, 75},  {6, 57, 92, 100, 120},
        {0, 3, 100, 11, 105},    {3, 123, 79, 126, 121},  {6, 0, 76, 20, 111},    {8, 0, 48, 35, 82},
        {4, 79, 0, 128, 4},      {8, 0, 82, 37, 119},     {8, 44, 0, 88, 34},     {8, 44, 34, 91, 63},
        {3, 43, 103, 68, 125},   {8, 44, 63, 48, 109},    {8, 48, 63, 77, 109},   {8, 88, 0, 123, 33},
        {6, 92, 9, 111, 29},     {8, 77, 63, 119, 90},    {6, 63, 33, 106, 49},   {8, 91, 34, 121, 60},
        {8, 77, 90, 115, 122},   {2, 83, 32, 100, 39},    {1, 46, 123, 65, 127},  {9, 0, 0, 12, 40},
        {9, 12, 0, 53, 42},      {9, 53, 0, 70, 42},      {9, 70, 0, 85, 40},     {6, 107, 58, 126, 86},
    };
    // There is one hash for each page, in page order. A wrong hash beside matching cells points to
    // the copying or clearing of pixels, not to the packing.
    const u32 expectedPages[] = {0xEF474D2Du, 0xC49755A5u, 0x5E15FEC5u, 0x4AD61E4Du, 0x58F89BD5u,
                                 0x8ED2DC2Du, 0x574D7DB9u, 0xEF019DC5u, 0xEFB75C25u, 0x4FC6212Du};
    TextureAtlas atlas(128, 128, 1, kTextureAtlasRGBA8, false);
    const std::vector<RecordedCell> cells = PackLayout(atlas);
    // The test stops here if the counts differ, because the loop uses the same index in both
    // lists.
    ASSERT_EQ(cells.size(), std::size(expected));
    for (size_t i = 0; i < cells.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(cells[i].page, expected[i].page);
        EXPECT_EQ(Rect(cells[i].left, cells[i].top, cells[i].right, cells[i].bottom),
                  Rect(expected[i].left, expected[i].top, expected[i].right, expected[i].bottom));
    }
    ASSERT_EQ(atlas.GetPageCount(), std::size(expectedPages));
    for (u32 p = 0; p < atlas.GetPageCount(); ++p)
    {
        // The hash is taken after the last image, so it covers everything the page received,
        // including small images that went back into its gaps after later pages were opened.
        EXPECT_EQ(PageHash(*atlas.GetPage(p)), expectedPages[p]) << "page " << p;
    }
}
