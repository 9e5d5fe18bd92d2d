// Keyframe tracks from track packets (sorted, sanitised, empty tracks skipped) and back (as stored).
#include "engine/userinterface/animationtrackpackets.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace Vellum;
using namespace Vellum::QuillUI::Serialization;
using VellumTest::ReportCapture;

namespace
{
TEST(AnimationTrackPackets, KeyframesAreSortedAndInterpolationsSanitised)
{
    SerializedPacketArray<SerializedPacketAnimationTrack<float>> tracks(3);
    tracks[0].propertyName = "alpha";
    tracks[0].ghostInterpolation = 99;
    SerializedPacketArray<SerializedPacketAnimationKeyframe<float>> keyframes(5);
    // The times are out of order and 500 occurs twice. Each value is set to the packet index, so a
    // keyframe can be traced back to its packet after sorting.
    const u32 times[] = {0, 500, 250, 500, 100};
    // 38 is kept and 39 becomes -1, which makes 38 the highest interpolation accepted. Below zero,
    // -7 also becomes -1.
    const s32 lerps[] = {0, 38, 39, -1, -7};
    for (u32 i = 0; i < 5; ++i)
    {
        keyframes[i].time = times[i];
        keyframes[i].interpolation = lerps[i];
        keyframes[i].value = float(i);
    }
    tracks[0].keyframes.Move(keyframes);
    tracks[1].propertyName = "gone";
    tracks[2].propertyName = "beta";
    tracks[2].ghostInterpolation = 3;
    SerializedPacketArray<SerializedPacketAnimationKeyframe<float>> one(1);
    // One keyframe with default contents is enough to keep "beta", while "gone" has none and is
    // dropped, so three packets give two tracks.
    tracks[2].keyframes.Move(one);

    ReportCapture reports;
    ComponentInstantiationAnimation animation;
    DeserializeAnimationTracks<float>(animation, tracks);
    EXPECT_TRUE(reports.HasMessage("Animation track gone has no keyframes. Ignored"));
    const auto& table = animation.GetTracks().GetMap<float>();
    ASSERT_EQ(table.Size(), 2u);
    const auto& alpha = table.Find("alpha")->second;
    EXPECT_EQ(alpha.GetGhostInterpolation(), -1) << "ghost interpolations are sanitised too";
    EXPECT_EQ(table.Find("beta")->second.GetGhostInterpolation(), 3);
    // Sorting takes the packets in the order 0, 4, 2, 1, 3. Their interpolations 0, -7, 39, 38, -1
    // are then stored as 0, -1, -1, 38, -1.
    const std::vector<std::pair<u32, s32>> expected = {{0, 0}, {100, -1}, {250, -1}, {500, 38}, {500, -1}};
    ASSERT_EQ(alpha.GetKeyframes().size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
    {
        EXPECT_EQ(alpha.GetKeyframes()[i].m_time, expected[i].first) << i;
        EXPECT_EQ(alpha.GetKeyframes()[i].m_interpolation, expected[i].second) << i;
    }
    // Packets 1 and 3 share time 500. Value 1 in front of value 3 needs a stable sort.
    EXPECT_EQ(alpha.GetKeyframes()[3].m_value, 1.0f) << "equal times keep their packet order";

    // Written back, every track and keyframe travels as stored, an empty track too.
    animation.GetTracks().Get<float>("empty");
    SerializedPacketArray<SerializedPacketAnimationTrack<float>> written;
    WriteAnimationTracks<float>(animation, written);
    // Asking for the unknown track "empty" created it, which brings the table from two tracks to
    // three. Unlike reading, writing does not skip a track without keyframes.
    ASSERT_EQ(written.count, 3u);
    EXPECT_EQ(written[0].keyframes.count, 5u);
    // Index 1 is packet 4, which arrived with -7: the sanitised value is written, not the one
    // received.
    EXPECT_EQ(written[0].keyframes[1].interpolation, -1);
    EXPECT_EQ(written[2].keyframes.count, 0u);
}
} // namespace
