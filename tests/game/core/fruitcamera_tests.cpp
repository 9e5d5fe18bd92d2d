// The game camera: the shake's first target and step and its decay, the zoom transition in and out with its
// one notice at each end, the matrices of the zoomed and the plain passes, the passes that change no matrix,
// point conversion into and out of the view, and following a point.
#include "engine/containers/matrixbuilders.h"
#include "engine/display/gles2shadermanager.h"
#include "engine/display/matrixstack.h"
#include "engine/math/enginemath_common.h"
#include "engine/math/random.h"
#include "game/core/fruitcamera.h"
#include "game/core/gamehelpers.h"
#include "tests/engine/texture/texturedraw.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Pulpstrike;
using Vellum::MatrixStack;

namespace
{
class TestCamera : public FruitCamera
{
public:
    using FruitCamera::FollowPosition;
    using FruitCamera::SetShakeOffset;
};

struct DoneCounter
{
    void OnDone() { ++count; }
    int count = 0;
};

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

void ExpectMatrix(const Matrix44& actual, const Matrix44& expected)
{
    for (int i = 0; i < 16; ++i)
    {
        EXPECT_NEAR(actual.m[i], expected.m[i], 1e-5f) << "element " << i;
    }
}

// The camera zoomed all the way in: offset (40, -20), scale 2, rolled 30 degrees.
void ZoomFully(FruitCamera& camera, DoneCounter* done = nullptr)
{
    Vellum::Delegate0<void> onDone;
    if (done != nullptr)
    {
        onDone = Vellum::Delegate0<void>(done, &DoneCounter::OnDone);
    }
    camera.ZoomIn(Vector3(40.0f, -20.0f, 0.0f), 2.0f, 30.0f, onDone);
    for (int i = 0; i < 4; ++i)
    {
        camera.Update(0.1f);
    }
}
} // namespace

TEST(FruitCamera, ShakeStartsAlongItsDirectionAndRetargetsWhileClose)
{
    Vellum::Math::GetGlobalRandom().SetSeed(20240611);
    FruitCamera camera;
    camera.Shake(Vector3(1.0f, 0.0f, 0.0f), 0.5f, 1.0f, 10.0f);
    EXPECT_NEAR(camera.GetShakeTarget().x, 6.0f, 1e-6f);
    EXPECT_NEAR(camera.GetShakeTarget().y, 0.0f, 1e-6f);
    EXPECT_EQ(camera.GetShakeOffset(), Vector2(0.0f, 0.0f));

    // The offset is within 16 of the target, so the update turns the shake by 140 to 220 degrees (the turn
    // drawn from the shared generator) towards a target of 0.4 / 0.5 * 10 = 8 units.
    Vellum::Math::Random draws = Vellum::Math::GetGlobalRandom();
    const Vellum::u16 angle = Vellum::u16(25480 + draws.GetRandom(14560));
    camera.Update(0.1f);
    EXPECT_FLOAT_EQ(camera.GetShakeTime(), 0.4f);
    const Vector2 expectedTarget = Vector2(Vellum::CosIdx(angle), Vellum::SinIdx(angle)) * 8.0f;
    EXPECT_NEAR(camera.GetShakeTarget().x, expectedTarget.x, 1e-5f);
    EXPECT_NEAR(camera.GetShakeTarget().y, expectedTarget.y, 1e-5f);
    EXPECT_NEAR(camera.GetShakeTarget().Length(), 8.0f, 1e-3f);
    EXPECT_LT(camera.GetShakeTarget().x, -6.0f); // turned at least 140 degrees away from +x
    // The offset moves 0.2 * (0.8 + 1) = 0.36 of the way, and the view carries it.
    EXPECT_NEAR(camera.GetShakeOffset().x, expectedTarget.x * 0.36f, 1e-5f);
    EXPECT_NEAR(camera.GetShakeOffset().y, expectedTarget.y * 0.36f, 1e-5f);
    ExpectNear(camera.GetViewOffset(), Vector3(camera.GetShakeOffset().x, camera.GetShakeOffset().y, 0.0f),
               1e-6f);
}

TEST(FruitCamera, SpentShakeDecaysAndSnapsToRest)
{
    TestCamera camera;
    camera.Shake(Vector3(0.0f, 1.0f, 0.0f), 0.0f, 1.0f, 10.0f); // no duration: only the decay runs
    camera.SetShakeOffset(Vector2(1.0f, -1.0f));
    camera.Update(0.1f);
    EXPECT_EQ(camera.GetShakeTarget(), Vector2(0.0f, 0.0f));
    EXPECT_FLOAT_EQ(camera.GetShakeOffset().x, 0.8f);
    EXPECT_FLOAT_EQ(camera.GetShakeOffset().y, -0.8f);
    for (int i = 1; i < 20; ++i)
    {
        camera.Update(0.1f);
    }
    EXPECT_NEAR(camera.GetShakeOffset().x, 0.01153f, 1e-5f); // 0.8^20, still above 0.01
    camera.Update(0.1f);
    EXPECT_NEAR(camera.GetShakeOffset().x, 0.00922f, 1e-5f);
    EXPECT_NEAR(camera.GetShakeOffset().y, -0.00922f, 1e-5f);
    camera.Update(0.1f);
    EXPECT_EQ(camera.GetShakeOffset(), Vector2(0.0f, 0.0f));
}

TEST(FruitCamera, ZoomRunsInAndOutAndReportsEachEndOnce)
{
    FruitCamera camera;
    DoneCounter done;
    camera.ZoomIn(Vector3(40.0f, -20.0f, 0.0f), 2.0f, 30.0f,
                  Vellum::Delegate0<void>(&done, &DoneCounter::OnDone));
    EXPECT_TRUE(camera.IsZoomingIn());

    camera.Update(0.1f);
    EXPECT_FLOAT_EQ(camera.GetTransition(), 0.3f);
    // Eased 1 - 0.7^2 = 0.51: scale 1.51 and a roll of 15.3 degrees. The offset follows the table sine of 0.3
    // of a quarter turn (entry 307 of 4096, 26.98 degrees) over that of the whole (entry 1023).
    EXPECT_FLOAT_EQ(camera.GetViewScale(), 1.51f);
    EXPECT_EQ(camera.GetViewRoll(), Vellum::DegreesToAngle16(15.3f));
    const double entry = 2.0 * 3.14159265358979 / 4096.0;
    const float ease = float(std::sin(307 * entry) / std::sin(1023 * entry));
    ExpectNear(camera.GetViewOffset(), Vector3(40.0f, -20.0f, 0.0f) * ease, 1e-4f);

    const float expected[] = {0.6f, 0.9f, 1.0f, 1.0f};
    const int notices[] = {0, 0, 1, 1};
    for (int i = 0; i < 4; ++i)
    {
        camera.Update(0.1f);
        EXPECT_FLOAT_EQ(camera.GetTransition(), expected[i]) << i;
        EXPECT_EQ(done.count, notices[i]) << i;
    }
    EXPECT_FLOAT_EQ(camera.GetViewScale(), 2.0f);
    ExpectNear(camera.GetViewOffset(), Vector3(40.0f, -20.0f, 0.0f), 1e-4f);
    EXPECT_TRUE(camera.IsZoomingIn());

    camera.ZoomOut();
    EXPECT_FALSE(camera.IsZoomingIn());
    camera.Update(0.05f);
    EXPECT_FLOAT_EQ(camera.GetTransition(), 0.5f);
    EXPECT_EQ(done.count, 1);
    camera.Update(0.05f);
    camera.Update(0.05f);
    EXPECT_EQ(camera.GetTransition(), 0.0f);
    EXPECT_EQ(done.count, 2);
    EXPECT_EQ(camera.GetViewScale(), 1.0f);
    EXPECT_EQ(camera.GetViewRoll(), 0);
}

TEST(FruitCamera, PointsStayPutUntilAZoomBegins)
{
    FruitCamera camera;
    camera.Shake(Vector3(1.0f, 1.0f, 0.0f), 1.0f, 2.0f, 20.0f);
    camera.Update(0.1f);
    const Vector3 point(12.0f, -7.0f, 3.0f);
    EXPECT_EQ(camera.ConvertPoint(point, true, false), point);
    EXPECT_EQ(camera.ConvertPoint(point, false, false), point);
}

TEST(FruitCamera, ZoomedPointsTurnScaleAndShiftAndComeBack)
{
    FruitCamera camera;
    camera.ZoomIn(Vector3(50.0f, 20.0f, 0.0f), 2.0f, 90.0f, {});
    for (int i = 0; i < 4; ++i)
    {
        camera.Update(0.1f);
    }
    // Turned by -90 degrees, doubled, then moved by the zoom offset. (Back out of the view the table's
    // quarter turn is 89.9 degrees, hence the tolerance.)
    ExpectNear(camera.ConvertPoint(Vector3(10.0f, 0.0f, 0.0f), true, true), Vector3(50.0f, 0.0f, 0.0f),
               1e-4f);
    ExpectNear(camera.ConvertPoint(Vector3(50.0f, 0.0f, 0.0f), false, true), Vector3(10.0f, 0.0f, 0.0f),
               0.02f);

    // With a shake the view moves by the shake, which ignoreShake leaves out. A roll of 8 degrees is a whole
    // number of table entries either way, so a point comes back where it was.
    FruitCamera rolled;
    rolled.ZoomIn(Vector3(50.0f, 20.0f, 0.0f), 2.0f, 8.0f, {});
    for (int i = 0; i < 4; ++i)
    {
        rolled.Update(0.1f);
    }
    rolled.Shake(Vector3(0.0f, 1.0f, 0.0f), 1.0f, 1.0f, 10.0f);
    rolled.Update(0.1f);
    const Vector2 shake = rolled.GetShakeOffset();
    ASSERT_GT(shake.Length(), 0.5f);
    const Vector3 point(-30.0f, 45.0f, 0.0f);
    const Vector3 shaken = rolled.ConvertPoint(point, true, false);
    ExpectNear(rolled.ConvertPoint(point, true, true) - shaken, Vector3(shake.x, shake.y, 0.0f), 1e-3f);
    ExpectNear(rolled.ConvertPoint(shaken, false, false), point, 1e-3f);
}

TEST(FruitCamera, FollowMovesTargetAndEyeTogether)
{
    TestCamera camera;
    Vector3 followed(5.0f, 7.0f, 0.0f);
    camera.SetUp(Vector3(0.0f, 0.0f, 1.0f));
    camera.FollowPosition(nullptr, &followed);
    EXPECT_EQ(camera.GetUp(), Vector3(0.0f, 1.0f, 0.0f));
    camera.Update(0.1f);
    EXPECT_EQ(camera.GetTarget(), followed);
    EXPECT_EQ(camera.GetPosition(), Vector3(5.0f, 7.0f, 1.0f));

    followed = Vector3(-1.0f, 2.0f, 0.0f);
    camera.Update(0.1f);
    EXPECT_EQ(camera.GetPosition(), Vector3(-1.0f, 2.0f, 1.0f));

    camera.StopFollow();
    followed = Vector3(100.0f, 100.0f, 0.0f);
    camera.Update(0.1f);
    EXPECT_EQ(camera.GetTarget(), Vector3(-1.0f, 2.0f, 0.0f));
    EXPECT_EQ(camera.GetFollowTarget(), nullptr);
}

// Apply hands its matrices to the shader manager, which lives with the display's GL context.
class FruitCameraApplyTest : public VellumTest::TextureGLTest
{
protected:
    // The orthographic projection of the virtual screen scaled by scale.
    static Matrix44 Projection(float scale)
    {
        const float h = GetScreenHeight() / 2.0f * scale;
        const float w = GetScreenWidth() / 2.0f * scale;
        Matrix44 projection;
        Vellum::OrthoW(h, -h, -w, w, 2000.0f, -6000.0f, 1.0f, &projection);
        return projection;
    }
    static Matrix44 View(const Vector3& offset, Vellum::u16 roll)
    {
        Matrix43 view;
        Vellum::LookAtMatrix(offset + Vector3(0.0f, 0.0f, 1.0f),
                             Vector3(Vellum::SinIdx(roll), Vellum::CosIdx(roll), 0.0f), offset, &view);
        return view.ToMatrix44();
    }
    const Matrix44& Top(int stack) { return stacks.GetTopMatrix(stack); }

    MatrixStack& stacks = MatrixStack::GetInstance();
};

TEST_F(FruitCameraApplyTest, ZoomedPassAndThePlainPassAfterItEachBuildTheirOwnView)
{
    FruitCamera camera;
    ZoomFully(camera);
    camera.Shake(Vector3(1.0f, 0.0f, 0.0f), 1.0f, 1.0f, 10.0f);
    camera.Update(0.1f);

    camera.Apply(0, false);
    ExpectMatrix(Top(MatrixStack::STACK_PROJECTION), Projection(2.0f));
    ExpectMatrix(Top(MatrixStack::STACK_VIEW), View(camera.GetViewOffset(), camera.GetViewRoll()));
    ExpectMatrix(Vellum::GLES2ShaderManager::GetInstance().GetProjectionMatrix(), Projection(2.0f));

    // The plain 2D pass of the same frame: no zoom, roll or shake.
    stacks.Translate(Vector3(3.0f, 4.0f, 5.0f), MatrixStack::STACK_WORLD);
    camera.Apply(FruitCamera::kApplyPlain, false);
    ExpectMatrix(Top(MatrixStack::STACK_PROJECTION), Projection(1.0f));
    ExpectMatrix(Top(MatrixStack::STACK_VIEW), View(Vector3(0.0f, 0.0f, 0.0f), 0));
    ExpectMatrix(Vellum::GLES2ShaderManager::GetInstance().GetViewMatrix(),
                 View(Vector3(0.0f, 0.0f, 0.0f), 0));
    EXPECT_EQ(Top(MatrixStack::STACK_WORLD), Matrix44::Identity);
}

TEST_F(FruitCameraApplyTest, OtherPassesChangeNoMatrixButResetTheWorld)
{
    FruitCamera camera;
    ZoomFully(camera);
    for (int mode : {2, 3, 5})
    {
        SCOPED_TRACE(mode);
        stacks.Translate(Vector3(3.0f, 4.0f, 5.0f), MatrixStack::STACK_WORLD);
        const Vellum::u32 views = stacks.GetChangeCount(MatrixStack::STACK_VIEW);
        const Vellum::u32 projections = stacks.GetChangeCount(MatrixStack::STACK_PROJECTION);
        camera.Apply(mode, true);
        EXPECT_EQ(stacks.GetChangeCount(MatrixStack::STACK_VIEW), views);
        EXPECT_EQ(stacks.GetChangeCount(MatrixStack::STACK_PROJECTION), projections);
        EXPECT_EQ(Top(MatrixStack::STACK_WORLD), Matrix44::Identity);
    }
}
