// The mesh entity: its placement on the world matrix stack (scale, rotations about x, y and z, then the
// position), nothing without a model, and its player advanced by the frame time.
#include "engine/display/matrixstack.h"
#include "engine/mesh/meshentity.h"
#include "tests/engine/mesh/animationtestsupport.h"
#include "tests/engine/mesh/meshtestsupport.h"

#include <gtest/gtest.h>

using namespace Vellum;

namespace
{
const int kWorld = MatrixStack::STACK_WORLD;

// A model without meshes: its draw touches nothing, so only the placement is seen.
SmartPtr<Model> EmptyModel()
{
    return MakeSmartPtr(new Model(AsciiString("empty")));
}

Matrix44 WorldAfterDraw(MeshEntity& entity)
{
    entity.Draw();
    return MatrixStack::GetInstance().GetTopMatrix(kWorld);
}

TEST(MeshEntity, DrawPlacesTheModelScaledThenTurnedThenMoved)
{
    MatrixStack& stacks = MatrixStack::GetInstance();
    MeshEntity entity;
    entity.SetModel(EmptyModel());
    EXPECT_TRUE(VellumTest::MatricesNear(WorldAfterDraw(entity), Matrix44::Identity)) << "the stack is reset";

    entity.SetScale(Vector3(2.0f, 2.0f, 2.0f));
    entity.SetPosition(Vector3(1.0f, 0.0f, 0.0f));
    EXPECT_TRUE(VellumTest::VectorsNear(WorldAfterDraw(entity).TransformPoint(Vector3(1.0f, 0.0f, 0.0f)),
                                        Vector3(3.0f, 0.0f, 0.0f)));

    // Only the y rotation is applied for (0, 90, 0).
    entity.SetScale(Vector3(1.0f, 1.0f, 1.0f));
    entity.SetPosition(Vector3(0.0f, 0.0f, 0.0f));
    entity.SetRotation(Vector3(0.0f, 90.0f, 0.0f));
    stacks.Reset(kWorld);
    stacks.RotateY(90.0f, kWorld);
    const Matrix44 yOnly = stacks.GetTopMatrix(kWorld);
    EXPECT_TRUE(VellumTest::MatricesNear(WorldAfterDraw(entity), yOnly));

    // Rotated about z before the move: the x axis turns onto y, then the position is added unturned.
    entity.SetRotation(Vector3(0.0f, 0.0f, 90.0f));
    entity.SetPosition(Vector3(5.0f, 0.0f, 0.0f));
    // (90 degrees is 16380 of the 65536 engine angle units, a little short of a quarter turn.)
    const Vector3 moved = WorldAfterDraw(entity).TransformPoint(Vector3(1.0f, 0.0f, 0.0f));
    EXPECT_NEAR(moved.x, 5.0f, 1e-2f);
    EXPECT_NEAR(std::fabs(moved.y), 1.0f, 1e-2f);

    // Without a model the stack is left alone.
    stacks.Reset(kWorld);
    stacks.Translate(Vector3(7.0f, 0.0f, 0.0f), kWorld);
    const Matrix44 before = stacks.GetTopMatrix(kWorld);
    entity.Release();
    EXPECT_FALSE(entity.GetModel());
    EXPECT_TRUE(VellumTest::MatricesNear(WorldAfterDraw(entity), before));
    stacks.Reset(kWorld);
}

TEST(MeshEntity, UpdateAnimationAdvancesThePlayerByTheFrameTimeTimesItsSpeed)
{
    MeshEntity entity;
    entity.UpdateAnimation(0.5f); // no player: nothing happens

    SmartPtr<AnimationList> list = new AnimationList();
    (*list)["spin"] = VellumTest::MakeAnimation(10.0f, {});
    SmartPtr<AnimationPlayer> player = new AnimationPlayer(list);
    player->Play("spin", 0.0f, true);
    player->SetSpeed(2.0f);
    entity.SetAnimation(player);
    entity.UpdateAnimation(0.5f);
    EXPECT_FLOAT_EQ(player->GetTime(), 1.0f);

    entity.Release();
    EXPECT_FALSE(entity.GetAnimation());
    entity.UpdateAnimation(0.5f);
    EXPECT_FLOAT_EQ(player->GetTime(), 1.0f);
}
} // namespace
