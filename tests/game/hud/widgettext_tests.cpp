// The widgets' text through the HUD font on a pbuffer display: a scrolling-menu entry prints its label once,
// a leaderboard row prints its label and then its score, and nothing prints while the font is not loaded.
#include "tests/engine/texture/texturedraw.h"
#include "tests/game/hud/hudfonttesting.h"

#include "game/hud/leaderboarditem.h"
#include "game/hud/scrollingmenu.h"
#include "game/hud/scrollingmenuitem.h"

#include <gtest/gtest.h>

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
    auto* row = static_cast<Pulpstrike::LeaderboardItem*>(menu.AddItem(new Pulpstrike::LeaderboardItem("kiwi", 3, 40)));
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
