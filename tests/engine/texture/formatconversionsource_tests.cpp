// Presenting a texture source in another pixel format: converted and passed-through locks, the inner source's
// lock being held or released, the description, and change events of the target and of the inner source.
#include "engine/texture/utils/formatconversionsource.h"
#include "tests/engine/texture/pixelformatfixtures.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Vellum;
using VellumTest::Ch;
using VellumTest::kR5G6B5;
using VellumTest::kR8G8B8;
using VellumTest::Raw;
using VellumTest::ReportCapture;

namespace
{
// A one-row source that counts the locks it still holds out.
class RowSource : public TextureSource
{
public:
    RowSource(const TexturePixelFormat& format, std::vector<u8> bytes, u16 width) : m_data(std::move(bytes))
    {
        m_data.m_info = TextureInfo(TextureInfo::TT_2D, format, width, 1, 1, 1);
    }
    TextureData* Lock() override
    {
        if (failLock)
        {
            return nullptr;
        }
        ++held;
        return &m_data;
    }
    void Unlock(TextureData* data) override
    {
        EXPECT_EQ(data, &m_data);
        --held;
    }
    u32 GetNameHash() const override { return 7; }
    AsciiString Describe() const override { return AsciiString("Row"); }

    int held = 0;
    bool failLock = false;

private:
    class Data : public TextureData
    {
    public:
        explicit Data(std::vector<u8> bytes) : m_bytes(std::move(bytes)) {}
        const u8* GetLayer(u32 layer, u32 mip, u32& size) override
        {
            if (layer > 0 || mip > 0)
            {
                return nullptr;
            }
            size = u32(m_bytes.size());
            return m_bytes.data();
        }

    private:
        std::vector<u8> m_bytes;
    };
    Data m_data;
};

struct ConversionEventLog
{
    void OnChanged() { ++changes; }
    void OnRegion(VellumRectangleT<s32> rect) { regions.push_back(rect); }
    int changes = 0;
    std::vector<VellumRectangleT<s32>> regions;
};

std::vector<u8> Level0(TextureData* data)
{
    u32 size = 0;
    const u8* level = data->GetLayer(0, 0, size);
    return level != nullptr ? std::vector<u8>(level, level + size) : std::vector<u8>();
}

TexturePixelFormat KeepFormat(const TexturePixelFormat& format)
{
    return format;
}
} // namespace

TEST(FormatConversionSource, ConvertsOnLockAndReleasesTheInnerSourceAtOnce)
{
    SmartPtr<RowSource> inner(new RowSource(kR8G8B8, {255, 255, 255, 200, 100, 50}, 2));
    SmartPtr<FormatConversionSource> source(new FormatConversionSource(inner, kR5G6B5));

    TextureData* data = source->Lock();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(inner->held, 0); // the copy does not need the inner data
    EXPECT_EQ(data->m_info.format, kR5G6B5);
    EXPECT_EQ(Level0(data), (std::vector<u8>{0xFF, 0xFF, 0x26, 0xCB}));
    EXPECT_EQ(source->Lock(), data); // nested locks share the copy
    source->Unlock(data);
    EXPECT_EQ(source->GetLockCount(), 1u);
    source->Unlock(data);
    EXPECT_EQ(source->GetLockCount(), 0u);

    // A second round converts again (the first copy was released, so no report).
    ReportCapture capture;
    data = source->Lock();
    ASSERT_NE(data, nullptr);
    source->Unlock(data);
    EXPECT_EQ(capture.Reports().size(), 0u);
}

TEST(FormatConversionSource, HandsOutTheInnerDataForAnEqualFormatAndKeepsItLocked)
{
    SmartPtr<RowSource> inner(new RowSource(kR8G8B8, {1, 2, 3}, 1));
    SmartPtr<FormatConversionSource> source(
        new FormatConversionSource(inner, FormatConversionSource::FormatChooser(&KeepFormat)));

    TextureData* data = source->Lock();
    TextureData* innerData = inner->Lock();
    inner->Unlock(innerData);
    EXPECT_EQ(data, innerData);
    EXPECT_EQ(inner->held, 1);
    source->Unlock(data);
    EXPECT_EQ(inner->held, 0);
    EXPECT_EQ(source->GetLockCount(), 0u);

    // Replacing the inner source while locked still unlocks the source that handed the data out.
    data = source->Lock();
    source->SetSource(nullptr);
    source->Unlock(data);
    EXPECT_EQ(inner->held, 0);
    EXPECT_EQ(source->Lock(), nullptr); // nothing left to lock
}

TEST(FormatConversionSource, FailedLocksHoldNothing)
{
    SmartPtr<RowSource> inner(new RowSource(kR8G8B8, {1, 2, 3}, 1));
    SmartPtr<FormatConversionSource> source(new FormatConversionSource(inner, kR5G6B5));
    inner->failLock = true;
    EXPECT_EQ(source->Lock(), nullptr);
    EXPECT_EQ(source->GetLockCount(), 0u);

    // A target the converter refuses (a compressed one) releases the inner lock too.
    inner->failLock = false;
    TexturePixelFormat dxt = kR8G8B8;
    dxt.compression = u8(TextureCompression::DXT);
    source->SetTargetFormat(dxt);
    EXPECT_EQ(source->Lock(), nullptr);
    EXPECT_EQ(inner->held, 0);
    EXPECT_EQ(source->GetLockCount(), 0u);
}

TEST(FormatConversionSource, DescribesAndChoosesItsTarget)
{
    SmartPtr<RowSource> inner(new RowSource(kR8G8B8, {1, 2, 3}, 1));
    SmartPtr<FormatConversionSource> source(new FormatConversionSource(inner, kR5G6B5));
    EXPECT_STREQ(source->Describe().c_str(), "FormatConversion(Row)");
    EXPECT_EQ(source->GetNameHash(), 0u);
    EXPECT_EQ(source->GetTargetFormat(kR8G8B8), kR5G6B5);
    source->SetFormatChooser(FormatConversionSource::FormatChooser(&KeepFormat));
    EXPECT_EQ(source->GetTargetFormat(kR8G8B8), kR8G8B8);
    source->SetTargetFormat(kR5G6B5); // drops the chooser
    EXPECT_EQ(source->GetTargetFormat(kR8G8B8), kR5G6B5);
}

TEST(FormatConversionSource, ForwardsInnerEventsAndAnnouncesNewTargetsAndSources)
{
    SmartPtr<RowSource> inner(new RowSource(kR8G8B8, {1, 2, 3}, 1));
    SmartPtr<RowSource> other(new RowSource(kR8G8B8, {4, 5, 6}, 1));
    SmartPtr<FormatConversionSource> source(new FormatConversionSource(inner, kR5G6B5));
    TextureData* data = source->Lock();
    source->Unlock(data); // the last lock saw R8G8B8 and chose R5G6B5

    ConversionEventLog log;
    source->m_onChanged.Add(&log, &ConversionEventLog::OnChanged);
    source->m_onRegionChanged.Add(&log, &ConversionEventLog::OnRegion);

    source->SetTargetFormat(kR5G6B5); // same target as the last lock: quiet
    EXPECT_EQ(log.changes, 0);
    source->SetTargetFormat(kR8G8B8);
    EXPECT_EQ(log.changes, 1);

    inner->NotifyChanged();
    inner->NotifyRegionChanged(1, 2, 3, 4);
    EXPECT_EQ(log.changes, 2);
    ASSERT_EQ(log.regions.size(), 1u);
    EXPECT_EQ(log.regions[0].left, 1);
    EXPECT_EQ(log.regions[0].bottom, 4);

    source->SetSource(inner); // the current source: nothing
    EXPECT_EQ(log.changes, 2);
    source->SetSource(other);
    EXPECT_EQ(log.changes, 3);
    inner->NotifyChanged(); // no longer forwarded
    other->NotifyChanged();
    EXPECT_EQ(log.changes, 4);

    source->m_onChanged.Remove(&log, &ConversionEventLog::OnChanged);
    source->m_onRegionChanged.Remove(&log, &ConversionEventLog::OnRegion);
    source = nullptr;
    other->NotifyChanged(); // a destroyed source no longer listens
}
