// The HUD's list: update order and removal of finished controls, ownership through Clear and CloseAll,
// removals from inside a walk, refused duplicates, the draw passes and the factors a new HUD starts with.
#include "tests/game/core/gameworktesting.h"
#include "tests/game/hud/hudtesting.h"
#include "tests/support/reportcapture.h"

#include "game/controls/misscontrol.h"
#include "game/core/gamework.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using Pulpstrike::gameWork;
using Pulpstrike::HUD;
using Pulpstrike::HUDControl;
using PulpstrikeTest::TracedControl;
using VellumTest::ReportCapture;

namespace
{
// Drives a real HUD with traced controls and compares the text they write, the HUD's list and the
// count of living controls with exact expectations. The traced controls append to one string, so
// it shows the order across controls as well as within one, and a test that works in phases clears
// it in between. Owned gives a control to the HUD for deletion, while Kept holds it in the fixture
// and lists it with m_notOwned set. TearDown destroys the HUD before the kept controls and checks
// the count between the two, so each test here also ends with an ownership check.
class HUDTest : public PulpstrikeTest::GameWorkTest
{
protected:
    void SetUp() override
    {
        GameWorkTest::SetUp();
        // The count is static and outlives a test; starting at zero keeps a leak in one test from
        // failing the next.
        TracedControl::s_alive = 0;
    }
    void TearDown() override
    {
        // The HUD holds raw pointers to the kept controls, so it goes while they are still alive.
        hud.reset();
        EXPECT_EQ(TracedControl::s_alive, int(kept.size())) << "only the not-owned controls outlive the HUD";
        kept.clear();
        GameWorkTest::TearDown();
    }
    // A control the HUD owns once added.
    TracedControl* Owned(const char* name)
    {
        auto* control = new TracedControl(trace, name);
        hud->AddControl(control, false);
        // The pointer is good only until the HUD deletes the control, which can happen inside
        // Update once the control has finished.
        return control;
    }
    // A control the test owns, added with the not-owned flag.
    TracedControl* Kept(const char* name)
    {
        kept.push_back(std::make_unique<TracedControl>(trace, name));
        // Set before the HUD can remove the control: without this flag the HUD would delete it,
        // and the unique_ptr would delete it again.
        kept.back()->m_notOwned = true;
        hud->AddControl(kept.back().get(), false);
        return kept.back().get();
    }

    // Controls write here even while they are deleted, so the string is declared first and
    // destroyed last.
    std::string trace;
    std::unique_ptr<HUD> hud = std::make_unique<HUD>();
    // As the last member this would be destroyed before hud; the reset in TearDown is what lets
    // the HUD go first.
    std::vector<std::unique_ptr<TracedControl>> kept; // destroyed after the HUD
};
} // namespace

TEST_F(HUDTest, ANewHudHasNeutralFactorsAndAnEmptyHudDoesNothing)
{
    EXPECT_EQ(hud->m_tint, Vector3(1.0f, 1.0f, 1.0f));
    EXPECT_EQ(hud->m_worldTint, Vector3(1.0f, 1.0f, 1.0f));
    EXPECT_EQ(hud->m_effectScale, 1.0f);
    // Any value but 1 would do, so that the check below proves Update wrote it.
    hud->m_popupAlpha = 0.25f;
    ReportCapture reports;
    hud->Update(0.1f);
    hud->PreDraw(0.1f);
    hud->Draw(0xFFFFFFFFu);
    hud->ResetAll();
    hud->CloseAll();
    hud->OnPauseChanged();
    hud->Save();
    hud->CancelMenuTouches();
    hud->Clear();
    EXPECT_EQ(hud->m_popupAlpha, 1.0f) << "every update starts the pop-up alpha at 1";
    EXPECT_TRUE(hud->GetControls().empty());
    EXPECT_EQ(reports.Assertions() + reports.Panics(), 0u) << reports.Interleaved();
}

TEST_F(HUDTest, UpdateRemovesFinishedControlsInTheSameUpdateDeletingOnlyOwnedOnes)
{
    TracedControl* a = Owned("a");
    TracedControl* b = Owned("b");
    TracedControl* c = Kept("c");
    TracedControl* d = Owned("d");
    b->onUpdate = [b] { b->m_finished = true; };          // finishes during its own update
    c->onUpdate = [c] { c->m_finished = true; };          // not owned: only leaves
    d->m_active = false;                                  // inactive, finished: removed without an update
    d->m_finished = true;
    TracedControl* e = nullptr;
    // e is captured by reference because it is still null here and gets its value only when a's
    // update runs.
    a->onUpdate = [this, &e] { e = Owned("e"); }; // appended during the walk: updated in it too
    hud->Update(0.1f);
    // b is removed and deleted between its own update and c's, not after the walk, and e still
    // gets its turn after d.
    EXPECT_EQ(trace, "a.update b.update b.removed b.delete c.update c.removed d.removed d.delete e.update ");
    EXPECT_EQ(hud->GetControls(), (std::vector<HUDControl*>{a, e}));
    // Five were made, and b and d were deleted.
    EXPECT_EQ(TracedControl::s_alive, 3); // a, e and the kept c
}

TEST_F(HUDTest, InactiveControlsAreNeitherUpdatedNorDrawnButAreResetSavedAndToldOfPauses)
{
    TracedControl* a = Owned("a");
    a->m_active = false;
    hud->Update(0.1f);
    hud->PreDraw(0.1f);
    hud->Draw(1);
    EXPECT_EQ(trace, "");
    hud->ResetAll();
    hud->OnPauseChanged();
    hud->Save();
    EXPECT_EQ(trace, "a.reset a.pause a.save ");
}

TEST_F(HUDTest, EachPassDrawsItsControlsBothStepsInListOrderWithTheirTint)
{
    struct Case
    {
        const char* name;
        Vellum::u32 mask;
    };
    // A control is in a pass when its mask shares a bit with it: a has 64 + 1 = 65 and draws in
    // passes 64 and 1, d has 8 + 512 = 520 and draws in 8 and 512. The masks of e (0) and f (1024)
    // match none of the passes below.
    const Case cases[] = {{"a", 64u | 1u}, {"b", 128u}, {"c", 1u}, {"d", 8u | 512u}, {"e", 0u}, {"f", 1024u}};
    for (const Case& c : cases)
    {
        Owned(c.name)->m_layerMask = c.mask;
    }
    for (Vellum::u32 pass : {64u, 128u, 1u, 8u, 512u})
    {
        trace += std::to_string(pass) + ": ";
        hud->Draw(pass);
    }
    EXPECT_EQ(trace, "64: a.below a.draw 128: b.below b.draw 1: a.below a.draw c.below c.draw 8: d.below d.draw "
                     "512: d.below d.draw ");
    trace.clear();
    hud->Draw(0);
    EXPECT_EQ(trace, "") << "mask 0 draws nothing";
}

namespace
{
// Notes the tint each draw step is given.
class TintProbe : public HUDControl
{
public:
    void DrawBelow(const Vector3* tint) override { below = *tint; }
    void Draw(const Vector3* tint) override { drawn = *tint; }
    // Zero is neither of the expected tints, so a draw step that is never called fails the test.
    Vector3 below{0.0f, 0.0f, 0.0f};
    Vector3 drawn{0.0f, 0.0f, 0.0f};
};
} // namespace

TEST_F(HUDTest, ControlsUsingTheHudTintGetItAndOthersGetWhite)
{
    TintProbe tinted;
    TintProbe plain;
    // Both probes live on the stack, so the HUD must not delete them.
    tinted.m_notOwned = true;
    plain.m_notOwned = true;
    plain.m_useHudTint = false;
    hud->AddControl(&tinted, false);
    hud->AddControl(&plain, false);
    hud->m_tint = Vector3(0.5f, 0.25f, 2.0f);
    hud->Draw(1);
    EXPECT_EQ(tinted.below, Vector3(0.5f, 0.25f, 2.0f));
    EXPECT_EQ(tinted.drawn, Vector3(0.5f, 0.25f, 2.0f));
    EXPECT_EQ(plain.below, Vector3(1.0f, 1.0f, 1.0f));
    EXPECT_EQ(plain.drawn, Vector3(1.0f, 1.0f, 1.0f));
    // The probes die with this test body but the HUD lives on until TearDown, so it has to let go
    // of them here.
    hud->Clear();
}

TEST_F(HUDTest, ClearDeletesOwnedControlsWithTheirCallbackAndForgetsTheOthersWithFlagSetMeanwhile)
{
    TracedControl* a = Owned("a");
    Kept("b");
    // Its removal callback reads the clearing flag as the screens with children do in their Release.
    struct Probe
    {
        // A local struct cannot have static data members, so the flag sits in a function's static,
        // where a callback without captures can reach it.
        static bool& Seen()
        {
            static bool s_seen = false;
            return s_seen;
        }
        static void Removed(HUDControl*) { Seen() = gameWork.hudClosing; }
    };
    // The static keeps its value if the test is repeated in one process.
    Probe::Seen() = false;
    a->m_onRemoved = &Probe::Removed;
    hud->Clear();
    EXPECT_TRUE(Probe::Seen());
    EXPECT_FALSE(gameWork.hudClosing);
    // b leaves no text: Clear drops a not-owned control without the removal callback that CloseAll
    // makes.
    EXPECT_EQ(trace, "a.delete ");
    EXPECT_TRUE(hud->GetControls().empty());
    EXPECT_EQ(TracedControl::s_alive, 1);
}

// Ownership through CloseAll and RemoveControl, as a table of outcomes per control.
TEST_F(HUDTest, CloseAllKeepsLockedControlsDeletesWhatItOwnedAndHandsBackWhatItDidNot)
{
    TracedControl* locked = Kept("locked");
    locked->m_locked = true;
    Owned("owned");
    TracedControl* screen = Kept("screen");
    hud->CloseAll();
    EXPECT_EQ(trace, "owned.removed owned.delete screen.removed ");
    EXPECT_EQ(hud->GetControls(), std::vector<HUDControl*>{locked});
    EXPECT_FALSE(locked->m_finished);
    EXPECT_TRUE(screen->m_finished);
    // Close called directly clears this flag. If it stayed clear here, a HUD that listed the
    // screen again would delete a control that kept also deletes.
    EXPECT_TRUE(screen->m_notOwned) << "still its owner's, so adding it again keeps it so";
    EXPECT_EQ(TracedControl::s_alive, 2);

    trace.clear();
    EXPECT_FALSE(locked->Close()) << "a locked control refuses and changes nothing";
    EXPECT_FALSE(locked->m_finished);
    EXPECT_TRUE(locked->m_notOwned);
}

TEST_F(HUDTest, TwentyRoundsOfOwnedControlsAndCloseAllLeaveNothingBehind)
{
    for (int round = 0; round < 20; ++round)
    {
        for (int i = 0; i < 5; ++i)
        {
            Owned("x");
        }
        hud->Update(0.016f);
        hud->CloseAll();
        // ASSERT stops at the first round that leaks, so the message names the round where it
        // began.
        ASSERT_EQ(TracedControl::s_alive, 0) << "round " << round;
        ASSERT_TRUE(hud->GetControls().empty());
    }
}

TEST_F(HUDTest, AControlAlreadyListedIsRefusedWithALogAndDeletedOnce)
{
    TracedControl* a = Owned("a");
    ReportCapture reports;
    hud->AddControl(a, true);
    hud->AddControl(nullptr, false);
    EXPECT_EQ(hud->GetControls(), std::vector<HUDControl*>{a});
    EXPECT_TRUE(reports.MessageContains("already listed")) << reports.Interleaved();
    EXPECT_TRUE(reports.HasCondition("control")) << reports.Interleaved();
    hud->Update(0.1f);
    EXPECT_EQ(trace, "a.update ") << "updated once";
    // Destroying the HUD inside the test lets the trace show the deletion; a second entry for a
    // would show as a second delete. The reset in TearDown then finds a null pointer and does
    // nothing.
    hud.reset();
    EXPECT_EQ(trace, "a.update a.removed a.delete ");
}

TEST_F(HUDTest, ControlsRemovedFromInsideAWalkAreSkippedAndNeverTouchedAgain)
{
    TracedControl* a = Owned("a");
    TracedControl* b = Kept("b");
    TracedControl* c = Owned("c");
    // a takes b (and then itself) out of the HUD during its update; the walk goes on with c.
    a->onUpdate = [this, a, b] {
        // b has not had its turn in this walk yet, so being removed also costs it this update.
        hud->RemoveControl(b);
        // RemoveControl only unlists, even an owned control. Deleting a at this point would
        // destroy the function that is running, since a stores it.
        hud->RemoveControl(a);
    };
    hud->Update(0.1f);
    EXPECT_EQ(trace, "a.update b.removed a.removed c.update ");
    EXPECT_EQ(hud->GetControls(), std::vector<HUDControl*>{c});
    // Without this the count in TearDown would be 2 against one kept control. The deletion also
    // writes to the trace, so the trace is cleared after it.
    delete a; // RemoveControl hands it back to its caller
    trace.clear();
    hud->RemoveControl(b); // no longer listed: no callback
    hud->RemoveControl(nullptr);
    EXPECT_EQ(trace, "");
}

TEST_F(HUDTest, AControlWhoseReleaseRemovesItsChildDuringClearLeavesNoDanglingEntry)
{
    // The parent's removal takes its owned child out, as a composite's Release does.
    TracedControl* child = nullptr;
    // Listed before the child, so the child is still waiting in the list when the parent's
    // callback takes it out.
    TracedControl* parent = Owned("parent");
    child = Owned("child");
    struct Link
    {
        static HUD*& Hud()
        {
            static HUD* s_hud = nullptr;
            return s_hud;
        }
        static HUDControl*& Child()
        {
            static HUDControl* s_child = nullptr;
            return s_child;
        }
        static void Removed(HUDControl*)
        {
            // Unlisting comes before deleting; the other way round the list would hold a pointer
            // to freed memory.
            Hud()->RemoveControl(Child());
            delete Child();
        }
    };
    Link::Hud() = hud.get();
    Link::Child() = child;
    parent->m_onRemoved = &Link::Removed;
    hud->Clear();
    // The callback runs before the parent itself is deleted, so the child's text comes first.
    EXPECT_EQ(trace, "child.removed child.delete parent.delete ");
    EXPECT_EQ(TracedControl::s_alive, 0);
}

TEST_F(HUDTest, UpdateStepsTheMissPopupCounterFirst)
{
    using Pulpstrike::MissControl;
    MissControl::CreatePool(3, hud.get());
    MissControl::GetFreeFromPool()->ShowCombo(Vector3(1.0f, 2.0f, 0.0f), 4, 0, false);
    MissControl::GetFreeFromPool()->ShowBean(Vector3(3.0f, 4.0f, 0.0f), false);
    hud->Update(0.01f); // two pop-ups update in this frame
    EXPECT_EQ(MissControl::GetSpeedFactor(), 0.5f);
    hud->Update(0.01f);
    // Both calls pass the same time, yet the factor changes: the second update starts by taking in
    // the two pop-ups counted during the first.
    EXPECT_EQ(MissControl::GetSpeedFactor(), 2.5f);
    hud->CloseAll();
    EXPECT_EQ(hud->GetControls().size(), 3u) << "the pool is locked";
    // The pool is reached through static functions and does not end with the fixture, so it is
    // destroyed while the HUD that lists its controls still exists.
    MissControl::DestroyPool(hud.get());
    EXPECT_TRUE(hud->GetControls().empty());
}
