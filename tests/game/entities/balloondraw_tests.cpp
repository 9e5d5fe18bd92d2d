// The shipped balloon model on an EGL pbuffer: it loads with the fruit models, a balloon draws it sky blue
// where it floats, and nothing is drawn for a balloon that was never attached.
#include "engine/display/vellumcamera.h"
#include "game/entities/balloon.h"
#include "tests/engine/basicgraphics/meshtestsources.h"
#include "tests/game/entities/fruitlisttesting.h"

namespace
{
using namespace Pulpstrike;
using Pixel = std::array<int, 4>;

class BalloonDrawTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_display = VellumTest::StartPbufferDisplay();
        ASSERT_NE(m_display, nullptr);
        Entity::CreateHeap(0x4000);
    }
    void TearDown() override
    {
        FreeFruitData();
        Entity::DestroyHeap();
    }
    // The pixel at the balloon's centre and one well beside it, after drawing it alone.
    std::pair<Pixel, Pixel> DrawAlone(Balloon& balloon)
    {
        Vellum::VellumCamera camera;
        VellumTest::SetUpPerspectiveScene(*m_display, camera, true);
        // As the play field's pass draws: the flattened model's back faces are culled.
        m_display->SetCullMode(Vellum::CULL_CCW);
        m_display->BeginFrame();
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        balloon.Draw();
        const Pixel centre = VellumTest::PixelUnder(camera, 0.0f, 0.2f, 0.0f);
        const Pixel beside = VellumTest::PixelUnder(camera, 2.0f, 0.0f, 0.0f);
        m_display->EndFrame();
        m_display->SetCullMode(Vellum::CULL_NONE);
        return {centre, beside};
    }

    Vellum::DisplayManagerPC_GLES2* m_display = nullptr;
    VellumTest::ReportCapture log;
};

TEST_F(BalloonDrawTest, TheShippedBalloonLoadsWithTheFruitAndDrawsSkyBlue)
{
    ASSERT_TRUE(LoadFruitList());
    ASSERT_TRUE(IsBalloonModelLoaded());
    auto* balloon = new Balloon();
    const auto [unattached, unused] = DrawAlone(*balloon);
    EXPECT_EQ(unattached[0] + unattached[1] + unattached[2], 0) << "not drawn before the attach";
    balloon->Attach(Vector3(0.0f, 0.0f, 0.0f), Vector3(0.0f, 0.0f, 0.0f), 1.0f, 1.0f, nullptr);
    // Radius 50 model units drawn about 1 unit across, in front of the camera.
    balloon->m_scale = Vector3(0.02f, 0.02f, 0.02f);
    balloon->m_position = Vector3(0.0f, 0.0f, 0.0f);
    const auto [centre, beside] = DrawAlone(*balloon);
    EXPECT_GT(centre[2], 150) << centre[0] << " " << centre[1] << " " << centre[2];
    EXPECT_GT(centre[2], centre[0] + 80);
    EXPECT_GT(centre[1], centre[0] + 30);
    EXPECT_EQ(beside[0] + beside[1] + beside[2], 0);
    delete balloon;
    FreeFruitData();
    EXPECT_FALSE(IsBalloonModelLoaded()) << "released with the fruit models";
}
} // namespace
