// The miss pop-up pool: round-robin hand-out from a cursor, the shows it records, its lifetime and the
// locked, not-owned pop-ups that a HUD neither closes nor deletes; and the shop's new-item marker.
#include "game/hud/hud.h"
#include "game/screens/misscontrol.h"
#include "game/utils/shopnewitem.h"

#include <gtest/gtest.h>

#include <vector>

using Pulpstrike::MissControl;

namespace
{
class MissControlTest : public ::testing::Test
{
protected:
    void SetUp() override { Pulpstrike::CreateMissPopups(3, &hud); }
    void TearDown() override { Pulpstrike::DestroyMissPopups(&hud); }

    Pulpstrike::HUD hud;
};
} // namespace

TEST_F(MissControlTest, ThePoolHandsOutIdlePopupsRoundRobinThenTheOneAtTheCursor)
{
    std::vector<MissControl*> handed;
    for (int i = 0; i < 3; ++i)
    {
        handed.push_back(MissControl::GetFreeFromPool());
        handed.back()->Show(Vector3(float(i), 0.0f, 0.0f), i, nullptr);
    }
    EXPECT_NE(handed[0], handed[1]);
    EXPECT_NE(handed[1], handed[2]);
    EXPECT_NE(handed[0], handed[2]);
    // All busy: the cursor's pop-up again, from the first on.
    EXPECT_EQ(MissControl::GetFreeFromPool(), handed[0]);
    EXPECT_EQ(MissControl::GetFreeFromPool(), handed[1]);
    // One goes idle: it is the next free one wherever the cursor stands.
    handed[0]->Update(MissControl::kShowSeconds);
    EXPECT_FALSE(handed[0]->m_active);
    EXPECT_EQ(MissControl::GetFreeFromPool(), handed[0]);
}

TEST_F(MissControlTest, ShowsRecordWhatTheyAreAsked)
{
    MissControl* popup = MissControl::GetFreeFromPool();
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->m_active) << "an idle pop-up is neither updated nor drawn";
    popup->ShowCombo(Vector3(10.0f, 20.0f, 0.0f), 5, 1, false);
    const MissControl::Request& combo = popup->GetLastRequest();
    EXPECT_TRUE(combo.combo);
    EXPECT_EQ(combo.position, Vector3(10.0f, 20.0f, 0.0f));
    EXPECT_EQ(combo.value, 5);
    EXPECT_EQ(combo.player, 1);
    EXPECT_FALSE(combo.accuracy);
    EXPECT_TRUE(popup->m_active);
    popup->Show(Vector3(-3.0f, 4.0f, 0.0f), 2, nullptr);
    EXPECT_FALSE(popup->GetLastRequest().combo);
    EXPECT_EQ(popup->GetLastRequest().value, 2);
    EXPECT_EQ(popup->GetLastRequest().texture, nullptr);
    EXPECT_EQ(popup->m_position, Vector3(-3.0f, 4.0f, 0.0f));
    EXPECT_EQ(popup->GetShowCount(), 2);
}

TEST_F(MissControlTest, PopupsAreLockedAndNotOwnedSoTheHudKeepsThemThroughCloseAllAndClear)
{
    ASSERT_EQ(hud.GetControls().size(), 3u);
    for (Pulpstrike::HUDControl* control : hud.GetControls())
    {
        EXPECT_EQ(control->GetControlType(), 2);
        EXPECT_TRUE(control->m_locked);
        EXPECT_TRUE(control->m_notOwned);
    }
    hud.CloseAll();
    EXPECT_EQ(hud.GetControls().size(), 3u);
    hud.Clear(); // forgets them; the pool still owns them
    EXPECT_TRUE(hud.GetControls().empty());
    EXPECT_EQ(Pulpstrike::GetMissPopupCount(), 3);
    EXPECT_NE(MissControl::GetFreeFromPool(), nullptr);
}

TEST(ShopNewItemTest, TheMarkerRecordsItsRaisesUntilCleared)
{
    Pulpstrike::ClearShopNewItemMark();
    EXPECT_FALSE(Pulpstrike::IsShopNewItemMarked());
    Pulpstrike::MarkShopNewItem();
    Pulpstrike::MarkShopNewItem();
    EXPECT_TRUE(Pulpstrike::IsShopNewItemMarked());
    EXPECT_EQ(Pulpstrike::GetShopNewItemMarkCount(), 2);
    Pulpstrike::ClearShopNewItemMark();
    EXPECT_FALSE(Pulpstrike::IsShopNewItemMarked());
}
