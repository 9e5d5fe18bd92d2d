// Fitting a texture source's image to a new size: power-of-two rounding, padding and cutting with the content
// rectangle, bilinear enlarging and box-filtered reducing in both directions, channels that share bytes,
// pass-through of images that already fit, compressed images decoded first, and refusals of short levels.
#include "engine/texture/utils/texturecrop.h"
#include "engine/texture/utils/texturelayerscaler.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace Vellum;
using VellumTest::ReportCapture;

namespace
{
using T = TextureChannelType;

const TexturePixelFormat kRgba8 = TextureInfo::kFormatRGBA8888; // bytes R, G, B, A
// Red is listed first and sits in the top five bits of the little-endian 16-bit word, so pure red
// is 0xF800, stored as the bytes 0x00, 0xF8. The zero-bit None entry only fills the fourth slot.
const TexturePixelFormat kFittingR5G6B5 = {
    u8(TextureCompression::Raw),
    0,
    TextureNumberFormat::MakeInteger(1, 2),
    {TextureChannel::Make(T::Red, 5), TextureChannel::Make(T::Green, 6), TextureChannel::Make(T::Blue, 5),
     TextureChannel::Make(T::None, 0)}};
// The channel list matches the decoded texels and not the compressed block: the decoding test
// finds red as the third channel and in byte 2 of each texel.
const TexturePixelFormat kDxt1 = {u8(TextureCompression::DXT),
                                  1,
                                  TextureNumberFormat::MakeInteger(1, 1),
                                  {TextureChannel::Make(T::Blue, 8), TextureChannel::Make(T::Green, 8),
                                   TextureChannel::Make(T::Red, 8), TextureChannel::Make(T::None, 8)}};

// A source over an all-levels buffer whose levels the test fills; counts locks and unlocks.
class BufferSource : public TextureSource
{
public:
    // A compressed format gets no buffer. The levels are served from m_levels in every case, so
    // such a source works as soon as a test has filled Level().
    BufferSource(const TexturePixelFormat& format, u16 width, u16 height, u16 layers = 1, u16 mipmaps = 1)
    {
        m_data.m_info = TextureInfo(TextureInfo::TT_2D, format, width, height, layers, mipmaps);
        if (!format.IsCompressed())
        {
            EXPECT_TRUE(m_data.Allocate());
        }
    }

    // The table is sized on the first call from the layer and mipmap counts of that moment and is
    // never resized, so references handed out stay valid; changing those counts later would break
    // the indexing. Levels are stored layer by layer: with 2 layers of 2 mipmaps, Level(1, 0) is
    // entry 2. The indices are not checked here.
    std::vector<u8>& Level(u32 layer = 0, u32 mip = 0)
    {
        if (m_levels.empty())
        {
            m_levels.resize(size_t(m_data.m_info.layers) * m_data.m_info.mipmaps);
        }
        return m_levels[layer * m_data.m_info.mipmaps + mip];
    }

    // Every lock returns the same object, so the counters are the only record of whether a wrapper
    // balances its calls.
    TextureData* Lock() override
    {
        ++locks;
        return &m_data;
    }
    void Unlock(TextureData* data) override
    {
        // A wrapper must hand back the very object it got from Lock, not its own fitted copy.
        EXPECT_EQ(data, &m_data);
        ++unlocks;
    }
    u32 GetNameHash() const override { return 0; }
    // Writable on purpose: a test can change the size or content rectangle after construction
    // while the level bytes stay as they are, which makes the two disagree.
    TextureInfo& Info() { return m_data.m_info; }

    int locks = 0;
    int unlocks = 0;

private:
    // Hands out the levels the test filled (any size, so short levels can be tested).
    class Data : public TextureDataBuffer
    {
    public:
        explicit Data(BufferSource& owner) : m_owner(owner) {}
        // The size reported is what the test really stored, not what the dimensions call for. A
        // level never filled therefore reports size 0, and an index out of range returns null and
        // leaves size untouched.
        const u8* GetLayer(u32 layer, u32 mip, u32& size) override
        {
            if (layer >= m_info.layers || mip >= m_info.mipmaps)
            {
                return nullptr;
            }
            std::vector<u8>& level = m_owner.Level(layer, mip);
            size = u32(level.size());
            return level.data();
        }

    private:
        BufferSource& m_owner;
    };
    // Built while the owner is still under construction and before m_levels exists, so the Data
    // constructor may only store the reference and must not call Level().
    Data m_data{*this};
    std::vector<std::vector<u8>> m_levels;
};

// Locks source and returns a copy of a level (empty when the lock or the level fails).
std::vector<u8> LockedLevel(TextureSource& source, TextureInfo* info = nullptr, u32 layer = 0, u32 mip = 0)
{
    // The level and the info are copied before Unlock, because the pointers belong to the locked
    // data. A failed lock leaves info as the caller set it.
    TextureData* data = source.Lock();
    if (data == nullptr)
    {
        return {};
    }
    u32 size = 0;
    const u8* level = data->GetLayer(layer, mip, size);
    std::vector<u8> copy = level != nullptr ? std::vector<u8>(level, level + size) : std::vector<u8>();
    if (info != nullptr)
    {
        *info = data->m_info;
    }
    source.Unlock(data);
    return copy;
}

// An RGBA8 row of texels whose red channels are the values given, other channels 0.
std::vector<u8> RedTexels(const std::vector<u8>& reds)
{
    std::vector<u8> texels;
    for (u8 red : reds)
    {
        texels.insert(texels.end(), {red, 0, 0, 0});
    }
    return texels;
}

// Undoes RedTexels by taking the first byte of each four-byte texel, so the expected values in the
// tests can be written as one number per texel.
std::vector<u8> Reds(const std::vector<u8>& texels)
{
    std::vector<u8> reds;
    for (size_t i = 0; i < texels.size(); i += 4)
    {
        reds.push_back(texels[i]);
    }
    return reds;
}
} // namespace

TEST(TextureFitting, SizesRoundToPowersOfTwoIn32Bits)
{
    // Zero stays zero, and 0x80000001 also gives 0 because the next power of two, 2^32, does not
    // fit in 32 bits.
    const u32 up[][2] = {{0, 0}, {1, 1}, {5, 8}, {100, 128}, {128, 128}, {0x80000001u, 0}};
    for (const auto& c : up)
    {
        EXPECT_EQ(TextureFittingSource::RoundUpToPowerOfTwo(c[0]), c[1]) << c[0];
    }
    // Rounding down never gives 0: even an input of 0 becomes 1.
    const u32 down[][2] = {{0, 1}, {1, 1}, {5, 4}, {8, 8}, {60, 32}, {0xFFFFFFFFu, 0x80000000u}};
    for (const auto& c : down)
    {
        EXPECT_EQ(TextureFittingSource::RoundDownToPowerOfTwo(c[0]), c[1]) << c[0];
    }
}

TEST(TextureFitting, CropPadsWithZerosAndRecordsTheContentRectangle)
{
    SmartPtr<BufferSource> source(new BufferSource(kRgba8, 100, 60));
    std::vector<u8>& level = source->Level();
    for (u32 i = 0; i < 100 * 60 * 4; ++i)
    {
        // The pattern steps by 7 and wraps at 256, so neighbouring bytes differ and so do
        // neighbouring rows: row 0 starts with 1 and row 1 with 241. A copy shifted by a byte or a
        // row would not match.
        level.push_back(u8(i * 7 + 1));
    }
    // 100 x 60 rounds up to 128 x 64, so both directions need padding.
    TextureCrop crop(source, RM_NEXT_POW2);
    TextureInfo info;
    const std::vector<u8> out = LockedLevel(crop, &info);
    ASSERT_EQ(out.size(), 128u * 64 * 4);
    EXPECT_EQ(info.width, 128);
    EXPECT_EQ(info.height, 64);
    EXPECT_EQ(info.imageWidth, 100u);
    EXPECT_EQ(info.imageHeight, 60u);
    EXPECT_EQ(info.contentRect.left, 0);
    EXPECT_EQ(info.contentRect.top, 0);
    EXPECT_EQ(info.contentRect.right, 100);
    EXPECT_EQ(info.contentRect.bottom, 60);
    for (u32 row = 0; row < 64; ++row)
    {
        const u8* target = &out[row * 128 * 4];
        if (row < 60)
        {
            // A source row is 100 texels or 400 bytes and a target row 128 texels or 512 bytes,
            // which leaves 112 bytes of padding.
            ASSERT_TRUE(std::equal(target, target + 400, &level[row * 400])) << "row " << row;
            ASSERT_EQ(std::vector<u8>(target + 400, target + 512), std::vector<u8>(112, 0)) << "row " << row;
        }
        else
        {
            ASSERT_EQ(std::vector<u8>(target, target + 512), std::vector<u8>(512, 0)) << "row " << row;
        }
    }
    EXPECT_EQ(source->locks, 1);
    EXPECT_EQ(source->unlocks, 1); // the fitted copy does not keep the source locked
}

TEST(TextureFitting, CropToThePreviousPowerOfTwoCutsAndKeepsAnOverlappingRectangle)
{
    SmartPtr<BufferSource> source(new BufferSource(kRgba8, 100, 60));
    for (u32 i = 0; i < 100 * 60; ++i)
    {
        // Each texel stores its own column in red and its row in green, so the loop below can tell
        // a plain cut at the top-left corner from a shifted or scaled image.
        source->Level().insert(source->Level().end(), {u8(i % 100), u8(i / 100), 0, 255});
    }
    source->Info().contentRect = VellumRectangleT<s32>(10, 20, 150, 50);
    TextureCrop crop(source, RM_PREVIOUS_POW2);
    TextureInfo info;
    const std::vector<u8> out = LockedLevel(crop, &info);
    ASSERT_EQ(out.size(), 64u * 32 * 4);
    for (u32 y = 0; y < 32; ++y)
    {
        for (u32 x = 0; x < 64; ++x)
        {
            ASSERT_EQ(out[(y * 64 + x) * 4], x);
            ASSERT_EQ(out[(y * 64 + x) * 4 + 1], y);
        }
    }
    // The source's rectangle clipped to its 100 x 60 image.
    EXPECT_EQ(info.contentRect.left, 10);
    EXPECT_EQ(info.contentRect.top, 20);
    // The right edge comes down from 150 to the source's width of 100, not to the 64 columns that
    // are left after the cut.
    EXPECT_EQ(info.contentRect.right, 100);
    EXPECT_EQ(info.contentRect.bottom, 50);
}

TEST(TextureFitting, ImagesThatAlreadyFitPassThroughAndUnlockTheSourceOnce)
{
    // The first pass tests the crop, the second the scaler; both must treat a fitting image alike.
    for (int scaler = 0; scaler < 2; ++scaler)
    {
        SmartPtr<BufferSource> source(new BufferSource(kRgba8, 128, 128));
        source->Level().assign(128 * 128 * 4, 9);
        std::unique_ptr<TextureFittingSource> fit;
        if (scaler != 0)
        {
            fit.reset(new TextureLayerScaler(source, RM_NEXT_POW2));
        }
        else
        {
            fit.reset(new TextureCrop(source, RM_NEXT_POW2));
        }
        TextureData* data = fit->Lock();
        ASSERT_NE(data, nullptr);
        EXPECT_TRUE(fit->IsPassingThrough());
        EXPECT_EQ(source->locks, 1);
        // While passing through, the source has to stay locked until the caller unlocks the
        // wrapper, since the caller is reading the source's own memory.
        EXPECT_EQ(source->unlocks, 0);
        u32 size = 0;
        // Comparing pointers, not contents, shows that no copy was made.
        EXPECT_EQ(data->GetLayer(0, 0, size), source->Level().data());
        fit->Unlock(data);
        EXPECT_EQ(source->unlocks, 1);
    }
}

TEST(TextureFitting, ScalerResamplesRowsAndColumnsInBothDirections)
{
    struct Case
    {
        const char* what;
        // Source width and height, then target width and height, in texels.
        u16 sw, sh, dw, dh;
        std::vector<u8> reds;
        std::vector<u8> expected;
    };
    // Reducing weights each source texel by how much of it the target texel covers. From 3 to 2
    // the step is 1.5: (0 + 90 / 2) / 1.5 = 30 and (90 / 2 + 180) / 1.5 = 150. When enlarging from
    // 2 to 4, the samples fall at 0, 0.5, 1 and 1.5, and the last has no right neighbour, so it
    // repeats the edge value 255.
    const Case cases[] = {
        // Bilinear with step 0x8000: the written value keeps the top 8 bits, so the middle is 127.
        {"enlarge a row", 2, 1, 4, 1, {0, 255}, {0, 127, 255, 255}},
        {"reduce a row by pairs", 4, 1, 2, 1, {10, 20, 30, 40}, {15, 35}},
        {"reduce a row by three", 6, 1, 2, 1, {10, 20, 30, 40, 50, 60}, {20, 50}},
        {"reduce by a fraction", 3, 1, 2, 1, {0, 90, 180}, {30, 150}},
        {"enlarge a column", 1, 2, 1, 4, {0, 255}, {0, 127, 255, 255}},
        // Reducing the height uses the same box filter as the width.
        {"reduce a column", 1, 4, 1, 2, {10, 20, 30, 40}, {15, 35}},
        {"reduce both ways", 2, 2, 1, 1, {10, 20, 30, 40}, {25}},
        {"widen and halve the height", 2, 2, 4, 1, {0, 100, 200, 100}, {100, 100, 100, 100}},
    };
    for (const Case& c : cases)
    {
        SmartPtr<BufferSource> source(new BufferSource(kRgba8, c.sw, c.sh));
        source->Level() = RedTexels(c.reds);
        TextureLayerScaler scaler(source, c.dw, c.dh);
        TextureInfo info;
        const std::vector<u8> out = LockedLevel(scaler, &info);
        EXPECT_EQ(Reds(out), c.expected) << c.what;
        EXPECT_EQ(info.width, c.dw) << c.what;
        EXPECT_EQ(info.height, c.dh) << c.what;
    }
}

TEST(TextureFitting, ScalerKeepsChannelsThatShareBytesInTheirOwnBits)
{
    // Two little-endian 5:6:5 texels, pure red and cyan (green and blue full), widened to four: the middle
    // texels mix them per channel, green read and written across its two bytes.
    SmartPtr<BufferSource> source(new BufferSource(kFittingR5G6B5, 2, 1));
    // The words are 0xF800 and 0x07FF. Green takes bits 5 to 10, three in the low byte and three
    // in the high byte, so working on whole bytes would mix it with red and blue.
    source->Level() = {0x00, 0xF8, 0xFF, 0x07};
    TextureLayerScaler scaler(source, 4, 1);
    const std::vector<u8> out = LockedLevel(scaler);
    // Texel 1 is half of each: red 15, green 31, blue 15 = 0x7BEF.
    EXPECT_EQ(out, (std::vector<u8>{0x00, 0xF8, 0xEF, 0x7B, 0xFF, 0x07, 0xFF, 0x07}));
}

TEST(TextureFitting, EveryLayerAndMipLevelIsFittedAtItsOwnSize)
{
    // Two layers with two mipmap levels each: level 0 is 2 x 2 texels and level 1 is a single
    // texel.
    SmartPtr<BufferSource> source(new BufferSource(kRgba8, 2, 2, 2, 2));
    source->Level(0, 0) = RedTexels({10, 20, 30, 40});
    source->Level(0, 1) = RedTexels({50});
    source->Level(1, 0) = RedTexels({60, 70, 80, 90});
    source->Level(1, 1) = RedTexels({100});
    TextureLayerScaler scaler(source, 1, 1);
    TextureData* data = scaler.Lock();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->m_info.mipmaps, 2);
    EXPECT_EQ(data->m_info.layers, 2);
    // Level 0 is averaged, (10 + 20 + 30 + 40) / 4 = 25 and (60 + 70 + 80 + 90) / 4 = 75, while
    // the one-texel levels keep 50 and 100. Distinct values show up any mix-up of layer and level.
    const u8 expected[2][2] = {{25, 50}, {75, 100}}; // mip level 1 of a 1 x 1 target stays 1 x 1
    for (u32 layer = 0; layer < 2; ++layer)
    {
        for (u32 mip = 0; mip < 2; ++mip)
        {
            u32 size = 0;
            const u8* level = data->GetLayer(layer, mip, size);
            ASSERT_NE(level, nullptr);
            EXPECT_EQ(size, 4u);
            EXPECT_EQ(level[0], expected[layer][mip]) << layer << "/" << mip;
        }
    }
    // Unlocked only after the loop, because the level pointers refer to the locked data.
    scaler.Unlock(data);
}

TEST(TextureFitting, CompressedImagesAreDecodedBeforeFitting)
{
    // One DXT1 block, solid red (colour 0 = 0xF800, every index 0): decoded texels are blue, green, red, 0.
    const std::vector<u8> block = {0x00, 0xF8, 0x00, 0x00, 0, 0, 0, 0};
    for (int scaler = 0; scaler < 2; ++scaler)
    {
        SmartPtr<BufferSource> source(new BufferSource(kDxt1, 4, 4));
        // Eight bytes are the whole level, as one DXT1 block covers 4 x 4 texels.
        source->Level() = block;
        std::unique_ptr<TextureFittingSource> fit;
        if (scaler != 0)
        {
            fit.reset(new TextureLayerScaler(source, 8, 8));
        }
        else
        {
            fit.reset(new TextureCrop(source, 8, 8));
        }
        TextureInfo info;
        const std::vector<u8> out = LockedLevel(*fit, &info);
        ASSERT_EQ(out.size(), 8u * 8 * 4) << scaler;
        // The info must describe the decoded texels, not the source's compressed format.
        EXPECT_EQ(info.format.compression, u8(TextureCompression::Raw));
        EXPECT_EQ(info.format.channels[2], TextureChannel::Make(T::Red, 8));
        for (u32 y = 0; y < 8; ++y)
        {
            for (u32 x = 0; x < 8; ++x)
            {
                // The crop pads with zeros; the scaler spreads red (its first sample blends from nothing).
                const u8 red = out[(y * 8 + x) * 4 + 2];
                if (scaler == 0)
                {
                    // Full five-bit red, 31, is expected as 31 * 8 = 248 and not 255: the decoder
                    // leaves the low three bits zero.
                    ASSERT_EQ(red, (x < 4 && y < 4) ? 248 : 0) << x << ", " << y;
                }
                else
                {
                    ASSERT_EQ(red, 248) << x << ", " << y;
                }
                ASSERT_EQ(out[(y * 8 + x) * 4], 0);
            }
        }
    }
}

TEST(TextureFitting, ShortOrUndecodableLevelsFailTheLock)
{
    struct Case
    {
        const char* what;
        TexturePixelFormat format;
        std::vector<u8> level;
        const char* log;
    };
    const Case cases[] = {
        {"raw level a texel short", kRgba8, std::vector<u8>(4 * 4 * 4 - 4), "shorter than 4 x 4 texels"},
        {"DXT1 level a block short", kDxt1, std::vector<u8>(8), "could not be decoded"},
    };
    for (const Case& c : cases)
    {
        for (int scaler = 0; scaler < 2; ++scaler)
        {
            // Created anew for each pass and before the lock, so a message left by an earlier case
            // cannot satisfy the check below.
            ReportCapture capture;
            SmartPtr<BufferSource> source(new BufferSource(c.format, 4, 4));
            // The compressed image is declared 8 x 4, which takes two blocks or 16 bytes, while
            // only 8 are supplied. The raw image keeps its 4 x 4 size and is given 60 of its 64
            // bytes.
            source->Info().width = c.format.IsCompressed() ? 8 : 4;
            source->Level() = c.level;
            std::unique_ptr<TextureFittingSource> fit;
            if (scaler != 0)
            {
                // The target differs from the source size, so the level really has to be processed
                // and cannot pass through.
                fit.reset(new TextureLayerScaler(source, 16, 16));
            }
            else
            {
                fit.reset(new TextureCrop(source, 16, 16));
            }
            EXPECT_EQ(fit->Lock(), nullptr) << c.what;
            EXPECT_TRUE(capture.MessageContains(c.log)) << c.what;
            // A failed lock must release the source itself, because the caller got null and has
            // nothing to unlock.
            EXPECT_EQ(source->locks, source->unlocks) << c.what;
            EXPECT_EQ(fit->GetLockCount(), 0u) << c.what;
        }
    }
}

TEST(TextureFitting, ScalerTurnsARegionChangeIntoAWholeImageChange)
{
    SmartPtr<BufferSource> source(new BufferSource(kRgba8, 2, 2));
    TextureLayerScaler scaler(source, RM_NEXT_POW2);
    std::vector<VellumRectangleT<s32>> regions;
    int changes = 0;
    struct Listener
    {
        // Pointers to the test's locals, so the results can be checked there directly.
        std::vector<VellumRectangleT<s32>>* regions;
        int* changes;
        void OnRegion(VellumRectangleT<s32> r) { regions->push_back(r); }
        void OnChanged() { ++*changes; }
    } listener{&regions, &changes};
    scaler.m_onRegionChanged.Add(&listener, &Listener::OnRegion);
    scaler.m_onChanged.Add(&listener, &Listener::OnChanged);
    // The notifications are raised on the source and heard on the scaler, without any lock in
    // between, so forwarding cannot depend on the scaler having been locked.
    source->NotifyRegionChanged(1, 1, 2, 2);
    source->NotifyChanged();
    ASSERT_EQ(regions.size(), 1u);
    EXPECT_EQ(regions[0].left, 0);
    EXPECT_EQ(regions[0].top, 0);
    // 0x7FFFFFFF is the largest s32, so the rectangle covers an image of whatever size.
    EXPECT_EQ(regions[0].right, 0x7FFFFFFF);
    EXPECT_EQ(regions[0].bottom, 0x7FFFFFFF);
    // Together with the single region above, this shows that each notification is forwarded as its
    // own kind: a region change does not also raise m_onChanged, nor the other way round.
    EXPECT_EQ(changes, 1);
    // The listener was declared after the scaler and so is destroyed before it; removing it first
    // leaves the scaler no pointer to a dead object.
    scaler.m_onRegionChanged.Remove(&listener, &Listener::OnRegion);
    scaler.m_onChanged.Remove(&listener, &Listener::OnChanged);
}
