// The command line's "-play classic" and "-seed N": what is recorded, answered once, and what is ignored.
#include "engine/math/random.h"
#include "game/playrequest.h"
#include "game/wavemanager/wavemanager.h"

#include <gtest/gtest.h>

#include <vector>

// Each case parses one command line, then takes the request twice and draws a number from the
// global generator to see which seed is in force.
TEST(PlayRequestTest, PlayClassicIsTakenOnceAndItsSeedFixesTheGenerators)
{
    const struct
    {
        std::vector<const char*> args;
        bool classic;
        bool seeded;
    } cases[] = {
        {{"pulpstrike"}, false, false},
        {{"pulpstrike", "-play"}, false, false},
        {{"pulpstrike", "-play", "challenge"}, false, false},
        {{"pulpstrike", "-play", "classic"}, true, false},
        {{"pulpstrike", "-play", "classic", "-seed", "42"}, true, true},
        {{"pulpstrike", "-seed", "x42", "-play", "classic"}, true, false},
    };
    for (const auto& c : cases)
    {
        // The request outlives a case, so it is cleared before the next parse.
        Pulpstrike::ClearPlayRequest();
        std::vector<char*> argv;
        for (const char* arg : c.args)
        {
            argv.push_back(const_cast<char*>(arg));
        }
        Pulpstrike::ParsePlayRequest(int(argv.size()), argv.data());
        EXPECT_EQ(Pulpstrike::IsClassicPlayRequested(), c.classic) << c.args.size();
        // Seeding with 1 between the parse and the take shows that taking the request is what
        // applies the seed: with 42 given, the draw must match a generator seeded 42, while the
        // malformed x42 leaves the 1 in place.
        Vellum::Math::GetGlobalRandom().SetSeed(1);
        EXPECT_EQ(Pulpstrike::TakeClassicPlayRequest(), c.classic);
        EXPECT_FALSE(Pulpstrike::TakeClassicPlayRequest()) << "answered once";
        Vellum::Math::Random expected(c.seeded ? 42u : 1u);
        EXPECT_EQ(Vellum::Math::GetGlobalRandom().GetRandom(1000), expected.GetRandom(1000));
    }
    // Leaves no request behind for later tests.
    Pulpstrike::ClearPlayRequest();
}
