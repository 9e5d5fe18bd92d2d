// The command line's "-play classic", "-play challenge" and "-seed N": what is recorded, answered once, and what is ignored.
#include "engine/math/random.h"
#include "game/screens/playrequest.h"
#include "game/wavemanager/wavemanager.h"

#include <gtest/gtest.h>

#include <vector>

// Mode -1 means no request, 0 classic and 1 challenge. An unknown mode or a missing one gives no
// request, and a seed that isn't a number, "x42", is ignored without losing the "-play" beside it.
TEST(PlayRequestTest, APlayRequestIsTakenOnceWithItsModeAndItsSeedFixesTheGenerators)
{
    const struct
    {
        std::vector<const char*> args;
        int mode;
        bool seeded;
    } cases[] = {
        {{"pulpstrike"}, -1, false},
        {{"pulpstrike", "-play"}, -1, false},
        {{"pulpstrike", "-play", "arcade"}, -1, false},
        {{"pulpstrike", "-play", "challenge"}, 1, false},
        {{"pulpstrike", "-play", "classic"}, 0, false},
        {{"pulpstrike", "-play", "challenge", "-seed", "42"}, 1, true},
        {{"pulpstrike", "-seed", "x42", "-play", "classic"}, 0, false},
    };
    for (const auto& c : cases)
    {
        // The request is global, so each case starts by dropping the one before.
        Pulpstrike::ClearPlayRequest();
        std::vector<char*> argv;
        for (const char* arg : c.args)
        {
            argv.push_back(const_cast<char*>(arg));
        }
        Pulpstrike::ParsePlayRequest(int(argv.size()), argv.data());
        EXPECT_EQ(Pulpstrike::GetRequestedPlayMode(), c.mode) << c.args.size();
        // Puts the generator in a known state before the request is taken. With "-seed 42" taking
        // it must reseed with 42; without a seed it must leave the 1 alone, so the next number
        // shows which happened.
        Vellum::Math::GetGlobalRandom().SetSeed(1);
        EXPECT_EQ(Pulpstrike::TakePlayRequest(), c.mode);
        EXPECT_EQ(Pulpstrike::TakePlayRequest(), -1) << "answered once";
        Vellum::Math::Random expected(c.seeded ? 42u : 1u);
        EXPECT_EQ(Vellum::Math::GetGlobalRandom().GetRandom(1000), expected.GetRandom(1000));
    }
    Pulpstrike::ClearPlayRequest();
}
