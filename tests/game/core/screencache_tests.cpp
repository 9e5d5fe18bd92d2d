// The screen cache: a screen acquired by name is the UI manager's screen of that name, shown or hidden as
// asked with its input enabled, the same screen on every acquisition; a screen that cannot be displayed and
// a missing name give null.
#include "game/core/screencache.h"
#include "tests/engine/userinterface/callback/uicallbacktesting.h"

#include <gtest/gtest.h>

using namespace Pulpstrike;
using VellumTest::ReportCapture;

namespace
{
class ScreenCacheTest : public VellumTest::UICallbackTest
{
protected:
    ScreenCacheTest()
    {
        PutScreen("pause",
                  "<screen version='1.0.1' Id='pause'><component type='Component' Id='resume'/></screen>");
        // Without the plain types' template files a component's input starts off; the root's is on in a
        // project.
        ui->GetRoot()->SetInputEnabled(true);
    }
    ScreenCache cache;
};
} // namespace

TEST_F(ScreenCacheTest, AcquiredScreenIsShownOrHiddenWithItsInputOn)
{
    ReportCapture reports;
    Vellum::Component* hidden = cache.AcquireScreen("pause", false);
    ASSERT_NE(hidden, nullptr) << reports.Interleaved();
    EXPECT_EQ(hidden, ui->FindScreen("pause"));
    EXPECT_NE(hidden->GetComponent("resume"), nullptr);
    EXPECT_FALSE(hidden->IsEnabled());
    EXPECT_TRUE(hidden->IsInputEnabled());

    hidden->SetInputEnabled(false);
    Vellum::Component* shown = cache.AcquireScreen("pause", true);
    EXPECT_EQ(shown, hidden);
    EXPECT_TRUE(shown->IsEnabled());
    EXPECT_TRUE(shown->IsInputEnabled());
    EXPECT_EQ(reports.Panics() + reports.Assertions(), 0u) << reports.Interleaved();
}

TEST_F(ScreenCacheTest, ScreenThatCannotBeShownOrNoNameGivesNull)
{
    ReportCapture reports;
    EXPECT_EQ(cache.AcquireScreen("nowhere", true), nullptr);
    EXPECT_EQ(reports.Panics(), 1u) << reports.Interleaved();
    EXPECT_EQ(cache.AcquireScreen(nullptr, true), nullptr);
    EXPECT_EQ(cache.AcquireScreen("", true), nullptr);
    EXPECT_EQ(reports.Assertions(), 2u) << reports.Interleaved();
}
