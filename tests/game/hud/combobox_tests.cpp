// The combo box: a press opens the drop-down in its own layer, a tap on a row selects it and the drop-down
// closes at the next update, a second press closes it unchanged, and the box's drawing.
#include "tests/game/core/gameworktesting.h"
#include "tests/game/hud/widgettesting.h"

#include "game/hud/combobox.h"
#include "game/hud/hud.h"
#include "game/hud/listbox.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Pulpstrike::ComboBox;
using Pulpstrike::gameWork;
using Pulpstrike::ListBox;
using namespace PulpstrikeTest;

namespace
{
// A box 100 x 20 at the origin with an arrow 20 wide; the drop-down's rows are 128 x 16 from y -21 down.
struct ComboFixture : ::testing::Test
{
    void SetUp() override
    {
        ResetTestedGameWork();
        ClearTouches();
        gameWork.hud = &hud;
        gameWork.pointerPosition = Vector3(999.0f, 999.0f, 0.0f);
        ComboBox::UnloadTextures(); // the box without its pictures: the arrow counts as 0 wide
        ListBox::s_bar = MakeSizedTexture(16, 16);
    }
    void TearDown() override
    {
        ComboBox::UnloadTextures();
        ListBox::UnloadTextures();
        ClearTouches();
        gameWork.hud = nullptr;
    }
    void Press(float x, float y)
    {
        PressTouch(0, x, y);
        hud.Update(0.016f);
        ReleaseTouch(0);
        hud.Update(0.016f);
        ClearTouches();
    }

    Pulpstrike::HUD hud;
    const std::vector<std::string> items{"low", "medium", "high"};
};
} // namespace

TEST_F(ComboFixture, APressOpensTheDropDownAndATapOnARowSelectsAndClosesIt)
{
    ComboBox* combo = new ComboBox(Vector3(0.0f, 0.0f, 0.0f), Vector3(1.0f, 1.0f, 1.0f), &items, 0, "Quality", 3,
                                   14, 100, 20);
    combo->m_notOwned = true;
    hud.AddControl(combo, false);
    Press(0.0f, 0.0f);
    ListBox* list = combo->GetListBox();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(hud.Contains(list));
    EXPECT_EQ(list->GetLayerMask(), 128u) << "drawn where its box is";
    EXPECT_FLOAT_EQ(list->m_position.y, -21.0f);

    // Row 2 ("high") of the drop-down: centre -21 - 32.
    Press(0.0f, -53.0f);
    EXPECT_EQ(combo->GetSelected(), 2);
    EXPECT_EQ(combo->GetListBox(), list) << "not closed inside the drop-down's own update";
    hud.Update(0.016f);
    EXPECT_EQ(combo->GetListBox(), nullptr) << "closed at the combo box's next update";
    EXPECT_FALSE(hud.Contains(list));

    Press(0.0f, 0.0f);
    ASSERT_NE(combo->GetListBox(), nullptr);
    Press(5.0f, 5.0f);
    EXPECT_EQ(combo->GetListBox(), nullptr) << "a second press closes it";
    EXPECT_EQ(combo->GetSelected(), 2);
    hud.RemoveControl(combo);
    delete combo;
}

TEST_F(ComboFixture, DeletingTheBoxWithItsDropDownOpenTakesTheDropDownOut)
{
    ComboBox* combo = new ComboBox(Vector3(0.0f, 0.0f, 0.0f), Vector3(1.0f, 1.0f, 1.0f), &items, 1, "Quality", 3,
                                   14, 100, 20);
    combo->m_notOwned = true;
    hud.AddControl(combo, false);
    Press(0.0f, 0.0f);
    ASSERT_NE(combo->GetListBox(), nullptr);
    hud.RemoveControl(combo);
    delete combo;
    EXPECT_TRUE(hud.GetControls().empty());
}

TEST_F(ComboFixture, WithoutItsPicturesTheBoxDrawsNoQuadsAndStillOpens)
{
    HUDRecorder recorder;
    ComboBox combo(Vector3(0.0f, 0.0f, 0.0f), Vector3(1.0f, 1.0f, 1.0f), &items, 0, nullptr, 3, 14, 100, 20);
    combo.Draw(nullptr);
    EXPECT_TRUE(recorder.quads.empty());
    PressTouch(0, 50.0f, 0.0f); // the right end of the box: the arrow counts as 0 wide
    combo.Update(0.016f);
    EXPECT_NE(combo.GetListBox(), nullptr);
}
