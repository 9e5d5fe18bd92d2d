// Animation-list files: what a valid file loads into, the tracks that are left out, and cut or damaged files
// that must be refused without reading past their data.
#include "engine/file/memorydatareader.h"
#include "engine/file/structures/resourcedata.h"
#include "engine/mesh/animationlist.h"
#include "engine/mesh/animationplayer.h"
#include "tests/engine/file/memorymount.h"
#include "tests/engine/mesh/animationtestsupport.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

#include <random>

using namespace Vellum;
using VellumTest::AnimationListBytes;
using VellumTest::FakeAnimationTarget;
using VellumTest::MakeAnimation;
using VellumTest::MakeGroup;
using VellumTest::MakeTrack;
using VellumTest::MemoryMount;
using VellumTest::ReportCapture;
using VellumTest::TenToFortyTrack;

namespace
{
using Track = AnimTrackGroup::VectorTrack;
using Entries = std::vector<std::pair<std::string, Animation>>;

// Two animations in file order "b", "aa", with two groups, curves of one and three components and a step.
Entries SampleEntries()
{
    // Between them the two animations cover the shapes the reader has to handle: a group with two
    // tracks, a group with none, several components per key and a single key. Values are stored
    // key by key, so the three keys of "UVWOffset" with three components each need nine values.
    Animation b = MakeAnimation(
        2.0f, {MakeGroup("wood.tex", {MakeTrack("UVWOffset", 2, 3, {0, 1, 2}, {0, 0, 0, 1, 2, 3, 4, 5, 6}),
                                      TenToFortyTrack("Fade", 0)}),
               MakeGroup("glass.tex", {})});
    // A value other than the length, so that a reader that swaps or skips one of the two floats
    // fails the field comparison.
    b.UnusedValue = 30.0f;
    Animation aa = MakeAnimation(0.5f, {MakeGroup("leaf.tex", {MakeTrack("UVWOffset", 1, 1, {0.25f}, {9})})});
    return {{"b", b}, {"aa", aa}};
}

std::vector<u8> SampleFile()
{
    return AnimationListBytes::File(AnimationListBytes::Record(SampleEntries()));
}

// Wraps the record in a node whose stored size matches it, whatever the record holds. A refusal
// therefore comes from the record's own checks and not from the node around it. The reader and its
// data are gone on return, so the tests use the list after its source has been destroyed.
SmartPtr<AnimationList> ReadRecord(const std::vector<u8>& record)
{
    MemoryDataReader reader(AnimationListBytes::File(record));
    ResourceData data(reader, AsciiString("anims"));
    return ReadAnimationList(data);
}

void ExpectSameTrack(const Track& actual, const Track& expected)
{
    EXPECT_EQ(actual.Name, expected.Name);
    EXPECT_EQ(actual.Degree, expected.Degree);
    EXPECT_EQ(actual.Dimensions, expected.Dimensions);
    // Exact comparison is right here: times and values travel as raw float bits with no arithmetic
    // on the way. Comparing whole vectors also checks their lengths.
    EXPECT_EQ(actual.Times, expected.Times);
    EXPECT_EQ(actual.Values, expected.Values);
}

// What every list that loads must hold, however damaged its file was: tracks the evaluator can read whole.
void ExpectPlayableTracks(const AnimationList& list)
{
    for (const auto& [name, animation] : list)
    {
        for (const AnimTrackGroup& group : animation.Groups)
        {
            for (const Track& track : group.Tracks)
            {
                EXPECT_GE(track.Dimensions, 1u);
                EXPECT_LE(track.Dimensions, Track::kMaxDimensions);
                EXPECT_GE(track.GetKeyCount(), 1u);
                // The evaluator indexes values by key and component, so a short array would be
                // read past its end. Three keys of three components must come with exactly nine
                // values.
                EXPECT_EQ(track.Values.size(), size_t(track.GetKeyCount()) * track.Dimensions);
            }
        }
    }
}

TEST(AnimationList, LoadsEveryFieldOfAFile)
{
    MemoryMount mount;
    mount.Add("anims/sample.anl", SampleFile());
    SmartPtr<AnimationList> list = LoadAnimationList("anims/sample.anl");
    ASSERT_TRUE(list);
    ASSERT_EQ(list->size(), 2u);

    // The expected data comes from the same function that SampleFile turns into bytes, so a change
    // to the sample entries reaches both sides of the comparison.
    for (const auto& [name, expected] : SampleEntries())
    {
        const auto found = list->find(AsciiString(name.c_str()));
        ASSERT_NE(found, list->end()) << name;
        const Animation& actual = found->second;
        EXPECT_FLOAT_EQ(actual.Length, expected.Length);
        EXPECT_FLOAT_EQ(actual.UnusedValue, expected.UnusedValue);
        // Stops the test on a mismatch, because the loop below indexes both group lists by the
        // expected count. The track count is guarded the same way.
        ASSERT_EQ(actual.Groups.size(), expected.Groups.size());
        for (size_t g = 0; g < expected.Groups.size(); ++g)
        {
            EXPECT_EQ(actual.Groups[g].Name, expected.Groups[g].Name);
            ASSERT_EQ(actual.Groups[g].Tracks.size(), expected.Groups[g].Tracks.size());
            for (size_t t = 0; t < expected.Groups[g].Tracks.size(); ++t)
            {
                ExpectSameTrack(actual.Groups[g].Tracks[t], expected.Groups[g].Tracks[t]);
            }
        }
    }
}

TEST(AnimationList, CountsAnimationsByNameOrderNotFileOrder)
{
    MemoryMount mount;
    mount.Add("sample.anl", SampleFile());
    SmartPtr<AnimationPlayer> player = new AnimationPlayer(LoadAnimationList("sample.anl"));
    // Checked first because the next lines dereference the names; when index 1 exists, index 0
    // does too.
    ASSERT_NE(player->GetAnimationName(1), nullptr);
    // The list's own order decides the index, and it puts "b" before "aa", which an alphabetical
    // sort would turn around. Code that picks an animation by number must go by this order.
    EXPECT_EQ(*player->GetAnimationName(0), AsciiString("b"));
    EXPECT_EQ(*player->GetAnimationName(1), AsciiString("aa"));

    // Bound through the stand-in target and played: the curve of "b" at 1 s.
    float offset[3] = {};
    SmartPtr<FakeAnimationTarget> target = new FakeAnimationTarget();
    target->Offer("wood.tex", "UVWOffset", {FakeAnimationTarget::Floats(offset, 3)});
    player->SetModel(target);
    player->Play(0u, 0.0f, true);
    player->SetTime(1.0f);
    // At 1 s the quadratic curve lies halfway between the first two keys, not on the second: (0 +
    // 1) / 2 = 0.5, (0 + 2) / 2 = 1 and (0 + 3) / 2 = 1.5.
    EXPECT_FLOAT_EQ(offset[0], 0.5f);
    EXPECT_FLOAT_EQ(offset[1], 1.0f);
    EXPECT_FLOAT_EQ(offset[2], 1.5f);
}

TEST(AnimationList, LaterAnimationOfTheSameNameReplacesTheEarlier)
{
    SmartPtr<AnimationList> list = ReadRecord(
        AnimationListBytes::Record({{"walk", MakeAnimation(1.0f, {MakeGroup("a", {}), MakeGroup("b", {})})},
                                    {"walk", MakeAnimation(4.0f, {MakeGroup("c", {})})}}));
    ASSERT_TRUE(list);
    ASSERT_EQ(list->size(), 1u);
    const Animation& walk = list->begin()->second;
    EXPECT_FLOAT_EQ(walk.Length, 4.0f);
    // One group shows that the second "walk" replaced the first as a whole; merging the two would
    // leave three groups.
    ASSERT_EQ(walk.Groups.size(), 1u);
    EXPECT_EQ(walk.Groups[0].Name, AsciiString("c"));
}

TEST(AnimationList, TracksWithoutKeysOrWithTooManyComponentsAreLeftOut)
{
    // Placed once between left-out tracks and once after the last of them, so a reader that skips
    // the wrong number of bytes fails on its name or values.
    const Track kept = TenToFortyTrack("Kept", 2);
    const Entries entries = {
        {"anim",
         MakeAnimation(
             1.0f,
             {MakeGroup("g", {MakeTrack("NoComponents", 0, 0, {}, {}), MakeTrack("NoKeys", 2, 3, {}, {}),
                              kept, MakeTrack("Wide", 2, 33, {0, 1}, std::vector<float>(66, 1.0f)),
                              MakeTrack("Widest", 0, 255, {0}, std::vector<float>(255, 2.0f)), kept})})}};
    ReportCapture capture;
    SmartPtr<AnimationList> list = ReadRecord(AnimationListBytes::Record(entries));
    ASSERT_TRUE(list);
    const AnimTrackGroup& group = list->at("anim").Groups[0];
    // The tracks after the left-out ones are read from the right place.
    ASSERT_EQ(group.Tracks.size(), 2u);
    ExpectSameTrack(group.Tracks[0], kept);
    ExpectSameTrack(group.Tracks[1], kept);
    // One warning for each left-out track: six are written and two are kept. "NoComponents" is
    // stored without a key count, so the reader must not look for one there.
    EXPECT_EQ(capture.Warnings(), 4u);
    EXPECT_TRUE(capture.HasMessage("ReadAnimationList> Track 'NoKeys' has no keys and is left out"));
    EXPECT_TRUE(capture.HasMessage(
        "ReadAnimationList> Track 'Wide' has 33 components, at most 32 are supported; it is left out"));
}

TEST(AnimationList, CountsBeyondTheDataAreRefusedBeforeAnythingIsReserved)
{
    struct Case
    {
        const char* what;
        std::vector<u8> record;
        const char* message;
    };
    AnimationListBytes manyAnimations;
    manyAnimations.U32(0xFFFFFFFFu);
    AnimationListBytes manyGroups;
    manyGroups.U32(1);
    manyGroups.String("a");
    manyGroups.F32(1.0f);
    manyGroups.F32(0.0f);
    // 0x10000000 is 268435456. Multiplied by 16 in 32 bits it wraps to 0, so a size check has to
    // avoid computing the needed bytes in 32 bits.
    manyGroups.U32(0x10000000u);
    AnimationListBytes manyKeys;
    manyKeys.U32(1);
    manyKeys.String("a");
    manyKeys.F32(1.0f);
    manyKeys.F32(0.0f);
    manyKeys.U32(1);
    manyKeys.String("g");
    manyKeys.U32(1);
    manyKeys.String("t");
    manyKeys.U8(2);
    // 32 components is the most a track may have, so this track passes the component limit and
    // only the key count can be refused. Its values alone would take 65535 * 32 * 4 = 8388480
    // bytes, while four bytes follow.
    manyKeys.U8(32);
    manyKeys.U16(0xFFFF);
    manyKeys.F32(1.0f);
    const Case cases[] = {
        {"animations", manyAnimations.Bytes(), "ReadAnimationList> ERROR: 4294967295 animations do not fit"},
        {"groups", manyGroups.Bytes(), "ReadAnimationList> ERROR: 268435456 track groups do not fit"},
        {"keys", manyKeys.Bytes(), "ReadAnimationList> ERROR: the 65535 keys of track 't' run past the data"},
    };
    for (const Case& c : cases)
    {
        // A new capture for each case, so a message from an earlier case cannot satisfy a later
        // one.
        ReportCapture capture;
        EXPECT_FALSE(ReadRecord(c.record)) << c.what;
        EXPECT_TRUE(capture.MessageContains(c.message)) << c.what;
    }
}

TEST(AnimationList, MissingFileIsReported)
{
    ReportCapture capture;
    EXPECT_FALSE(LoadAnimationList("anims/none.anl"));
    EXPECT_TRUE(capture.HasMessage("Failed to load the resource: anims/none.anl"));
    // A missing file counts as a panic, not as a warning like a left-out track, yet the call still
    // returns and gives a null list.
    EXPECT_EQ(capture.Panics(), 1u);
}

TEST(AnimationList, EveryCutOfAValidFileIsRefused)
{
    const std::vector<u8> file = SampleFile();
    const std::vector<u8> record = AnimationListBytes::Record(SampleEntries());
    ReportCapture capture;
    MemoryMount mount;
    // Starts with an empty file and ends one byte short of the whole, since the complete file is
    // valid and would load.
    for (size_t size = 0; size < file.size(); ++size)
    {
        mount.Add("cut.anl", std::vector<u8>(file.begin(), file.begin() + size));
        EXPECT_FALSE(LoadAnimationList("cut.anl")) << "file cut to " << size << " bytes";
    }
    // Cuts of the record inside an intact node: the record's own reads run short.
    for (size_t size = 0; size < record.size(); ++size)
    {
        // ReadRecord stores the shortened size in the node, so the node stays consistent and the
        // end of the data falls inside a field or between two fields of the record.
        EXPECT_FALSE(ReadRecord(std::vector<u8>(record.begin(), record.begin() + size)))
            << "record cut to " << size << " bytes";
    }
}

TEST(AnimationList, DamagedFilesLoadOnlyPlayableTracks)
{
    const std::vector<u8> file = SampleFile();
    // The fixed seed repeats the same 400 rounds on every run, so a failure can be reproduced. The
    // raw generator output is used because the standard fixes it, unlike the results of its
    // distributions.
    std::mt19937 random(1234);
    float storage[Track::kMaxDimensions] = {};
    SmartPtr<FakeAnimationTarget> target = new FakeAnimationTarget();
    size_t loaded = 0;
    ReportCapture capture;
    MemoryMount mount;
    for (int round = 0; round < 400; ++round)
    {
        std::vector<u8> damaged = file;
        const int changes = 1 + int(random() % 4);
        for (int i = 0; i < changes; ++i)
        {
            // The right side is evaluated first since C++17, so the new byte is drawn before its
            // position; splitting this line the other way round would change every round.
            // Positions can repeat and a byte can keep its value, so at most four bytes differ.
            damaged[random() % damaged.size()] = u8(random());
        }
        mount.Add("damaged.anl", damaged);
        SmartPtr<AnimationList> list = LoadAnimationList("damaged.anl");
        if (!list)
        {
            continue;
        }
        ++loaded;
        ExpectPlayableTracks(*list);
        // Whatever loaded can be bound and played at any time.
        for (const auto& [name, animation] : *list)
        {
            for (const AnimTrackGroup& group : animation.Groups)
            {
                for (const Track& track : group.Tracks)
                {
                    // One buffer serves all tracks because only the writing matters here, not the
                    // values. It has room for kMaxDimensions floats, the limit that
                    // ExpectPlayableTracks has just checked.
                    target->Offer(group.Name.c_str(), track.Name.c_str(),
                                  {FakeAnimationTarget::Floats(storage, Track::kMaxDimensions)});
                }
            }
        }
        SmartPtr<AnimationPlayer> player = new AnimationPlayer(list);
        player->SetModel(target);
        for (u32 index = 0; index < list->size(); ++index)
        {
            // Even indexes loop and odd ones do not, starting before zero. A damaged length can be
            // any float, so the times below, from -1 to 1e9, must be handled for lengths that are
            // tiny, negative or not a number.
            player->Play(index, -1.0f, (index & 1) == 0);
            for (float t : {-1.0f, 0.0f, 0.3f, 1.0f, 2.5f, 1e9f})
            {
                player->SetTime(t);
            }
        }
    }
    // Damage to values and times leaves the file readable, so some of the rounds must have loaded.
    EXPECT_GT(loaded, 0u);
}
} // namespace
