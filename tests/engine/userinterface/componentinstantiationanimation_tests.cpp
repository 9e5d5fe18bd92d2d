// The keyframe tracks of an animation definition: time order, removal, copies, the checked lookup for indexes
// from outside, and the type probe of the track table; the command edits of its keyframe events.
#include "engine/userinterface/componentinstantiationanimation.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Vellum;
using Track = ComponentInstantiationAnimation::KeyframeTrack<float>;
using Keyframe = ComponentInstantiationAnimation::Keyframe<float>;

namespace
{
// Appends keyframes in the order given, with the values 0, 1, 2 and so on, and does not sort them,
// so a test can start from an unordered track.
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
    // The type comes from the template argument, so even a track without keyframes knows it.
    EXPECT_EQ(empty.GetType(), u32(UIPropertyType::UIPT_float));
    EXPECT_EQ(ComponentInstantiationAnimation::KeyframeTrack<Colour>().GetType(), u32(UIPropertyType::UIPT_colour));

    Track track = TrackAt({300, 100, 200});
    EXPECT_EQ(Times(track), (std::vector<u32>{300, 100, 200})); // appending does not sort
    track.SortKeyframes();
    EXPECT_EQ(Times(track), (std::vector<u32>{100, 200, 300}));

    // A time with its top bit set is the latest, not a negative one.
    Track wide = TrackAt({0x80000000u, 5, 0xFFFFFFFFu, 0});
    wide.SortKeyframes();
    // Compared as signed numbers, 0x80000000 and 0xFFFFFFFF would both be negative and sort ahead
    // of 0.
    EXPECT_EQ(Times(wide), (std::vector<u32>{0, 5, 0x80000000u, 0xFFFFFFFFu}));

    EXPECT_TRUE(track.RemoveKeyframe(0));
    // Index 0 held time 100. The later keyframes move down one place and keep their order, so
    // indexes held from before a removal no longer fit.
    EXPECT_EQ(Times(track), (std::vector<u32>{200, 300}));
    // With two keyframes left, 2 is one past the end. The call returns false and the track stays
    // as it was.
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
    // GetKeyframe returns a reference, so this writes into the copy's own list. The source must
    // keep 100 in first place and still have its 200.
    copy.GetKeyframe(0).m_time = 50;
    EXPECT_EQ(Times(source), (std::vector<u32>{100, 200, 300}));
    EXPECT_EQ(Times(copy), (std::vector<u32>{50, 300}));
    EXPECT_STREQ(copy.GetName().c_str(), "alpha");
    EXPECT_EQ(copy.GetGhostInterpolation(), 5);

    struct Case
    {
        // The index is 64 bits wide so that it can be tested before it is narrowed. 0x100000000
        // cut to 32 bits would be 0 and would wrongly find the first keyframe.
        s64 index;
        bool found;
    } cases[] = {{0, true}, {2, true}, {3, false}, {-1, false}, {-2, false}, {0x100000000ll, false}};
    // The lookup is called through the base type, which does not know the value type of the track.
    ComponentInstantiationAnimation::KeyframeTrackGeneric& generic = source;
    for (const Case& c : cases)
    {
        UIValueKeyFrameGeneric* keyframe = generic.FindKeyframe(c.index);
        EXPECT_EQ(keyframe != nullptr, c.found) << c.index;
        if (keyframe != nullptr)
        {
            // Narrowing is fine here, as an index that was found lies within the track. Both ways
            // must give the same object.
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
        // Called for its side effect: asking for a track by name creates it if it is not there.
        // That is why the probes below must not go through Get.
        if (c.bools)
            tracks.Get<bool>("alpha");
        if (c.ints)
            tracks.Get<int>("alpha");
        const u32 size = tracks.Size();
        // Starts as a type that no case expects, so a match with Invalid proves that the probe
        // wrote to it even when it found nothing.
        UIPropertyType::UIPropertyType type = UIPropertyType::UIPT_float;
        // When the same name exists as a bool and as an int track, bool is the answer. The name
        // must match in letter case.
        EXPECT_EQ(tracks.GetEntryType(c.probe, type), c.found) << c.name;
        EXPECT_EQ(type, c.type) << c.name;
        EXPECT_FALSE(tracks.Contains<float>(c.probe)) << c.name;
        EXPECT_EQ(tracks.Size(), size) << c.name; // probing adds nothing
    }
}

// A keyframe event's command edits keep the others in order: a move takes the command out and puts it back
// at the new index, whether the list is the event's one command in place or longer.
TEST(KeyframeEventCommands, MovesRemovalsAndSetsKeepTheOtherCommandsInOrder)
{
    const auto names = [](const ComponentInstantiationAnimation& animation)
    {
        std::vector<std::string> out;
        for (const UIEventCommand& command : animation.GetKeyframeEvents()[0].commands)
            out.push_back(command.name.c_str());
        return out;
    };
    struct Case
    {
        // The target index counts in the list after the command has been taken out. For 0 to 3, A
        // leaves B, C, D and goes in at 3, giving B, C, D, A. For 1 to 2, B leaves A, C, D and
        // goes in at 2, giving A, C, B, D.
        u32 from, to;
        std::vector<std::string> expected;
    } cases[] = {
        {0, 3, {"B", "C", "D", "A"}}, {3, 0, {"D", "A", "B", "C"}}, {1, 2, {"A", "C", "B", "D"}},
        {2, 1, {"A", "C", "B", "D"}}, {2, 2, {"A", "B", "C", "D"}},
    };
    for (const Case& c : cases)
    {
        ComponentInstantiationAnimation animation;
        animation.GetKeyframeEvents().emplace_back(100u);
        for (const char* name : {"A", "B", "C", "D"})
            animation.GetKeyframeEvents()[0].commands.push_back(UIEventCommand(AsciiString(name), {"p"}));
        // The first argument picks the event; the single event added above has index 0.
        EXPECT_TRUE(animation.MoveEventCommand(0, c.from, c.to));
        EXPECT_EQ(names(animation), c.expected) << c.from << " to " << c.to;
        for (const UIEventCommand& command : animation.GetKeyframeEvents()[0].commands)
            EXPECT_EQ(command.parameters, std::vector<AsciiString>{"p"}) << c.from << " to " << c.to;
    }

    ComponentInstantiationAnimation animation;
    animation.GetKeyframeEvents().emplace_back(100u);
    VellumTest::ReportCapture capture;
    // With an empty list even index 0 is out of range, so a move onto itself fails too.
    EXPECT_FALSE(animation.MoveEventCommand(0, 0, 0)) << "an event without commands";
    EXPECT_TRUE(animation.AddEventCommand(0));
    // One command is held inside the event itself. Adding a second below makes the list longer, so
    // the later edits cover the other way of storing it.
    EXPECT_TRUE(animation.GetKeyframeEvents()[0].commands.IsInPlace());
    EXPECT_TRUE(animation.SetEventCommand(0, 0, UIEventCommand(AsciiString("Hide"))));
    EXPECT_TRUE(animation.AddEventCommand(0));
    EXPECT_TRUE(animation.MoveEventCommand(0, 1, 0));
    // A newly added command is named "~EMPTY~" until it is set. It was appended at index 1 and
    // moved ahead of "Hide".
    EXPECT_EQ(names(animation), (std::vector<std::string>{"~EMPTY~", "Hide"}));
    // There are two commands, so 2 is one past the last index and is refused both as a move target
    // and for removal.
    EXPECT_FALSE(animation.MoveEventCommand(0, 0, 2));
    EXPECT_FALSE(animation.RemoveEventCommand(0, 2));
    EXPECT_TRUE(animation.RemoveEventCommand(0, 0));
    // Only "Hide" is left, which also shows that the two refused calls changed nothing.
    EXPECT_EQ(names(animation), std::vector<std::string>{"Hide"});
}
