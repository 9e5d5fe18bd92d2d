// The news panel drawn on the EGL pbuffer: the background read back where the slide puts it.
#include "engine/font/font.h"
#include "engine/network/newsrenderer.h"
#include "tests/engine/basicgraphics/simple2dtestsupport.h"
#include "tests/support/reportcapture.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <vector>

namespace
{
const char* NoNews()
{
    return "";
}

// The highest pixel row (from the bottom) of column x whose red is lit; -1 when none.
int TopRedRow(int x)
{
    for (int y = VellumTest::kPbufferHeight - 1; y >= 0; --y)
    {
        if (VellumTest::ReadPixel(x, y)[0] > 128)
        {
            return y;
        }
    }
    return -1;
}

TEST(NewsRendererDraw, TheBackgroundRisesWithTheSlide)
{
    REQUIRE_PBUFFER_DISPLAY(display);
    const Vellum::NewsRenderer::NewsTextSource previous = Vellum::NewsRenderer::SetNewsTextSource(&NoNews);
    // A solid red picture as wide as the logical screen and 150 high.
    Vellum::SmartPtr<Vellum::Texture2D> background =
        VellumTest::MakeTexture(480, 150, std::vector<Vellum::u32>(480 * 150, 0xff0000ffu), true);
    Vellum::Font font; // loaded with nothing: prints nothing
    Vellum::NewsRenderer panel;
    panel.Show(background.Get(), &font);
    EXPECT_STREQ(panel.GetText(), "");
    // The logical screen's 320 units over the pbuffer's 32 rows: 10 units a row, row 0 at y -160.
    struct Step
    {
        float dt;
        int topRow;
    };
    // The top edge starts at -55 - 150 + 75 = -130 (rows below 3 lit), rises 60 in 0.1 s to -70 (below 9),
    // and ends at 20 once shown (below 18).
    for (const Step& step : {Step{0.0f, 2}, Step{0.1f, 8}, Step{1.0f, 17}})
    {
        panel.Update(step.dt);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        panel.Draw();
        EXPECT_EQ(TopRedRow(VellumTest::kPbufferWidth / 2), step.topRow) << panel.GetPosition().y;
    }
    EXPECT_EQ(panel.GetState(), Vellum::NewsRenderer::STATE_SHOWN);
    panel.ReleaseResources();
    Vellum::NewsRenderer::SetNewsTextSource(previous);
}
} // namespace
