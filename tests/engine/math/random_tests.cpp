// The engine's random generator: the exact sequence, range scaling and the global generator's seed.
#include "engine/math/random.h"

#include <gtest/gtest.h>

using namespace Vellum;

// Fixes the generator's output for given seeds, so that a change to its arithmetic shows at once.
// A draw advances a 64-bit state by one step and returns its upper 32 bits, scaled down when a
// range is given, and a float is built from one such draw. The last test covers the generator that
// the whole process shares.
TEST(Random, DefaultSeedGivesTheEngineSequence)
{
    Math::Random random;
    const u64 states[] = {0x0457F41AE269DA0Eull, 0xA48F2C2ED7FD2449ull, 0x2B33271979700090ull,
                          0x77070A269D93E793ull, 0xC75D8E4CAB73A6C2ull};
    for (u64 state : states)
    {
        EXPECT_EQ(random.GetRandom(0), u32(state >> 32));
        EXPECT_EQ(random.GetState(), state);
    }

    Math::Random ranged(0xDEADBEEF);
    // The range scales the upper word: the second draw, 0xA48F2C2E, is 0.6428 of 2^32, which times
    // 10 gives 6.
    const u32 expected[] = {0, 6, 1, 4, 7};
    for (u32 value : expected)
    {
        EXPECT_EQ(ranged.GetRandom(10), value);
    }
}

TEST(Random, FullAndUnitRanges)
{
    Math::Random zeroSeed(0);
    EXPECT_EQ(zeroSeed.GetRandom(0), 0u); // the state is 2531011, whose high word is 0

    Math::Random full(1234);
    Math::Random fullAlias(1234);
    Math::Random unit(1234);
    for (int i = 0; i < 100; ++i)
    {
        // 0 and 0xFFFFFFFF both ask for the unscaled 32-bit word.
        EXPECT_EQ(full.GetRandom(0), fullAlias.GetRandom(0xFFFFFFFFu));
        EXPECT_EQ(unit.GetRandom(1), 0u);
    }
}

TEST(Random, FloatsScaleOneDrawIntoTheRange)
{
    Math::Random random;
    // The first word is 0.016967 of 2^32; times 524287 that is 8895.6, cut to 8895.
    EXPECT_FLOAT_EQ(random.GetRandomFloat(1.0f), 8895.0f / 524287.0f);
    EXPECT_NEAR(random.GetRandomFloat(1.0f), 0.642808f, 1e-6f);
    EXPECT_NEAR(random.GetRandomFloat(1.0f), 0.168749f, 1e-6f);

    Math::Random twin;
    twin.GetRandom(5);
    twin.GetRandom(5);
    twin.GetRandom(5);
    EXPECT_EQ(random.GetState(), twin.GetState()); // one step per float

    Math::Random negative;
    const float value = negative.GetRandomFloat(-10.0f);
    EXPECT_LE(value, 0.0f);
    EXPECT_GT(value, -10.0f);
}

TEST(Random, SeedsDecideTheSequence)
{
    Math::Random a(195948557);
    Math::Random b(195948557);
    Math::Random c(322420463);
    int agreements = 0;
    for (int i = 0; i < 500; ++i)
    {
        const u32 fromA = a.GetRandom(0);
        EXPECT_EQ(fromA, b.GetRandom(0));
        agreements += fromA == c.GetRandom(0) ? 1 : 0;
    }
    EXPECT_LT(agreements, 50);

    a.SetSeed(7);
    b.SetSeed(7);
    EXPECT_EQ(a.GetRandom(1000), b.GetRandom(1000));
}

TEST(Random, GlobalGeneratorStartsFromTheFixedSeed)
{
    // Nothing else in this program draws from it.
    Math::Random& global = Math::GetGlobalRandom();
    EXPECT_EQ(&global, &Math::GetGlobalRandom());
    EXPECT_EQ(global.GetState(), 0xDEADBEEFull);
    EXPECT_EQ(global.GetRandom(0), 0x0457F41Au);
    // The shared state outlives this test, so it is seeded again after the draw above.
    global.SetSeed(Math::Random::kDefaultSeed);
}
