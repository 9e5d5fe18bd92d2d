// The screen control's animations on a screen compiled by uiscreenc: "animate_out" runs with the screen's
// input off and the pause blocked, and at its end the screen is disabled and back at its loaded values and
// the control finishes; a screen deleted while it animates is never touched again.
#include "tests/engine/display/pbufferdisplay.h"
#include "tests/engine/file/toolrunner.h"
#include "tests/engine/userinterface/uidatafiles.h"
#include "tests/game/core/gameworktesting.h"
#include "tests/support/reportcapture.h"

#include "engine/userinterface/componentvisual.h"
#include "engine/userinterface/userinterfacemanager.h"
#include "game/gametask/gametask_internal.h"
#include "game/hud/hud.h"
#include "game/hud/hudcontrolscreen.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

using Pulpstrike::HUDControlScreen;
using VellumTest::ReportCapture;

namespace
{
namespace fs = std::filesystem;

// Plays animations on a real screen and checks what the control does to the screen, to itself and
// to the pause lock. SetUp writes this project and a screen source, has the compiler tool build
// the screen, and loads the result through the UI manager. A test then starts an animation by
// screen name and moves time on by hand, in steps chosen to fall before or after the animation's
// end. The UI manager and the task state are shared by the whole process, so both are reset before
// and after each test.
const char* const kProject = R"(<uiproject>
  <projectinfo><name>hudscreens</name><rootPath>ui</rootPath>
    <workspaceWidth>64</workspaceWidth><workspaceHeight>32</workspaceHeight></projectinfo>
  <skulayout><primarySku>~base</primarySku>
    <skuDefinition><name>~base</name><viewportWidth>64</viewportWidth><viewportHeight>32</viewportHeight>
    </skuDefinition></skulayout>
  <layers><layer><name>back</name><number>1</number><default/></layer></layers>
</uiproject>)";

// "animate_out" moves the panel from (0, 0) to (40, 0) in 0.5 s; a child animates for 0.25 s only.
const char* const kScreen = R"(<screen version="1.0.1" Id="extras">
  <component type="ComponentVisual" Id="panel">
    <property name="position" value="0,0,0"/>
    <property name="width" value="10"/><property name="height" value="10"/>
    <animation name="animate_out">
      <keyframe timeMillis="0"><keyframeValue property="position" value="0,0,0"/></keyframe>
      <keyframe timeMillis="500"><keyframeValue property="position" value="40,0,0"/></keyframe>
    </animation>
    <component type="ComponentVisual" Id="badge">
      <animation name="animate_out">
        <keyframe timeMillis="0"><keyframeValue property="width" value="1"/></keyframe>
        <keyframe timeMillis="250"><keyframeValue property="width" value="5"/></keyframe>
      </animation>
    </component>
  </component>
</screen>)";

// Binary mode and stream buffer iterators keep each byte, white space included. A file that cannot
// be opened gives an empty string and no error.
std::string ReadText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Holds the compiled screen and the tool that built it. A failed ASSERT in SetUp skips the test
// body but not TearDown, so TearDown uses nothing that SetUp may have left unset.
class HUDControlScreenTest : public PulpstrikeTest::GameWorkTest
{
protected:
    void SetUp() override
    {
        GameWorkTest::SetUp();
        ASSERT_NE(VellumTest::StartPbufferDisplay(), nullptr);
        ASSERT_TRUE(compiler.Found()) << "uiscreenc is built with the tests";
        VellumTest::ResetUIManager();
        const fs::path data = compiler.Scratch() / "data";
        fs::create_directories(data / "xml");
        fs::create_directories(data / "ui" / "components");
        std::ofstream(data / "xml" / "hudscreens.xml") << kProject;
        // The same project text goes to two places: the scratch folder, where the compiler reads
        // it, and the test's data files, where the UI manager does. The component files below are
        // doubled for the same reason.
        files.Put("xml/hudscreens.xml", kProject);
        for (const auto& entry : fs::directory_iterator(fs::path(VellumTest::BuildFolder()) / "ui" / "components"))
        {
            // copy_file throws if the target already exists, so this counts on a scratch folder
            // without earlier copies.
            fs::copy_file(entry.path(), data / "ui" / "components" / entry.path().filename());
            files.Put("ui/components/" + entry.path().filename().string(), ReadText(entry.path()));
        }
        compiler.WriteFile("extras.xml", kScreen);
        const VellumTest::ToolResult result =
            compiler.Run("--project xml/hudscreens.xml --data data extras.xml -o extras.uiscreen");
        ASSERT_EQ(result.status, 0) << result.out << result.err;
        files.Put("ui/screens/extras.uiscreen", compiler.ReadFile("extras.uiscreen"));
        ReportCapture reports;
        // InitFromFile returns 0 for success.
        ASSERT_EQ(ui->InitFromFile("xml/hudscreens.xml", ""), 0) << reports.Interleaved();
        screen = ui->DisplayScreenAndEnable("extras");
        ASSERT_NE(screen, nullptr) << reports.Interleaved();
        ui->GetRoot()->SetInputEnabled(true);
        // Input is switched on at the root and on the screen and then checked, so that a later
        // "input off" can only come from the control.
        screen->SetInputEnabled(true);
        ASSERT_TRUE(screen->IsInputEnabled());
        panel = screen->GetComponent<Vellum::ComponentVisual>("panel");
        ASSERT_NE(panel, nullptr);
        // Cleared last, after the screen is loaded, so that a test sees only the lock its own
        // animation sets.
        Pulpstrike::TaskState().pauseLock = false;
        Pulpstrike::TaskState().pauseLockTime = 0.0f;
    }
    void TearDown() override
    {
        VellumTest::ResetUIManager();
        Pulpstrike::TaskState().pauseLock = false;
        Pulpstrike::TaskState().pauseLockTime = 0.0f;
        GameWorkTest::TearDown();
    }
    // The UI and the control advanced together, as the game task does.
    void Step(HUDControlScreen& control, float dt)
    {
        // The UI goes first, so its step is over before the control can reset and disable the
        // screen.
        ui->Update(dt);
        control.Update(dt);
    }

    VellumTest::ToolRunner compiler{"uiscreenc"};
    VellumTest::UIDataFiles files;
    Vellum::UserInterfaceManager* ui = Vellum::UserInterfaceManager::GetInstance();
    // The UI manager owns the screen and the panel. Both pointers dangle once the screen is
    // removed.
    Vellum::Component* screen = nullptr;
    Vellum::ComponentVisual* panel = nullptr;
};
} // namespace

TEST_F(HUDControlScreenTest, AnimateOutRunsThenDisablesAndResetsTheScreenAndFinishesTheControl)
{
    HUDControlScreen control;
    control.m_screen = screen;
    // The third argument, false, leaves m_animationDone to be raised at the end; the fourth, true,
    // makes the control finish then.
    control.PlayScreenAnimation("extras", "animate_out", false, true);
    EXPECT_FALSE(screen->IsInputEnabled());
    EXPECT_TRUE(Pulpstrike::TaskState().pauseLock);
    // The panel's animation takes 500 ms and the badge's 250 ms, so the lock lasts 0.5 s.
    EXPECT_FLOAT_EQ(Pulpstrike::TaskState().pauseLockTime, 0.5f) << "the longest animation of the tree";
    EXPECT_FALSE(control.m_animationDone);

    Step(control, 0.25f);
    // Half of the 0.5 s has passed on the way from 0 to 40; the low limit of 5 leaves the exact
    // curve open.
    EXPECT_GT(panel->GetPosition().x, 5.0f) << "the panel moves";
    // Two components animate, but one call makes one entry.
    EXPECT_EQ(control.GetScreenAnimations().size(), 1u);
    EXPECT_FALSE(control.m_finished);
    EXPECT_TRUE(screen->IsEnabled());

    // 0.25 + 0.3 = 0.55 s, just past the end at 0.5 s.
    Step(control, 0.3f);
    EXPECT_TRUE(control.GetScreenAnimations().empty());
    EXPECT_TRUE(control.m_finished);
    EXPECT_TRUE(control.m_animationDone);
    EXPECT_EQ(control.m_screen, nullptr);
    EXPECT_FALSE(screen->IsEnabled()) << "disabled after the reset re-applied its loaded values";
    // The animation's last key is at x = 40, so 0 shows that the reset happened. The panel can
    // still be read because its screen is disabled, not deleted.
    EXPECT_EQ(panel->GetPosition(), Vector3(0.0f, 0.0f, 0.0f)) << "back at its loaded position";
}

TEST_F(HUDControlScreenTest, SignalNowRaisesAtOnceAndNotAgainAtTheEnd)
{
    HUDControlScreen control;
    // m_screen is left unset here: the name alone is enough for the control to find the screen.
    control.PlayScreenAnimation("extras", "animate_out", true, false);
    EXPECT_TRUE(control.m_animationDone);
    // Lowered by hand, so that a second raise at the end of the animation would show.
    control.m_animationDone = false;
    Step(control, 0.6f);
    EXPECT_TRUE(control.GetScreenAnimations().empty());
    EXPECT_FALSE(control.m_animationDone);
    EXPECT_FALSE(control.m_finished);
    // The screen is disabled at the end even when the control is not asked to finish.
    EXPECT_FALSE(screen->IsEnabled());
}

TEST_F(HUDControlScreenTest, AMissingPathEndsAtTheNextUpdateWithoutAScreen)
{
    HUDControlScreen control;
    control.PlayScreenAnimation("nowhere", "animate_out", false, true);
    EXPECT_FLOAT_EQ(Pulpstrike::TaskState().pauseLockTime, 0.0f);
    EXPECT_TRUE(screen->IsInputEnabled()) << "no other screen is touched";
    // A step of zero is enough, as there is no running time to wait for.
    control.Update(0.0f);
    EXPECT_TRUE(control.m_finished);
    EXPECT_TRUE(control.m_animationDone);
    EXPECT_TRUE(control.GetScreenAnimations().empty());
}

TEST_F(HUDControlScreenTest, AScreenDeletedMidAnimationIsNeverTouchedAndItsAnimationCountsAsEnded)
{
    // Declared before the control, so the HUD is destroyed after it. By then the finished control
    // has left the list, and the HUD holds no pointer to it.
    Pulpstrike::HUD hud;
    HUDControlScreen control; // the test's, so it can be looked at after the HUD drops it
    // Keeps the HUD from deleting a control that lives on the stack.
    control.m_notOwned = true;
    control.m_screen = screen;
    hud.AddControl(&control, false);
    control.PlayScreenAnimation("extras", "animate_out", false, true);
    hud.Update(0.1f);
    ui->Update(0.1f);
    ASSERT_EQ(control.GetScreenAnimations().size(), 1u);
    // From here on the fixture's screen and panel pointers are dangling, so the rest of the test
    // reads only the control and the HUD.
    ASSERT_TRUE(ui->RemoveActiveScreen("extras"));
    EXPECT_EQ(ui->GetComponent("extras"), nullptr);
    ReportCapture reports;
    // Only 0.2 s of the 0.5 s have passed, so it is the lost screen and not the time that ends the
    // animation.
    hud.Update(0.1f); // ends the animation without the screen; the finished control leaves the HUD
    EXPECT_TRUE(control.GetScreenAnimations().empty());
    EXPECT_TRUE(control.m_finished);
    EXPECT_TRUE(control.m_animationDone);
    EXPECT_EQ(control.m_screen, nullptr);
    EXPECT_TRUE(hud.GetControls().empty());
    // Losing the screen is an ordinary end for the control and raises no report.
    EXPECT_EQ(reports.Assertions() + reports.Panics(), 0u) << reports.Interleaved();
}

TEST_F(HUDControlScreenTest, AControlDeletedWithAnimationsPendingFreesThemAndLeavesTheScreen)
{
    auto* control = new HUDControlScreen();
    control->PlayScreenAnimation("extras", "animate_out", false, false);
    // A second call before the first has ended, so the destructor has more than one animation to
    // free.
    control->PlayScreenAnimation("extras", "animate_out", false, false);
    delete control;
    // 0.6 s is past the animation's end. A control still alive would have disabled the screen by
    // its next update, so an enabled screen shows that the deleted one left nothing behind to do
    // it.
    ui->Update(0.6f);
    EXPECT_TRUE(screen->IsEnabled());
}
