// The exploding-fruit modifier on the real blade and fruit: rings grow from cut fruit and cut the live fruit
// inside them, chains pay their combo ring by ring or once at the end, and the HUD can be cleared in the
// middle of a chain.
#include "tests/game/entities/slashtesting.h"
#include "tests/game/powerups/poweruptesting.h"

#include "game/controls/misscontrol.h"
#include "game/entities/bomb.h"
#include "game/hud/hud.h"
#include "game/modes/gamescore.h"
#include "game/powerups/explodyfruitmodifier.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace
{
using namespace Pulpstrike;
using PulpstrikeTest::ParseElement;
using Ring = ExplodyFruitModifier::FruitSplosion;

class ExplodyFruitTest : public PulpstrikeTest::SlashPlayTest
{
protected:
    void SetUp() override
    {
        SlashPlayTest::SetUp();
        save.timer = 60.0f; // the game clock that caps the modifier's time
        gameWork.hud = new HUD();
        MissControl::CreatePool(1, nullptr);
        GetScoreAddedEvent().Add(this, &ExplodyFruitTest::OnScore);
    }
    void TearDown() override
    {
        modifier.reset();
        GetScoreAddedEvent().Remove(this, &ExplodyFruitTest::OnScore);
        delete gameWork.hud;
        gameWork.hud = nullptr;
        MissControl::DestroyPool();
        SlashPlayTest::TearDown();
    }
    void OnScore(int points, int player)
    {
        (void)player;
        scores.push_back(points);
    }
    int ScoresOf(int points) const { return int(std::count(scores.begin(), scores.end(), points)); }
    void Start(const std::string& attributes)
    {
        TiXmlDocument document;
        modifier = std::make_unique<ExplodyFruitModifier>();
        modifier->Load(ParseElement(document, "<explody_mod length=\"10\" " + attributes + "/>"));
        modifier->Start(false, nullptr);
    }
    // A short upward stroke of the blade through x, y: it cuts the fruit there and no neighbour beside it.
    void CutWithBlade(float x, float y)
    {
        slash->Reset();
        Stroke({Vector3(x, y - 40.0f, 0.0f), Vector3(x, y + 40.0f, 0.0f)});
        Run(0.01f);
    }
    // A frame of the fruit and then of the HUD, as the game task runs them.
    void Frame(float dt, int frames = 1)
    {
        for (int i = 0; i < frames; ++i)
        {
            Run(dt);
            gameWork.hud->Update(dt);
        }
    }
    std::vector<Ring*> Rings() const
    {
        std::vector<Ring*> rings;
        for (HUDControl* control : gameWork.hud->GetControls())
        {
            if (auto* ring = dynamic_cast<Ring*>(control))
            {
                rings.push_back(ring);
            }
        }
        return rings;
    }
    static const MissControl& Popup() { return *MissControl::GetFreeFromPool(); }
    static int PopupShows() { return MissControl::GetFreeFromPool()->GetShowCount(); }
    // An apple that stays where it is put (no gravity), so the rings' distances hold.
    Fruit* PlaceStill(float x, float y)
    {
        Fruit* fruit = Place(kApple, Vector3(x, y, 0.0f));
        fruit->SetMoving(false);
        return fruit;
    }
    // A row of five still apples 80 apart from x = -200: a ring of radius 100 reaches only the next one.
    std::vector<Fruit*> PlaceRow()
    {
        std::vector<Fruit*> row;
        for (int i = 0; i < 5; ++i)
        {
            row.push_back(PlaceStill(-200.0f + 80.0f * float(i), 100.0f));
        }
        return row;
    }

    std::unique_ptr<ExplodyFruitModifier> modifier;
    std::vector<int> scores;
};

TEST(ExplodyFruitLoad, WaitAndFadeBecomeTimesSinceTheRingStarts)
{
    struct Case
    {
        const char* attributes;
        float grow, wait, fade;
        int combo;
    } cases[] = {
        {"", 0.25f, 0.25f, 0.45f, ExplodyFruitModifier::kComboNone},
        {"growTime=\"0.5\" waitTime=\"1\" fadeTime=\"0.5\" comboType=\"TOTAL\"", 0.5f, 1.5f, 2.0f,
         ExplodyFruitModifier::kComboTotal},
        {"comboType=\"cumulative\" radius=\"40\"", 0.25f, 0.25f, 0.45f, ExplodyFruitModifier::kComboCumulative},
        {"comboType=\"chain\"", 0.25f, 0.25f, 0.45f, ExplodyFruitModifier::kComboNone},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.attributes);
        TiXmlDocument document;
        ExplodyFruitModifier modifier;
        modifier.Load(ParseElement(document, std::string("<explody_mod ") + c.attributes + "/>"));
        EXPECT_EQ(modifier.GetType(), GameModifier::kTypeExplodyFruit);
        EXPECT_FLOAT_EQ(modifier.GetGrowTime(), c.grow);
        EXPECT_FLOAT_EQ(modifier.GetWaitTime(), c.wait);
        EXPECT_FLOAT_EQ(modifier.GetFadeTime(), c.fade);
        EXPECT_EQ(modifier.GetComboType(), c.combo);
    }
}

TEST_F(ExplodyFruitTest, RingsCutTheirNeighboursInAChainThatPaysItsComboAsTheFileSays)
{
    struct Case
    {
        const char* comboType;
        std::vector<int> bonuses; // in the order paid
    } cases[] = {{"cumulative", {3, 4, 5}}, {"total", {5}}, {"none", {}}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.comboType);
        scores.clear();
        MissControl::GetFreeFromPool()->m_active = false;
        const int showsBefore = PopupShows();
        Start(std::string("comboType=\"") + c.comboType + "\"");
        const auto row = PlaceRow();
        CutWithBlade(-200.0f, 100.0f);
        ASSERT_EQ(Rings().size(), 1u);
        Ring* first = Rings()[0];
        // Each ring reaches its neighbour about 0.15 s after it starts.
        Frame(0.02f, 40);
        for (Fruit* fruit : row)
        {
            EXPECT_TRUE(fruit->IsSliced());
        }
        std::vector<int> bonuses;
        std::copy_if(scores.begin(), scores.end(), std::back_inserter(bonuses), [](int p) { return p > 1; });
        if (std::string(c.comboType) == "total")
        {
            EXPECT_TRUE(bonuses.empty()) << "the total is paid when the last ring goes";
            ASSERT_FALSE(Rings().empty());
            EXPECT_EQ(Rings()[0], first) << "past its fade the first ring waits for its newest chained ring";
            EXPECT_EQ(first->GetChainCount(), 5);
            EXPECT_EQ(first->m_colour.a, 0);
        }
        Frame(0.02f, 40);
        bonuses.clear();
        std::copy_if(scores.begin(), scores.end(), std::back_inserter(bonuses), [](int p) { return p > 1; });
        EXPECT_EQ(bonuses, c.bonuses);
        EXPECT_EQ(PopupShows() - showsBefore, int(c.bonuses.size()));
        if (!c.bonuses.empty())
        {
            EXPECT_EQ(Popup().GetValue(), 5);
            // The cumulative pop-up stands at the newest ring, the total at the first.
            EXPECT_NEAR(Popup().m_position.x, std::string(c.comboType) == "total" ? -200.0f : 120.0f, 1.0f);
        }
        EXPECT_TRUE(Rings().empty());
        modifier->Stop();
        KillAllFruit();
    }
}

TEST_F(ExplodyFruitTest, ARingSparesWhatItMustNotCut)
{
    Start("comboType=\"cumulative\" radius=\"100\"");
    Fruit* zero = Place(kStarfruit, Vector3(-200.0f, -100.0f, 0.0f));
    CutWithBlade(-200.0f, -100.0f);
    EXPECT_TRUE(zero->IsSliced());
    EXPECT_TRUE(Rings().empty()) << "a fruit that scores nothing makes no ring";

    PlaceStill(0.0f, 0.0f);
    Fruit* edge = PlaceStill(100.0f, 0.0f);
    Fruit* waiting = Throw(kApple, Vector3(0.0f, -70.0f, 0.0f), Vector3(0.0f, 0.0f, 0.0f), 5.0f);
    Fruit* inside = PlaceStill(-60.0f, 0.0f);
    CutWithBlade(0.0f, 0.0f);
    ASSERT_EQ(Rings().size(), 1u);
    Ring* ring = Rings()[0];

    gameWork.paused = true;
    gameWork.hud->Update(0.1f);
    EXPECT_EQ(ring->GetElapsed(), 0.0f) << "a paused ring neither grows nor fades";
    gameWork.paused = false;
    for (int i = 0; i < 12; ++i)
    {
        gameWork.hud->Update(0.02f);
    }
    EXPECT_TRUE(inside->IsSliced());
    EXPECT_FALSE(edge->IsSliced()) << "exactly at the radius is outside";
    EXPECT_FALSE(waiting->IsSliced()) << "a fruit not yet launched";
    EXPECT_EQ(ring->GetRoot(), nullptr);
    EXPECT_EQ(ring->GetChainCount(), 2);
    EXPECT_EQ(PopupShows(), 0) << "chains of two pay nothing";
}

TEST_F(ExplodyFruitTest, ClearingTheHudMidChainAndKillingARingsFruitLeaveNothingDangling)
{
    Start("comboType=\"total\"");
    auto row = PlaceRow();
    CutWithBlade(-200.0f, 100.0f);
    Frame(0.02f, 20);
    const auto rings = Rings();
    ASSERT_GE(rings.size(), 3u);
    EXPECT_EQ(rings[1]->GetRoot(), rings[0]);
    // A ring whose fruit is killed forgets it and keeps burning.
    rings[1]->GetFruit()->Kill(false);
    EXPECT_EQ(rings[1]->GetFruit(), nullptr);
    Frame(0.02f);
    // The first ring goes before the rings that would call back into it.
    gameWork.hud->Clear();
    EXPECT_TRUE(Rings().empty());
    Frame(0.02f, 3);
    EXPECT_EQ(ScoresOf(5), 0);
}
} // namespace
