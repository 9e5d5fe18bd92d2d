// The in-game pop-up pool: the hand-out over busy entries, the HUD's reset, the speed factor and the
// pop-up's life, its bounce, its place on screen and its appearance sound; and the shop's new-item marker.
#include "game/controls/misscontrol.h"
#include "game/core/gamehelpers.h"
#include "game/core/gamework.h"
#include "game/hud/hud.h"
#include "game/items/shopnewitem.h"
#include "tests/engine/file/memorymount.h"
#include "tests/game/components/componenttesting.h"

#include <gtest/gtest.h>

#include <vector>

using Pulpstrike::MissControl;

namespace
{
// Each test gets a pool of 12 pop-ups registered with its own HUD, so hud.Update drives them. The
// pool is static and holds beyond a single test, so TearDown must destroy it while the HUD still
// exists.
class MissControlTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The pictures these tests show are damaged, whatever other mounts (the build's data, which a
        // display test mounts for the rest of the program) hold: they fail to load.
        for (const char* name : {"textures/effects/combo_4.tex", "textures/effects/hud_bean.tex"})
        {
            damaged.Add(name, std::string("not a picture"));
        }
        MissControl::CreatePool(12, &hud);
    }
    void TearDown() override { MissControl::DestroyPool(&hud); }

    // Runs the HUD's frames of dt until the pop-up goes idle; the seconds it took.
    float RunToIdle(MissControl* popup, float dt)
    {
        float seconds = 0.0f;
        // Stops at the frame in which the pop-up goes idle, so the result can be up to one dt too
        // long. The frame limit ends the loop for a pop-up that never finishes; an idle one gives
        // 0.
        for (int frame = 0; frame < 100000 && popup->m_active; ++frame)
        {
            hud.Update(dt);
            seconds += dt;
        }
        return seconds;
    }

    VellumTest::MemoryMount damaged;
    Pulpstrike::HUD hud;
};

// The callback is a free function without an object to count in, so the count is global and a test
// using it must zero it first.
int Removals = 0;
void CountRemoval(Pulpstrike::HUDControl* control)
{
    (void)control;
    ++Removals;
}
} // namespace

TEST_F(MissControlTest, ThirteenShowsInOneFrameTakeTheEntriesInOrderAndRestartTheLastHandedOut)
{
    std::vector<MissControl*> handed;
    for (int i = 0; i < 13; ++i)
    {
        MissControl* popup = MissControl::GetFreeFromPool();
        ASSERT_NE(popup, nullptr);
        // Showing is what makes an entry busy. The x position carries the loop index, so the
        // content of each show can be told apart later.
        popup->ShowBean(Vector3(float(i), 0.0f, 0.0f), false);
        handed.push_back(popup);
    }
    for (int i = 0; i < 12; ++i)
    {
        EXPECT_EQ(handed[size_t(i)], MissControl::GetPoolEntry(i)) << i;
    }
    // With all 12 entries busy the thirteenth request gets entry 11 again, not entry 0: the pop-up
    // restarted is the newest one.
    EXPECT_EQ(handed[12], handed[11]);
    EXPECT_EQ(handed[11]->m_position.x, 12.0f) << "restarted with the new content";

    // A freed entry is found past the busy ones, from the cursor on.
    handed[3]->m_active = false;
    EXPECT_EQ(MissControl::GetFreeFromPool(), handed[3]);
}

TEST_F(MissControlTest, EntriesAreLockedNotOwnedIdleAndAPoolOfNoneHandsOutNothing)
{
    ASSERT_EQ(hud.GetControls().size(), 12u);
    for (Pulpstrike::HUDControl* control : hud.GetControls())
    {
        EXPECT_EQ(control->GetControlType(), 2);
        EXPECT_TRUE(control->m_locked);
        EXPECT_TRUE(control->m_notOwned);
        EXPECT_FALSE(control->m_active);
    }
    // The lock is what keeps the entries in the list here; a pool entry closed by the HUD would be
    // missing for later shows.
    hud.CloseAll();
    EXPECT_EQ(hud.GetControls().size(), 12u);
    // TearDown destroys the pool a second time after this, so DestroyPool has to cope with a pool
    // that is already gone.
    MissControl::DestroyPool(&hud);
    EXPECT_TRUE(hud.GetControls().empty());
    EXPECT_EQ(MissControl::GetFreeFromPool(), nullptr);
    // Nothing to check: with no pool it only has to return.
    MissControl::HurryAll();
}

TEST_F(MissControlTest, AHudResetRemovesRunningPopupsWithoutRemovalEvents)
{
    Removals = 0;
    MissControl* popup = MissControl::GetFreeFromPool();
    popup->ShowCombo(Vector3(0.0f, 0.0f, 0.0f), 5, 0, false);
    popup->m_onRemoved = MissControl::RemovedCallback(&CountRemoval);
    // Long enough to be under way, but well short of the pop-up's whole life, so the reset meets a
    // running one.
    hud.Update(0.3f);
    ASSERT_TRUE(popup->m_active);
    hud.ResetAll();
    EXPECT_FALSE(popup->m_active);
    EXPECT_EQ(popup->m_colour.a, 0);
    EXPECT_EQ(Removals, 0);

    // One that runs out fires its event once.
    popup = MissControl::GetFreeFromPool();
    popup->ShowBean(Vector3(0.0f, 0.0f, 0.0f), true);
    popup->m_onRemoved = MissControl::RemovedCallback(&CountRemoval);
    RunToIdle(popup, 0.01f);
    EXPECT_EQ(Removals, 1);
}

TEST_F(MissControlTest, TheSpeedFactorHurriesABurstAndTheUltraRareLivesTwiceAsLong)
{
    MissControl::UpdateSpeedFactor();
    // The factor comes from the pop-ups counted since the last call. The first call uses up what
    // earlier tests may have counted, the second finds none and gives the base of 0.5.
    MissControl::UpdateSpeedFactor();
    EXPECT_EQ(MissControl::GetSpeedFactor(), 0.5f) << "nothing counted";

    // The first frame still runs at the old factor, so a step of a millisecond keeps that error
    // inside the tolerance.
    const float dt = 0.001f;
    MissControl* popup = MissControl::GetFreeFromPool();
    popup->ShowBean(Vector3(0.0f, 0.0f, 0.0f), false);
    float waited = 0.0f;
    // The wait runs from 1.81 down to 1.66 on the timer; at 1.5 times the speed these 0.15 s take
    // 0.1 s.
    while (popup->GetTimer() > MissControl::kVisibleSeconds)
    {
        hud.Update(dt);
        waited += dt;
    }
    // Alone, the pop-up runs at 1.5 from its second frame on.
    EXPECT_NEAR(waited, (1.81f - 1.66f) / 1.5f, 0.01f);
    const float normal = waited + RunToIdle(popup, dt);
    // The whole life of 1.81 s takes about 1.21 s at this factor, so the ultra-rare one below
    // should take about 2.41 s.
    EXPECT_NEAR(normal, 1.81f / 1.5f, 0.01f);

    popup = MissControl::GetFreeFromPool();
    popup->ShowUltraRare(Vector3(0.0f, 0.0f, 0.0f));
    EXPECT_NEAR(RunToIdle(popup, dt), 2.0f * normal, 0.02f);

    // Two at once count 2.5.
    MissControl::GetFreeFromPool()->ShowBean(Vector3(-100.0f, 0.0f, 0.0f), false);
    MissControl::GetFreeFromPool()->ShowBean(Vector3(100.0f, 0.0f, 0.0f), false);
    hud.Update(dt);
    // The first update counts the two pop-ups and the second turns the count into the factor: 0.5
    // plus 1 for each.
    hud.Update(dt);
    EXPECT_EQ(MissControl::GetSpeedFactor(), 2.5f);
}

TEST_F(MissControlTest, HurryAllCutsLongLivesOnly)
{
    MissControl* a = MissControl::GetFreeFromPool();
    a->ShowBean(Vector3(-100.0f, 0.0f, 0.0f), false);
    a->SetTimer(1.0f);
    MissControl* b = MissControl::GetFreeFromPool();
    b->ShowBean(Vector3(100.0f, 0.0f, 0.0f), false);
    b->SetTimer(0.05f);
    MissControl::HurryAll();
    // The timer is cut to a 24th of the visible 1.66 s, about 0.069, the moment when the bounce is
    // at full size for the last time and starts to shrink.
    EXPECT_NEAR(a->GetTimer(), 1.66f / 24.0f, 1e-6f);
    // 0.05 is already below that mark. Setting it to the mark would make the pop-up live longer.
    EXPECT_EQ(b->GetTimer(), 0.05f);
}

TEST_F(MissControlTest, TwoPopupsOnOnePointDriftApart)
{
    MissControl* a = MissControl::GetFreeFromPool();
    a->ShowBean(Vector3(10.0f, 10.0f, 0.0f), false);
    MissControl* b = MissControl::GetFreeFromPool();
    b->ShowBean(Vector3(10.0f, 10.0f, 0.0f), false);
    for (int frame = 0; frame < 20; ++frame)
    {
        hud.Update(0.005f);
    }
    const Vector3 apart = a->m_position - b->m_position;
    // Two equal positions give no direction to push in, and normalising their zero difference
    // would yield NaN, which then stays in the position.
    EXPECT_TRUE(std::isfinite(apart.x) && std::isfinite(apart.y));
    EXPECT_GT(apart.Length(), 5.0f);
}

TEST_F(MissControlTest, AShowIsKeptOnScreenAndAMissingPictureSizesAs64)
{
    const float right = Pulpstrike::GetScreenWidth() * 0.5f;
    const float top = Pulpstrike::GetScreenHeight() * 0.5f;
    MissControl* popup = MissControl::GetFreeFromPool();
    // A picture that failed to load is 64 x 64 and draws nothing.
    popup->ShowCombo(Vector3(right, top + 50.0f, 0.0f), 4, 0, false);
    EXPECT_EQ(popup->m_texture.Get(), nullptr);
    EXPECT_EQ(popup->m_scale.x, 64.0f);
    EXPECT_EQ(popup->m_position.x, right - 32.0f) << "half off the right edge moved in";
    EXPECT_EQ(popup->m_position.y, top - 32.0f);
    // The opposite corner, with the other damaged picture, checks the left and bottom limits.
    popup->ShowBean(Vector3(-right - 10.0f, -top, 0.0f), false);
    EXPECT_EQ(popup->m_position.x, -right + 32.0f);
    EXPECT_EQ(popup->m_position.y, -top + 32.0f);
    // Moves the timer into the hold, so that Draw does not stop just because the pop-up is still
    // waiting. It then has neither a picture nor a tint to work with.
    popup->SetTimer(1.0f);
    popup->Draw(nullptr);

    // The dropped-fruit icon is 62 square, visible at once and shakes with strength.
    popup->ShowIcon(Vector3(right, 0.0f, 0.0f), 1, nullptr);
    EXPECT_EQ(popup->m_position.x, right - 31.0f);
    EXPECT_EQ(popup->GetTimer(), MissControl::kVisibleSeconds);
    EXPECT_EQ(popup->GetShake(), 30);
}

// Growing takes the first 24th of the 1.66 s, about 0.069, to reach full size at 1.5908, and
// settling to 0.65 takes as long again, to 1.5217. The end mirrors this, with full size at 0.0692.
// Where low equals high the factor must match exactly.
TEST(MissControlBounceTest, ThePopupGrowsHoldsGrowsBackAndShrinks)
{
    const struct
    {
        float timer;
        float low, high;
    } cases[] = {
        {1.70f, 0.0f, 0.0f},    // still waiting
        {1.655f, 0.0f, 0.3f},   // growing from nothing
        {1.5908f, 0.98f, 1.0f}, // full size
        {1.5217f, 0.64f, 0.66f},
        {1.0f, 0.65f, 0.65f},   // the hold
        {0.2f, 0.65f, 0.65f},
        {0.0692f, 0.98f, 1.0f}, // full again
        {0.01f, 0.0f, 0.3f},    // shrinking away
    };
    for (const auto& c : cases)
    {
        const float s = MissControl::BounceFactor(c.timer);
        EXPECT_GE(s, c.low) << c.timer;
        EXPECT_LE(s, c.high) << c.timer;
    }
}

namespace
{
// This pool has no HUD, so the tests step the pop-ups by hand and nothing changes the speed factor
// between those steps. Being made in the constructor, it exists before SetUp and outlives
// TearDown.
class MissControlSoundTest : public PulpstrikeTest::GameComponentTest
{
protected:
    MissControlSoundTest() { MissControl::CreatePool(2, nullptr); }
    ~MissControlSoundTest() override { MissControl::DestroyPool(); }
};
} // namespace

TEST_F(MissControlSoundTest, TheAppearancePlaysTheComboSoundOfTheCountOrTheBestScoreSound)
{
    StartSounds();
    MissControl::UpdateSpeedFactor();
    MissControl::UpdateSpeedFactor(); // 0.5: nothing counted
    const struct
    {
        // A count of -1 is no combo; it selects the bean pop-up in the loop.
        int count;
        const char* sound;
    } cases[] = {{3, "combo-1"}, {15, "combo-8"}, {-1, "New-best-score"}};
    for (const auto& c : cases)
    {
        log.Clear();
        MissControl* popup = MissControl::GetFreeFromPool();
        if (c.count < 0)
        {
            popup->ShowBean(Vector3(0.0f, 0.0f, 0.0f), false);
        }
        else
        {
            popup->ShowCombo(Vector3(0.0f, 0.0f, 0.0f), c.count, 0, false);
            EXPECT_EQ(popup->m_texture.Get(), MissControl::GetComboTexture(c.count));
        }
        // At a factor of 0.5 this takes 0.025 off the bean's 1.81, leaving it above 1.66 and still
        // hidden. The 0.4 s that follow bring it to about 1.585, past the point of appearance.
        popup->Update(0.05f);
        EXPECT_TRUE(Played().empty()) << "not before it appears";
        popup->Update(0.4f);
        EXPECT_EQ(Played(), std::vector<std::string>{c.sound}) << c.count;
        popup->Update(0.2f);
        EXPECT_EQ(Played().size(), 1u) << "once";
        // Freed by hand, since the pop-up has not run out yet and the pool has only two entries
        // for the three cases.
        popup->m_active = false;
    }
    // An icon pop-up is silent.
    log.Clear();
    MissControl* popup = MissControl::GetFreeFromPool();
    popup->ShowIcon(Vector3(0.0f, 0.0f, 0.0f), 0, Vellum::SmartPtr<Vellum::Texture>());
    // The icon starts at the visible mark without a wait, so a single update is enough to reach
    // its sound.
    popup->Update(0.3f);
    EXPECT_EQ(Played(), std::vector<std::string>{"New-best-score"}) << "the dropped-fruit icon still sounds";
}

TEST(ShopNewItemTest, TheMarkerRecordsItsRaisesUntilCleared)
{
    // The mark is global, so it is cleared before the first check and again at the end for
    // whatever runs next.
    Pulpstrike::ClearShopNewItemMark();
    EXPECT_FALSE(Pulpstrike::IsShopNewItemMarked());
    Pulpstrike::MarkShopNewItem();
    Pulpstrike::MarkShopNewItem();
    EXPECT_TRUE(Pulpstrike::IsShopNewItemMarked());
    // Raises are counted and not just flagged: two calls give 2.
    EXPECT_EQ(Pulpstrike::GetShopNewItemMarkCount(), 2);
    Pulpstrike::ClearShopNewItemMark();
    EXPECT_FALSE(Pulpstrike::IsShopNewItemMarked());
}
