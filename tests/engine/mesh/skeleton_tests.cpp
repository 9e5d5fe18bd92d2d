// Skeletons: the local matrix (scale and shear, rotation, translation), global matrices through the parents
// whatever the bone order, skinning matrices, bone look-up, refused parents, and the hand-over to a model.
#include "engine/mesh/model.h"
#include "tests/engine/mesh/meshtestsupport.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

using namespace Vellum;
using VellumTest::MakeBone;
using VellumTest::MatricesNear;
using VellumTest::ReportCapture;
using VellumTest::VectorsNear;

namespace
{
const float kPiRadians = 3.14159265f;
}

TEST(Skeleton, ALocalMatrixScalesThenRotatesThenMoves)
{
    Skeleton::Bone bone = MakeBone("b", -1, Vector3(10, 20, 30), kPiRadians * 0.5f);
    // The factors differ by axis so that the order shows: turning before scaling would take (1, 1,
    // 1) to (-2, 3, 4) and end at (8, 23, 34).
    bone.scaleShear = Matrix33(2, 0, 0, 0, 3, 0, 0, 0, 4);
    Skeleton skeleton;
    ASSERT_TRUE(skeleton.SetBones({bone}));
    const Matrix44 local = skeleton.GetLocalMatrix(0);
    // (1, 1, 1) -> (2, 3, 4) -> turned a quarter about z: (-3, 2, 4) -> moved: (7, 22, 34).
    EXPECT_TRUE(VectorsNear(local.TransformPoint(Vector3(1, 1, 1)), Vector3(7, 22, 34), 1e-4f));
    // Two elements of the fourth column, which stays (0, 0, 0, 1) for an affine matrix and keeps a
    // point's w at 1.
    EXPECT_EQ(local.m[3], 0.0f);
    EXPECT_EQ(local.m[15], 1.0f);
}

TEST(Skeleton, GlobalMatricesFollowTheParentsAndSkinMatricesAddTheInverseBindPose)
{
    // Bone 0 is a child listed before its parent, bone 2 a grandchild.
    Skeleton::Bone child = MakeBone("child", 1, Vector3(0, 1, 0));
    // The parent sits at index 1, after its child, so one pass in index order would read the
    // root's global matrix before it was computed.
    Skeleton::Bone root = MakeBone("root", -1, Vector3(5, 0, 0), kPiRadians * 0.5f);
    Skeleton::Bone grandchild = MakeBone("grandchild", 0, Vector3(0, 0, 2));
    grandchild.inverseBindPose = Translation(Vector3(-1, -1, -1));
    Skeleton skeleton;
    ASSERT_TRUE(skeleton.SetBones({child, root, grandchild}));

    EXPECT_TRUE(MatricesNear(skeleton.GetGlobalMatrix(1), skeleton.GetLocalMatrix(1)));
    // With row vectors the left factor acts first: a point goes through the bone's own local
    // matrix, then its parent's.
    EXPECT_TRUE(
        MatricesNear(skeleton.GetGlobalMatrix(0), skeleton.GetLocalMatrix(0) * skeleton.GetLocalMatrix(1)));
    EXPECT_TRUE(
        MatricesNear(skeleton.GetGlobalMatrix(2),
                     skeleton.GetLocalMatrix(2) * skeleton.GetLocalMatrix(0) * skeleton.GetLocalMatrix(1)));
    // The inverse bind pose stands on the left because it must act first, taking a vertex into the
    // bone's space before the global matrix places it.
    EXPECT_TRUE(
        MatricesNear(skeleton.GetSkinMatrix(2), grandchild.inverseBindPose * skeleton.GetGlobalMatrix(2)));
    // The root's inverse bind pose was left as MakeBone set it, the identity, so both matrices
    // agree.
    EXPECT_TRUE(MatricesNear(skeleton.GetSkinMatrix(1), skeleton.GetGlobalMatrix(1)));
    // The grandchild's origin: (0, 0, 2), up 1 by the child, turned by the root to (-1, 0, 2), moved to (4,
    // 0, 2).
    EXPECT_TRUE(VectorsNear(skeleton.GetGlobalMatrix(2).TransformPoint(Vector3(0, 0, 0)), Vector3(4, 0, 2)));
}

TEST(Skeleton, FindBoneIsExactAndTakesTheFirstOfTwoEqualNames)
{
    Skeleton skeleton;
    ASSERT_TRUE(
        skeleton.SetBones({MakeBone("a", -1, Vector3(0, 0, 0)), MakeBone("twin", -1, Vector3(0, 0, 0)),
                           MakeBone("twin", -1, Vector3(0, 0, 0))}));
    // The twins are bones 1 and 2, and the lower index wins.
    EXPECT_EQ(skeleton.FindBone(AsciiString("twin")), 1);
    EXPECT_EQ(skeleton.FindBone(AsciiString("Twin")), -1);
    EXPECT_EQ(skeleton.FindBone(AsciiString("")), -1);
}

TEST(Skeleton, ParentsOutsideTheSkeletonOrInACycleAreRefused)
{
    struct Case
    {
        const char* what;
        std::vector<s32> parents;
        const char* log;
    };
    // Only -1 marks a root; any other negative parent is refused like one past the end. In the
    // long cycle bone 0 leads to 3, 2, 1 and back to 0, so no bone reaches a root.
    const Case cases[] = {
        {"missing parent", {-1, 5}, "bone 1 'b1' has parent 5"},
        {"negative parent", {-2}, "bone 0 'b0' has parent -2"},
        {"own parent", {0}, "is its own ancestor"},
        {"two-bone cycle", {-1, 2, 1}, "is its own ancestor"},
        {"long cycle", {3, 0, 1, 2}, "is its own ancestor"},
    };
    for (const Case& c : cases)
    {
        std::vector<Skeleton::Bone> bones;
        for (size_t i = 0; i < c.parents.size(); ++i)
        {
            bones.push_back(MakeBone(("b" + std::to_string(i)).c_str(), c.parents[i], Vector3(1, 0, 0)));
        }
        Skeleton skeleton;
        // Filled with a valid bone first, to show that a refused SetBones leaves the earlier bones
        // as they were.
        ASSERT_TRUE(skeleton.SetBones({MakeBone("kept", -1, Vector3(0, 0, 0))}));
        ReportCapture capture;
        EXPECT_FALSE(skeleton.SetBones(bones)) << c.what;
        EXPECT_TRUE(capture.MessageContains(c.log)) << c.what;
        ASSERT_EQ(skeleton.GetBoneCount(), 1u) << c.what;
        EXPECT_EQ(skeleton.GetBones()[0].name, AsciiString("kept"));
    }
}

TEST(Skeleton, AnIndexPastTheBonesIsReportedAndAnswersTheIdentity)
{
    Skeleton skeleton;
    ASSERT_TRUE(skeleton.SetBones({MakeBone("a", -1, Vector3(3, 0, 0))}));
    ReportCapture capture;
    EXPECT_EQ(skeleton.GetGlobalMatrix(1), Matrix44::Identity);
    EXPECT_EQ(skeleton.GetSkinMatrix(7), Matrix44::Identity);
    // One report for each of the two calls, for index 1, just past the only bone, as well as for
    // 7.
    EXPECT_EQ(capture.Assertions(), 2u);
    skeleton.Clear();
    EXPECT_EQ(skeleton.GetBoneCount(), 0u);
    // After Clear even index 0 is past the end, and the local matrix answers the identity too.
    EXPECT_EQ(skeleton.GetLocalMatrix(0), Matrix44::Identity);
}

TEST(Skeleton, AModelTakesTheSkeletonAndGivesTheSourceItsPreviousOne)
{
    Model model(AsciiString("m"));
    SmartPtr<Mesh> mesh = VellumTest::MeshOnBone("mesh", "second", Vector3(0, 0, 0), Vector3(1, 1, 1));
    model.AddMesh(mesh);
    // The mesh points at the model's own skeleton object and holds no copy, so it sees the new
    // bones when SetSkeleton changes that object's contents.
    EXPECT_EQ(mesh->GetSkeleton(), &model.GetSkeleton());

    Skeleton first;
    ASSERT_TRUE(
        first.SetBones({MakeBone("first", -1, Vector3(0, 0, 0)), MakeBone("second", -1, Vector3(2, 0, 0))}));
    // Copied out now, because the hand-over leaves first without bones.
    const Matrix44 global = first.GetGlobalMatrix(1);
    model.SetSkeleton(first);
    EXPECT_EQ(first.GetBoneCount(), 0u);
    EXPECT_EQ(model.GetSkeleton().GetGlobalMatrix(1), global);
    // The binding names its bone; the index is looked up from that name when the skeleton is set,
    // and "second" is bone 1 here.
    EXPECT_EQ(mesh->GetBoneBindings()[0].boneIndex, 1);

    Skeleton replacement;
    ASSERT_TRUE(replacement.SetBones({MakeBone("second", -1, Vector3(0, 7, 0))}));
    model.SetSkeleton(replacement);
    // The look-up has to be repeated for each skeleton: the old index 1 would lie past the
    // replacement's only bone.
    EXPECT_EQ(mesh->GetBoneBindings()[0].boneIndex, 0);
    // The box's corner (0, 0, 0) has moved with the bone to y = 7, so the bounds follow the new
    // skeleton as well.
    EXPECT_TRUE(VectorsNear(mesh->GetBounds().min, Vector3(0, 7, 0)));
    // The source now holds the model's previous bones with their matrices.
    ASSERT_EQ(replacement.GetBoneCount(), 2u);
    EXPECT_EQ(replacement.GetGlobalMatrix(1), global);
}
