// Texture sources: the memory-block source and its events, and the scoped source lock.
#include "engine/texture/memoryblocktexturesource.h"
#include "engine/texture/texturesourcelock.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Vellum;
using VellumTest::ReportCapture;

namespace
{
// Covers the memory-block source through its lock, its layer access and its events, and the scoped
// lock through a source that counts its calls. The block tests build a small RGBA image, four
// bytes to a pixel, and read it back through Lock and GetLayer. The lock tests read the counters
// after each step, because a balanced pair of calls leaves no other trace. Events go to a small
// log that keeps whole-source changes apart from region changes, so a test can tell which of the
// two was fired.
TextureInfo RgbaInfo(u16 width, u16 height)
{
    return TextureInfo(TextureInfo::TT_2D, TextureInfo::kFormatRGBA8888, width, height, 1, 1);
}

// Counts locks and unlocks and hands out its own data.
class CountingSource : public TextureSource
{
public:
    class Data : public TextureData
    {
    public:
        const u8* GetLayer(u32, u32, u32& layerSize) override
        {
            // The size is written although there are no pixels, so the caller's variable does not
            // keep an old value.
            layerSize = 0;
            return nullptr;
        }
    };

    TextureData* Lock() override
    {
        // Counted before the failure check, so a refused lock still shows up in the count.
        ++locks;
        // The data is a member of the source: the caller gets a pointer it must not delete, and it
        // is the same one on each lock.
        return failLocks ? nullptr : &data;
    }
    void Unlock(TextureData* unlocked) override
    {
        // Catches a lock that gives back another pointer than the one it got, null after a refused
        // lock included.
        EXPECT_EQ(unlocked, &data);
        ++unlocks;
    }
    u32 GetNameHash() const override { return 0x1234; }

    Data data;
    int locks = 0;
    int unlocks = 0;
    bool failLocks = false;
};

struct EventLog
{
    void OnChanged() { ++changes; }
    // Rectangles are kept in order of arrival, so a test can check both how many came and what
    // area they named.
    void OnRegion(VellumRectangleT<s32> rect) { regions.push_back(rect); }
    int changes = 0;
    std::vector<VellumRectangleT<s32>> regions;
};
} // namespace

TEST(MemoryBlockTextureSource, CopiesOrBorrowsTheBlock)
{
    u8 pixels[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    SmartPtr<MemoryBlockTextureSource> copied(
        new MemoryBlockTextureSource(RgbaInfo(2, 1), pixels, 8, "copied"));
    // The extra false argument makes the source borrow the array, which must then outlive it; the
    // constructor without it copies.
    SmartPtr<MemoryBlockTextureSource> borrowed(
        new MemoryBlockTextureSource(RgbaInfo(2, 1), pixels, 8, false, "borrowed"));
    // Changed after both sources exist: the copy must still read 1, while the borrower points at
    // this very array.
    pixels[0] = 99;

    u32 size = 0;
    TextureData* data = copied->Lock();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->GetLayer(0, 0, size)[0], 1);
    EXPECT_EQ(size, 8u);
    EXPECT_EQ(data->m_info.width, 2);
    copied->Unlock(data);
    EXPECT_TRUE(copied->OwnsData());

    data = borrowed->Lock();
    EXPECT_EQ(data->GetLayer(0, 0, size), pixels);
    EXPECT_FALSE(borrowed->OwnsData());
    // Locks do not count: the same data every time.
    EXPECT_EQ(borrowed->Lock(), data);
    // The name given at construction does not feed the hash, which stays 0.
    EXPECT_EQ(borrowed->GetNameHash(), 0u);
}

TEST(MemoryBlockTextureSource, DescribesItselfWithTheCreatorsName)
{
    // A null block of size 0 is enough here, since the description needs no pixels.
    SmartPtr<MemoryBlockTextureSource> named(
        new MemoryBlockTextureSource(RgbaInfo(1, 1), nullptr, 0, "logo"));
    EXPECT_EQ(named->Describe(), "<MemoryBlockTextureSource: logo>");
    SmartPtr<MemoryBlockTextureSource> unnamed(new MemoryBlockTextureSource(RgbaInfo(1, 1), nullptr, 0, ""));
    EXPECT_EQ(unnamed->Describe(), "<MemoryBlockTextureSource: >");
}

TEST(MemoryBlockTextureSource, OnlyLevelZeroExistsOtherLevelsAreReported)
{
    const u8 pixels[4] = {};
    SmartPtr<MemoryBlockTextureSource> source(new MemoryBlockTextureSource(RgbaInfo(1, 1), pixels, 4, "one"));
    TextureData* data = source->Lock();
    ReportCapture capture;
    u32 size = 0;
    // Asks for layer 0 at level 1. The report does not stop the call: it still returns a pointer
    // and the 4 bytes of the single 1 x 1 level.
    const u8* level = data->GetLayer(0, 1, size);
    EXPECT_TRUE(capture.HasCondition("layer == 0 && mipMap == 0"));
    EXPECT_NE(level, nullptr);
    EXPECT_EQ(size, 4u);
}

TEST(MemoryBlockTextureSource, UpdateReportsTheWholeRegionAndResetTheWholeSource)
{
    const u8 first[4] = {1, 1, 1, 1};
    // The initialiser sets the first byte alone; the other fifteen are 0, so the check below reads
    // byte 0.
    const u8 second[16] = {2};
    SmartPtr<MemoryBlockTextureSource> source(
        new MemoryBlockTextureSource(RgbaInfo(1, 1), first, 4, "events"));
    EventLog log;
    source->m_onChanged.Add(&log, &EventLog::OnChanged);
    source->m_onRegionChanged.Add(&log, &EventLog::OnRegion);

    source->UpdateData(second, 4, true);
    ASSERT_EQ(log.regions.size(), 1u);
    // The rectangle is not clipped to the 1 x 1 image, so a listener cannot take it for the extent
    // in pixels.
    EXPECT_EQ(log.regions[0], VellumRectangleT<s32>(0, 0, 0x7FFFFFFF, 0x7FFFFFFF));
    EXPECT_EQ(log.changes, 0);

    // Reset replaces the description along with the bytes: 2 x 2 pixels of 4 bytes make 16. It
    // counts as a change and adds no region event.
    source->Reset(RgbaInfo(2, 2), second, 16, true);
    EXPECT_EQ(log.changes, 1);
    EXPECT_EQ(log.regions.size(), 1u);
    TextureData* data = source->Lock();
    EXPECT_EQ(data->m_info.width, 2);
    u32 size = 0;
    EXPECT_EQ(data->GetLayer(0, 0, size)[0], 2);
    EXPECT_EQ(size, 16u);

    // SetData fires nothing.
    source->SetData(first, 4, true);
    EXPECT_EQ(log.changes, 1);
    EXPECT_EQ(log.regions.size(), 1u);
}

TEST(MemoryBlockTextureSource, CopyingItsOwnBlockAgainIsSafe)
{
    const u8 pixels[8] = {9, 8, 7, 6, 5, 4, 3, 2};
    SmartPtr<MemoryBlockTextureSource> source(
        new MemoryBlockTextureSource(RgbaInfo(2, 1), pixels, 8, "self"));
    u32 size = 0;
    // This pointer leads into the block that UpdateData is about to replace, so the source has to
    // read from it before giving the old block up.
    const u8* own = source->Lock()->GetLayer(0, 0, size);
    source->UpdateData(own, size, true);
    const u8* again = source->Lock()->GetLayer(0, 0, size);
    // Compared with the test's own array, because the earlier pointer may no longer be valid after
    // the update.
    EXPECT_EQ(std::vector<u8>(again, again + size), std::vector<u8>(pixels, pixels + 8));
}

TEST(TextureSourceLock, HoldsTheLockForItsLifetime)
{
    SmartPtr<CountingSource> source(new CountingSource());
    {
        TextureSourceLock lock(source);
        EXPECT_TRUE(lock.IsLocked());
        EXPECT_EQ(lock.GetData(), &source->data);
        EXPECT_EQ(source->locks, 1);
        EXPECT_EQ(source->unlocks, 0);
    }
    EXPECT_EQ(source->unlocks, 1);
}

TEST(TextureSourceLock, SettingTheSameSourceLocksBeforeUnlocking)
{
    SmartPtr<CountingSource> source(new CountingSource());
    TextureSourceLock lock(source);
    // Two locks and one unlock leave one lock held, so the source stays locked throughout the
    // exchange.
    lock.Set(source);
    EXPECT_EQ(source->locks, 2);
    EXPECT_EQ(source->unlocks, 1);
    lock.Set(nullptr);
    EXPECT_FALSE(lock.IsLocked());
    EXPECT_EQ(source->unlocks, 2);
    EXPECT_EQ(lock.GetSource(), nullptr);
}

TEST(TextureSourceLock, AFailedLockHoldsNothingAndUnlocksNothing)
{
    SmartPtr<CountingSource> source(new CountingSource());
    // Has to be set before the lock object is made, since its constructor already calls Lock.
    source->failLocks = true;
    {
        TextureSourceLock lock(source);
        EXPECT_FALSE(lock.IsLocked());
    }
    // Read after the scope has closed, so the destructor has run: one attempt was made and nothing
    // was given back.
    EXPECT_EQ(source->locks, 1);
    EXPECT_EQ(source->unlocks, 0);
}

TEST(TextureSource, BaseDescriptionSaysItWasNotOverridden)
{
    SmartPtr<CountingSource> source(new CountingSource());
    // CountingSource does not override Describe, so the base text comes through, compared letter
    // for letter.
    EXPECT_EQ(source->Describe(), "Base TextureSource class (not overriden!)");
}
