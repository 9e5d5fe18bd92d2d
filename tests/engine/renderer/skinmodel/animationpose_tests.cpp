// Binding animations to the skinned arm and taking poses from them: names, bone matching, frame ranges,
// blends, world and skinning matrices, batch palettes.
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
std::unique_ptr<SkinModelFile> LoadArm()
{
    const std::vector<u8> bytes = VellumTest::SkinnedArmBytes();
    // Callers use the model after this function's byte buffer is gone.
    return SkinModelFile::LoadFromMemory(bytes.data(), u32(bytes.size()), "models/arm.skin", 9);
}

std::unique_ptr<AnimDataFile> LoadAnimation(const std::vector<u8>& bytes, const char* name)
{
    return AnimDataFile::LoadFromMemory(bytes.data(), u32(bytes.size()), name);
}

// The point (row vector) moved by the matrix.
Vector3T<float> Transform(const Vector3T<float>& p, const Matrix44T<float>& m)
{
    // The translation sits in elements 12 to 14 and is added in full, as for a point with w = 1.
    return Vector3T<float>(p.x * m.m[0] + p.y * m.m[4] + p.z * m.m[8] + m.m[12],
                           p.x * m.m[1] + p.y * m.m[5] + p.z * m.m[9] + m.m[13],
                           p.x * m.m[2] + p.y * m.m[6] + p.z * m.m[10] + m.m[14]);
}

void ExpectNear(const Vector3T<float>& a, const Vector3T<float>& b)
{
    EXPECT_NEAR(a.x, b.x, 1e-5f);
    EXPECT_NEAR(a.y, b.y, 1e-5f);
    EXPECT_NEAR(a.z, b.z, 1e-5f);
}

// The arm with two animations bound to it. Tests read their frames through the raw binding
// pointers, which the fixture does not delete.
class ArmPoses : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_arm = LoadArm();
        m_raiseData = LoadAnimation(VellumTest::RaiseAnimationBytes(), "anims/raise.animdata");
        // The backslash and the upper-case extension are there for the naming test, which expects
        // plain "Wave".
        m_waveData = LoadAnimation(VellumTest::WaveAnimationBytes(), "anims\\Wave.ANIMDATA");
        ASSERT_NE(m_arm, nullptr);
        // The order matters: the first animation added becomes the one of the default layer. False
        // lets a failed match be reported.
        m_raise = m_arm->AddAnimationFromAnimDataFile(m_raiseData.get(), false);
        m_wave = m_arm->AddAnimationFromAnimDataFile(m_waveData.get(), false);
        ASSERT_NE(m_raise, nullptr);
        ASSERT_NE(m_wave, nullptr);
    }

    std::unique_ptr<SkinModelFile> m_arm;
    std::unique_ptr<AnimDataFile> m_raiseData;
    std::unique_ptr<AnimDataFile> m_waveData;
    AnimationBinding* m_raise = nullptr;
    AnimationBinding* m_wave = nullptr;
};
} // namespace

TEST_F(ArmPoses, BindingsAreNamedAfterTheirFilesAndTheFirstMakesTheDefaultLayer)
{
    EXPECT_STREQ(m_raise->m_name.c_str(), "raise");
    EXPECT_STREQ(m_wave->m_name.c_str(), "Wave");
    EXPECT_EQ(m_raise->m_frameCount, 4);
    EXPECT_EQ(m_raise->m_framesPerSecond, 60.0f);
    EXPECT_TRUE(m_raise->m_loops);
    EXPECT_EQ(m_raise->m_boneMap, (std::vector<s32>{0, 1, 2, 3}));
    // The lookup ignores case, though the binding keeps the spelling of its file.
    EXPECT_EQ(m_arm->FindAnimation("WAVE"), m_wave);
    EXPECT_EQ(m_arm->FindAnimation("run"), nullptr);
    EXPECT_STREQ(m_arm->GetAnimationName(1).c_str(), "Wave");
    {
        ReportCapture capture;
        // Two animations are bound, so index 2 is the first bad one; it yields an empty name and a
        // report.
        EXPECT_TRUE(m_arm->GetAnimationName(2).IsEmpty());
        EXPECT_TRUE(capture.HasMessage("Index to SkinModelFile::GetAnimationName is out of bounds!"));
    }
    // Adding the second animation neither makes another layer nor changes the binding of the
    // first.
    ASSERT_EQ(m_arm->GetDefaultLayers().size(), 1u);
    EXPECT_STREQ(m_arm->GetDefaultLayers()[0]->GetName().c_str(), "default");
    EXPECT_EQ(m_arm->GetDefaultLayers()[0]->GetBinding(), m_raise);
}

TEST(AnimationBinding, NamesComeFromTheFileNameWithoutFoldersOrExtension)
{
    // Only the path differs between the rows, as the bytes are the same. Both kinds of slash end a
    // folder, the extension is cut in any case, and an ".animdata" inside a folder name must not
    // cut the name short.
    const struct
    {
        const char* path;
        const char* name;
    } cases[] = {
        {"models/Walk.animdata", "Walk"},     {"anim.animdata", "anim"},
        {"a\\b/Run.AnimData", "Run"},         {"x.animdata/jump", "jump"},
        {"anims/noextension", "noextension"},
    };
    const std::unique_ptr<SkinModelFile> arm = LoadArm();
    for (const auto& c : cases)
    {
        const std::unique_ptr<AnimDataFile> data = LoadAnimation(VellumTest::WaveAnimationBytes(), c.path);
        const AnimationBinding* binding = arm->AddAnimationFromAnimDataFile(data.get(), true);
        ASSERT_NE(binding, nullptr) << c.path;
        EXPECT_STREQ(binding->m_name.c_str(), c.name) << c.path;
    }
}

// The wrist is hung on the shoulder instead of the elbow. A bone matches by its own name together
// with its parent's, so the whole binding is refused although all the bone names are present.
TEST(AnimationBinding, BoneWithAnotherParentDoesNotMatch)
{
    const std::unique_ptr<SkinModelFile> arm = LoadArm();
    AnimDataFile data;
    VellumTest::FillArmAnimation(data, "anims/bad.animdata", 2);
    data.GetBoneDefinitions()[3].parentName = "shoulder";
    // The parent name was changed by hand, so the definition's hash has to be brought up to date
    // as well.
    data.GetBoneDefinitions()[3].UpdateHash();
    {
        ReportCapture capture;
        EXPECT_EQ(arm->AddAnimationFromAnimDataFile(&data, false), nullptr);
        EXPECT_TRUE(capture.HasMessage("The bone combination we're looking for is wrist (parent: elbow)"));
        EXPECT_TRUE(capture.HasMessage("Heres what was in it: shoulder (parent -sceneroot-)"));
        EXPECT_TRUE(capture.HasMessage("Heres what was in it: wrist (parent shoulder)"));
        EXPECT_TRUE(capture.HasMessage(
            "Animation and Skinmodel bone defines don't align for models/arm.skin and anims/bad.animdata"));
    }
    ReportCapture quiet;
    // With true as the last argument the same failure returns null without a report. Neither
    // failed attempt may leave a default layer behind.
    EXPECT_EQ(arm->AddAnimationFromAnimDataFile(&data, true), nullptr);
    EXPECT_EQ(quiet.Reports().size(), 0u);
    EXPECT_TRUE(arm->GetDefaultLayers().empty());
}

// Frame numbers passed to a binding count from the start of its range, not from the start of the
// file. Each raw frame stores its own number as the shoulder's x, so the result tells which frame
// was read.
TEST(AnimationBinding, FrameRangesAreCheckedAndFramesClampedIntoThem)
{
    const std::unique_ptr<SkinModelFile> arm = LoadArm();
    AnimDataFile data;
    VellumTest::FillArmAnimation(data, "anims/count.animdata", 20);
    for (u32 f = 0; f < 20; ++f)
    {
        data.GetRawPoses()[f].bones[0].translation = Vector3T<float>(float(f), 0.0f, 0.0f);
    }
    EXPECT_EQ(arm->AddAnimationFromAnimDataFile(nullptr, 0, 1, "n", true), nullptr);
    EXPECT_EQ(arm->AddAnimationFromAnimDataFile(&data, -1, 3, "n", true), nullptr);
    EXPECT_EQ(arm->AddAnimationFromAnimDataFile(&data, 3, 2, "n", true), nullptr);
    // The last frame is included in the range, so with 20 frames 19 is the highest that is
    // accepted.
    EXPECT_EQ(arm->AddAnimationFromAnimDataFile(&data, 0, 20, "n", true), nullptr);

    const AnimationBinding* binding = arm->AddAnimationFromAnimDataFile(&data, 10, 19, "count", true);
    ASSERT_NE(binding, nullptr);
    EXPECT_EQ(binding->m_frameCount, 10);
    const auto shoulderX = [](const SmartPtr<AnimationPose>& pose)
    { return pose->m_localBones[1].translation.x; };
    // Frame -3 is clamped to 0, which is raw frame 10; frame 25 is clamped to 9, which is raw
    // frame 19.
    EXPECT_EQ(shoulderX(binding->GetPose(-3)), 10.0f);
    EXPECT_EQ(shoulderX(binding->GetPose(25)), 19.0f);
    // Bone 0 has no entry in the raw poses, which begin with the shoulder, so its rotation stays
    // at the default.
    EXPECT_EQ(binding->GetPose(4)->m_localBones[0].rotation, Quaternion());

    // The fraction is clamped to 1. Without that, 1.5 would overshoot to 13.5 instead of stopping
    // at frame 3, x = 13.
    EXPECT_EQ(shoulderX(binding->GetBlendedPose(2, 3, 1.5f)), 13.0f);
    EXPECT_FLOAT_EQ(shoulderX(binding->GetBlendedPose(2, 3, 0.25f)), 0.75f * 12.0f + 0.25f * 13.0f);

    // A fade toward a frame past the range blends toward the last frame.
    const SmartPtr<AnimationPose> from = binding->GetPose(0);
    EXPECT_FLOAT_EQ(shoulderX(binding->BlendPoseToFrame(from, 50, 0.5f)), 0.5f * 10.0f + 0.5f * 19.0f);
    EXPECT_FLOAT_EQ(shoulderX(binding->BlendPoseToFrame(from, -7, 0.0f)), 10.0f);
    // With no pose to fade from, the target frame is returned unblended whatever the fraction:
    // frame 2 is x = 12, not a half-weighted value.
    EXPECT_FLOAT_EQ(shoulderX(binding->BlendPoseToFrame(SmartPtr<AnimationPose>(), 2, 0.5f)), 12.0f);
}

// World matrices place a bone's own space in the model, while render-space matrices move points
// given in the bind pose. Frame 0 of this animation equals the bind pose, so there the
// render-space matrices are all identity.
TEST_F(ArmPoses, BindPoseSkinsToIdentityAndARaisedArmMovesTheHand)
{
    SmartPtr<AnimationPose> rest = m_raise->GetPose(0);
    rest->Finalize();
    for (const Matrix44T<float>& matrix : rest->m_renderSpaceBones)
    {
        for (int i = 0; i < 16; ++i)
        {
            EXPECT_NEAR(matrix.m[i], Matrix44T<float>::Identity.m[i], 1e-6f);
        }
    }

    // A quarter turn at the shoulder: the arm now lies along -y.
    SmartPtr<AnimationPose> raised = m_raise->GetPose(3);
    raised->Finalize();
    ExpectNear(Transform(Vector3T<float>(0, 0, 0), raised->m_worldBones[3]), Vector3T<float>(0, -2, 0));
    // In the bind pose the wrist is at x = 2, so x = 3 is a point one unit beyond it. The turn
    // carries it to y = -3, keeping its distance from the shoulder at the origin.
    ExpectNear(Transform(Vector3T<float>(3, 0, 0), raised->m_renderSpaceBones[3]), Vector3T<float>(0, -3, 0));
    ExpectNear(Transform(Vector3T<float>(1, 0, 0), raised->m_renderSpaceBones[1]), Vector3T<float>(0, -1, 0));
    const Matrix44T<float>* wrist = raised->GetWorldBoneByName("WRIST");
    ASSERT_NE(wrist, nullptr);
    EXPECT_EQ(*wrist, raised->m_worldBones[3]);
    EXPECT_EQ(raised->GetWorldBoneByName("knee"), nullptr);
    // The pointer leads into the pose's own array, not to a copy, so a change made through it
    // changes the pose.
    EXPECT_EQ(raised->GetLocalBoneByName("Elbow"), &raised->m_localBones[2]);
}

TEST_F(ArmPoses, WorldSpaceIsBuiltOnceUntilTheOwnerAsksAgain)
{
    SmartPtr<AnimationPose> pose = m_wave->GetPose(1);
    pose->BuildWorldSpace();
    const Matrix44T<float> first = pose->m_worldBones[3];
    // This edit comes after the world matrices were built, and the second call does not build them
    // again. Local bones therefore have to be changed before the first build to have an effect.
    pose->m_localBones[3].translation = Vector3T<float>(50, 0, 0);
    pose->BuildWorldSpace();
    EXPECT_EQ(pose->m_worldBones[3], first);
}

TEST_F(ArmPoses, SubsetsNeedAFinalizedPoseAndBonesOfIt)
{
    SmartPtr<AnimationPose> pose = m_raise->GetPose(2);
    {
        ReportCapture capture;
        // Render-space matrices are not there before Finalize, so the request yields 0 and an
        // empty subset. This call and the name lookup below raise one panic between them.
        EXPECT_EQ(pose->GenerateSubset({1, 2}), 0u);
        EXPECT_TRUE(pose->m_subset.empty());
        EXPECT_TRUE(capture.HasMessage("Pose needs to be finalized before calling GenerateSubset"));
        EXPECT_EQ(pose->GetWorldBoneByName("wrist"), nullptr);
        EXPECT_EQ(capture.Panics(), 1u);
    }
    pose->Finalize();
    // The arm's bones are 0 to 3. One bad index refuses the whole request: {1, 4} does not even
    // deliver bone 1, and each request asserts once.
    for (const std::vector<s32>& bad : {std::vector<s32>{1, 4}, std::vector<s32>{-1}})
    {
        ReportCapture capture;
        EXPECT_EQ(pose->GenerateSubset(bad), 0u);
        EXPECT_TRUE(pose->m_subset.empty());
        EXPECT_EQ(capture.Assertions(), 1u);
    }
    // The subset keeps the order of the request, not that of the skeleton: entry 0 is bone 3 and
    // entry 1 is bone 1.
    EXPECT_EQ(pose->GenerateSubset({3, 1}), 2u);
    ASSERT_EQ(pose->m_subset.size(), 2u);
    EXPECT_EQ(pose->m_subset[0], pose->m_renderSpaceBones[3]);
    EXPECT_EQ(pose->m_subset[1], pose->m_renderSpaceBones[1]);
}
