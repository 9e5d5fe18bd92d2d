// Animation layers: frames and fractions from the clock, looping and stopping, cross-fades, frame-rate
// changes, restarts, the error state and clones.
#include "engine/renderer/skinmodel/animationbinding.h"
#include "engine/renderer/skinmodel/animationlayer.h"
#include "engine/renderer/skinmodel/animdatafile.h"
#include "engine/renderer/skinmodel/skinmodelfile.h"
#include "tests/engine/renderer/skinmodel/skinnedarm.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

using namespace Vellum;
using VellumTest::ReportCapture;

namespace
{
// The arm with one animation of 40 frames whose shoulder sits at x = frame number.
class Layers : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const std::vector<u8> bytes = VellumTest::SkinnedArmBytes();
        m_arm = SkinModelFile::LoadFromMemory(bytes.data(), u32(bytes.size()), "models/arm.skin", 9);
        ASSERT_NE(m_arm, nullptr);
        VellumTest::FillArmAnimation(m_data, "anims/count.animdata", 40);
        for (u32 f = 0; f < 40; ++f)
        {
            // The file's raw poses start with the shoulder at index 0, while a pose taken from a
            // binding holds it at index 1, where ShoulderX reads it.
            m_data.GetRawPoses()[f].bones[0].translation = Vector3T<float>(float(f), 0.0f, 0.0f);
        }
        m_long = m_arm->AddAnimationFromAnimDataFile(&m_data, "long", true);
        // Both ends count, so 0 to 9 makes ten frames. The data goes on to frame 39, so reading
        // past the range would show as an x above 9.
        m_ten = m_arm->AddAnimationFromAnimDataFile(&m_data, 0, 9, "ten", true);
        ASSERT_NE(m_long, nullptr);
        ASSERT_NE(m_ten, nullptr);
        m_ten->m_framesPerSecond = 10.0f;
    }

    static float ShoulderX(const SmartPtr<AnimationPose>& pose)
    {
        return pose->m_localBones[1].translation.x;
    }

    std::unique_ptr<SkinModelFile> m_arm;
    AnimDataFile m_data;
    AnimationBinding* m_long = nullptr;
    AnimationBinding* m_ten = nullptr;
};
} // namespace

// The binding runs at 60 frames per second, so 0.5 s lands exactly on frame 30 with nothing left
// for the fraction. Update alone sets the frames; no pose has to be taken first.
TEST_F(Layers, ClockGivesFramesAndFraction)
{
    AnimationLayer layer("walk");
    EXPECT_EQ(layer.GetPose().Get(), nullptr) << "nothing to pose before the first Play";
    layer.Play(m_long, 0.0f, true);
    layer.AddTime(0.5f);
    layer.Update();
    EXPECT_EQ(layer.GetFrameA(), 30);
    EXPECT_EQ(layer.GetFrameB(), 31);
    EXPECT_EQ(layer.GetFraction(), 0.0f);
    EXPECT_FALSE(layer.IsBlending());
    EXPECT_EQ(ShoulderX(layer.GetPose()), 30.0f);
}

TEST_F(Layers, LoopingAndStoppingAtTheEnd)
{
    struct Case
    {
        bool loops;
        float seconds;
        s32 frameA;
        s32 frameB;
        float fraction;
        bool finished;
    };
    // At 10 frames per second, 1.35 s is frame 13.5, which wraps round the ten frames to 3.5, and
    // 0.95 s blends frame 9 into frame 0. Without looping, frame B runs on to 10, one past the
    // range, and the layer is finished only from frame 11: 1.05 s (10.5) still counts as running,
    // 1.1 s does not, and 1.25 s is held at 10, 10 and 1.
    const Case cases[] = {
        {true, 1.35f, 3, 4, 0.5f, false},   {true, 0.95f, 9, 0, 0.5f, false},
        {false, 1.25f, 10, 10, 1.0f, true}, {false, 1.05f, 10, 10, 0.5f, false},
        {false, 0.95f, 9, 10, 0.5f, false}, {false, 1.1f, 10, 10, 1.0f, true},
    };
    for (const Case& c : cases)
    {
        m_ten->m_loops = c.loops;
        AnimationLayer layer;
        layer.Play(m_ten, 0.0f, true);
        layer.AddTime(c.seconds);
        const SmartPtr<AnimationPose> pose = layer.GetPose();
        EXPECT_EQ(layer.GetFrameA(), c.frameA) << c.loops << " " << c.seconds;
        EXPECT_EQ(layer.GetFrameB(), c.frameB) << c.loops << " " << c.seconds;
        EXPECT_NEAR(layer.GetFraction(), c.fraction, 1e-4f) << c.loops << " " << c.seconds;
        EXPECT_EQ(layer.IsFinished(), c.finished) << c.loops << " " << c.seconds;
        if (!c.loops && c.finished)
        {
            // Raw frame 10 exists in the data with x = 10, so 9 proves that the binding clamps to
            // its own range.
            EXPECT_EQ(ShoulderX(pose), 9.0f) << "frame 10 lies past the range: the last frame is shown";
        }
    }
}

TEST_F(Layers, NewAnimationFadesInFromThePoseShownLast)
{
    AnimationLayer layer;
    layer.Play(m_long, 0.0f, true);
    layer.AddTime(0.5f);
    // This pose, with x = 30, is the one the next Play fades from.
    EXPECT_EQ(ShoulderX(layer.GetPose()), 30.0f);

    layer.Play(m_long, 0.2f, true);
    // Half of the 0.2 s fade has passed. Frames A and B both stay at 0 during the fade, and the
    // fraction measures the fade instead of the step between two frames.
    layer.AddTime(0.1f);
    const SmartPtr<AnimationPose> pose = layer.GetPose();
    EXPECT_TRUE(layer.IsBlending());
    EXPECT_EQ(layer.GetFrameA(), 0);
    EXPECT_EQ(layer.GetFrameB(), 0);
    EXPECT_NEAR(layer.GetFraction(), 0.5f, 1e-4f);
    EXPECT_NEAR(ShoulderX(pose), 15.0f, 1e-3f) << "halfway between frame 30 and frame 0";

    // Now 0.26 s have passed since Play. The animation starts to advance only when the fade ends,
    // so 0.06 s * 60 = 3.6 gives frame 3, not frame 15.
    layer.AddTime(0.16f);
    layer.GetPose();
    EXPECT_FALSE(layer.IsBlending());
    EXPECT_EQ(layer.GetFrameA(), 3);
}

TEST_F(Layers, ChangingTheFrameRateKeepsThePlace)
{
    AnimationLayer layer;
    layer.Play(m_long, 0.0f, true);
    // The half frame keeps rounding errors away from a frame boundary.
    layer.AddTime(20.5f / 60.0f);
    layer.Update();
    EXPECT_EQ(layer.GetFrameA(), 20);
    // With an unchanged start time, 30 frames per second would put the same clock at frame 10.25.
    // The place has to stay at 20.5, so a further 0.1 s adds three frames and gives 23.5.
    layer.SetFrameRate(30.0f);
    EXPECT_EQ(layer.GetFramesPerSecond(), 30.0f);
    EXPECT_EQ(layer.GetFrameA(), 20);
    EXPECT_NEAR(layer.GetFraction(), 0.5f, 1e-3f);
    layer.AddTime(0.1f);
    layer.Update();
    EXPECT_EQ(layer.GetFrameA(), 23);
}

TEST_F(Layers, RestartOnlyWhenAskedOrForAnotherAnimation)
{
    AnimationLayer layer;
    layer.Play(m_long, 0.0f, true);
    layer.AddTime(0.5f);
    // The same animation without a forced restart leaves the start time alone, while the forced
    // one below moves it to the current clock.
    layer.Play(m_long, 0.0f, false);
    EXPECT_EQ(layer.GetStartTime(), 0.0);
    layer.Play(m_long, 0.0f, true);
    EXPECT_DOUBLE_EQ(layer.GetStartTime(), 0.5);
    // Another animation takes over even without the restart flag, and brings its own frame rate.
    layer.Play(m_ten, 0.0f, false);
    EXPECT_EQ(layer.GetBinding(), m_ten);
    EXPECT_EQ(layer.GetFramesPerSecond(), 10.0f);
}

TEST_F(Layers, ErrorStateStopsTheClockUntilTheNextPlay)
{
    AnimationLayer layer;
    layer.Play(m_long, 0.0f, true);
    layer.AddTime(0.25f);
    {
        ReportCapture capture;
        layer.SetErrorState();
        EXPECT_TRUE(capture.HasMessage("Animation has entered error state."));
    }
    // Time added in the error state is dropped, not saved up: after the next Play the clock goes
    // on from 0.25 to 1.25.
    layer.AddTime(1.0f);
    EXPECT_EQ(layer.GetTime(), 0.25);
    EXPECT_TRUE(layer.IsFinished());
    layer.Play(m_ten, 0.0f, false);
    EXPECT_FALSE(layer.IsFinished());
    layer.AddTime(1.0f);
    EXPECT_EQ(layer.GetTime(), 1.25);
}

TEST_F(Layers, CloneCarriesSettingsAndClockButNotFrames)
{
    AnimationLayer layer("upper");
    layer.SetWeight(0.5f);
    layer.SetBoneWeights({0.0f, 1.0f, 0.5f, 0.25f});
    layer.Play(m_long, 0.0f, true);
    layer.SetFrameRate(24.0f);
    layer.AddTime(0.5f);
    layer.GetPose();
    // The layer stands at frame 12 (0.5 s * 24) when it is cloned. The copy takes the clock and
    // the changed rate and points to the same binding, but its frame is 0 and its current pose
    // null.
    const std::unique_ptr<AnimationLayer> copy = layer.Clone();
    EXPECT_STREQ(copy->GetName().c_str(), "upper");
    EXPECT_EQ(copy->GetWeight(), 0.5f);
    EXPECT_EQ(copy->GetBoneWeights(), layer.GetBoneWeights());
    EXPECT_EQ(copy->GetBinding(), m_long);
    EXPECT_EQ(copy->GetFramesPerSecond(), 24.0f);
    EXPECT_TRUE(copy->IsLooping());
    EXPECT_EQ(copy->GetTime(), 0.5);
    EXPECT_EQ(copy->GetStartTime(), 0.0);
    EXPECT_EQ(copy->GetFrameA(), 0);
    EXPECT_EQ(copy->GetCurrentPose().Get(), nullptr);
}
