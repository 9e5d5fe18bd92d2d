// A menu fruit cut by a real blade stroke: the blade's hit test finds it through the fruit's own cut, and the
// button's action runs once.
#include "tests/game/entities/slashtesting.h"

#include "game/controls/menubutton.h"
#include "game/hud/hud.h"

#include <gtest/gtest.h>

namespace
{
class MenuButtonSlashTest : public PulpstrikeTest::SlashPlayTest
{
public:
    void OnSlice() { ++slices; }

protected:
    int slices = 0;
};

TEST_F(MenuButtonSlashTest, ABladeStrokeThroughTheMenuFruitCallsItsActionOnce)
{
    Pulpstrike::HUD hud;
    Pulpstrike::gameWork.hud = &hud;
    Pulpstrike::gameWork.roundOver = true;
    Pulpstrike::gameWork.menuTransition = -1.0f;
    auto* button = new Pulpstrike::MenuButton(
        Vellum::SmartPtr<Vellum::Texture>(), Vector3(150.0f, 0.0f, 0.0f),
        Pulpstrike::MenuButton::Action(Vellum::MakeCallee(this, &MenuButtonSlashTest::OnSlice)), kApple,
        Vector3(0.0f, 0.0f, 0.0f), Pulpstrike::MenuButton::Action(&Pulpstrike::MenuButtonNoAction));
    button->Init();
    hud.AddControl(button, false);
    for (int i = 0; i < 12; ++i)
    {
        hud.Update(1.0f / 60.0f);
        Run(1.0f / 60.0f);
    }
    ASSERT_NE(button->GetEntity(), nullptr);
    Stroke({Vector3(0.0f, 0.0f, 0.0f), Vector3(200.0f, 0.0f, 0.0f)}); // its newest half crosses the fruit
    for (int i = 0; i < 60; ++i)
    {
        hud.Update(1.0f / 60.0f);
        Run(1.0f / 60.0f);
    }
    EXPECT_EQ(slices, 1);
    EXPECT_FALSE(hud.Contains(button)) << "the button shrank away after the cut";
    hud.Clear();
    Pulpstrike::gameWork.hud = nullptr;
}
} // namespace
