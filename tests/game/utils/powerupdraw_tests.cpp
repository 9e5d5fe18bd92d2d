// The shipped power-up list on an EGL pbuffer: freeze's timer bar slides in from the top edge of the
// virtual screen as it fades in, at its place in the row, and out again after its time.
#include "tests/game/gametexturefiles.h"
#include "tests/game/gameworktesting.h"

#include "engine/types/stringhash.h"
#include "game/utils/gamemodifier.h"
#include "game/utils/powerup.h"
#include "game/utils/timemodifier.h"
#include "tests/support/reportcapture.h"
#include "game/utils/powerupmanager.h"

#include <array>

namespace
{
using namespace Pulpstrike;

// The pbuffer (64 x 32 pixels) shows the strip at the top of the virtual screen (320 units high) one unit a
// pixel: x -32 to 32, y 128 to 160.
class PowerUpBarTest : public PulpstrikeTest::GameTextureTest
{
protected:
    // The base class comes first because it sets up the display used below. The power-up manager
    // is a singleton that outlives each test, so it is released before the list is loaded again.
    // The projection maps 64 x 32 units to 64 x 32 pixels, which lets At turn a point into a pixel
    // by subtracting the left and bottom edges.
    void SetUp() override
    {
        GameTextureTest::SetUp();
        PulpstrikeTest::ResetTestedGameWork();
        gameWork.saveData = &save;
        save.timer = 60.0f;
        manager().Release();
        manager().SetPowerUpDtScale(1.0f);
        manager().Load(); // the build's own list and bars
        display->SetDepthTest(false);
        display->SetCullMode(Vellum::CULL_NONE);
        display->SetAlphaBlend(false);
        Vellum::MatrixStack& stacks = Vellum::MatrixStack::GetInstance();
        stacks.Reset(Vellum::MatrixStack::STACK_VIEW);
        stacks.Ortho(160.0f, 128.0f, -32.0f, 32.0f, -10.0f, 10.0f);
    }
    // The manager lets go of its power-ups while the display of the base class still exists; the
    // base class is torn down last.
    void TearDown() override
    {
        manager().Release();
        manager().ResetFrame();
        PulpstrikeTest::ResetTestedGameWork();
        GameTextureTest::TearDown();
    }
    static PowerUpManager& manager() { return PowerUpManager::GetInstance(); }
    static void DrawFrame()
    {
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        manager().Draw();
    }
    // The pixel under a point of the strip.
    static std::array<int, 4> At(float x, float y) { return VellumTest::ReadPixel(int(x + 32.0f), int(y - 128.0f)); }
    // The limit on red keeps white or other bright pixels from passing as the blue of the bar.
    static bool IsBarBlue(const std::array<int, 4>& pixel) { return pixel[2] > 200 && pixel[0] < 200; }
    static bool IsBlack(const std::array<int, 4>& pixel) { return pixel[0] + pixel[1] + pixel[2] < 30; }

    // The game work holds a pointer to this object during a test, so it has to live as long as the
    // fixture.
    SaveData save;
    // As a member it already exists when SetUp loads the list, so reports from that load are
    // captured as well.
    VellumTest::ReportCapture log;
};

TEST_F(PowerUpBarTest, TheShippedListHoldsFreezeAndOvertimeWithTheirPictures)
{
    EXPECT_EQ(log.Reports().size(), 0u) << log.Output();
    ASSERT_EQ(manager().GetAllDefinitions().size(), 2u);
    for (const PowerUp* power : manager().GetAllDefinitions())
    {
        SCOPED_TRACE(power->GetName());
        EXPECT_TRUE(power->IsSingle());
        EXPECT_NE(power->GetBarTexture(), nullptr);
        EXPECT_NE(power->GetPopupTexture(), nullptr);
        ASSERT_EQ(power->GetModifiers().size(), 1u);
        // Stopping here on another type is what allows the static_casts to TimeModifier further
        // down.
        ASSERT_EQ(power->GetModifiers()[0]->GetType(), GameModifier::kTypeTime);
    }
    // The checks rely on the order of the list: freeze first, overtime second.
    const PowerUp* freeze = manager().GetAllDefinitions()[0];
    const auto* slow = static_cast<const TimeModifier*>(freeze->GetModifiers()[0]);
    EXPECT_STREQ(freeze->GetName(), "freeze");
    EXPECT_TRUE(freeze->IsTimed());
    EXPECT_TRUE(slow->StopsClock());
    EXPECT_EQ(slow->GetTargetTimeFactor(), 0.5f);
    EXPECT_GT(slow->GetTransitionTime(), 0.0f);
    const PowerUp* overtime = manager().GetAllDefinitions()[1];
    EXPECT_STREQ(overtime->GetName(), "overtime");
    EXPECT_GT(static_cast<const TimeModifier*>(overtime->GetModifiers()[0])->GetAddClock(), 0.0f);
}

TEST_F(PowerUpBarTest, TheFreezeBarSlidesInFromTheTopEdgeAndOutAfterItsTime)
{
    const PowerUp* definition = manager().FindDefinition(Vellum::HashStringNoCase("freeze"));
    ASSERT_NE(definition, nullptr);
    ASSERT_NE(definition->GetBarTexture(), nullptr) << "the bar texture the list names is built";
    ASSERT_NE(definition->GetPopupTexture(), nullptr);
    PowerUp* freeze = manager().ActivatePower(definition->GetNameHash(), Vector3(0.0f, 0.0f, 0.0f), nullptr);
    ASSERT_NE(freeze, nullptr);
    EXPECT_EQ(freeze->GetBarOffset(), 55.0f) << "a new bar starts right of its place and glides there";
    // An offset of 0 puts the middle of the bar at x 0, the middle of the strip, where the pixels
    // are read.
    freeze->SetBarOffset(0.0f);
    DrawFrame();
    EXPECT_TRUE(IsBlack(At(0.0f, 157.0f))) << "not faded in yet: hidden beyond the edge";

    // The bar's panel is 24 units high, 2 below the top of its 32-unit picture.
    struct Step
    {
        float fade;
        bool top;    // y 157, near the edge
        bool middle; // y 145
    } steps[] = {{0.25f, true, false}, {1.0f, true, true}};
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.fade);
        freeze->SetFade(step.fade);
        DrawFrame();
        EXPECT_EQ(IsBarBlue(At(0.0f, 157.0f)), step.top);
        EXPECT_EQ(IsBarBlue(At(0.0f, 145.0f)), step.middle);
        EXPECT_TRUE(IsBlack(At(0.0f, 130.0f)));
    }
    // The bar now reaches from 40 - 52 = -12 to 92, so x 0 is still on it and x -20 is to its
    // left.
    freeze->SetBarOffset(40.0f);
    DrawFrame();
    EXPECT_TRUE(IsBarBlue(At(0.0f, 145.0f)));
    EXPECT_TRUE(IsBlack(At(-20.0f, 145.0f))) << "104 units wide, centred on its place";
    freeze->SetBarOffset(0.0f);

    // The fade is now driven by Update instead of being set by hand: 15 steps of 1/60 s make the
    // 0.25 s it needs to go from 0 to 1.
    freeze->SetFade(0.0f);
    for (int frame = 0; frame < 15; ++frame)
    {
        manager().Update(1.0f / 60.0f);
    }
    EXPECT_EQ(freeze->GetFade(), 1.0f) << "a quarter of a second to fade in";
    DrawFrame();
    EXPECT_TRUE(IsBarBlue(At(0.0f, 145.0f)));
    // The limit of 540 updates, or 9 s, makes a power-up that never ends fail the test rather than
    // hang it. After the loop freeze is not used again, since the manager no longer lists it as
    // active.
    for (int frame = 0; frame < 60 * 9 && !manager().GetActive().empty(); ++frame)
    {
        manager().Update(1.0f / 60.0f);
    }
    EXPECT_TRUE(manager().GetActive().empty()) << "8 s and the fade-out";
    DrawFrame();
    EXPECT_TRUE(IsBlack(At(0.0f, 157.0f)));
}
} // namespace
