// The camera: perspective and orthographic set-up, the matrices it leaves in the stacks and the shader
// manager, its cache, the parallel-up fallback and the unknown-projection report.
#include "engine/display/gles2shadermanager.h"
#include "engine/containers/matrixbuilders.h"
#include "engine/display/matrixstack.h"
#include "engine/display/vellumcamera.h"
#include "engine/math/enginemath_common.h"
#include "tests/engine/display/pbufferdisplay.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Vellum;
using VellumTest::ReportCapture;

namespace
{
// An absolute difference, used where the expected matrix is written by hand. Matrices made by the
// same builder with the same arguments are compared exactly instead.
constexpr float kTolerance = 1e-5f;

// Checks the sixteen elements one by one and carries on after a mismatch, so a failure shows which
// elements are off and not just that the matrices differ.
void ExpectNear(const Matrix44& actual, const Matrix44& expected, float tolerance = kTolerance)
{
    for (int i = 0; i < 16; ++i)
    {
        EXPECT_NEAR(actual.m[i], expected.m[i], tolerance) << "element " << i;
    }
}

// The camera applies through the shader manager, which lives with the display's GL context.
class CameraTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        display = VellumTest::StartPbufferDisplay();
        // A fatal failure in SetUp makes gtest skip the test body, so no test uses a null display.
        // TearDown still runs, and it touches only the stacks.
        ASSERT_NE(display, nullptr) << "the EGL pbuffer on Mesa's surfaceless platform did not start";
        // The stacks are a singleton shared by the tests, so what an earlier one left on them is
        // cleared first.
        stacks.ResetAll();
    }
    void TearDown() override { stacks.ResetAll(); }

    // This and View return references to the live top of a stack: a later Apply changes what they
    // show. A test that needs the old value must copy it, as UnchangedCamerasApplyFromTheirCache
    // does.
    const Matrix44& Projection() { return stacks.GetTopMatrix(MatrixStack::STACK_PROJECTION); }
    const Matrix44& View() { return stacks.GetTopMatrix(MatrixStack::STACK_VIEW); }

    DisplayManagerPC_GLES2* display = nullptr;
    MatrixStack& stacks = MatrixStack::GetInstance();
};
} // namespace

TEST_F(CameraTest, PerspectiveUsesTheTableAngleAndTheRatioOfTheAngles)
{
    VellumCamera camera;
    // The horizontal angle comes before the vertical one, and the aspect is their quotient: 16.95
    // / 11.3 = 1.5.
    camera.SetProjection(1.0f, 10000.0f, 16.95f, 11.3f, VellumCamera::MODE_PERSPECTIVE);
    EXPECT_NEAR(camera.GetAspect(), 1.5f, 1e-6f);
    camera.Apply();

    // 11.3 degrees is the angle 2056, which the table resolves to 11.25 degrees.
    EXPECT_EQ(DegreesToAngle16(11.3f), 2056);
    // The vertical angle goes into the cotangent whole, not halved. The cotangent of 11.25 degrees
    // is about 5.027 and that of 11.3 about 5.005, so the tolerance of 0.001 tells the table's
    // angle from the requested one.
    const float cot = CosIdx(2056) / SinIdx(2056);
    EXPECT_NEAR(cot, 1.0 / std::tan(11.25 * 3.14159265358979 / 180.0), 1e-3);
    EXPECT_NEAR(Projection().m[5], 5.027f, 1e-3f);
    Matrix44 expected;
    // Exact equality below works because the camera has to reach the same builder with the same
    // table values. The result must agree in three places: the projection stack, the camera and
    // the shader manager.
    G3_Perspective(SinIdx(2056), CosIdx(2056), 16.95f / 11.3f, 1.0f, 10000.0f, 1.0f, &expected);
    EXPECT_EQ(Projection(), expected);
    EXPECT_EQ(camera.GetProjection(), expected);
    EXPECT_EQ(GLES2ShaderManager::GetInstance().GetProjectionMatrix(), expected);
}

TEST_F(CameraTest, DefaultCameraLooksDownMinusZFromOneUnitBack)
{
    VellumCamera camera;
    camera.SetPerspective(1.0f, 1000.0f, 60.0f, 45.0f);
    camera.Apply();
    // The last three numbers are the translation. Moving the world by -1 in z puts the eye at (0,
    // 0, 1), and the world's origin lands at z = -1, in front of a camera that looks along -z.
    const Matrix43 expectedView(1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, -1);
    for (int i = 0; i < 12; ++i)
    {
        EXPECT_NEAR(camera.GetView().m[i], expectedView.m[i], kTolerance) << "element " << i;
    }
    ExpectNear(View(), expectedView.ToMatrix44());
    ExpectNear(GLES2ShaderManager::GetInstance().GetViewMatrix(), expectedView.ToMatrix44());
    ExpectNear(camera.GetInverseViewRotation(), Matrix44::Identity);
}

TEST_F(CameraTest, InverseViewRotationIsTheCameraOrientationInTheWorld)
{
    VellumCamera camera;
    camera.SetPerspective(1.0f, 1000.0f, 60.0f, 45.0f);
    camera.SetPosition(Vector3(10, 3, -4));
    camera.SetTarget(Vector3(2, 1, 7));
    camera.Apply();
    const Matrix44& orientation = camera.GetInverseViewRotation();
    // The camera's forward (-z) axis points from the eye to the target.
    Vector3 forward = orientation.TransformVector(Vector3(0, 0, -1));
    // Target minus eye is (-8, -2, 11), of length about 13.75, so the unit vector wanted is
    // roughly (-0.58, -0.15, 0.80).
    Vector3 wanted = Vector3(2, 1, 7) - Vector3(10, 3, -4);
    wanted.Normalise();
    EXPECT_NEAR(forward.x, wanted.x, 1e-5f);
    EXPECT_NEAR(forward.y, wanted.y, 1e-5f);
    EXPECT_NEAR(forward.z, wanted.z, 1e-5f);
    // Elements 12 to 14 hold the translation. They must be exactly zero, so that the matrix turns
    // things without moving them by the camera's position.
    EXPECT_EQ(orientation.m[12], 0.0f);
    EXPECT_EQ(orientation.m[13], 0.0f);
    EXPECT_EQ(orientation.m[14], 0.0f);
}

TEST_F(CameraTest, UpAlongTheLineOfSightIsReplaced)
{
    VellumCamera camera;
    camera.SetPerspective(1.0f, 1000.0f, 60.0f, 45.0f);
    camera.SetPosition(Vector3(0, 5, 0));
    // The eye is at (0, 5, 0) and the target at the origin, so the line of sight is (0, -1, 0),
    // parallel to this up. Their cross product is zero, and a side axis normalised from it would
    // be NaN, which the isnan checks below look for.
    camera.SetUp(Vector3(0, 1, 0));
    ReportCapture capture;
    camera.Apply();
    EXPECT_TRUE(capture.HasMessage("Your camera's up is not orthangonal to your direction. Not even close."));
    // The whole output is this one line, so nothing else was reported during the Apply.
    EXPECT_EQ(capture.Output(), "Your camera's up is not orthangonal to your direction. Not even close.\n");
    Matrix43 expected;
    // LookAtMatrix takes eye, up and target in that order. The up that replaces the parallel one
    // is (1, 1, 0), and the view must match this matrix exactly.
    LookAtMatrix(Vector3(0, 5, 0), Vector3(1, 1, 0), Vector3(0, 0, 0), &expected);
    for (int i = 0; i < 12; ++i)
    {
        EXPECT_EQ(camera.GetView().m[i], expected.m[i]) << "element " << i;
        EXPECT_FALSE(std::isnan(camera.GetView().m[i]));
    }
    // The camera's own up is kept.
    EXPECT_EQ(camera.GetUp(), Vector3(0, 1, 0));
}

TEST_F(CameraTest, OrthographicUsesOnlyTheSizeOfTheRectangle)
{
    Matrix44 expected;
    // Half of 320 and half of 480 give the edges, in the order top, bottom, left, right. Near and
    // far are negated because the camera looks down -z.
    OrthoW(160.0f, -160.0f, -240.0f, 240.0f, -1.0f, -1000.0f, 1.0f, &expected);
    // Both rectangles measure 480 by 320 and differ only in origin, so both must give the same
    // projection.
    for (const VellumRectangleT<float>& rect :
         {VellumRectangleT<float>(0, 0, 480, 320), VellumRectangleT<float>(100, 100, 580, 420)})
    {
        VellumCamera camera;
        camera.SetOrthographic(1.0f, 1000.0f, rect);
        camera.Apply();
        EXPECT_EQ(Projection(), expected);
        EXPECT_EQ(camera.GetProjection(), expected);
        EXPECT_EQ(GLES2ShaderManager::GetInstance().GetProjectionMatrix(), expected);
    }
    // Depth runs from 0 at the near plane to 1 at the far plane, in front of the camera.
    const Matrix44 viewProjection = View() * Projection();
    EXPECT_NEAR(viewProjection.TransformPoint(Vector3(0, 0, 0)).z, 0.0f, 1e-6f);
    EXPECT_NEAR(viewProjection.TransformPoint(Vector3(0, 0, -999)).z, 1.0f, 1e-6f);
}

TEST_F(CameraTest, OrthographicProjectionOfTheViewportKeepsTheAngles)
{
    VellumCamera camera;
    camera.SetProjection(1.0f, 100.0f, 40.0f, 30.0f, VellumCamera::MODE_ORTHOGRAPHIC);
    EXPECT_EQ(camera.GetMode(), VellumCamera::MODE_ORTHOGRAPHIC);
    EXPECT_EQ(camera.GetFovX(), 40.0f);
    EXPECT_EQ(camera.GetFovY(), 30.0f);
    // SetProjection has no rectangle argument, so the orthographic mode takes the display's
    // viewport, here the whole pbuffer. The angles are stored but do not shape this projection.
    EXPECT_EQ(camera.GetOrthographicRect(), VellumRectangleT<float>(0, 0, float(VellumTest::kPbufferWidth),
                                                                    float(VellumTest::kPbufferHeight)));
    camera.Apply();
    EXPECT_NEAR(Projection().m[0], 2.0f / VellumTest::kPbufferWidth, 1e-7f);
    EXPECT_NEAR(Projection().m[5], 2.0f / VellumTest::kPbufferHeight, 1e-7f);
}

TEST_F(CameraTest, ZoomDividesTheAnglesAndTheRectangle)
{
    VellumCamera perspective;
    perspective.SetPerspective(1.0f, 100.0f, 40.0f, 20.0f);
    perspective.SetZoom(2.0f);
    perspective.Apply();
    // The vertical angle of 20 divided by the zoom of 2 is 10 degrees, and it enters the cotangent
    // whole.
    const u16 angle = DegreesToAngle16(10.0f);
    EXPECT_NEAR(Projection().m[5], CosIdx(angle) / SinIdx(angle), 1e-5f);

    VellumCamera orthographic;
    orthographic.SetOrthographic(1.0f, 100.0f, VellumRectangleT<float>(0, 0, 480, 320));
    orthographic.SetZoom(2.0f);
    orthographic.Apply();
    // The 480 wide rectangle shrinks to 240, so the scale doubles from 2/480 to 2/240.
    EXPECT_NEAR(Projection().m[0], 2.0f / 240.0f, 1e-7f);
    // A zoomed camera that does not change is applied from its cache.
    orthographic.Apply();
    orthographic.Apply();
    // One rebuild for three applications: applying the zoom must neither mark the camera dirty nor
    // divide again by 2 on later calls.
    EXPECT_EQ(orthographic.GetRebuildCount(), 1u);
}

TEST_F(CameraTest, UnchangedCamerasApplyFromTheirCache)
{
    VellumCamera camera;
    camera.SetPerspective(1.0f, 100.0f, 60.0f, 45.0f);
    camera.Apply();
    EXPECT_EQ(camera.GetRebuildCount(), 1u);
    // Copies, because the references that View and Projection return would follow the changes made
    // below.
    const Matrix44 view = View();
    const Matrix44 projection = Projection();

    // Someone else's matrices in the stacks are replaced by the cached ones.
    stacks.SetTopMatrix(Matrix44::Identity, MatrixStack::STACK_VIEW);
    stacks.SetTopMatrix(Matrix44::Identity, MatrixStack::STACK_PROJECTION);
    GLES2ShaderManager::GetInstance().SetProjectionMatrix(Matrix44::Identity);
    // Nothing in the camera changed, yet Apply must still write its matrices out. If it returned
    // early for a clean camera, the identities set above would stay in use.
    camera.Apply();
    EXPECT_EQ(camera.GetRebuildCount(), 1u);
    EXPECT_EQ(View(), view);
    EXPECT_EQ(Projection(), projection);
    EXPECT_EQ(GLES2ShaderManager::GetInstance().GetProjectionMatrix(), projection);

    // Any setter rebuilds, even with the same value.
    camera.SetPosition(camera.GetPosition());
    EXPECT_TRUE(camera.IsDirty());
    camera.Apply();
    EXPECT_EQ(camera.GetRebuildCount(), 2u);

    VellumCamera orthographic;
    orthographic.SetOrthographic(1.0f, 100.0f, VellumRectangleT<float>(0, 0, 480, 320));
    orthographic.Apply();
    orthographic.Apply();
    EXPECT_EQ(orthographic.GetRebuildCount(), 1u);
}

TEST_F(CameraTest, EveryApplicationLeavesTheWorldStackAtTheIdentity)
{
    VellumCamera perspective;
    perspective.SetPerspective(1.0f, 100.0f, 60.0f, 45.0f);
    VellumCamera orthographic;
    orthographic.SetOrthographic(1.0f, 100.0f, VellumRectangleT<float>(0, 0, 480, 320));
    // The first two applications rebuild and the last two come from the cache, so both paths are
    // tried in both modes. The translation before each one makes an untouched world stack show up
    // as a mismatch.
    for (VellumCamera* camera : {&perspective, &orthographic, &perspective, &orthographic})
    {
        stacks.Translate(Vector3(3, 4, 5), MatrixStack::STACK_WORLD);
        camera->Apply();
        EXPECT_EQ(stacks.GetTopMatrix(MatrixStack::STACK_WORLD), Matrix44::Identity);
    }
}

TEST_F(CameraTest, ACameraWithoutAProjectionReportsAndAppliesNothing)
{
    VellumCamera camera;
    // A scale of 2 marks the view on the stack. An Apply that wrote a view or an identity would
    // put another value in element 0.
    stacks.SetTopMatrix(Matrix44(2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 1), MatrixStack::STACK_VIEW);
    ReportCapture capture;
    camera.Apply();
    EXPECT_EQ(capture.Panics(), 1u);
    EXPECT_TRUE(capture.HasMessage("Unknown Projection"));
    EXPECT_EQ(View().m[0], 2.0f);
    // Staying dirty matters: once a projection is set, the next Apply has to build the matrices
    // and not reuse a cache that was never filled.
    EXPECT_TRUE(camera.IsDirty());
}

TEST_F(CameraTest, ProjectionModesOutsideTheTwoChangeNothing)
{
    VellumCamera camera;
    camera.SetPerspective(2.0f, 20.0f, 30.0f, 30.0f);
    // Mode 7 is neither projection, and the call is dropped as a whole: near, angles and mode keep
    // their earlier values, with no partial update.
    camera.SetProjection(5.0f, 50.0f, 10.0f, 10.0f, 7);
    EXPECT_EQ(camera.GetNear(), 2.0f);
    EXPECT_EQ(camera.GetFovX(), 30.0f);
    EXPECT_EQ(camera.GetMode(), VellumCamera::MODE_PERSPECTIVE);
}
