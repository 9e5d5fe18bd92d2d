// The widgets' text through the HUD font on a pbuffer display: a scrolling-menu entry prints its label once,
// a leaderboard row prints its label and then its score, and nothing prints while the font is not loaded; a
// label read back shows whatever culling the play field's passes left on.
#include "tests/engine/display/pbufferdisplay.h"
#include "tests/engine/texture/texturedraw.h"
#include "tests/game/gametexturefiles.h"
#include "tests/game/hud/hudfonttesting.h"

#include "game/controls/leaderboarditem.h"
#include "game/controls/scrollingmenu.h"
#include "game/controls/scrollingmenuitem.h"
#include "game/hud/widgetparts.h"

#include "engine/display/displaymanager.h"

#include <gtest/gtest.h>

#include <array>

namespace
{
class WidgetTextTest : public VellumTest::TextureGLTest
{
};

TEST_F(WidgetTextTest, MenuEntriesAndLeaderboardRowsPrintTheirTexts)
{
    Pulpstrike::ScrollingMenu menu;
    menu.Init();
    Pulpstrike::ScrollingMenuItem* entry = menu.AddItem(new Pulpstrike::ScrollingMenuItem());
    entry->SetLabel("SHOP");
    auto* row = static_cast<Pulpstrike::LeaderboardItem*>(
        menu.AddItem(new Pulpstrike::LeaderboardItem("kiwi", 3, 40)));
    EXPECT_STREQ(row->GetLabel(), "3. KIWI");
    menu.Update(1.0f / 60.0f);
    {
        PulpstrikeTest::HUDFontScope scope;
        ASSERT_TRUE(scope.loaded);
        entry->Draw();
        EXPECT_EQ(scope.font.GetLastPrintStats().lettersDrawn, 4u);
        EXPECT_EQ(scope.font.GetLastPrintStats().lines, 1u);
        row->Draw(); // the label, then the score: the last print is "40"
        EXPECT_EQ(scope.font.GetLastPrintStats().lettersDrawn, 2u);
    }
    ASSERT_EQ(Pulpstrike::hudFont, nullptr);
    menu.Draw(nullptr); // nothing to print with
}
} // namespace

namespace
{
class WidgetTextDrawTest : public PulpstrikeTest::GameTextureTest
{
protected:
    // Pixels of the surface whose red and green are both lit (the labels' yellow).
    static int YellowPixels()
    {
        int count = 0;
        for (int y = 0; y < VellumTest::kPbufferHeight; ++y)
        {
            for (int x = 0; x < VellumTest::kPbufferWidth; ++x)
            {
                const std::array<int, 4> p = VellumTest::ReadPixel(x, y);
                count += p[0] > 128 && p[1] > 128 && p[2] < 64 ? 1 : 0;
            }
        }
        return count;
    }
};

TEST_F(WidgetTextDrawTest, ALabelShowsWhateverCullingThePlayFieldLeftOn)
{
    PulpstrikeTest::HUDFontScope scope;
    ASSERT_TRUE(scope.loaded);
    DrawInPixelUnits();
    // The play field's passes end with back faces culled; the letters' strips face away under it.
    display->SetCullMode(Vellum::CULL_CCW);
    scope.font.Print("HH", Vector3(4.0f, 28.0f, 0.0f), Colour(255, 255, 0, 255), 20.0f, Vector2(0.0f, 0.0f),
                     1, 1.0f, nullptr, 0.0f);
    const int bare = YellowPixels();
    Pulpstrike::PrintWidgetLabel("HH", Vector3(4.0f, 28.0f, 0.0f), nullptr);
    EXPECT_GT(YellowPixels(), 20) << "the label, " << bare << " yellow pixels from the bare print";
    EXPECT_EQ(display->GetCullMode(), Vellum::CULL_CCW) << "the culling is put back";
    display->SetCullMode(Vellum::CULL_NONE);
}
} // namespace
