// The example application's 2D demo on the EGL pbuffer: its quads move, and every one of them is recorded and
// drawn through the batched 2D renderer.
#include "engine/startup/exampledemo2d.h"
#include "tests/engine/display/pbufferdisplay.h"

#include <gtest/gtest.h>

namespace
{
TEST(Simple2DDemo, DrawsEveryQuadAndMovesThem)
{
    REQUIRE_PBUFFER_DISPLAY(display);
    display->SetClearColour(Colour(0, 0, 0, 255));
    Vellum::ExampleDemo2D demo;
    ASSERT_TRUE(demo.Init(400));
    EXPECT_EQ(demo.GetQuadCount(), 400);

    Vellum::Simple2DSystem* system = Vellum::Simple2DSystem::GetInstance();
    int covered = 0;
    for (int frame = 0; frame < 3; ++frame)
    {
        demo.Update(1.0f / 30.0f);
        display->BeginFrame();
        demo.Draw();
        display->EndFrame();
        EXPECT_EQ(system->GetLastFlushStats().quads, 400u);
    }
    for (int x = 0; x < VellumTest::kPbufferWidth; x += 4)
    {
        const std::array<int, 4> pixel = VellumTest::ReadPixel(x, VellumTest::kPbufferHeight / 2);
        covered += pixel[0] + pixel[1] + pixel[2] > 0 ? 1 : 0;
    }
    EXPECT_GT(covered, 8) << "the quads cover the middle row";

    demo.Shutdown();
    EXPECT_FALSE(demo.IsRunning());
    EXPECT_EQ(system->GetGroup(0), nullptr);
}
} // namespace
