// The score counter (its count, sounds, new-best reveal and the rating question) and the value text.
#include "engine/platform/messagebox.h"
#include "engine/types/stringhash.h"
#include "game/components/componentscore.h"
#include "game/hud/componenttextvalue.h"
#include "tests/game/components/componenttesting.h"

#include <climits>
#include <string>

using namespace Pulpstrike;

namespace
{
// The fixture runs a score counter against gameWork.score and the save data, with the effect
// player on. Tests change the live score, step Update and read back the number, the sounds and the
// log. The rating question can be answered by Respond, which counts its calls.
class ScoreCounterTest : public PulpstrikeTest::GameComponentTest
{
protected:
    ScoreCounterTest() { StartSounds(); }
    ~ScoreCounterTest() override
    {
        // The responder and the store address are static and outlive the fixture, so both are
        // cleared here to keep them from reaching later tests.
        Vellum::SetTwoButtonResponder(nullptr);
        ComponentScore::SetStoreAddress(Vellum::AsciiString());
    }

    ComponentScore* MakeScore() { return Make<ComponentScore>(screen, "score", "ComponentScore"); }
    // Updates of dt until the count stops moving (at most 200).
    static void CountOut(ComponentScore* score, float dt = 0.1f)
    {
        // The displayed value is cut to a whole number before the comparison, and the cap ends the
        // loop if the two never meet.
        for (int i = 0; i < 200 && int(score->GetDisplayedScore()) != gameWork.score; ++i)
        {
            score->Update(dt);
        }
    }
    size_t Count(const std::string& effect) const
    {
        size_t n = 0;
        for (const std::string& name : Played())
        {
            n += name == effect ? 1 : 0;
        }
        return n;
    }
    // A counted-up new best with the label given, games finished as recorded.
    void CountNewBest(ComponentScore* score, Vellum::Component* label, int gamesFinished)
    {
        save.SetStat("desperadoGamesFinished", gamesFinished, false, false);
        score->SetNewBestComponent(label);
        // Without a reset the counter would already stand at the score, and there would be no
        // arrival to trigger the reveal.
        score->ResetCount();
        CountOut(score);
    }

    // Static because the responder is a plain function pointer and cannot reach the fixture
    // object. Both values carry over from one test to the next.
    static inline int s_asked = 0;
    static inline int s_answer = 0;
    static int Respond(const char*, const char*, const char*, const char*)
    {
        ++s_asked;
        return s_answer;
    }
};
} // namespace

TEST_F(ScoreCounterTest, CountsAtSixTimesTheRemainingDifferenceASecond)
{
    gameWork.score = 250;
    ComponentScore* score = MakeScore();
    EXPECT_EQ(score->GetDisplayText(), "250") << "made at the live score, idle";
    score->SetPlaySounds(true);
    score->Update(0.1f);
    EXPECT_TRUE(Played().empty());

    gameWork.score = 100;
    score->ResetCount();
    // A step of 0.1 s covers 0.1 * 6 = 0.6 of what is left: 0 to 60, then 60 + 24 = 84, 84 + 9.6 =
    // 93.6 and 93.6 + 3.84 = 97.44, each compared without its fraction.
    const int expected[] = {60, 84, 93, 97};
    for (int shown : expected)
    {
        score->Update(0.1f);
        EXPECT_EQ(int(score->GetDisplayedScore()), shown);
    }
    EXPECT_EQ(Count("count-complete"), 0u);
    CountOut(score);
    EXPECT_EQ(score->GetDisplayText(), "100");
    EXPECT_EQ(Count("count-complete"), 1u);
    EXPECT_EQ(Count("count-1") + Count("count-2"), 5u) << "60, 84, 93, 97 and 99 tick; 100 completes";
    score->Update(0.1f);
    EXPECT_EQ(Count("count-complete"), 1u) << "idle once arrived";
}

TEST_F(ScoreCounterTest, FrozenHoldsTheNumberAndHugeScoresShowTheLimit)
{
    gameWork.score = 0;
    ComponentScore* score = MakeScore();
    gameWork.score = 100;
    score->SetFrozen(true);
    score->Update(0.1f);
    EXPECT_EQ(score->GetDisplayedScore(), 0.0f);
    score->SetFrozen(false);
    score->Update(0.1f);
    // The value is that of a first step towards 100, so the frozen update is not caught up later.
    EXPECT_EQ(int(score->GetDisplayedScore()), 60);

    gameWork.score = 123456789;
    CountOut(score);
    EXPECT_EQ(score->GetDisplayText(), "99999999");

    // A long frame stops the count at the score instead of throwing it past (and further each time).
    gameWork.score = 2000000000;
    // Half a second at rate 6 would be three times the remaining difference, so the step has to be
    // limited to the score. The float comparison can be exact because 2000000000 is a multiple of
    // 128, the spacing of floats of that size.
    score->Update(0.5f);
    EXPECT_EQ(score->GetDisplayedScore(), 2000000000.0f);
    EXPECT_TRUE(Played().empty()) << "sounds are off unless asked for";
}

TEST_F(ScoreCounterTest, ANewBestIsRevealedAndTheRatingIsAskedOnceAfterFourGames)
{
    gameWork.score = 500;
    ComponentScore* score = MakeScore();
    Vellum::Component* label = Add(screen, "newBest", "ComponentVisual");
    // Hidden first, so that finding it enabled proves the reveal.
    label->SetEnabled(false);

    CountNewBest(score, label, 3);
    EXPECT_TRUE(label->IsEnabled());
    EXPECT_FALSE(log.MessageContains("AskTwoButtons")) << "three games: not asked";
    EXPECT_FALSE(save.rated);

    // Headless: the first button, "No thanks", is taken and logged.
    CountNewBest(score, label, 4);
    EXPECT_TRUE(log.MessageContains("taking \"CODE_GOS_NO_THANKS\""));
    EXPECT_TRUE(log.HasMessage("ComponentScore> rating declined"));
    // Declining also counts as an answer, which is what stops the question after nine games below.
    EXPECT_TRUE(save.rated);

    log.Clear();
    CountNewBest(score, label, 9);
    EXPECT_FALSE(log.MessageContains("AskTwoButtons")) << "never asked again";

    // Without a label nothing is revealed and nothing asked.
    save.rated = false;
    CountNewBest(score, nullptr, 9);
    EXPECT_FALSE(log.MessageContains("AskTwoButtons"));
}

TEST_F(ScoreCounterTest, ADeletedNewBestLabelIsForgottenNotTouched)
{
    gameWork.score = 50;
    ComponentScore* score = MakeScore();
    Vellum::Component* label = Add(screen, "newBest", "ComponentVisual");
    score->SetNewBestComponent(label);
    Delete(label);
    // The label is deleted and the UI updated before the count runs, so the counter reaches its
    // new best with the label already gone.
    ui->Update(0.0f);
    score->ResetCount();
    CountOut(score);
    EXPECT_EQ(score->GetNewBestComponent(), nullptr);
    EXPECT_TRUE(log.MessageContains("new-best label"));
}

TEST_F(ScoreCounterTest, RateNowOpensOnlyAWebStoreAddressAndAlwaysRecordsTheAnswer)
{
    Vellum::SetTwoButtonResponder(&Respond);
    s_answer = 1;
    // Neither a missing address nor one that is not a web address leads to a store page, yet the
    // answer is recorded in all three cases.
    const struct
    {
        const char* address;
        const char* logged;
    } cases[] = {
        {"", "no store address is set"},
        {"file:///etc/passwd", "could not be opened"},
        {"; rm -rf /", "could not be opened"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.address);
        // Cleared for each case, or the question would be skipped from the second one on.
        save.rated = false;
        log.Clear();
        ComponentScore::SetStoreAddress(Vellum::AsciiString(c.address));
        ComponentScore::AskForRating();
        EXPECT_TRUE(save.rated);
        EXPECT_TRUE(log.MessageContains(c.logged));
    }
    // The counter is static, so the check compares it with its value just before the call instead
    // of with a fixed number.
    const int asked = s_asked;
    ComponentScore::AskForRating();
    EXPECT_EQ(s_asked, asked) << "answered: not asked again";
}

TEST(ValueTextFormat, FillsOneIntegerConversionAndShowsAnythingElseAsItStands)
{
    // Exactly one %d or %i is filled, with flags and a small width allowed, and %% becomes a
    // single percent sign. Any other conversion would make a printf-style call read a wrong or
    // absent argument, or write through one with %n, so such texts appear unchanged. The last case
    // shows the cut at 31 characters.
    const struct
    {
        const char* format;
        int value;
        const char* shown;
    } cases[] = {
        {"x%d", 3, "x3"},
        {"x%d", 4000, "x4000"},
        {"%05d pts", 42, "00042 pts"},
        {"100%% %i", 7, "100% 7"},
        {"no conversion", 5, "no conversion"},
        {"%s", 5, "%s"},
        {"%d and %d", 5, "%d and %d"},
        {"%ld", 5, "%ld"},
        {"%n", 5, "%n"},
        {"%*d", 5, "%*d"},
        {"%d%", 5, "%d%"},
        {"%99999d", 5, "%99999d"},
        {"a very long label that goes on and on %d", INT_MIN, "a very long label that goes on "},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.format);
        EXPECT_EQ(ComponentTextValue::FormatValue(c.format, c.value), c.shown);
    }
}

TEST_F(ScoreCounterTest, AValueTextShowsItsValueInItsTextAtOnce)
{
    auto* value = Make<ComponentTextValue>(screen, "value", "ComponentTextValue");
    value->SetText(Vellum::AsciiString("x%d"));
    // The value is 1 before any SetValue.
    EXPECT_EQ(value->GetDisplayText(), "x1");
    value->SetValue(4000);
    EXPECT_EQ(value->GetDisplayText(), "x4000");
}
