// The challenge controller on the game task with the shipped chapter: the run's states with scripted UI
// results, what may spawn, slice and pause, how a challenge ends and what it counts, the rewards, the
// instruction text, the act music, and the run's end.
#include "tests/game/challengemode/challengecontroltesting.h"

#include "engine/userinterface/componenttext.h"
#include "game/challengemode/challengecontrol_internal.h"
#include "game/challengemode/challengehudpopups.h"
#include "game/challengemode/challengescorebonus.h"
#include "game/challengemode/challengeui.h"
#include "game/controls/timecontrol.h"
#include "game/core/gamework.h"
#include "game/components/componentgametimer.h"
#include "game/entities/fruitinfo.h"
#include "game/modes/gamescore.h"
#include "game/sound/gamesound.h"
#include "game/sound/musicplayer.h"
#include "game/wavemanager/wavemanager.h"

#include <cstring>
#include <string>

namespace
{
using namespace Pulpstrike;
using PulpstrikeTest::ChallengeRunTest;

using ChallengeControlTest = ChallengeRunTest;

// Start() is what takes a new controller from kStateInit to kStateUi, so the first state is read
// before the call and the rest after it. Being in the UI is what blocks here: no challenge has
// been set up, yet slicing is already refused and spawning already blocked.
TEST_F(ChallengeControlTest, TheRunOpensOnTheMapOfTheFirstTierWhereNothingIsThrownOrCut)
{
    ChallengeControl* control = Control();
    EXPECT_EQ(control->GetState(), ChallengeControl::kStateInit);
    Vellum::Component* screen = control->Start();
    ASSERT_NE(screen, nullptr) << "the \"inGameChallengeHud\" screen";
    EXPECT_EQ(control->GetState(), ChallengeControl::kStateUi);
    EXPECT_TRUE(control->IsInUi());
    EXPECT_EQ(control->GetCurrentTier(), TierAt(0));
    // Start() alone must leave the first tier with at least one round to play. Tests that pick a
    // tier by hand call ResetRounds() themselves.
    EXPECT_GE(TierAt(0)->GetRoundsToComplete(), 1);
    EXPECT_FALSE(control->CanSlice());
    EXPECT_TRUE(control->IsSpawnBlocked());
    EXPECT_FALSE(control->IsActMusicStarted()) << "the first tier opens with \"act-change\"";
    EXPECT_NE(control->GetPopups(), nullptr);
    EXPECT_NE(control->GetPopups()->pinataBonus, nullptr);
    EXPECT_EQ(control->GetPopups()->GetPopups().size(), 11u) << "every pop-up is arranged";
    for (const char* part : {"Timer", "instructionsText", "challengeMods", "bonusIntro", "@bonusCheer",
                             "@bonusScoreCounter", "@pinataBonus", "@extraHeart", "@extraPoints", "@badLuck"})
    {
        ASSERT_NE(Hud(part), nullptr) << part;
        EXPECT_FALSE(Hud(part)->IsEnabled()) << part << " shows nothing before a challenge is set up";
    }
}

// Each row hands OnUiFinished() one result code and reads the state it leads to: 2 starts play, 0
// in the bonus tier starts the intro, and 3 and 4 both leave the run. The second argument of
// BeginChallenge() is false so that the challenge is set up but still waits for that result.
TEST_F(ChallengeControlTest, TheUisResultDecidesWhatFollows)
{
    const struct
    {
        bool bonusTier;
        int result;
        int state;
        // The two flags are not opposites. In the bonus intro and after the exit the blade works
        // while spawning stays blocked, so one can't be derived from the other.
        bool canSlice;
        bool spawnBlocked;
    } cases[] = {
        {false, 2, ChallengeControl::kStatePlaying, true, false},
        {true, 0, ChallengeControl::kStateBonusIntro, true, true},
        {false, 3, ChallengeControl::kStateExited, true, true},
        {false, 4, ChallengeControl::kStateExited, true, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.result);
        // The row before left its controller playing, in the intro or exited, so each row needs a
        // new one that still has its UI to finish.
        CreateModeControl();
        BeginChallenge(c.bonusTier ? "PinataParty" : "FirstSlices", false);
        // A fatal assertion inside a helper returns only from that helper. Without this check the
        // row would go on with a challenge that was never set up.
        if (testing::Test::HasFatalFailure())
        {
            return;
        }
        Control()->OnUiFinished(c.result);
        EXPECT_EQ(Control()->GetState(), c.state);
        EXPECT_EQ(Control()->CanSlice(), c.canSlice);
        EXPECT_EQ(Control()->IsSpawnBlocked(), c.spawnBlocked);
    }
}

TEST_F(ChallengeControlTest, ASetUpChallengeShowsItsInstructionsTimerAndOnlyItsModBadges)
{
    BeginChallenge("QuickPoints", false);
    ChallengeControl* control = Control();
    EXPECT_EQ(control->GetCurrentChallenge(), FindChallenge("QuickPoints"));
    EXPECT_FLOAT_EQ(control->GetTimer(), 30.0f) << "the challenge's timeLimit";
    // The 30 seconds are loaded when the challenge is set up, but IsTimed() also needs the playing
    // state. A positive GetTimer() is therefore no sign that the clock is running.
    EXPECT_FALSE(control->IsTimed()) << "only while playing";
    Vellum::Component* instructions = Hud("instructionsText");
    ASSERT_NE(instructions, nullptr);
    EXPECT_TRUE(instructions->IsEnabled());
    EXPECT_TRUE(instructions->IsAnimationPlaying(Vellum::AsciiString("transition_up"), true));
    // The cast gives null both for a missing part and for a part of another type, so the one
    // assertion below covers both.
    auto* timer = dynamic_cast<ComponentGameTimer*>(Hud("Timer"));
    ASSERT_NE(timer, nullptr);
    EXPECT_FALSE(timer->IsEnabled()) << "hidden until play";
    EXPECT_FLOAT_EQ(timer->GetTotalTime(), 30.0f);

    // A second challenge is set up on the same controller, so the badges must follow the new
    // challenge's mods: FloatingFruit on, Ropes off.
    BeginChallenge("Floaters", false);
    ASSERT_NE(Hud("challengeMods.FloatingFruit"), nullptr);
    EXPECT_TRUE(Hud("challengeMods.FloatingFruit")->IsEnabled());
    EXPECT_FALSE(Hud("challengeMods.Ropes")->IsEnabled());

    control->OnUiFinished(2);
    EXPECT_TRUE(timer->IsEnabled());
    // This holds whether or not the challenge has a time limit: once play has begun, IsTimed()
    // must agree with a timer above zero.
    EXPECT_TRUE(control->IsTimed() == (control->GetTimer() > 0.0f));
}

// Three separate ways to end a round are driven by hand. In each, the change back to kStateUi
// happens inside Update(): setting an evaluation, a wave count or killing a fruit does nothing to
// the state until the next call.
TEST_F(ChallengeControlTest, AChallengeEndsWhenDecidedWhenTimeIsUpOrWhenItsWavesAreDoneAndTheFieldIsClear)
{
    ChallengeControl* control = Control();
    // Decided: the next frame ends it.
    BeginChallenge("FirstSlices", true);
    ChallengeControl::GetConditions().SetEvaluation(ChallengeControl::kPassed);
    control->Update(1.0f / 60.0f);
    EXPECT_EQ(control->GetState(), ChallengeControl::kStateUi);
    EXPECT_EQ(TierAt(0)->GetPlayed(), 1);
    EXPECT_EQ(TierAt(0)->GetPassed(), 1);

    // Timed: it runs until its clock is out.
    BeginChallenge("QuickPoints", true);
    ASSERT_TRUE(control->IsTimed());
    // 60 x 29 steps of 1/60 s use 29 of the 30 seconds, which must not be enough to end the round.
    for (int i = 0; i < 60 * 29; ++i)
    {
        control->Update(1.0f / 60.0f);
    }
    EXPECT_EQ(control->GetState(), ChallengeControl::kStatePlaying) << "1 s left";
    // About 60 more steps use up the last second; the 10 extra absorb the rounding of adding 1/60
    // many times. The loop stops at the state change, so a round that never ends fails the check
    // below instead of hanging.
    for (int i = 0; i < 70 && control->GetState() == ChallengeControl::kStatePlaying; ++i)
    {
        control->Update(1.0f / 60.0f);
    }
    EXPECT_EQ(control->GetState(), ChallengeControl::kStateUi);

    // Waves: all played, but a fruit still flies (a fresh run: the score screen clears the field).
    CreateModeControl();
    control = Control();
    BeginChallenge("PushOff", true);
    const int waves = control->GetWaveLimit();
    ASSERT_GE(waves, 2);
    control->OnNextWave();
    // A count equal to the limit means the last wave has started, not that it is over. With a
    // limit of 3, a count of 3 keeps the round going and 4 is the first value that lets it end,
    // hence the waves + 1 further down.
    WaveManager::GetInstance().SetWavesSinceReset(waves);
    control->Update(1.0f / 60.0f);
    EXPECT_EQ(control->GetState(), ChallengeControl::kStatePlaying) << "the last wave still runs";
    WaveManager::GetInstance().SetWavesSinceReset(waves + 1);
    // The fruit is placed before the next Update(), because with the waves done and the field
    // empty that call would end the round at once.
    Fruit* fruit = PlaceFruit(0, Vector3(0.0f, 0.0f, 0.0f));
    control->Update(1.0f / 60.0f);
    EXPECT_EQ(control->GetState(), ChallengeControl::kStatePlaying) << "the last fruit is still in play";
    fruit->Kill(false);
    control->Update(1.0f / 60.0f);
    EXPECT_EQ(control->GetState(), ChallengeControl::kStateUi);
}

// Running out of time does not end a survival round by itself. It first blocks spawning while the
// state stays kStatePlaying, then the round is passed when the field is clear, or after
// kSurvivalClearing seconds at the latest.
TEST_F(ChallengeControlTest, ASurvivalRoundsTimeUpStopsTheThrowsAndIsWonOnceTheFieldClears)
{
    // HoldOut: "Drop no fruit for 20 seconds", clocked by its TIME condition.
    ChallengeControl* control = Control();
    BeginChallenge("HoldOut", true);
    ASSERT_TRUE(control->IsTimed());
    Fruit* fruit = PlaceFruit(0, Vector3(0.0f, 0.0f, 0.0f));
    // 1202 steps are two more than the 1200 that make 20 seconds, so rounding can't leave the
    // clock just short of its end.
    for (int i = 0; i < 60 * 20 + 2; ++i)
    {
        control->Update(1.0f / 60.0f);
    }
    ASSERT_EQ(control->GetState(), ChallengeControl::kStatePlaying) << "a fruit still flies when the time is up";
    EXPECT_TRUE(control->IsSpawnBlocked()) << "nothing more is thrown";
    fruit->Kill(false);
    control->Update(1.0f / 60.0f);
    EXPECT_EQ(control->GetState(), ChallengeControl::kStateUi);
    EXPECT_EQ(control->GetEvaluation(), ChallengeControl::kPassed);

    // A fruit that never leaves the field holds the round no longer than a fruit's flight.
    CreateModeControl();
    control = Control();
    BeginChallenge("HoldOut", true);
    PlaceFruit(0, Vector3(0.0f, 0.0f, 0.0f));
    int frames = 0;
    // The 1800 steps, or 30 seconds, only keep a round that never ends from looping forever; the
    // state check after the loop tells the two cases apart.
    for (; frames < 60 * 30 && control->GetState() == ChallengeControl::kStatePlaying; ++frames)
    {
        control->Update(1.0f / 60.0f);
    }
    EXPECT_EQ(control->GetState(), ChallengeControl::kStateUi);
    // The bound is the 20 second round plus the clearing time, with 0.1 s, or six frames, of slack
    // for rounding.
    EXPECT_LE(float(frames) / 60.0f, 20.0f + ChallengeControl::kSurvivalClearing + 0.1f);
}

TEST_F(ChallengeControlTest, InTheBonusTierTheWavesNeverEndTheRoundAndACutBombScoresItAsUsual)
{
    ChallengeControl* control = Control();
    BeginChallenge("PinataParty", true);
    ASSERT_TRUE(control->IsBonusTier());
    // The bonus tier passes through its intro before play. The loop allows it 240 frames, or 4
    // seconds, and the assertion after it stops the test if the intro is still running, as the
    // wave checks need the playing state.
    for (int i = 0; i < 60 * 4 && control->GetState() == ChallengeControl::kStateBonusIntro; ++i)
    {
        Frames(1);
    }
    ASSERT_EQ(control->GetState(), ChallengeControl::kStatePlaying) << "the intro ends";
    control->OnNextWave();
    // In an ordinary round a count past the wave limit with a clear field would end it on the next
    // Update(). Here the round must go on.
    WaveManager::GetInstance().SetWavesSinceReset(50);
    control->Update(1.0f / 60.0f);
    EXPECT_EQ(control->GetState(), ChallengeControl::kStatePlaying);

    control->GetRunStats().RecordFailure(); // two lives left
    // Index 2 is worth 50 x 3 = 150 points. With one miss of three lives the total becomes 2 x 100
    // + 150 = 350, while the bonus_round_score statistic holds the 150 alone.
    control->PinataReward(2, nullptr);
    control->OnBombHit(Vector3(0.0f, 0.0f, 0.0f));
    control->Update(1.0f / 60.0f);
    EXPECT_EQ(control->GetState(), ChallengeControl::kStateUi);
    EXPECT_EQ(control->GetRunStats().GetTotal(), 2 * 100 + 150) << "BonusTotal: lives x 100 + the bonus points";
    EXPECT_EQ(control->GetRunStats().GetMisses(), 1) << "not counted as a failure";
    EXPECT_EQ(save.GetStat("bonus_round_score"), 150);
    EXPECT_EQ(control->GetUi()->GetState(), ChallengeUI::kStateComplete) << "the chapter's end";
    EXPECT_FALSE(control->CanPause());
}

TEST_F(ChallengeControlTest, APassedChallengeScoresItsBonusAndAFailedOneCostsALife)
{
    ChallengeControl* control = Control();
    BeginChallenge("FirstSlices", true);
    // The statistics have to be in place before the Update() that ends the round, because the
    // points are added to the total in that call.
    save.AddStat("slashes", Vellum::HashStringNoCase("slashes"), 4, false, false);
    save.AddStat("slashesScoring", Vellum::HashStringNoCase("slashesScoring"), 4, false, false);
    ChallengeControl::GetConditions().SetEvaluation(ChallengeControl::kPassed);
    control->Update(1.0f / 60.0f);
    // The exact score is left open and only has to be above zero. This one reading is then the
    // reference for the last score, for both score statistics and for the total after the failed
    // round.
    const int points = control->GetRunStats().GetTotal();
    EXPECT_GT(points, 0);
    EXPECT_EQ(control->GetLastChallengeScore(), points);
    EXPECT_EQ(save.GetStat("challenge_score"), points);
    EXPECT_EQ(save.GetStat("bandito_round_score"), points);
    EXPECT_EQ(LifetimeStat("challenge_complete"), 1);
    EXPECT_EQ(LifetimeStat("no_misses_consecutive_total"), 1);
    EXPECT_EQ(LifetimeStat("different_challenges_played"), 1);
    EXPECT_EQ(save.challengeData.challenges[FindChallenge("FirstSlices")->GetNameId()].plays, 1);
    EXPECT_EQ(control->GetRunStats().GetMisses(), 0);
    EXPECT_EQ(control->GetUi()->GetState(), 1) << "the score screen";

    // The same controller goes on, so totals and lifetime statistics carry over. The failure adds
    // a miss and sets the unbroken row back to 0, yet still counts as played: two different
    // challenges, two played, one passed.
    BeginChallenge("QuickPoints", true);
    control->OnBombHit(Vector3(0.0f, 0.0f, 0.0f));
    control->Update(1.0f / 60.0f);
    EXPECT_EQ(control->GetRunStats().GetMisses(), 1);
    EXPECT_EQ(control->GetRunStats().GetTotal(), points) << "nothing added";
    EXPECT_EQ(LifetimeStat("no_misses_consecutive_total"), 0);
    EXPECT_EQ(LifetimeStat("different_challenges_played"), 2);
    EXPECT_EQ(TierAt(0)->GetPlayed(), 2);
    EXPECT_EQ(TierAt(0)->GetPassed(), 1);
}

TEST_F(ChallengeControlTest, PerGameStatisticsStartAgainWithEveryChallenge)
{
    BeginChallenge("FirstSlices", true);
    // Seven is put in by hand so that the 0 read after the next BeginChallenge() shows a reset and
    // not a statistic that was never touched.
    save.AddStat("totalfruit", Vellum::HashStringNoCase("totalfruit"), 7, false, false);
    ChallengeControl::GetConditions().SetEvaluation(ChallengeControl::kPassed);
    Control()->Update(1.0f / 60.0f);
    BeginChallenge("FruitSalad", true);
    EXPECT_EQ(save.GetStat("totalfruit"), 0);
}

TEST_F(ChallengeControlTest, TheChestsDrawAndThePinatasPoints)
{
    Control()->Start();
    // The reward code is 0 for a heart, 1 for points and 2 for bad luck. A heart adds one life:
    // two misses leave 1 of 3 and the chest makes it 2, and one miss with a low draw goes from 2
    // to 3. The other rewards leave the lives alone.
    const struct
    {
        int misses;
        float draw; // the global generator is searched for a seed giving a draw on this side of the cuts
        int reward;
        int lives;
    } chests[] = {
        {2, 0.9f, 0, 2}, // one life left: always a heart
        {0, 0.1f, 1, 3}, // full lives: never a heart, a low draw gives points
        {0, 0.9f, 2, 3},
        {1, 0.1f, 0, 3},
        {1, 0.5f, 1, 2},
    };
    for (const auto& c : chests)
    {
        SCOPED_TRACE(c.misses * 10 + int(c.draw * 10));
        CreateModeControl();
        ChallengeControl* control = Control();
        control->Start();
        for (int i = 0; i < c.misses; ++i)
        {
            control->GetRunStats().RecordFailure();
        }
        Vellum::u32 seed = 1;
        // The search tries seeds on a separate generator until its first draw falls in the same
        // third as the row's value: below 0.333, from there up to 0.666, or above. A row with 0.5,
        // for instance, accepts any draw in the middle third.
        for (;; ++seed)
        {
            Vellum::Math::Random probe(seed);
            const float x = probe.GetRandomFloat(1.0f);
            if ((c.draw < 0.333f && x < 0.333f) || (c.draw >= 0.333f && c.draw < 0.666f && x >= 0.333f && x < 0.666f) ||
                (c.draw >= 0.666f && x >= 0.666f))
            {
                break;
            }
        }
        // The seed is set directly before ChestReward(), after the controller is created and
        // started. Any other use of the global generator in between would take the draw that was
        // searched for.
        Vellum::Math::GetGlobalRandom().SetSeed(seed);
        EXPECT_EQ(control->ChestReward(), c.reward);
        EXPECT_EQ(control->GetRunStats().RemainingLives(), c.lives);
        // The order follows the reward codes, so c.reward picks the pop-up that must be showing.
        Vellum::Component* shown[] = {control->GetPopups()->extraHeart, control->GetPopups()->extraPoints,
                                      control->GetPopups()->badLuck};
        ASSERT_NE(shown[c.reward], nullptr);
        EXPECT_TRUE(shown[c.reward]->IsEnabled());
    }

    // A burst pays 50 x (index + 1) up to 350, so index 3 gives 200 and index 9 gives 350, not
    // 500. The trigger name follows the index too but stops at trigger4.
    const struct
    {
        int index;
        int points;
        const char* trigger;
    } pinatas[] = {{0, 50, "trigger0"}, {3, 200, "trigger3"}, {6, 350, "trigger4"}, {9, 350, "trigger4"}};
    for (const auto& c : pinatas)
    {
        SCOPED_TRACE(c.index);
        CreateModeControl();
        ChallengeControl* control = Control();
        control->Start();
        control->PinataReward(c.index, nullptr);
        EXPECT_EQ(control->GetRunStats().GetBonusPoints(), c.points);
        // The 300 is three full lives at 100 each, so index 3 makes 500.
        EXPECT_EQ(control->GetRunStats().BonusTotal(), 300 + c.points);
        Vellum::Component* popup = control->GetPopups()->pinataBonus;
        ASSERT_NE(popup, nullptr);
        EXPECT_TRUE(popup->IsAnimationPlaying(Vellum::AsciiString(c.trigger), false));
        auto* label = popup->GetComponent<Vellum::ComponentText>(Vellum::AsciiString("labelBottom"));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(std::string(label->GetText().c_str()), "+" + std::to_string(c.points));
    }
    // The controller is new for each row but the save is shared by all four, so the count adds up
    // across them.
    EXPECT_EQ(save.GetStat("pinatas"), 4) << "one a burst";
}

// The shipped fruit type of that name, or -1.
int FruitType(const char* name)
{
    // Types are tried from 0 up and the first one without info ends the search, so it relies on
    // the type numbers having no gaps.
    for (int type = 0; GetFruitTypeInfo(type) != nullptr; ++type)
    {
        if (std::strcmp(GetFruitTypeInfo(type)->name, name) == 0)
        {
            return type;
        }
    }
    return -1;
}

// The text must never be used as a format string: a stray %d or %n stays as it is. Only the first
// placeholder is filled, with %ss replaced whole by the plural and %s by the singular, and none is
// filled when the challenge names no fruit.
TEST_F(ChallengeControlTest, TheInstructionTextIsDataThatOnlyItsFruitPlaceholderFills)
{
    const int tomato = FruitType("tomato");
    ASSERT_GE(tomato, 0);
    const struct
    {
        const char* text;
        bool namesFruit;
        const char* expected;
    } cases[] = {
        {"Slice 10 %ss!", true, "Slice 10 tomatoes!"},
        {"Slice a %s", true, "Slice a tomato"},
        {"100% of %s %d %n", true, "100% of tomato %d %n"},
        {"Slice 10 %ss %s", true, "Slice 10 tomatoes %s"},
        {"Score 100% %s", false, "Score 100% %s"},
        {"No placeholder", true, "No placeholder"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        char out[259];
        ChallengeControlDetail::FormatInstructions(out, int(sizeof(out)), c.text, c.namesFruit, tomato);
        EXPECT_EQ(std::string(out), c.expected);
    }
    char small[8];
    // Eight bytes hold seven characters and the terminator, so the text stops after the first
    // letter of the plural.
    ChallengeControlDetail::FormatInstructions(small, int(sizeof(small)), "Slice %ss now", true, tomato);
    EXPECT_EQ(std::string(small), "Slice t") << "cut to the buffer";
}

TEST_F(ChallengeControlTest, TheShippedFruitTitlesNameTheFruitInTheInstructions)
{
    // Every fruit a challenge can draw has its titles from the string table, not its type name.
    for (int type = 0; GetFruitTypeInfo(type) != nullptr; ++type)
    {
        const FruitInfo* info = GetFruitTypeInfo(type);
        SCOPED_TRACE(info->name);
        EXPECT_STRNE(info->singular, "");
        EXPECT_STRNE(info->plural, "");
        // strncmp gives 0 when the first six characters match, so anything but 0 means the title
        // is real text and not an unresolved key.
        EXPECT_NE(std::strncmp(info->singular, "FRUIT_", 6), 0) << "a key the table lacks: " << info->singular;
        EXPECT_NE(std::strncmp(info->plural, "FRUIT_", 6), 0) << "a key the table lacks: " << info->plural;
    }
    // These rows tell titles from type names and from a plain added s: kiwifruit reads as kiwi,
    // apple_red as red apple, strawberry as strawberries.
    const struct
    {
        const char* fruit;
        const char* text;
        const char* expected;
    } cases[] = {
        {"tomato", "Slice 10 %ss.", "Slice 10 tomatoes."},
        {"strawberry", "Slice 5 %ss in a row.", "Slice 5 strawberries in a row."},
        {"kiwifruit", "Slice a %s", "Slice a kiwi"},
        {"passionfruit", "Slice 10 giant %ss.", "Slice 10 giant passion fruits."},
        {"apple_red", "Slice a %s", "Slice a red apple"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.fruit);
        const int type = FruitType(c.fruit);
        ASSERT_GE(type, 0);
        char out[128];
        ChallengeControlDetail::FormatInstructions(out, int(sizeof(out)), c.text, true, type);
        EXPECT_EQ(std::string(out), c.expected);
    }
}

TEST_F(ChallengeControlTest, TheActMusicStartsOnlyOnceActChangeHasEnded)
{
    ChallengeControl* control = Control();
    // The menu track is started first so that the track id can show that Start() leaves it playing
    // until the act music takes over.
    MusicPlayer::GetInstance().Play("Music-menu");
    control->Start();
    EXPECT_FALSE(control->IsActMusicStarted());
    EXPECT_EQ(MusicPlayer::GetInstance().GetTrackId(), Vellum::HashStringNoCase("Music/Music-menu"));
    int frames = 0;
    // The wait is capped at 360 frames, or 6 seconds, and ends on the first frame that has the act
    // music.
    for (; frames < 60 * 6 && !control->IsActMusicStarted(); ++frames)
    {
        Frames(1);
        if (control->IsActChangePlaying())
        {
            EXPECT_FALSE(control->IsActMusicStarted()) << "never while the effect plays";
        }
    }
    EXPECT_TRUE(control->IsActMusicStarted()) << "the effect counts as ended in the end, device or not";
    EXPECT_EQ(MusicPlayer::GetInstance().GetTrackId(), Vellum::HashStringNoCase("Music/Music-act1"));
}

TEST_F(ChallengeControlTest, PastTheLastTierTheRunEndsAndItsTotalIsTheGamesScore)
{
    ChallengeControl* control = Control();
    control->Start();
    control->SetCurrentTier(BonusTier());
    BonusTier()->ResetRounds();
    control->GetRunStats().AddChallengeScore(420);
    // Every round of the bonus tier gets a result, which leaves SelectChallenge() nothing to
    // choose and no later tier to move to.
    for (int round = 0; round < BonusTier()->GetRoundsToComplete(); ++round)
    {
        BonusTier()->SetSelectedIndex(round);
        BonusTier()->SetResult(1);
    }
    // Clearing the captured reports ties the message checked below to this call of
    // SelectChallenge().
    quiet.Clear();
    control->SelectChallenge(false, false);
    EXPECT_TRUE(quiet.MessageContains("Finished Last Tier."));
    EXPECT_EQ(control->GetState(), ChallengeControl::kStateExited);
    EXPECT_EQ(GetScore(), 420);
    EXPECT_TRUE(gameWork.roundOver) << "GameOver(-1)";
    EXPECT_FALSE(control->GetScreen()->IsEnabled());
}

TEST_F(ChallengeControlTest, OnlyAFruitInPlayWithItsCollisionCountsForTheScoreBonus)
{
    BeginChallenge("Floaters", true);
    ChallengeScoreBonus& bonus = Control()->GetScoreBonus();
    ASSERT_TRUE(bonus.IsEnabled());
    // The starting value is kept because it is what the best time must still be after the two cuts
    // that don't count.
    const float none = bonus.GetBestReactionTime();
    // A menu fruit and a fruit out of the blade's reach (a snake's small segment) are cut quicker than any,
    // and count for nothing.
    Fruit* menu = PlaceFruit(0, Vector3(0.0f, 0.0f, 0.0f));
    menu->m_isMenuFruit = true;
    Fruit* small = PlaceFruit(0, Vector3(40.0f, 0.0f, 0.0f));
    small->EnableCollision(false);
    for (Fruit* fruit : {menu, small})
    {
        // At 0.25 s either cut would beat the 0.5 s one made later, so if one of them counted, the
        // last check would fail as well.
        fruit->m_timeOnScreen = 0.25f;
        Control()->OnFruitSliced(fruit, 1);
    }
    EXPECT_FLOAT_EQ(bonus.GetBestReactionTime(), none);
    Fruit* fruit = PlaceFruit(0, Vector3(-40.0f, 0.0f, 0.0f));
    fruit->m_timeOnScreen = 0.5f;
    Control()->OnFruitSliced(fruit, 1);
    EXPECT_FLOAT_EQ(bonus.GetBestReactionTime(), 0.5f);
}

// Conditions and mods are reached through the class, not through one controller, so they would
// outlast the run and act on later play if Shutdown() did not reset them. The test first fails the
// round and makes sure a mod is active, so that there is something to clear.
TEST_F(ChallengeControlTest, ShutdownLeavesNoEvaluationOrModForLaterPlayAndRunsTwice)
{
    BeginChallenge("Floaters", true);
    ChallengeControl::GetConditions().Fail();
    ASSERT_FALSE(ChallengeControl::GetMods().GetActiveMods().empty());
    Control()->Shutdown();
    EXPECT_TRUE(ChallengeControl::GetMods().GetActiveMods().empty());
    EXPECT_EQ(ChallengeControl::GetConditions().GetEvaluation(), ChallengeControl::kUndecided);
    EXPECT_EQ(GetChallengeRun(), nullptr);
    Control()->Shutdown();
    DeleteModeControl();
}
} // namespace

TEST_F(ChallengeControlTest, AFailedRoundsClockStandsStillWhileItsFailurePanelShows)
{
    // A timed round lost with time left (a bomb), then a second and a half of the game's frames on the score
    // screen's failure panel: neither the round's clock, nor the HUD's countdown figure, nor the game's
    // countdown clock moves, and no last-seconds warning sounds.
    ChallengeControl* control = Control();
    BeginChallenge("QuickPoints", true);
    ASSERT_TRUE(control->IsTimed());
    ASSERT_NE(gameWork.timeControl, nullptr);
    gameWork.timeControl->SetRemaining(8.0f); // inside the ticking last seconds
    // One second of play proves that the countdown clock really runs. Without that, a clock that
    // never moved would pass every check further down.
    Frames(60);
    const float clockBefore = gameWork.timeControl->GetRemaining();
    ASSERT_LT(clockBefore, 8.0f) << "the countdown clock runs while the round is played";
    control->OnBombHit(Vector3(0.0f, 0.0f, 0.0f));
    Frames(1);
    ASSERT_EQ(control->GetState(), ChallengeControl::kStateUi);
    ASSERT_EQ(control->GetUi()->GetState(), ChallengeUI::kStateScore);
    auto* timer = dynamic_cast<Pulpstrike::ComponentGameTimer*>(Hud("Timer"));
    ASSERT_NE(timer, nullptr);
    // All three readings are taken after the frame that ended the round, so each later frame is
    // compared with the moment the failure panel came up. About 29 of the 30 seconds should be
    // left, well above the 20 required.
    const float left = control->GetTimer();
    const float shown = timer->GetCurrentTime();
    const float clock = gameWork.timeControl->GetRemaining();
    EXPECT_GT(left, 20.0f);
    const auto warningCount = [&]
    {
        size_t n = 0;
        for (const auto& report : quiet.Reports())
        {
            for (const char* sound : {"SFXPlay: time-normal", "SFXPlay: time-urgent", "SFXPlay: time-up",
                                      "SFXPlay: Time-tick", "SFXPlay: Time-tock"})
            {
                n += report.message == std::string(sound) ? 1 : 0;
            }
        }
        return n;
    };
    // The 60 frames of play may already have reported warnings, so only the growth of the count
    // from here on matters.
    const size_t warnings = warningCount();
    for (int frame = 0; frame < 90; ++frame)
    {
        Frames(1);
        // The panel has to stay up for all 90 frames. If the UI moved on, the clocks would no
        // longer be measured behind it.
        ASSERT_EQ(control->GetUi()->GetState(), ChallengeUI::kStateScore) << frame;
        Vellum::Component* fail = control->GetUi()->GetScore().GetScreen()->GetComponent(Vellum::AsciiString("resultsContainer.Fail"));
        ASSERT_NE(fail, nullptr);
        EXPECT_TRUE(fail->IsEnabled()) << "the failure panel shows";
        EXPECT_FALSE(timer->IsEnabled()) << frame;
        EXPECT_FLOAT_EQ(control->GetTimer(), left) << frame;
        EXPECT_FLOAT_EQ(timer->GetCurrentTime(), shown) << frame;
        EXPECT_FLOAT_EQ(gameWork.timeControl->GetRemaining(), clock) << frame;
    }
    EXPECT_EQ(warningCount(), warnings);
}
