// The UI manager's shared facts and the layer bookkeeping that needs no GL: the UI's view and projection in
// display pixels, the display scale against the design size, placeholder textures, radio groups, the
// default-layer override report, and the model component's matrix with its 16-bit angles.
#include "engine/containers/vector4.h"
#include "engine/math/enginemath_common.h"
#include "engine/userinterface/components/componentmodel.h"
#include "engine/userinterface/components/componentquad.h"
#include "tests/engine/userinterface/uicomponenttesting.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

using namespace Vellum;
using VellumTest::ReportCapture;

namespace
{
class UIMetricsTest : public VellumTest::UIComponentTest
{
protected:
    ~UIMetricsTest() override { ui->SetScreenSize(0.0f, 0.0f); }
};

// p x view x projection, divided by w.
Vector4 ToClip(const Matrix44& view, const Matrix44& projection, float x, float y, float z)
{
    const Vector4 clip = (view * projection).Transform(Vector4(x, y, z, 1.0f));
    return Vector4(clip.x / clip.w, clip.y / clip.w, clip.z / clip.w, 1.0f);
}
} // namespace

TEST_F(UIMetricsTest, TheProjectionPutsPixelsOnTheDisplayWithYDownwards)
{
    ui->SetScreenSize(800.0f, 480.0f);
    Matrix44 view;
    Matrix44 projection;
    ui->GetViewProjection(view, projection);
    const struct
    {
        float x, y;
        float clipX, clipY;
    } cases[] = {
        {0.0f, 0.0f, -1.0f, 1.0f},
        {800.0f, 480.0f, 1.0f, -1.0f},
        {400.0f, 240.0f, 0.0f, 0.0f},
        {200.0f, 360.0f, -0.5f, -0.5f},
    };
    for (const auto& c : cases)
    {
        const Vector4 clip = ToClip(view, projection, c.x, c.y, 0.0f);
        EXPECT_NEAR(clip.x, c.clipX, 1e-5f) << c.x << "," << c.y;
        EXPECT_NEAR(clip.y, c.clipY, 1e-5f) << c.x << "," << c.y;
        // In front of the viewer, inside the depth range.
        EXPECT_GE(clip.z, -1.0f);
        EXPECT_LE(clip.z, 1.0f);
    }
    // The view is the identity turn moved one unit back along z.
    EXPECT_FLOAT_EQ(view.m[0], 1.0f);
    EXPECT_FLOAT_EQ(view.m[5], 1.0f);
    EXPECT_FLOAT_EQ(view.m[10], 1.0f);
    EXPECT_FLOAT_EQ(view.m[14], -1.0f);
}

TEST_F(UIMetricsTest, TheDisplayScaleComparesTheScreenWithTheDesignSize)
{
    ui->SetScreenSize(800.0f, 480.0f);
    EXPECT_EQ(ui->GetWorkspaceSize(), Vector2T<float>(480.0f, 320.0f));
    EXPECT_NEAR(ui->GetDisplayScale().x, 800.0f / 480.0f, 1e-6f);
    EXPECT_FLOAT_EQ(ui->GetWorkspaceScale().y, 1.5f);
    EXPECT_FLOAT_EQ(ui->GetWorkspaceScaleMin(), 1.5f);
    ui->SetScreenSize(240.0f, 320.0f);
    EXPECT_FLOAT_EQ(ui->GetWorkspaceScaleMin(), 0.5f);
}

TEST_F(UIMetricsTest, OnlyThreePlaceholderKindsExist)
{
    for (int kind : {-1, 3})
    {
        ReportCapture capture;
        EXPECT_FALSE(ui->GetPlaceholderTexture(kind)) << kind;
        EXPECT_TRUE(capture.HasMessage("Not supported.")) << kind << ": " << capture.Error();
        EXPECT_EQ(capture.Panics(), 1u) << kind;
    }
    ReportCapture capture;
    ui->GetPlaceholderTexture(2);
    EXPECT_EQ(capture.Reports().size(), 0u) << "a kind that exists is no report, made or not";
}

TEST_F(UIMetricsTest, ARadioGroupIsCreatedEmptyAndStaysTheSameList)
{
    std::vector<ComponentButtonRadio*>& group = ui->GetRadioGroup(7);
    EXPECT_TRUE(group.empty());
    group.push_back(nullptr);
    EXPECT_EQ(&ui->GetRadioGroup(7), &group);
    EXPECT_EQ(ui->GetRadioGroup(7).size(), 1u);
    EXPECT_TRUE(ui->GetRadioGroup(8).empty());
    EXPECT_EQ(&ui->GetRadioGroup(7), &group) << "another group must not move this one";
    group.clear(); // the manager outlives the test: no member is left that no radio button took out
}

TEST_F(UIMetricsTest, OverridingASetDefaultLayerIsReported)
{
    ui->SetDefaultScreenDrawLayer(-1);
    {
        ReportCapture capture;
        ui->SetDefaultScreenDrawLayer(2);
        EXPECT_EQ(capture.Reports().size(), 0u) << capture.Error();
    }
    ReportCapture capture;
    ui->SetDefaultScreenDrawLayer(3);
    EXPECT_TRUE(capture.HasMessage("Hard-coded overriding default screen draw layer from 2 to 3"))
        << capture.Error();
    EXPECT_EQ(ui->GetDefaultScreenDrawLayer(), 3);
}

TEST_F(UIMetricsTest, BuiltInBuildersMakeQuadsAndModels)
{
    Component* quad = Add(ui->GetRoot(), "q", "ComponentQuad");
    Component* model = Add(ui->GetRoot(), "m", "ComponentModel");
    ASSERT_NE(quad->Cast<ComponentQuad>(), nullptr);
    ASSERT_NE(model->Cast<ComponentModel>(), nullptr);
    EXPECT_EQ(quad->GetTypeInfo()->GetTypeId(), u32(UICT_ComponentQuad));
    EXPECT_EQ(model->GetTypeInfo()->GetTypeId(), u32(UICT_ComponentModel));
    EXPECT_TRUE(quad->GetTypeInfo()->IsA(UICT_ComponentVisual));
    EXPECT_TRUE(model->HasProperty<AsciiString>("model"));
    EXPECT_EQ(model->GetProperty<Vector3>("modelSize").GetValue(), Vector3(0.0f, 0.0f, 0.0f));
    EXPECT_FALSE(model->Cast<ComponentModel>()->GetModel());
}

// A model vertex goes through a quarter turn about x, the size, the origin, the rotations and the position,
// in that order; 90 degrees is the 16-bit angle 16380 (182 a degree), a hair short of a quarter turn.
TEST_F(UIMetricsTest, TheModelMatrixTakesItsStepsInOrderWith182UnitsADegree)
{
    ComponentModel* model = Add(ui->GetRoot(), "m", "ComponentModel")->Cast<ComponentModel>();
    model->SetProperty<Vector3>("modelSize", Vector3(10.0f, 20.0f, 30.0f));
    model->SetProperty<Vector3>("origin", Vector3(1.0f, 2.0f, 0.0f));
    model->SetProperty<Vector3>("scale", Vector3(2.0f, 2.0f, 1.0f));
    model->SetPosition(Vector3(100.0f, 50.0f, 0.0f));
    model->SetProperty<ComponentRotation>("rotation", ComponentRotation(0.0f, 0.0f, 90.0f));
    ui->SetScreenSize(480.0f, 320.0f);
    ui->Update(0.0f);
    const Vector3 worldScale = model->GetWorldScale();
    const Vector3 worldPosition = model->GetWorldPosition();

    const u16 angle = u16(int(90.0f * 182.0f));
    ASSERT_EQ(angle, 16380);
    const float s = SinIdx(angle);
    const float c = CosIdx(angle);
    EXPECT_GT(c, 0.001f) << "the table entry short of the quarter turn";

    const Matrix44 m = model->BuildModelMatrix();
    const struct
    {
        Vector3 in;
        Vector3 scaled; // after the quarter turn, the size, the world scale and the origin
    } cases[] = {
        // x keeps its axis; y becomes z, z becomes -y (a row vector turned about x).
        {Vector3(1.0f, 0.0f, 0.0f),
         Vector3(10.0f * worldScale.x + 1.0f * worldScale.x, 2.0f * worldScale.y, 0.0f)},
        {Vector3(0.0f, 0.0f, 1.0f),
         Vector3(1.0f * worldScale.x, -20.0f * worldScale.y + 2.0f * worldScale.y, 0.0f)},
        {Vector3(0.0f, 1.0f, 0.0f), Vector3(1.0f * worldScale.x, 2.0f * worldScale.y, 30.0f * worldScale.z)},
    };
    for (const auto& k : cases)
    {
        const Vector4 out = m.Transform(Vector4(k.in.x, k.in.y, k.in.z, 1.0f));
        // Then the turn about z by the table sine and cosine, then the world position.
        const float x = k.scaled.x * c - k.scaled.y * s + worldPosition.x;
        const float y = k.scaled.x * s + k.scaled.y * c + worldPosition.y;
        EXPECT_NEAR(out.x, x, 1e-3f) << k.in.x << k.in.y << k.in.z;
        EXPECT_NEAR(out.y, y, 1e-3f) << k.in.x << k.in.y << k.in.z;
        EXPECT_NEAR(out.z, k.scaled.z + worldPosition.z, 1e-3f) << k.in.x << k.in.y << k.in.z;
    }
}

TEST_F(UIMetricsTest, ADeletedVisualLeavesTheDrawQueueWithALogLine)
{
    Component* screen = Add(ui->GetRoot(), "s");
    Component* v = Add(screen, "v", "ComponentVisual");
    Add(screen, "w", "ComponentVisual");
    Component* plain = Add(screen, "plain");
    ui->Update(0.0f);
    ASSERT_EQ(ui->GetDrawList(0).size(), 2u);
    {
        ReportCapture capture;
        Delete(plain);
        EXPECT_FALSE(capture.MessageContains("draw queue")) << "never queued";
    }
    ReportCapture capture;
    Delete(v);
    EXPECT_TRUE(capture.HasMessage("Component \"v\" removed from draw queue.")) << capture.Error();
    EXPECT_FALSE(capture.MessageContains("more than once"));
    ASSERT_EQ(ui->GetDrawList(0).size(), 1u);
    EXPECT_EQ(ui->GetDrawList(0)[0]->GetId(), AsciiString("w"));
}
