// The score bonuses: the countdown of the fruit still to slice, the bonus pop-ups in turn, the combo and
// quick-shot feedback (a second combo's call cutting the first one's short), the three end bonuses with their
// rounding and the reaction time's text.
#include "tests/game/challengemode/challengetesting.h"
#include "tests/game/builddatamount.h"

#include "engine/tinyxml/xmldocument.h"
#include "engine/userinterface/component.h"
#include "engine/userinterface/componentvisual.h"
#include "engine/userinterface/userinterfacemanager.h"
#include "game/challengemode/challengehudpopups.h"
#include "game/challengemode/challengescorebonus.h"
#include "game/hud/componenttextvalue.h"
#include "game/save/challengesavedata.h"
#include "tests/support/reportcapture.h"

#include <string>

namespace
{
using namespace Pulpstrike;
using PulpstrikeTest::ChallengePlayTest;

// A pop-up part that keeps the text set on it and the animations played, and has a place on the screen.
class TextComponent final : public Vellum::ComponentVisual
{
public:
    // The text is kept here and not passed to the base, so a test reads back exactly what the
    // bonus code wrote.
    void SetTextOrTexture(const Vellum::AsciiString& value) override { text = value.c_str(); }
    // Notes the call and then lets the base play the animation, so the caller still gets the
    // base's return value.
    float PlayAnimation(const Vellum::AsciiString& name, bool recursive) override
    {
        ++plays;
        last = name.c_str();
        return Vellum::ComponentVisual::PlayAnimation(name, recursive);
    }
    std::string text;
    std::string last;
    int plays = 0;
};

// Builds a small tree of pop-ups in code, binds it to the bonus object and loads two conditions, a
// goal of ten apples and a failure on a dropped fruit. A test sets the progress as stats in the
// save, calls the bonus object as the game would on a slice, stroke or combo, and reads the result
// from the pop-ups and the log.
class ScoreBonusTest : public ChallengePlayTest
{
protected:
    void SetUp() override
    {
        ChallengePlayTest::SetUp();
        m_root = new Vellum::Component();
        for (const char* id : {"slice", "quickShot", "fruitNumber", "challengeEnd", "bonus_1", "bonus_2", "bonus_3",
                               "extraHeart"})
        {
            auto* popup = new TextComponent();
            popup->SetId(Vellum::AsciiString(id));
            // The combo pop-up's count is a number component, as on the screen.
            Vellum::Component* value = id == std::string("slice") ? static_cast<Vellum::Component*>(new ComponentTextValue())
                                                                   : new TextComponent();
            value->SetId(Vellum::AsciiString(id == std::string("slice") ? "labelTop" : "value"));
            // The value is the first and only child added, which is what Value relies on.
            popup->AddChild(value);
            m_root->AddChild(popup);
        }
        popups.Bind(m_root);
        bonus.Init(&popups);
        // The flag true turns scoring on, and kPlain leaves the three bonuses unmultiplied.
        bonus.Reset(true, kPlain);
        // The conditions are reached through a static accessor and outlive a single test, so they
        // are emptied before this fixture's own are loaded.
        Conditions().Unload();
        auto goal = std::string("<challengeConditions><condition name=\"Apples10\" type=\"STATS\" "
                                "specific_type=\"apple\" total=\"10\"/>"
                                "<condition name=\"NoDrop\" type=\"STATS\" specific_type=\"dropped\" total=\"1\" "
                                "result=\"FAIL\"/></challengeConditions>");
        Vellum::XmlDocument document;
        ASSERT_TRUE(document.LoadFromMemory(goal.c_str(), Vellum::u32(goal.size())));
        Conditions().Load(document.FirstChildElement("challengeConditions"));
    }
    // Undoes SetUp in reverse: the conditions and the component tree go first, while what the base
    // fixture set up still exists.
    void TearDown() override
    {
        Conditions().Unload();
        Vellum::UserInterfaceManager::GetInstance()->DeleteComponent(m_root);
        ChallengePlayTest::TearDown();
    }
    static ChallengeConditions& Conditions() { return ChallengeControl::GetConditions(); }
    // The cast is unchecked. It holds for the pop-ups whose child is a TextComponent, but not for
    // slice, whose child is a ComponentTextValue and is looked up by its id instead.
    static TextComponent* Value(Vellum::Component* popup)
    {
        return static_cast<TextComponent*>(popup->GetFirstChild());
    }
    static TextComponent* As(Vellum::Component* popup) { return static_cast<TextComponent*>(popup); }
    // Starts the apple goal alone and then sets how far it has come, so Goal(8) leaves 10 - 8 = 2
    // apples to go.
    void Goal(int sliced)
    {
        Conditions().Start({Vellum::HashStringNoCase("Apples10")});
        save.SetStat("apple", sliced, false, false);
    }

    static constexpr float kPlain[3] = {1.0f, 1.0f, 1.0f};
    ChallengeHudPopups popups;
    ChallengeScoreBonus bonus;
    Vellum::Component* m_root = nullptr;
};

TEST_F(ScoreBonusTest, TheCountdownShowsTheLastFiveFruitThenThePassAndThenTheBonusPopUpsInTurn)
{
    EXPECT_FALSE(popups.fruitNumber->IsEnabled()) << "bound hidden";
    // The level of the sound is 6 minus the fruit still to slice. With 3 sliced there are 7 to go
    // and nothing shows; with 5 sliced there are 5 to go, which is togo-1; with 8 there are 2,
    // togo-4; with 9 there is 1, togo-5.
    const struct
    {
        int sliced;
        const char* sound;
        const char* value;
    } cases[] = {{3, nullptr, nullptr}, {5, "togo-1", "5"}, {8, "togo-4", "2"}, {9, "togo-5", "1"}};
    for (const auto& c : cases)
    {
        Goal(c.sliced);
        log.Clear();
        // Cleared along with the log, so a number left from the case before cannot satisfy the
        // check.
        Value(popups.fruitNumber)->text.clear();
        bonus.OnFruitSliced(1.0f, 0.0f, 0.0f, Conditions());
        // All five sounds are added up so that a second sound of the wrong level would show as
        // well.
        EXPECT_EQ(Played("togo-1") + Played("togo-2") + Played("togo-3") + Played("togo-4") + Played("togo-5"),
                  c.sound != nullptr ? 1u : 0u)
            << c.sliced;
        if (c.sound != nullptr)
        {
            EXPECT_EQ(Played(c.sound), 1u) << c.sliced;
            EXPECT_EQ(Value(popups.fruitNumber)->text, c.value);
            EXPECT_TRUE(popups.fruitNumber->IsEnabled());
            EXPECT_EQ(As(popups.fruitNumber)->last, "trigger");
        }
    }
    Goal(10);
    bonus.OnFruitSliced(1.0f, 0.0f, 0.0f, Conditions());
    EXPECT_EQ(Played("challenge-pass"), 1u);
    EXPECT_TRUE(popups.challengeEnd->IsEnabled());

    // Past the goal of ten, slices go to the bonus pop-ups. The fourth slice expects index 0
    // again, which shows the turn wrapping after the third pop-up.
    Goal(12);
    for (int expected : {0, 1, 2, 0})
    {
        // The play count runs on over the whole test, so each slice is measured against the count
        // just before it.
        const int before = As(popups.bonus[expected])->plays;
        bonus.OnFruitSliced(1.0f, 0.0f, 0.0f, Conditions());
        EXPECT_EQ(As(popups.bonus[expected])->plays, before + 1) << "@bonus_" << expected + 1;
    }
    // The log was last cleared in the case of 9 sliced, so exactly four also means that the slice
    // reaching the goal played no bonus sound.
    EXPECT_EQ(Played("bonus"), 4u);

    // The goal still stands at 12 of 10 sliced, so it is the false flag that keeps the next slice
    // quiet.
    bonus.Reset(false, kPlain);
    bonus.OnFruitSliced(1.0f, 0.0f, 0.0f, Conditions());
    EXPECT_EQ(Played("bonus"), 4u) << "nothing in the bonus tier";
    EXPECT_FALSE(popups.bonus[0]->IsEnabled()) << "the reset hides the pop-ups";
}

TEST_F(ScoreBonusTest, WithoutACountingGoalEverySliceShowsOneUnlessTheChallengeSilencesIt)
{
    // NoDrop is a condition that fails on its stat and gives no number of fruit to go. A slice is
    // then shown as the last step of the countdown, 1 with togo-5.
    Conditions().Start({Vellum::HashStringNoCase("NoDrop")});
    for (int i = 0; i < 3; ++i)
    {
        bonus.OnFruitSliced(1.0f, 0.0f, 0.0f, Conditions());
    }
    EXPECT_EQ(Played("togo-5"), 3u);
    EXPECT_EQ(Value(popups.fruitNumber)->text, "1");
    // The silence comes from an active mod looked up by its name, so the sound count stays at 3.
    ActivateSimple("NoFeedback");
    bonus.OnFruitSliced(1.0f, 0.0f, 0.0f, Conditions());
    EXPECT_EQ(Played("togo-5"), 3u);
}

TEST_F(ScoreBonusTest, TheQuickShotShowsOnceForTheFirstScoringStrokeWithinTwoSeconds)
{
    // An empty stroke does not use up the quick shot: the next scoring stroke below still shows
    // it.
    bonus.OnSlashScored(0, 0.0f, 0.0f);
    EXPECT_FALSE(bonus.IsReflexShown()) << "a stroke that cut nothing";
    // The time has to be recorded before the stroke is scored, because scoring the stroke is what
    // reads it and shows the pop-up.
    bonus.RecordReactionTime(0.53f);
    bonus.OnSlashScored(1, 10.0f, 20.0f);
    EXPECT_TRUE(popups.quickShot->IsEnabled());
    EXPECT_EQ(Value(popups.quickShot)->text, "0.53");
    EXPECT_EQ(As(popups.quickShot)->plays, 1);
    // 0.1 is better than 0.53 but comes after the first scoring stroke, so the best time stays as
    // it is.
    bonus.RecordReactionTime(0.1f);
    bonus.OnSlashScored(1, 10.0f, 20.0f);
    EXPECT_EQ(As(popups.quickShot)->plays, 1);
    EXPECT_FLOAT_EQ(bonus.GetBestReactionTime(), 0.53f) << "the reflex counts only up to the first stroke";

    // The reset makes the quick shot possible again. The component's own play count is not
    // touched, which is why 1 is still the right number below.
    bonus.Reset(true, kPlain);
    bonus.RecordReactionTime(2.5f);
    bonus.OnSlashScored(3, 0.0f, 0.0f);
    EXPECT_EQ(As(popups.quickShot)->plays, 1) << "too slow for the pop-up";
    // The count of fruit cut together is kept even when the stroke is too slow for the pop-up.
    EXPECT_EQ(bonus.GetMultiFruitCount(), 3);
}

TEST_F(ScoreBonusTest, CombosPlayTheirLevelAndShowTheCount)
{
    // The level is the count minus 2, with 5 as the highest: 3 gives 1, 5 gives 3, and 9 would
    // give 7 but stays at 5.
    const struct
    {
        int count;
        const char* sound;
    } cases[] = {{3, "combo-1"}, {5, "combo-3"}, {9, "combo-5"}};
    for (const auto& c : cases)
    {
        bonus.OnCombo(c.count, 0.0f, 0.0f);
        EXPECT_EQ(Played(c.sound), 1u) << c.count;
        const Vellum::Component* label = popups.slice->FindChild(Vellum::AsciiString("labelTop"));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(static_cast<const ComponentTextValue*>(label)->GetValue(), c.count);
    }
    // combo-1 was played by the count of 3 above, so the log is cleared before checking that two
    // fruit make no combo.
    log.Clear();
    bonus.OnCombo(2, 0.0f, 0.0f);
    EXPECT_EQ(Played("combo-1"), 0u);
}

TEST_F(ScoreBonusTest, AQuickSecondComboCutsTheFirstsCallShortSoTwoNeverSoundAtOnce)
{
    PulpstrikeTest::BuildDataMount data("challengescorebonus_tests"); // the build's combo calls
    bonus.OnCombo(3, 0.0f, 0.0f);
    ASSERT_TRUE(sounds->IsEffectPlaying("combo-1")) << "the build's call plays";
    bonus.OnCombo(4, 0.0f, 0.0f);
    EXPECT_FALSE(sounds->IsEffectPlaying("combo-1"));
    EXPECT_TRUE(sounds->IsEffectPlaying("combo-2"));
    // One channel in use means the first call was really stopped and its channel given up.
    EXPECT_EQ(sounds->GetUsedChannelCount(), 1);
    bonus.OnCombo(4, 0.0f, 0.0f);
    EXPECT_TRUE(sounds->IsEffectPlaying("combo-2")) << "the same call starts again";
    EXPECT_EQ(sounds->GetUsedChannelCount(), 1);
}

TEST_F(ScoreBonusTest, APopUpShowsWhereItsFruitWasCutWithTheHudsYTurned)
{
    bonus.OnCombo(4, 40.0f, 50.0f);
    const Vector3 at = As(popups.slice)->GetPosition();
    EXPECT_FLOAT_EQ(at.x, 40.0f);
    EXPECT_FLOAT_EQ(at.y, -50.0f);
    EXPECT_TRUE(popups.slice->IsEnabled());
    EXPECT_EQ(As(popups.slice)->last, "trigger");
}

TEST_F(ScoreBonusTest, TheEndBonusesFollowTheGoalTheStrokesAndTheReflex)
{
    const float mods[3] = {2.0f, 2.0f, 1.0f};
    // With these multipliers the slice bonus starts at 100 and loses 20 for each wasted stroke. 12
    // strokes with 10 scoring waste 2 and give 60; 16 waste 6, which would be -20 and is held at
    // 0. A run without any fruit gets 0 as well, although it wasted nothing.
    const struct
    {
        int fruit, slashes, scoring;
        int slice;
    } cases[] = {{10, 10, 10, 100}, {10, 12, 10, 60}, {10, 16, 10, 0}, {0, 0, 0, 0}};
    for (const auto& c : cases)
    {
        bonus.Reset(true, mods);
        // Five of ten apples is half the goal, the 50 that the fruit multiplier doubles below.
        Goal(5);
        save.SetStat("totalfruit", c.fruit, false, false);
        save.SetStat("slashes", c.slashes, false, false);
        save.SetStat("slashesScoring", c.scoring, false, false);
        bonus.RecordReactionTime(0.5f);
        bonus.ComputeEndBonuses(Conditions());
        EXPECT_EQ(bonus.GetBonus(ChallengeScoreBonus::kSlice), c.slice) << c.slashes - c.scoring << " wasted";
        EXPECT_EQ(bonus.GetBonus(ChallengeScoreBonus::kFruitScore), 100) << "50 x the fruit multiplier 2";
        // The reflex bonus is 50 for each second left of two: (2 - 0.5) x 50 = 75. The 1.375
        // further down gives 0.625 x 50 = 31.25.
        EXPECT_EQ(bonus.GetBonus(ChallengeScoreBonus::kReflex), 75);
    }
    bonus.Reset(true, kPlain);
    bonus.SetBestReactionTime(1.375f); // raw 31.25 rounds down, 0.5 up
    bonus.AddExtraPoints(300);
    Conditions().Start({});
    bonus.ComputeEndBonuses(Conditions());
    EXPECT_EQ(bonus.GetBonus(ChallengeScoreBonus::kReflex), 31);
    EXPECT_EQ(bonus.GetBonus(ChallengeScoreBonus::kFruitScore), 400) << "no goal: 100 and the extra points";

    Conditions().Fail();
    // Computing again replaces the earlier results and does not add to them, so the 31 and 400 are
    // gone.
    bonus.ComputeEndBonuses(Conditions());
    EXPECT_EQ(bonus.GetBonusTotal(), 0) << "a failed challenge";

    bonus.Reset(false, kPlain);
    log.Clear();
    EXPECT_EQ(bonus.GetBonus(0), 0);
    EXPECT_TRUE(log.HasMessage("Scoring disabled. Dont use this"));
}

TEST_F(ScoreBonusTest, AResumedChallengeKeepsItsReflexAndMultiFruitCount)
{
    bonus.RecordReactionTime(0.8f);
    bonus.OnSlashScored(4, 0.0f, 0.0f);
    // The record is taken after the scoring stroke, so it holds the reflex as shown and four fruit
    // in one stroke.
    ChallengeSaveData record;
    bonus.SaveState(record);
    ChallengeScoreBonus resumed;
    // This object has had no Init and so has no pop-ups; restoring and computing have to work
    // without them. The reset comes before the restore because it would otherwise clear the
    // restored values.
    resumed.Reset(true, kPlain);
    resumed.RestoreState(record, true);
    EXPECT_TRUE(resumed.IsReflexShown());
    EXPECT_FLOAT_EQ(resumed.GetBestReactionTime(), 0.8f);
    save.SetStat("totalfruit", 8, false, false);
    Conditions().Start({});
    resumed.ComputeEndBonuses(Conditions());
    // Both objects read the same stats and conditions, so a difference in their totals could come
    // only from the state carried over in the record.
    bonus.ComputeEndBonuses(Conditions());
    EXPECT_EQ(resumed.GetBonusTotal(), bonus.GetBonusTotal());
    EXPECT_EQ(resumed.GetBonus(ChallengeScoreBonus::kSlice), 150) << "4 of 8 fruit in one stroke";
}

TEST(ChallengeScoreBonusText, TheReactionTimeShowsHundredthsAndOtherBonusesHaveNoText)
{
    ChallengeScoreBonus bonus;
    char text[16];
    // 0.05 checks that the zero in front of the hundredths is kept, 1.5 and 2.0 that zeros are
    // filled in behind.
    const struct
    {
        float seconds;
        const char* shown;
    } cases[] = {{0.53f, "0.53"}, {0.05f, "0.05"}, {1.5f, "1.50"}, {2.0f, "2.00"}};
    for (const auto& c : cases)
    {
        bonus.SetBestReactionTime(c.seconds);
        EXPECT_TRUE(bonus.FormatBonusValue(ChallengeScoreBonus::kReflex, text, int(sizeof(text))));
        EXPECT_STREQ(text, c.shown);
    }
    // The buffer still holds 2.00 from the last case. A refused bonus has to empty it, so that a
    // caller ignoring the result does not show an old time.
    EXPECT_FALSE(bonus.FormatBonusValue(0, text, int(sizeof(text))));
    EXPECT_STREQ(text, "");
    // The index is the fruit still to slice: 5 to go is level 1 and 1 to go is level 5. At 0 and
    // at 6 there is no level, and the same goes for a negative number, which stands for a goal
    // already passed.
    const int levels[] = {0, 5, 4, 3, 2, 1, 0};
    for (int remaining = 0; remaining <= 6; ++remaining)
    {
        EXPECT_EQ(ChallengeHudPopups::FruitNumberLevel(remaining), levels[remaining]) << remaining;
    }
    EXPECT_EQ(ChallengeHudPopups::FruitNumberLevel(-1), 0);
}
} // namespace
