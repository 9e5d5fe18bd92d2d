// The combo modifier on the real blade: cut fruit hang where they were cut across strokes until a closing
// combo has three or more of them, which then score as one combo at their mean position; removed fruit
// leave the collection, and stopping lets every held fruit go.
#include "tests/game/entities/slashtesting.h"

#include "game/controls/misscontrol.h"
#include "game/modes/gamescore.h"
#include "game/powerups/combomodifier.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace
{
using namespace Pulpstrike;

class ComboModifierTest : public PulpstrikeTest::SlashPlayTest
{
protected:
    void SetUp() override
    {
        SlashPlayTest::SetUp();
        save.timer = 60.0f; // the game clock that caps the modifier's time
        MissControl::CreatePool(1, nullptr);
        GetScoreAddedEvent().Add(this, &ComboModifierTest::OnScore);
        modifier = std::make_unique<ComboModifier>();
        modifier->Start(false, nullptr);
    }
    void TearDown() override
    {
        modifier.reset();
        GetScoreAddedEvent().Remove(this, &ComboModifierTest::OnScore);
        MissControl::DestroyPool();
        SlashPlayTest::TearDown();
    }
    void OnScore(int points, int player)
    {
        (void)player;
        scores.push_back(points);
    }
    int ScoresOf(int points) const { return int(std::count(scores.begin(), scores.end(), points)); }
    // Still apples at the x positions along y, cut in one stroke that then ends and whose combo closes.
    std::vector<Fruit*> CutStroke(std::initializer_list<float> xs, float y)
    {
        std::vector<Fruit*> fruit;
        for (float x : xs)
        {
            fruit.push_back(Place(kApple, Vector3(x, y, 0.0f)));
        }
        slash->Reset();
        Stroke({Vector3(-300.0f, y, 0.0f), Vector3(300.0f, y, 0.0f)});
        Run(0.01f, 16);
        EndStroke();
        Run(0.01f);
        return fruit;
    }
    static const MissControl& Popup() { return *MissControl::GetFreeFromPool(); }
    static int PopupShows() { return MissControl::GetFreeFromPool()->GetShowCount(); }

    std::unique_ptr<ComboModifier> modifier;
    std::vector<int> scores;
};

TEST_F(ComboModifierTest, TwoStrokesOfTwoHoldTheirFruitAndScoreOneComboOfFour)
{
    const auto first = CutStroke({60.0f, 200.0f}, 0.0f);
    EXPECT_EQ(modifier->GetCollected().size(), 2u);
    for (Fruit* fruit : first)
    {
        EXPECT_TRUE(fruit->m_frozen);
        EXPECT_FALSE(fruit->IsPiece()) << "a held fruit does not split";
    }
    const Vector3 heldAt = first[0]->m_position;
    Run(0.1f, 5);
    EXPECT_EQ(first[0]->m_position, heldAt) << "a held fruit stays where it was cut";

    // A stroke that cuts nothing leaves them held and scores nothing.
    CutStroke({}, 100.0f);
    EXPECT_EQ(modifier->GetCollected().size(), 2u);
    EXPECT_EQ(PopupShows(), 0);

    const auto second = CutStroke({80.0f, 240.0f}, 60.0f);
    EXPECT_TRUE(modifier->GetCollected().empty());
    EXPECT_EQ(ScoresOf(4), 1) << "one combo of four";
    EXPECT_EQ(ScoresOf(2), 0);
    ASSERT_EQ(PopupShows(), 1);
    EXPECT_TRUE(Popup().IsCombo());
    EXPECT_EQ(Popup().m_texture.Get(), MissControl::GetComboTexture(4));
    EXPECT_EQ(Popup().GetValue(), 4);
    EXPECT_NEAR(Popup().m_position.x, (60.0f + 200.0f + 80.0f + 240.0f) / 4.0f, 0.5f);
    EXPECT_NEAR(Popup().m_position.y, 30.0f, 0.5f);
    for (Fruit* fruit : {first[0], first[1], second[0], second[1]})
    {
        EXPECT_FALSE(fruit->m_frozen);
    }
}

TEST_F(ComboModifierTest, TwelveCollectedFruitScoreTenAtTheMeanOfTheFirstTenAndAllGo)
{
    std::vector<Fruit*> cut = CutStroke({60.0f, 200.0f}, 0.0f);
    const auto more = CutStroke({30.0f, 54.0f, 78.0f, 102.0f, 126.0f, 150.0f, 174.0f, 198.0f, 222.0f, 246.0f}, 100.0f);
    cut.insert(cut.end(), more.begin(), more.end());
    EXPECT_TRUE(modifier->GetCollected().empty());
    EXPECT_EQ(PopupShows(), 1);
    EXPECT_EQ(Popup().GetValue(), 10);
    EXPECT_EQ(ScoresOf(10), 1);
    EXPECT_EQ(ScoresOf(12), 0);
    // The first two and the first eight of the second stroke, in the order they were cut.
    EXPECT_NEAR(Popup().m_position.x, (60.0f + 200.0f + 30.0f * 8.0f + 24.0f * 28.0f) / 10.0f, 0.5f);
    EXPECT_NEAR(Popup().m_position.y, 80.0f, 0.5f);
    for (Fruit* fruit : cut)
    {
        EXPECT_FALSE(fruit->m_frozen);
    }
}

TEST_F(ComboModifierTest, RemovedFruitLeaveTheCollectionAndStoppingReleasesTheRestWithoutACombo)
{
    modifier->Start(false, nullptr);
    const auto held = CutStroke({60.0f, 200.0f}, 0.0f);
    ASSERT_EQ(modifier->GetCollected().size(), 2u) << "a second start adds no second listener";
    held[0]->Kill(false);
    EXPECT_EQ(modifier->GetCollected(), std::vector<Fruit*>{held[1]});
    Run(0.01f); // the removed fruit goes back to the pool and may be reused
    CutStroke({100.0f}, 50.0f);
    EXPECT_EQ(modifier->GetCollected().size(), 2u) << "a removed fruit no longer counts";
    EXPECT_EQ(PopupShows(), 0);

    modifier->Stop();
    EXPECT_FALSE(held[1]->m_frozen);
    EXPECT_TRUE(modifier->GetCollected().empty());
    EXPECT_EQ(SlashEntity::s_slashModFlags, 0u);
    CutStroke({60.0f, 120.0f, 180.0f}, -50.0f);
    EXPECT_EQ(ScoresOf(3), 1) << "after the stop the blade scores its own combos";
    EXPECT_TRUE(modifier->GetCollected().empty());
}
} // namespace
