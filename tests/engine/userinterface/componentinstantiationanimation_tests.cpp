// The keyframe tracks of an animation definition: time order, removal, copies, the checked lookup for indexes
// from outside, and the type probe of the track table.
#include "engine/userinterface/componentinstantiationanimation.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Vellum;
using Track = ComponentInstantiationAnimation::KeyframeTrack<float>;
using Keyframe = ComponentInstantiationAnimation::Keyframe<float>;

namespace
{
Track TrackAt(std::initializer_list<u32> times)
{
    Track track;
    float value = 0.0f;
    for (u32 time : times)
    {
        track.AddKeyframe(Keyframe(time, value, 0));
        value += 1.0f;
    }
    return track;
}

std::vector<u32> Times(const Track& track)
{
    std::vector<u32> times;
    for (const Keyframe& keyframe : track.GetKeyframes())
        times.push_back(keyframe.m_time);
    return times;
}
} // namespace

TEST(KeyframeTrack, SortsByUnsignedTimeAndRemovesInPlace)
{
    const Track empty;
    EXPECT_EQ(empty.GetKeyframeCount(), 0u);
    EXPECT_EQ(empty.GetGhostInterpolation(), 0);
    EXPECT_TRUE(empty.GetName().IsEmpty());
    EXPECT_EQ(empty.GetType(), u32(UIPropertyType::UIPT_float));
    EXPECT_EQ(ComponentInstantiationAnimation::KeyframeTrack<Colour>().GetType(), u32(UIPropertyType::UIPT_colour));

    Track track = TrackAt({300, 100, 200});
    EXPECT_EQ(Times(track), (std::vector<u32>{300, 100, 200})); // appending does not sort
    track.SortKeyframes();
    EXPECT_EQ(Times(track), (std::vector<u32>{100, 200, 300}));

    // A time with its top bit set is the latest, not a negative one.
    Track wide = TrackAt({0x80000000u, 5, 0xFFFFFFFFu, 0});
    wide.SortKeyframes();
    EXPECT_EQ(Times(wide), (std::vector<u32>{0, 5, 0x80000000u, 0xFFFFFFFFu}));

    EXPECT_TRUE(track.RemoveKeyframe(0));
    EXPECT_EQ(Times(track), (std::vector<u32>{200, 300}));
    EXPECT_FALSE(track.RemoveKeyframe(2));
    EXPECT_EQ(track.GetKeyframeCount(), 2u);
}

TEST(KeyframeTrack, CopiesOwnTheirKeyframesAndOutsideIndexesAreChecked)
{
    Track source = TrackAt({100, 200, 300});
    source.SetName("alpha");
    source.SetGhostInterpolation(5);
    Track copy = source;
    EXPECT_TRUE(copy.RemoveKeyframe(1));
    copy.GetKeyframe(0).m_time = 50;
    EXPECT_EQ(Times(source), (std::vector<u32>{100, 200, 300}));
    EXPECT_EQ(Times(copy), (std::vector<u32>{50, 300}));
    EXPECT_STREQ(copy.GetName().c_str(), "alpha");
    EXPECT_EQ(copy.GetGhostInterpolation(), 5);

    struct Case
    {
        s64 index;
        bool found;
    } cases[] = {{0, true}, {2, true}, {3, false}, {-1, false}, {-2, false}, {0x100000000ll, false}};
    ComponentInstantiationAnimation::KeyframeTrackGeneric& generic = source;
    for (const Case& c : cases)
    {
        UIValueKeyFrameGeneric* keyframe = generic.FindKeyframe(c.index);
        EXPECT_EQ(keyframe != nullptr, c.found) << c.index;
        if (keyframe != nullptr)
        {
            EXPECT_EQ(keyframe, &generic.GetKeyframe(u32(c.index)));
        }
    }
}

TEST(KeyframeTrackTable, TheTypeProbeTakesTheFirstExactName)
{
    struct Case
    {
        const char* name;
        bool bools;
        bool ints;
        const char* probe;
        bool found;
        UIPropertyType::UIPropertyType type;
    } cases[] = {
        {"none", false, false, "alpha", false, UIPropertyType::UIPT_Invalid},
        {"int map", false, true, "alpha", true, UIPropertyType::UIPT_int},
        {"bool and int maps", true, true, "alpha", true, UIPropertyType::UIPT_bool},
        {"other letter case", true, false, "Alpha", false, UIPropertyType::UIPT_Invalid},
    };
    for (const Case& c : cases)
    {
        ComponentInstantiationAnimation animation;
        ComponentInstantiationAnimation::Tracks& tracks = animation.GetTracks();
        VellumTest::ReportCapture quiet;
        if (c.bools)
            tracks.Get<bool>("alpha");
        if (c.ints)
            tracks.Get<int>("alpha");
        const u32 size = tracks.Size();
        UIPropertyType::UIPropertyType type = UIPropertyType::UIPT_float;
        EXPECT_EQ(tracks.GetEntryType(c.probe, type), c.found) << c.name;
        EXPECT_EQ(type, c.type) << c.name;
        EXPECT_FALSE(tracks.Contains<float>(c.probe)) << c.name;
        EXPECT_EQ(tracks.Size(), size) << c.name; // probing adds nothing
    }
}
