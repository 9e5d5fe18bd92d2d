// The round check's verdict on one round: won, and with waves that throw half again what a counting round asks;
// and the line that says so.
#include "game/autoplay/roundcheck.h"

#include <gtest/gtest.h>

namespace
{
using Pulpstrike::RoundOutcome;

RoundOutcome Counting(bool won, int leastThrown, int asked)
{
    RoundOutcome outcome;
    outcome.id = "ch1.03";
    outcome.title = "Slice 20 floating fruit";
    outcome.won = won;
    outcome.seconds = 41.23f;
    outcome.thrown = 31;
    outcome.leastThrown = leastThrown;
    outcome.asked = asked;
    outcome.counted = won ? asked : asked - 1;
    return outcome;
}

TEST(RoundOutcome, PassesAWonRoundWhoseWavesThrowHalfAgainWhatItAsks)
{
    struct Case
    {
        bool won;
        int leastThrown;
        int asked;
        bool passed;
    };
    const Case cases[] = {
        {true, 30, 20, true},   // exactly half again
        {true, 29, 20, false},  // a perfect player only just wins
        {true, 21, 20, false},
        {false, 40, 20, false}, // lost, however many were thrown
        {true, 15, 10, true},
        {true, 14, 10, false},
    };
    for (const Case& test : cases)
    {
        EXPECT_EQ(Counting(test.won, test.leastThrown, test.asked).Passed(), test.passed)
            << test.leastThrown << " of " << test.asked << (test.won ? " won" : " lost");
    }
}

TEST(RoundOutcome, PassesAWonRoundOfTimeOrScoreAndFailsALostOne)
{
    RoundOutcome endless;
    endless.endless = true;
    endless.won = true;
    EXPECT_TRUE(endless.Passed());
    endless.asked = 3; // criticals asked of waves without end: the waves throw enough
    EXPECT_TRUE(endless.Passed());
    endless.won = false;
    EXPECT_FALSE(endless.Passed());
}

TEST(RoundOutcome, DescribesTheRoundWithWhatWasThrownAgainstWhatItAsks)
{
    RoundOutcome won = Counting(true, 30, 20);
    won.timed = true;
    won.clockLeft = 3.04f;
    EXPECT_EQ(won.Describe(), "round ch1.03 \"Slice 20 floating fruit\": won in 41.2 s (3.0 s left on the clock), 31 "
                              "thrown (the waves throw at least 30) of 20 asked, 20 made");
    EXPECT_EQ(Counting(true, 21, 20).Describe(),
              "round ch1.03 \"Slice 20 floating fruit\": won in 41.2 s, 31 thrown (the waves throw at least 21) of 20 "
              "asked, 20 made: FAILED, the waves throw less than half again what the round asks");
    RoundOutcome lost;
    lost.id = "ch1.22";
    lost.title = "Keep away from the giant bombs for 30 seconds";
    lost.endless = true;
    lost.seconds = 12.0f;
    lost.thrown = 9;
    lost.why = "failed NoDrops, missed Time30";
    EXPECT_EQ(lost.Describe(), "round ch1.22 \"Keep away from the giant bombs for 30 seconds\": LOST in 12.0 s, 9 thrown "
                               "(failed NoDrops, missed Time30)");
}
} // namespace
