// Animated models: instances made from the skinned arm, the per-frame blend of their layers with per-bone
// weights, submission to the scene graph, bone matrices, and playing animations on channels.
#include "engine/renderer/scenegraph/gameskinmodel.h"
#include "engine/renderer/skinmodel/animationbinding.h"
#include "tests/engine/renderer/scenegraph/scenegraphtestsupport.h"
#include "tests/engine/renderer/skinmodel/skinnedarm.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Vellum;
using VellumTest::RecordingMaterial;
using VellumTest::ReportCapture;

namespace
{
// Index the arm's bones for the checks below, which play animations on an instance by name and
// channel, move its clock with Update, and read the outcome from the pose BlendLayers returns,
// from GetBoneMatrix, or from what Submit leaves in the scene graph. The pose's local bones are
// addressed by these numbers, and a layer's bone weights are given in the same order, so entry 3
// of a four-entry weight list belongs to the wrist.
constexpr s32 kWrist = 3;
constexpr s32 kShoulder = 1;

// Loads a fresh arm for each test, so default layers, weights and bindings that one test changes
// on the model file do not reach the next. Changes to default layers have to come before the
// instance is created, because an instance clones them at that moment.
class ArmInstance : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_arm = VellumTest::LoadArmWithAnimations();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test dereferences a
        // null model.
        ASSERT_NE(m_arm.model, nullptr);
        ASSERT_EQ(m_arm.model->GetAnimations().size(), 2u);
    }

    // An instance whose channel 1 is a second layer, weighted per bone as given.
    SmartPtr<GameSkinModel> TwoLayerInstance(float weight, const std::vector<float>& boneWeights)
    {
        // The layer goes onto the model file first and the instance is made last; in the other
        // order the instance would have one layer. An empty boneWeights list lets the layer's
        // weight act on all bones.
        AnimationLayer* over = m_arm.model->AddDefaultLayer(AsciiString("over"));
        over->SetWeight(weight);
        over->SetBoneWeights(boneWeights);
        return m_arm.model->CreateGameSkinModel();
    }

    // A scene-graph frame with the instance's surfaces given recording materials, submitted once.
    void Submit(GameSkinModel& model)
    {
        for (GameSkinModel_DrawSurf& surface : model.GetDrawSurfaces())
        {
            // A surface that already has a material keeps it, so repeated calls draw the same
            // instance through the same material.
            if (!surface.coreMaterial)
            {
                // The false makes the material opaque, which puts the surface in the opaque list
                // that the tests count.
                surface.coreMaterial = std::make_unique<RecordingMaterial>(surface.name.c_str(), false);
            }
        }
        // Begin starts the lists anew, so after Render they hold this one submission, however many
        // came before.
        m_scene.Begin(SceneCameraInfo());
        model.AddToSceneGraph(m_scene);
        m_scene.Render();
    }

    // An instance's surfaces point at materials inside this model's meshes, so the model is
    // replaced only between instances.
    VellumTest::LoadedArm m_arm;
    SceneGraph m_scene;
};

float ShoulderTurnDegrees(const AnimationPose& pose)
{
    // A turn by angle a about z is stored as a quaternion with z = sin(a / 2), so the angle is
    // twice the arcsine: z = 0.2588 gives 15 degrees, doubled to 30. This holds for turns purely
    // about z of at most 180 degrees either way.
    return 2.0f * std::asin(pose.m_localBones[kShoulder].rotation.z) * 180.0f / 3.14159265f;
}
} // namespace

TEST_F(ArmInstance, IsMadeOnlyFromAModelWithAnimationsWithALayerPerDefaultLayerAndASurfacePerMesh)
{
    const std::vector<u8> bytes = VellumTest::SkinnedArmBytes();
    const auto bare = SkinModelFile::LoadFromMemory(bytes.data(), u32(bytes.size()), "models/bare.skin", 9);
    ASSERT_NE(bare, nullptr);
    // The capture has to exist before the refused call, or the panic would not be recorded by it.
    ReportCapture capture;
    EXPECT_FALSE(bare->CreateGameSkinModel());
    EXPECT_EQ(capture.Panics(), 1u);
    EXPECT_TRUE(
        capture.HasMessage("You cannot create a gameskinmodel without having an animdatafile associated "
                           "with this skinmodelfile.  call AddAnimationFromAnimDataFile(...) "));

    const SmartPtr<GameSkinModel> model = m_arm.model->CreateGameSkinModel();
    ASSERT_TRUE(model);
    ASSERT_EQ(model->GetLayers().size(), 1u);
    EXPECT_NE(model->GetLayers()[0].get(), m_arm.model->GetDefaultLayers()[0].get()) << "a clone of its own";
    EXPECT_STREQ(model->GetAnimationName(0).c_str(), "raise");
    const SkinModelFileMesh& mesh = *m_arm.model->GetMeshes()[0];
    ASSERT_EQ(model->GetDrawSurfaces().size(), 1u);
    const GameSkinModel_DrawSurf& surface = model->GetDrawSurfaces()[0];
    EXPECT_EQ(surface.owner, model.Get());
    EXPECT_EQ(surface.meshIndex, 0);
    // The surface points at the mesh's own material in the file, not at a copy.
    EXPECT_EQ(surface.fileMaterial, &mesh.m_material);
    EXPECT_STREQ(surface.name.c_str(), "arm");
    EXPECT_EQ(surface.bounds.max, mesh.m_bounds.max);
    // Creation leaves the drawing material empty; whoever submits the instance has to attach one
    // first, as Submit does.
    EXPECT_EQ(surface.coreMaterial, nullptr);
    EXPECT_EQ(model->GetBoneWeightsUsed(0), 2);
    // There is one mesh, so index 1 is out of range and yields 0.
    EXPECT_EQ(model->GetBoneWeightsUsed(1), 0);
    EXPECT_FALSE(model->GetPose());
}

// With a single layer there is nothing to blend onto, so its pose is taken whole. Both the layer
// weight and the bone weights are set to 0 to show that they are not consulted.
TEST_F(ArmInstance, OneLayerIsDrawnAsItPosesAtTheScaledClockWhileAnimating)
{
    m_arm.model->GetDefaultLayers()[0]->SetWeight(0.0f);
    m_arm.model->GetDefaultLayers()[0]->SetBoneWeights({0.0f, 0.0f, 0.0f, 0.0f});
    const SmartPtr<GameSkinModel> model = m_arm.model->CreateGameSkinModel();
    // The name is found regardless of case. At 1 frame per second, clock seconds and frame numbers
    // are the same.
    ASSERT_TRUE(model->PlayAnimation(AsciiString("RAISE"), 0.0f, 1.0f, true, 0, true));
    model->m_timeScale = 2.0f;
    model->Update(1.0f);
    model->m_animating = false;
    // The instance is no longer animating, so these 5 seconds are dropped: the clock stays at 1 x
    // 2 = 2 rather than reaching 12.
    model->Update(5.0f);
    EXPECT_DOUBLE_EQ(model->GetLayers()[0]->GetTime(), 2.0);
    const SmartPtr<AnimationPose> pose = model->BlendLayers();
    ASSERT_TRUE(pose);
    EXPECT_NEAR(ShoulderTurnDegrees(*pose), 60.0f, 1e-3f) << "frame 2 in full: weights do not apply";
}

TEST_F(ArmInstance, LaterLayersOverrideBoneByBoneAsTheirWeightedShareSays)
{
    // Layer 0 holds "raise" at frame 1 (shoulder turned 30 degrees), layer 1 "wave" at frame 1 (wrist at
    // (1, 1, 0) instead of (1, 0, 0)). Only the wrist carries a bone weight on layer 1.
    struct Case
    {
        float weight;
        float wristWeight;
        float wristY; // the wrist's local y after the blend
    };
    // The wrist's y is 0 on layer 0 and 1 on layer 1, so the blended y is the share itself: 0.5 x
    // 0.5 gives 0.25, and 2 x 0.25 gives 0.5. A share below the lower limit counts as 0 and one
    // above the upper limit as 1.
    const Case cases[] = {
        {0.0f, 1.0f, 0.0f},     // weight exactly 0: nothing
        {1.0f, 0.0009f, 0.0f},  // below 0.001: unchanged
        {1.0f, 0.001f, 0.001f}, // 0.001 in single precision lies above 0.001: blended
        {0.5f, 0.5f, 0.25f},    // the product of both weights
        {1.0f, 0.999f, 1.0f},   // 0.999 in single precision lies above 0.999: replaced whole
        {1.0f, 0.9991f, 1.0f},  // replaced whole
        {2.0f, 0.25f, 0.5f},
    };
    for (const Case& c : cases)
    {
        // TwoLayerInstance adds a default layer to the file on each call, so without a fresh arm
        // the second case would get three layers.
        m_arm = VellumTest::LoadArmWithAnimations();
        m_arm.model->GetDefaultLayers()[0]->SetWeight(0.0f); // layer 0's weight is never used
        const SmartPtr<GameSkinModel> model = TwoLayerInstance(c.weight, {0.0f, 0.0f, 0.0f, c.wristWeight});
        ASSERT_EQ(model->GetLayers().size(), 2u);
        ASSERT_TRUE(model->PlayAnimation(AsciiString("raise"), 0.0f, 1.0f, true, 0, false));
        ASSERT_TRUE(model->PlayAnimation(AsciiString("wave"), 0.0f, 1.0f, true, 1, false));
        model->Update(1.0f);
        const SmartPtr<AnimationPose> pose = model->BlendLayers();
        ASSERT_TRUE(pose);
        ASSERT_EQ(pose->m_localBones.size(), 4u);
        // Layer 0 is the base of the blend, and the resulting pose keeps its binding.
        EXPECT_EQ(pose->GetBinding(), model->GetLayers()[0]->GetBinding());
        EXPECT_FLOAT_EQ(pose->m_localBones[kWrist].translation.y, c.wristY) << c.wristWeight;
        // Both animations have the wrist at x = 1 here, so no share may move it.
        EXPECT_FLOAT_EQ(pose->m_localBones[kWrist].translation.x, 1.0f) << c.wristWeight;
        EXPECT_NEAR(ShoulderTurnDegrees(*pose), 30.0f, 1e-3f) << "the shoulder's weight on layer 1 is 0";
        // This also holds for the case with weight 0: a layer that contributes nothing still has
        // to advance, or it would jump when its weight rises.
        EXPECT_EQ(model->GetLayers()[1]->GetFrameA(), 1) << "the layer's frames moved on";
    }
}

// With no per-bone list the share is the layer weight alone, so half of the wrist's move from y 0
// to y 1 gives 0.5.
TEST_F(ArmInstance, ALayerWithoutPerBoneWeightsAppliesItsWeightToEveryBone)
{
    const SmartPtr<GameSkinModel> model = TwoLayerInstance(0.5f, {});
    ASSERT_TRUE(model->PlayAnimation(AsciiString("wave"), 0.0f, 1.0f, true, 1, false));
    model->Update(1.0f);
    const SmartPtr<AnimationPose> pose = model->BlendLayers();
    ASSERT_TRUE(pose);
    EXPECT_FLOAT_EQ(pose->m_localBones[kWrist].translation.y, 0.5f);
}

TEST_F(ArmInstance, EverySubmissionBlendsAfreshAndBoneMatricesReuseThePoseUntilTheNext)
{
    const SmartPtr<GameSkinModel> model = m_arm.model->CreateGameSkinModel();
    EXPECT_EQ(model->GetBoneMatrix(kWrist), Matrix44T<float>::Identity) << "no pose before a submission";
    ASSERT_TRUE(model->PlayAnimation(AsciiString("raise"), 0.0f, 1.0f, true, 0, false));
    Matrix44T<float> world = Matrix44T<float>::Identity;
    world.m[12] = 5.0f;
    model->SetWorldMatrix(world);

    Submit(*model);
    // The raw pointers are kept to compare addresses; a pose is read through them only while the
    // model still holds it.
    const AnimationPose* first = model->GetPose().Get();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->m_renderBonesBuilt) << "finalised for the draw";
    ASSERT_EQ(m_scene.GetOpaqueList().GetCount(), 1);
    EXPECT_EQ(m_scene.GetOpaqueList().Get(0).m_material, model->GetDrawSurfaces()[0].coreMaterial.get());
    EXPECT_EQ(m_scene.GetOpaqueList().Get(0).m_world, world);

    Submit(*model);
    EXPECT_EQ(model->GetFrameCounter(), 2);
    const AnimationPose* second = model->GetPose().Get();
    EXPECT_NE(second, first) << "no update in between, and still a new blend";

    model->Update(1.0f);
    // Update has made the last pose stale, so this call blends a new one, and the second call for
    // the same bone reuses it.
    const Matrix44T<float> wrist = model->GetBoneMatrix(kWrist);
    const AnimationPose* third = model->GetPose().Get();
    EXPECT_NE(third, second);
    EXPECT_EQ(model->GetBoneMatrix(kWrist), wrist);
    EXPECT_EQ(model->GetPose().Get(), third) << "one blend between two submissions";
    // Frame 1: the shoulder turned by 30 degrees carries the wrist, two units out, round; no world matrix.
    const float angle = 30.0f * 3.14159265f / 180.0f;
    // The expected position is (1.732, -1). With the world matrix applied, x would be 6.732, so
    // the bone matrix is in the model's own space.
    EXPECT_NEAR(wrist.m[12], 2.0f * std::cos(angle), 1e-4f);
    EXPECT_NEAR(wrist.m[13], -2.0f * std::sin(angle), 1e-4f);
    EXPECT_EQ(model->GetBoneMatrix(-1), Matrix44T<float>::Identity);
    EXPECT_EQ(model->GetBoneMatrix(99), Matrix44T<float>::Identity);

    // The pose blended for GetBoneMatrix serves this draw too, so something placed by a bone
    // matrix matches the mesh drawn with it. A further submission would blend again.
    Submit(*model);
    EXPECT_EQ(model->GetPose().Get(), third) << "the submission after GetBoneMatrix keeps its pose";
    EXPECT_EQ(m_scene.GetOpaqueList().GetCount(), 1);
}

TEST_F(ArmInstance, ChannelsAreClampedAndUnknownAnimationsLeaveTheLayerPlayingUnlessAnErrorIsAsked)
{
    const SmartPtr<GameSkinModel> model = TwoLayerInstance(1.0f, {});
    ReportCapture capture;
    // Channel 7 is clamped to the last layer, 1, with a message, and the animation still starts
    // there.
    EXPECT_TRUE(model->PlayAnimation(AsciiString("Wave"), -2.0f, -1.0f, true, 7, false));
    EXPECT_TRUE(capture.HasMessage("Error? Warning?  Model does not have that many channels."));
    EXPECT_STREQ(model->GetAnimationName(1).c_str(), "wave");
    EXPECT_FLOAT_EQ(model->GetLayers()[1]->GetFramesPerSecond(), 60.0f) << "-1 keeps the rate";
    EXPECT_FALSE(model->GetLayers()[1]->IsBlending()) << "a negative blend time is none";

    // A negative channel is clamped to 0.
    EXPECT_TRUE(model->PlayAnimation(AsciiString("wave"), 0.0f, 1.0f, true, -4, false));
    EXPECT_STREQ(model->GetAnimationName(0).c_str(), "wave");
    // The last argument decides what an unknown name does: false leaves the layer playing "wave",
    // true puts it into the error state. The call returns false either way.
    EXPECT_FALSE(model->PlayAnimation(AsciiString("jump"), 0.0f, 1.0f, true, 0, false));
    EXPECT_STREQ(model->GetAnimationName(0).c_str(), "wave");
    EXPECT_FALSE(model->GetLayers()[0]->IsInError());
    EXPECT_FALSE(model->PlayAnimation(AsciiString("jump"), 0.0f, 1.0f, true, 0, true));
    EXPECT_TRUE(model->GetLayers()[0]->IsInError());
    EXPECT_TRUE(capture.HasMessage("Animation has entered error state."));
    // Reading a name does not clamp: an index outside the two layers gives an empty name.
    EXPECT_STREQ(model->GetAnimationName(-1).c_str(), "");
    EXPECT_STREQ(model->GetAnimationName(2).c_str(), "");
}

TEST_F(ArmInstance, PlayingIsAskedOfAnyLayerOnChannelZeroAndEndsWithANonLoopingAnimation)
{
    const SmartPtr<GameSkinModel> model = TwoLayerInstance(1.0f, {});
    // FindAnimation hands out a const binding, so the cast is needed to make "wave" end. The
    // binding belongs to the loaded model, which the next test loads anew.
    const_cast<AnimationBinding*>(m_arm.model->FindAnimation(AsciiString("wave")))->m_loops = false;
    ASSERT_TRUE(model->PlayAnimation(AsciiString("wave"), 0.0f, 1.0f, true, 1, false));
    // Channel 0 asks about all layers, while channel 1 asks about layer 1 alone and channel 2,
    // which has no layer, finds nothing.
    EXPECT_TRUE(model->IsAnimationPlaying(AsciiString("WAVE"), 0)) << "found on layer 1";
    EXPECT_TRUE(model->IsAnimationPlaying(AsciiString("wave"), 1));
    EXPECT_FALSE(model->IsAnimationPlaying(AsciiString("raise"), 1));
    EXPECT_FALSE(model->IsAnimationPlaying(AsciiString("wave"), 2));
    EXPECT_TRUE(model->IsAnimationPlaying(AsciiString("raise"), -1)) << "raise loops on layer 0";

    // The clock reads 2.5, then 3.5, then 4.5. "wave" stops counting as playing once its 3 frames
    // are over, which is before its layer is marked finished.
    model->Update(2.5f);
    EXPECT_TRUE(model->IsAnimationPlaying(AsciiString("wave"), 1)) << "3 frames at 1 per second";
    model->Update(1.0f);
    EXPECT_FALSE(model->IsAnimationPlaying(AsciiString("wave"), 0));
    // The layer finishes once its clock passes the frame after the last, and a pose taken notices it.
    model->Update(1.0f);
    // The pose is thrown away; taking it is what lets layer 1 notice that it has finished.
    model->BlendLayers();
    EXPECT_TRUE(model->IsAnimating()) << "layer 0 still loops";
    ReportCapture quiet;
    model->PlayAnimation(AsciiString("none"), 0.0f, -1.0f, false, 0, true);
    EXPECT_FALSE(model->IsAnimating()) << "one layer finished, the other in error";
    // Playing a known animation takes layer 0 out of the error state.
    model->PlayAnimation(AsciiString("raise"), 0.0f, -1.0f, true, 0, true);
    EXPECT_TRUE(model->IsAnimating());
    // The instance's own switch overrules its layers, even with "raise" still looping.
    model->m_animating = false;
    EXPECT_FALSE(model->IsAnimating());
}
