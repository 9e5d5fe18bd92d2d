// The screen callbacks run from event scripts: loading and showing screens from their files, hiding and
// removing screens by name or "this", and moving to another screen after the source's transition out.
#include "tests/engine/userinterface/callback/uicallbacktesting.h"

#include <gtest/gtest.h>

using namespace Vellum;
using VellumTest::ReportCapture;
using VellumTest::UICallbackTest;

namespace
{
// Before each test the file of "options" is put in place but not loaded, so a test can follow the
// screen from file to component. The scripts run for two owners: button, which sits inside the
// screen menu, and loose, which is in no screen. That difference decides what "this" or a left-out
// name can mean to a callback.
class ScreenCallbackTest : public UICallbackTest
{
protected:
    ScreenCallbackTest()
    {
        PutScreen("options", "<screen version='1.0.1' Id='options'/>");
        ui->Update(0.0f); // the screen takes its first update
    }
    // False for a screen that is not loaded as well as for a disabled one. Where the difference
    // matters, a test checks GetComponent for null first.
    bool Enabled(const char* path) const
    {
        Component* screen = ui->GetComponent(path);
        return screen != nullptr && screen->IsEnabled();
    }
};

TEST_F(ScreenCallbackTest, LoadScreenLeavesTheScreenDisabledAndDisplayScreenEnablesIt)
{
    {
        ReportCapture reports;
        // Mark adds itself to trace when it runs, so it shows that the script went on past the
        // command before it.
        EXPECT_TRUE(Run(button, {{"LoadScreen", "options"}, {"Mark"}}));
        ASSERT_NE(ui->GetComponent("options"), nullptr) << reports.Interleaved();
        EXPECT_FALSE(Enabled("options"));
    }
    {
        // Loaded already: the same screen, nothing logged.
        Component* loaded = ui->GetComponent("options");
        // Opened after the first load, so the count of zero covers the second LoadScreen alone.
        ReportCapture reports;
        EXPECT_TRUE(Run(button, {{"LoadScreen", "options"}}));
        EXPECT_EQ(ui->GetComponent("options"), loaded);
        EXPECT_EQ(reports.Reports().size(), 0u) << reports.Interleaved();
    }
    EXPECT_TRUE(Run(button, {{"DisplayScreen", "options"}, {"Mark"}}));
    EXPECT_TRUE(Enabled("options"));
    // The trace grows over all the runs of a test: one Mark from the first load, none from the
    // second, one from DisplayScreen.
    EXPECT_EQ(trace, " Mark Mark");
}

TEST_F(ScreenCallbackTest, ScreensThatCannotBeLoadedAreLoggedAndTheScriptGoesOn)
{
    const struct
    {
        const char* callback;
        const char* message;
    } cases[] = {
        {"LoadScreen", "UICallback_LoadScreen> Warning. Could not find or load screen 'absent'."},
        {"DisplayScreen", "UICallback_DisplayScreen> Warning. Could not find or load screen 'absent'."},
    };
    // Each pass runs one Mark, so the two rows and the run without a parameter below add up to the
    // three in the trace.
    for (const auto& c : cases)
    {
        ReportCapture reports;
        EXPECT_TRUE(Run(button, {{c.callback, "absent"}, {"Mark"}}));
        EXPECT_TRUE(reports.HasMessage(c.message)) << reports.Interleaved();
    }
    ReportCapture reports;
    // A missing parameter is reported, yet the run still returns true and the next command runs.
    EXPECT_TRUE(Run(button, {{"LoadScreen"}, {"Mark"}}));
    EXPECT_TRUE(reports.HasMessage(
        "UICallback : Number of parameters passed for event LoadScreen is incorrect. 0 passed, minimum 1."));
    EXPECT_EQ(trace, " Mark Mark Mark");
}

TEST_F(ScreenCallbackTest, HideScreenRunsTheTransitionOutOfTheNamedOrOwnScreen)
{
    // Without a parameter the screen is the one the owner is in. The callback starts the
    // transition out, and the update after it ends the transition and disables the screen.
    EXPECT_TRUE(Run(button, {{"HideScreen"}, {"Mark"}}));
    EXPECT_TRUE(menu->IsTransitioningOut());
    ui->Update(0.1f);
    EXPECT_FALSE(menu->IsEnabled());

    // The case before left the screen disabled, so it is enabled again to have something to hide.
    menu->SetEnabled(true);
    // The owner is in no screen here, so the name alone has to find the menu.
    EXPECT_TRUE(Run(loose, {{"HideScreen", "menu"}}));
    ui->Update(0.1f);
    EXPECT_FALSE(menu->IsEnabled());

    menu->SetEnabled(true);
    // The keyword is matched in capitals too, which RemoveScreen below does not do for "This".
    EXPECT_TRUE(Run(button, {{"HideScreen", "THIS"}}));
    EXPECT_TRUE(menu->IsTransitioningOut());
    ui->Update(0.1f);

    menu->SetEnabled(true);
    {
        ReportCapture reports;
        EXPECT_TRUE(Run(button, {{"HideScreen", "absent"}, {"Mark"}}));
        EXPECT_EQ(reports.Reports().size(), 0u) << "a screen that is not loaded is hidden silently";
        EXPECT_FALSE(menu->IsTransitioningOut());
    }
    {
        ReportCapture reports;
        // With no name and no screen around the owner there is nothing to hide. That is reported
        // as a panic, but the script still reaches its Mark.
        EXPECT_TRUE(Run(loose, {{"HideScreen"}, {"Mark"}}));
        EXPECT_TRUE(
            reports.HasMessage("UICallback_HideScreen> Failed to find parent screen of component .loose."));
        EXPECT_EQ(reports.Panics(), 1u);
    }
    EXPECT_EQ(trace, " Mark Mark Mark");
}

TEST_F(ScreenCallbackTest, RemoveScreenRemovesAtTheEndOfTheUpdate)
{
    // A second screen, so that a removal by name can be run from an owner outside it.
    Component* other = Add(ui->GetRoot(), "other", "ComponentScreen");
    ASSERT_NE(other, nullptr);
    // "This" is not the keyword: it names a screen, and there is none of that name.
    EXPECT_TRUE(Run(button, {{"RemoveScreen", "This"}, {"Mark"}}));
    // Removal waits for an update, so without this one the next check would pass even if the menu
    // had been marked for removal.
    ui->Update(0.0f);
    EXPECT_NE(ui->GetComponent("menu"), nullptr);

    EXPECT_TRUE(Run(button, {{"RemoveScreen", "this"}, {"Mark"}}));
    EXPECT_NE(ui->GetComponent("menu"), nullptr) << "not before the update ends";
    ui->Update(0.0f);
    EXPECT_EQ(ui->GetComponent("menu"), nullptr);
    // The screen behind the fixture's pointer has been removed, so the pointer must not be used
    // from here on.
    menu = nullptr;

    EXPECT_TRUE(Run(loose, {{"RemoveScreen", "other"}}));
    ui->Update(0.0f);
    EXPECT_EQ(ui->GetComponent("other"), nullptr);

    // Outside any screen there is no screen to remove.
    ReportCapture reports;
    EXPECT_TRUE(Run(loose, {{"RemoveScreen", "this"}, {"Mark"}}));
    EXPECT_TRUE(reports.MessageContains("UICallback_RemoveScreen> Sorry, component .loose is in no screen"));
    // Gives a removal that was wrongly queued the chance to take effect before loose is looked up.
    ui->Update(0.0f);
    EXPECT_NE(ui->GetComponent("loose"), nullptr);
    EXPECT_EQ(trace, " Mark Mark Mark");
}

TEST_F(ScreenCallbackTest, TransitionToScreenShowsTheTargetOnceTheSourceHasGone)
{
    ReportCapture reports;
    // Both screens are named by the script, but while it runs the source merely starts its
    // transition out; the target is left for the update.
    EXPECT_TRUE(Run(button, {{"TransitionToScreen", "THIS", "options"}, {"Mark"}}));
    EXPECT_TRUE(reports.HasMessage("UICallback_TransitionToScreen> this (menu)"));
    EXPECT_TRUE(menu->IsTransitioningOut());
    EXPECT_EQ(ui->GetComponent("options"), nullptr) << "the target is read when the source has gone";
    // One update does the rest in order: the transition ends, the menu is disabled, and then the
    // target is loaded and enabled.
    ui->Update(0.1f);
    EXPECT_FALSE(menu->IsEnabled());
    EXPECT_TRUE(Enabled("options")) << reports.Interleaved();
    EXPECT_TRUE(reports.HasMessage("UICallback_TransitionToScreen> Screen finished transitionOut menu"));
    EXPECT_TRUE(reports.HasMessage("UICallback_TransitionToScreen> Attempting to show screen options"));

    // Back by name: the loaded target is only enabled once the source's transition out has ended.
    menu->SetEnabled(false);
    // The owner is in neither screen, so both are found by name. The menu is loaded already and
    // still has to wait for "options" to finish.
    EXPECT_TRUE(Run(loose, {{"TransitionToScreen", "options", "menu"}}));
    EXPECT_FALSE(menu->IsEnabled());
    ui->Update(0.1f);
    EXPECT_TRUE(menu->IsEnabled());
    EXPECT_FALSE(Enabled("options"));
    // The second script has no Mark, hence one entry for two runs.
    EXPECT_EQ(trace, " Mark");
}

TEST_F(ScreenCallbackTest, TransitionToScreenWithoutSourceOrTargetIsLogged)
{
    {
        ReportCapture reports;
        EXPECT_TRUE(Run(loose, {{"TransitionToScreen", "absent", "options"}, {"Mark"}}));
        EXPECT_TRUE(reports.HasMessage("UICallback_TransitionToScreen> Warning. Could not find target screen "
                                       "'absent'"));
        // The transition would finish in this update, so checking after it shows that the target
        // was not merely delayed.
        ui->Update(0.1f);
        EXPECT_EQ(ui->GetComponent("options"), nullptr) << "nothing else happens";
    }
    {
        ReportCapture reports;
        EXPECT_TRUE(Run(loose, {{"TransitionToScreen", "this", "options"}, {"Mark"}}));
        EXPECT_TRUE(reports.HasMessage(
            "UICallback_TransitionToScreen> Failed to find parent screen of component .loose."));
        EXPECT_EQ(reports.Panics(), 1u);
    }
    {
        ReportCapture reports;
        // The target is looked up after the source has gone, so a wrong target name still costs
        // the source: the menu ends up disabled and the failure is logged during the update.
        EXPECT_TRUE(Run(button, {{"TransitionToScreen", "this", "absent"}, {"Mark"}}));
        ui->Update(0.1f);
        EXPECT_FALSE(menu->IsEnabled());
        EXPECT_TRUE(reports.HasMessage(
            "UICallback_TransitionToScreen> Failed to find or load target screen absent."));
    }
    {
        ReportCapture reports;
        // Two parameters are required and neither is optional, so the report says "needed" and not
        // "minimum" or "maximum".
        EXPECT_TRUE(Run(button, {{"TransitionToScreen", "this"}, {"Mark"}}));
        EXPECT_TRUE(
            reports.HasMessage("UICallback : Number of parameters passed for event TransitionToScreen is "
                               "incorrect. 1 passed, 2 needed."));
    }
    EXPECT_EQ(trace, " Mark Mark Mark Mark");
}
} // namespace
