// The engine math self-tests of arithmetic and random numbers: square roots, the result-slot helpers,
// the random generator, Max, Min, abs, Swap and Wrap.
#include "engine/unittest/enginemath_unittests.h"

#include "engine/math/random.h"
#include "engine/unittest/defaultunittestfixture.h"
#include "engine/unittest/unittestregistrar.h"

#include <cstdlib>

namespace Vellum
{
namespace
{
using std::abs;
using UnitTestMath::Max;
using UnitTestMath::Min;

// The condition texts are the checks as written: keep their spacing.
// clang-format off
VELLUM_UNIT_TEST(SqrtTest, "Sqrt", DefaultUnitTestFixture)
{
    // Zero, 16 and 1024 have the whole roots 0, 4 and 32, so the expected values are exact and the
    // narrow tolerance of 0.001 will do. Zero is the lowest input with a real root; no negative
    // input is tried.
    UT_CHECK(CLOSE_TO(Math::Sqrt(0), 0, 0.001f), UnitTestSeverity::Failed, "");
    UT_CHECK(CLOSE_TO(Math::Sqrt(16), 4, 0.001f), UnitTestSeverity::Failed, "");
    UT_CHECK(CLOSE_TO(Math::Sqrt(1024), 32, 0.001f), UnitTestSeverity::Failed, "");
    // These roots are irrational and written with four decimals, which may be cut off instead of
    // rounded: the root of 2518.46 is about 50.18426 and stands here as 50.1842. The tolerance of
    // 0.005 covers that and leaves room for a square root that is only approximate.
    UT_CHECK(CLOSE_TO(Math::Sqrt(2518.46f), 50.1842f, 0.005f), UnitTestSeverity::Failed, "");
    UT_CHECK(CLOSE_TO(Math::Sqrt(3247.34f), 56.9854f, 0.005f), UnitTestSeverity::Failed, "");
    UT_CHECK(CLOSE_TO(Math::Sqrt( 471.64f), 21.7172f, 0.005f), UnitTestSeverity::Failed, "");
}

// The same six inputs, expected values and tolerances as in the plain square root test, so the two
// ways to a root are held to the same accuracy. When a value changes in one test, change it in the
// other too.
VELLUM_UNIT_TEST(SqrtAsyncTest, "SqrtAsync", DefaultUnitTestFixture)
{
    // The operand goes in here and the root comes out of SqrtAsyncGet, which takes no argument and
    // so cannot tell which root is meant. Each start is therefore followed by its own read; two
    // starts in a row would leave the first root unchecked.
    SqrtAsync(0);
    UT_CHECK(CLOSE_TO(SqrtAsyncGet(), 0, 0.001f), UnitTestSeverity::Failed, "");
    SqrtAsync(16);
    UT_CHECK(CLOSE_TO(SqrtAsyncGet(), 4, 0.001f), UnitTestSeverity::Failed, "");
    SqrtAsync(1024);
    UT_CHECK(CLOSE_TO(SqrtAsyncGet(), 32, 0.001f), UnitTestSeverity::Failed, "");
    // From here on the expected roots are rounded to four decimals or cut off there, hence the
    // wider tolerance.
    SqrtAsync(2518.46f);
    UT_CHECK(CLOSE_TO(SqrtAsyncGet(), 50.1842f, 0.005f), UnitTestSeverity::Failed, "");
    SqrtAsync(3247.34f);
    UT_CHECK(CLOSE_TO(SqrtAsyncGet(), 56.9854f, 0.005f), UnitTestSeverity::Failed, "");
    SqrtAsync(471.64f);
    UT_CHECK(CLOSE_TO(SqrtAsyncGet(), 21.7172f, 0.005f), UnitTestSeverity::Failed, "");
}

// One quotient through the divide slot, checked against the single-precision quotient.
void CheckDivAsync(float numerator, float denominator)
{
    // The division has to be started before the read below, because DivAsyncGet is given no
    // operands. Keeping both calls in this helper stops a caller from mixing up the order.
    DivAsync(numerator, denominator);
    const float result = DivAsyncGet();
    // The expected value is worked out here by an ordinary division, so the callers need to list
    // only the operands. The message prints both quotients, since the call sites carry no text of
    // their own; the casts hand %f the double it expects.
    UT_CHECK(CLOSE_TO(result, (numerator / denominator), 0.001f), UnitTestSeverity::Failed,
             "Num: %f, Denom: %f, Result: %f, Expected: %f", double(numerator), double(denominator), double(result),
             double(numerator / denominator));
}

// Every pair goes through CheckDivAsync, one after the other, so the slot is filled and read 24
// times in a row. A result left over from the pair before would show up as a wrong quotient. All
// denominators are well away from zero, because the helper also divides by them itself.
VELLUM_UNIT_TEST(DivAsyncTest, "DivAsync", DefaultUnitTestFixture)
{
    // For example, 2116.29 / 240.75 is about 8.7904, and the value read from the slot must agree
    // with it within 0.001.
    CheckDivAsync(2116.29f, 240.75f);
    CheckDivAsync(2924.16f, 222.99f);
    // Here the numerator is the smaller operand and the quotient is below one, about 0.211.
    // Swapped operands would give about 4.74 and fail.
    CheckDivAsync(474.85f, 2251.25f);
    CheckDivAsync(2515.31f, 1035.24f);
    CheckDivAsync(1280.69f, 1548.94f);
    CheckDivAsync(2634.02f, 1313.57f);
    CheckDivAsync(1332.28f, 1454.61f);
    CheckDivAsync(2091.0f, 571.71f);
    CheckDivAsync(3428.33f, 2333.24f);
    CheckDivAsync(1903.75f, 1952.0f);
    CheckDivAsync(138.76f, 1337.05f);
    CheckDivAsync(3864.79f, 756.38f);
    CheckDivAsync(332.01f, 641.88f);
    CheckDivAsync(999.45f, 2218.26f);
    CheckDivAsync(975.67f, 1516.79f);
    CheckDivAsync(3507.5f, 531.32f);
    // The smallest quotient of the list, about 0.0600.
    CheckDivAsync(200.44f, 3339.95f);
    CheckDivAsync(3992.7f, 1336.48f);
    CheckDivAsync(2494.01f, 2318.91f);
    CheckDivAsync(1650.74f, 2253.49f);
    CheckDivAsync(2638.91f, 1936.96f);
    // The largest quotient of the list, about 28.8605. With this pair and the smallest one the
    // results span a factor of nearly 500.
    CheckDivAsync(3355.9f, 116.28f);
    CheckDivAsync(959.01f, 1191.32f);
    CheckDivAsync(2255.62f, 2139.89f);
}

// Checks two properties of the generator: the same seed repeats the same sequence, and different
// seeds give sequences that seldom agree at the same position. It does not look at how the values
// are spread, nor at what they are.
VELLUM_UNIT_TEST(RandomTest, "Random", DefaultUnitTestFixture)
{
    // The first two generators must keep the same seed, and the third a different one: the first
    // check relies on the equality and the last one on the difference. They are separate objects,
    // so the test also shows that drawing from one does not disturb another.
    Math::Random randA(0x0BADF00D);
    Math::Random randADupe(0x0BADF00D);
    Math::Random randB(0x1337BEEF);
    // Counts the positions at which the two differently seeded generators agree; it can reach 500
    // at most, one for each pass.
    u32 matches = 0;
    for (int i = 0; i < 500; ++i)
    {
        // Each generator is drawn from exactly once per pass and with the same argument, which
        // keeps the three in step. One more draw from a single generator would shift its sequence,
        // and the comparison below would then pair values from different positions.
        const u32 randValueA = randA.GetRandom(0);
        const u32 randValueADupe = randADupe.GetRandom(0);
        const u32 randValueB = randB.GetRandom(0);
        // Checked on each pass and not once after the loop, so two sequences that part and meet
        // again are still caught.
        UT_CHECK(randValueA == randValueADupe, UnitTestSeverity::Failed,
                 "2 'Math::Random' structures with the same seed produce different results!");
        // A chance match is no error, so it is only counted here and judged after the loop.
        if (randValueA == randValueB)
        {
            ++matches;
        }
    }
    // The limit is a tenth of the draws: 49 matches pass, 50 fail. Change it together with the
    // loop count, which is also written out in the message. The cast is there because %i takes an
    // int and the counter is a u32.
    UT_CHECK(matches < 50, UnitTestSeverity::Failed,
             "2 'Math::Random' structures with different seeds match quite closely (matched %i/500)", int(matches));
}

// The first half of the list uses int arguments and the second half double. The larger value
// stands sometimes first and sometimes second, so a function that returned a fixed argument would
// fail. No pair holds two equal values, so ties are not covered.
VELLUM_UNIT_TEST(MaxTest, "Max", DefaultUnitTestFixture)
{
    // With two negative numbers the larger is the one nearer zero. A comparison by magnitude would
    // pick -24109 and fail.
    UT_CHECK(Max(-15580, -24109) == -15580, UnitTestSeverity::Failed, "");
    UT_CHECK(Max(35173, 31411) == 35173, UnitTestSeverity::Failed, "");
    // Mixed signs show that the comparison is signed: taken as a 32-bit unsigned number, -39802
    // would be 4294927494 and would beat 12.
    UT_CHECK(Max(-39802, 12) == 12, UnitTestSeverity::Failed, "");
    UT_CHECK(Max(39094, -7) == 39094, UnitTestSeverity::Failed, "");
    UT_CHECK(Max(4445, -5875) == 4445, UnitTestSeverity::Failed, "");
    UT_CHECK(Max(-20163, 8115) == 8115, UnitTestSeverity::Failed, "");
    UT_CHECK(Max(8538, 4062) == 8538, UnitTestSeverity::Failed, "");
    UT_CHECK(Max(-37556, -9446) == -9446, UnitTestSeverity::Failed, "");
    UT_CHECK(Max(78, 38093) == 38093, UnitTestSeverity::Failed, "");
    UT_CHECK(Max(-23515, -33257) == -23515, UnitTestSeverity::Failed, "");
    UT_CHECK(Max(13550, 7138) == 13550, UnitTestSeverity::Failed, "");
    UT_CHECK(Max(-554, 39068) == 39068, UnitTestSeverity::Failed, "");
    UT_CHECK(Max(-28768, -15990) == -15990, UnitTestSeverity::Failed, "");
    UT_CHECK(Max(-23448, -35737) == -23448, UnitTestSeverity::Failed, "");
    UT_CHECK(Max(-13199, 3019) == 3019, UnitTestSeverity::Failed, "");
    UT_CHECK(Max(-39367, -9012) == -9012, UnitTestSeverity::Failed, "");
    // The closest of the int pairs, only 163 apart.
    UT_CHECK(Max(-500, -337) == -337, UnitTestSeverity::Failed, "");
    UT_CHECK(Max(14602, 12705) == 14602, UnitTestSeverity::Failed, "");
    UT_CHECK(Max(-12263, 20791) == 20791, UnitTestSeverity::Failed, "");
    UT_CHECK(Max(9271, 14276) == 14276, UnitTestSeverity::Failed, "");
    UT_CHECK(Max(-7482, -32493) == -7482, UnitTestSeverity::Failed, "");
    UT_CHECK(Max(35095, -5925) == 35095, UnitTestSeverity::Failed, "");
    UT_CHECK(Max(8743, -3252) == 8743, UnitTestSeverity::Failed, "");
    UT_CHECK(Max(9622, -9857) == 9622, UnitTestSeverity::Failed, "");
    UT_CHECK(Max(-11239, 30218) == 30218, UnitTestSeverity::Failed, "");
    UT_CHECK(Max(-20000, 16381) == 16381, UnitTestSeverity::Failed, "");
    UT_CHECK(Max(-32611, 9499) == 9499, UnitTestSeverity::Failed, "");
    UT_CHECK(Max(-35839, 3319) == 3319, UnitTestSeverity::Failed, "");
    UT_CHECK(Max(28199, 13440) == 28199, UnitTestSeverity::Failed, "");
    UT_CHECK(Max(7559, -27308) == 7559, UnitTestSeverity::Failed, "");
    UT_CHECK(Max(14603, 18043) == 18043, UnitTestSeverity::Failed, "");
    UT_CHECK(Max(3603, -31971) == 3603, UnitTestSeverity::Failed, "");
    UT_CHECK(Max(-24534, 34202) == 34202, UnitTestSeverity::Failed, "");
    UT_CHECK(Max(-16248, -31639) == -16248, UnitTestSeverity::Failed, "");
    UT_CHECK(Max(-1709, 2884) == 2884, UnitTestSeverity::Failed, "");
    UT_CHECK(Max(-12481, 28543) == 28543, UnitTestSeverity::Failed, "");
    UT_CHECK(Max(-38377, 4032) == 4032, UnitTestSeverity::Failed, "");
    UT_CHECK(Max(31238, -37523) == 31238, UnitTestSeverity::Failed, "");
    UT_CHECK(Max(-8681, -7255) == -7255, UnitTestSeverity::Failed, "");
    UT_CHECK(Max(7303, 8994) == 8994, UnitTestSeverity::Failed, "");
    UT_CHECK(Max(29295, 16025) == 29295, UnitTestSeverity::Failed, "");
    UT_CHECK(Max(-33828, 32451) == 32451, UnitTestSeverity::Failed, "");
    UT_CHECK(Max(-20665, -29960) == -20665, UnitTestSeverity::Failed, "");
    UT_CHECK(Max(-6662, -5364) == -5364, UnitTestSeverity::Failed, "");
    UT_CHECK(Max(-38509, 19681) == 19681, UnitTestSeverity::Failed, "");
    // From here on the literals have no f suffix and are doubles. Comparing with == is sound
    // because the result should be one of the arguments unchanged. A detour through float would
    // show: 347.65 has no exact binary form, so its float and double values differ.
    UT_CHECK(Max(347.65, 131.55) == 347.65, UnitTestSeverity::Failed, "");
    UT_CHECK(Max(97.73, -236.77) == 97.73, UnitTestSeverity::Failed, "");
    // The double cases mix signs as the int cases do: of two negative numbers, -12.5 is the larger
    // although its magnitude is the smaller.
    UT_CHECK(Max(-389.41, -12.5) == -12.5, UnitTestSeverity::Failed, "");
    UT_CHECK(Max(385.57, 20.02) == 385.57, UnitTestSeverity::Failed, "");
    UT_CHECK(Max(-183.82, 357.54) == 357.54, UnitTestSeverity::Failed, "");
    UT_CHECK(Max(-284.74, -204.59) == -204.59, UnitTestSeverity::Failed, "");
    UT_CHECK(Max(345.86, -119.58) == 345.86, UnitTestSeverity::Failed, "");
    UT_CHECK(Max(-27.25, -351.86) == -27.25, UnitTestSeverity::Failed, "");
    UT_CHECK(Max(-166.74, -266.93) == -166.74, UnitTestSeverity::Failed, "");
    UT_CHECK(Max(307.12, 86.64) == 307.12, UnitTestSeverity::Failed, "");
    UT_CHECK(Max(-70.34, -246.63) == -70.34, UnitTestSeverity::Failed, "");
    UT_CHECK(Max(93.08, 185.58) == 185.58, UnitTestSeverity::Failed, "");
    UT_CHECK(Max(249.06, 307.88) == 307.88, UnitTestSeverity::Failed, "");
    UT_CHECK(Max(349.45, 157.39) == 349.45, UnitTestSeverity::Failed, "");
    UT_CHECK(Max(230.07, 233.83) == 233.83, UnitTestSeverity::Failed, "");
    UT_CHECK(Max(-129.29, 148.51) == 148.51, UnitTestSeverity::Failed, "");
    UT_CHECK(Max(-334.16, -101.54) == -101.54, UnitTestSeverity::Failed, "");
    UT_CHECK(Max(-68.02, 342.19) == 342.19, UnitTestSeverity::Failed, "");
    UT_CHECK(Max(-166.44, -109.61) == -109.61, UnitTestSeverity::Failed, "");
    UT_CHECK(Max(-239.7, -221.34) == -221.34, UnitTestSeverity::Failed, "");
    UT_CHECK(Max(-275.03, 298.6) == 298.6, UnitTestSeverity::Failed, "");
    UT_CHECK(Max(208.06, 187.75) == 208.06, UnitTestSeverity::Failed, "");
    UT_CHECK(Max(273.05, -120.73) == 273.05, UnitTestSeverity::Failed, "");
    UT_CHECK(Max(-142.7, 224.66) == 224.66, UnitTestSeverity::Failed, "");
    UT_CHECK(Max(-175.71, 92.64) == 92.64, UnitTestSeverity::Failed, "");
    UT_CHECK(Max(-357.45, 54.55) == 54.55, UnitTestSeverity::Failed, "");
    UT_CHECK(Max(28.98, 168.48) == 168.48, UnitTestSeverity::Failed, "");
    UT_CHECK(Max(-157.85, -199.3) == -157.85, UnitTestSeverity::Failed, "");
    UT_CHECK(Max(156.38, -263.51) == 156.38, UnitTestSeverity::Failed, "");
    UT_CHECK(Max(325.11, 293.58) == 325.11, UnitTestSeverity::Failed, "");
    UT_CHECK(Max(284.2, 9.18) == 284.2, UnitTestSeverity::Failed, "");
    UT_CHECK(Max(-255.18, -51.87) == -51.87, UnitTestSeverity::Failed, "");
    UT_CHECK(Max(-101.43, -239.89) == -101.43, UnitTestSeverity::Failed, "");
    UT_CHECK(Max(384.61, 225.05) == 384.61, UnitTestSeverity::Failed, "");
    UT_CHECK(Max(250.06, 187.09) == 250.06, UnitTestSeverity::Failed, "");
    UT_CHECK(Max(-198.5, -307.27) == -198.5, UnitTestSeverity::Failed, "");
    UT_CHECK(Max(368.66, 220.23) == 368.66, UnitTestSeverity::Failed, "");
    UT_CHECK(Max(-285.55, 75.41) == 75.41, UnitTestSeverity::Failed, "");
    UT_CHECK(Max(332.73, -205.49) == 332.73, UnitTestSeverity::Failed, "");
    UT_CHECK(Max(-37.53, -58.83) == -37.53, UnitTestSeverity::Failed, "");
    UT_CHECK(Max(-372.29, -341.78) == -341.78, UnitTestSeverity::Failed, "");
    UT_CHECK(Max(167.94, 88.37) == 167.94, UnitTestSeverity::Failed, "");
    UT_CHECK(Max(35.2, -306.09) == 35.2, UnitTestSeverity::Failed, "");
    UT_CHECK(Max(-246.02, -368.08) == -246.02, UnitTestSeverity::Failed, "");
    UT_CHECK(Max(329.24, -173.01) == 329.24, UnitTestSeverity::Failed, "");
}

// Built like the test of Max, with an int half and a double half, but with pairs of its own. The
// smaller value changes places between first and second argument, and again no pair is equal.
VELLUM_UNIT_TEST(MinTest, "Min", DefaultUnitTestFixture)
{
    // Of two negative numbers the smaller is the one farther from zero, so a comparison by
    // magnitude would return -20382 and fail.
    UT_CHECK(Min(-20382, -38680) == -38680, UnitTestSeverity::Failed, "");
    // An unsigned comparison would take the negative number for a huge one and return 246.
    UT_CHECK(Min(-38753, 246) == -38753, UnitTestSeverity::Failed, "");
    UT_CHECK(Min(39479, 1000) == 1000, UnitTestSeverity::Failed, "");
    UT_CHECK(Min(16264, -1488) == -1488, UnitTestSeverity::Failed, "");
    UT_CHECK(Min(-12321, -38614) == -38614, UnitTestSeverity::Failed, "");
    UT_CHECK(Min(20126, -1433) == -1433, UnitTestSeverity::Failed, "");
    // The closest int pair, 44 apart: -14703 is the smaller.
    UT_CHECK(Min(-14659, -14703) == -14703, UnitTestSeverity::Failed, "");
    UT_CHECK(Min(-5274, 11105) == -5274, UnitTestSeverity::Failed, "");
    UT_CHECK(Min(-33231, -17090) == -33231, UnitTestSeverity::Failed, "");
    UT_CHECK(Min(-25750, -37830) == -37830, UnitTestSeverity::Failed, "");
    UT_CHECK(Min(5128, -19240) == -19240, UnitTestSeverity::Failed, "");
    UT_CHECK(Min(-1290, -24934) == -24934, UnitTestSeverity::Failed, "");
    UT_CHECK(Min(34553, 4093) == 4093, UnitTestSeverity::Failed, "");
    UT_CHECK(Min(26377, 9818) == 9818, UnitTestSeverity::Failed, "");
    UT_CHECK(Min(6389, -5559) == -5559, UnitTestSeverity::Failed, "");
    UT_CHECK(Min(10185, -10195) == -10195, UnitTestSeverity::Failed, "");
    UT_CHECK(Min(-20573, 12664) == -20573, UnitTestSeverity::Failed, "");
    UT_CHECK(Min(36416, 7081) == 7081, UnitTestSeverity::Failed, "");
    UT_CHECK(Min(-18150, -3591) == -18150, UnitTestSeverity::Failed, "");
    UT_CHECK(Min(-37347, 24498) == -37347, UnitTestSeverity::Failed, "");
    UT_CHECK(Min(2875, 13722) == 2875, UnitTestSeverity::Failed, "");
    UT_CHECK(Min(-29564, -6801) == -29564, UnitTestSeverity::Failed, "");
    UT_CHECK(Min(13923, 18026) == 13923, UnitTestSeverity::Failed, "");
    UT_CHECK(Min(-4126, -779) == -4126, UnitTestSeverity::Failed, "");
    UT_CHECK(Min(-1619, -16900) == -16900, UnitTestSeverity::Failed, "");
    UT_CHECK(Min(22639, 31291) == 22639, UnitTestSeverity::Failed, "");
    UT_CHECK(Min(24613, 21822) == 21822, UnitTestSeverity::Failed, "");
    UT_CHECK(Min(37511, 8282) == 8282, UnitTestSeverity::Failed, "");
    UT_CHECK(Min(3711, 33794) == 3711, UnitTestSeverity::Failed, "");
    UT_CHECK(Min(1830, -37426) == -37426, UnitTestSeverity::Failed, "");
    UT_CHECK(Min(35522, -23038) == -23038, UnitTestSeverity::Failed, "");
    UT_CHECK(Min(-29437, -38251) == -38251, UnitTestSeverity::Failed, "");
    UT_CHECK(Min(-16572, -37751) == -37751, UnitTestSeverity::Failed, "");
    UT_CHECK(Min(33176, 16250) == 16250, UnitTestSeverity::Failed, "");
    UT_CHECK(Min(-37641, 791) == -37641, UnitTestSeverity::Failed, "");
    UT_CHECK(Min(14204, -15250) == -15250, UnitTestSeverity::Failed, "");
    UT_CHECK(Min(30893, -3340) == -3340, UnitTestSeverity::Failed, "");
    UT_CHECK(Min(164, -26851) == -26851, UnitTestSeverity::Failed, "");
    UT_CHECK(Min(-17180, -34659) == -34659, UnitTestSeverity::Failed, "");
    UT_CHECK(Min(-22798, 20591) == -22798, UnitTestSeverity::Failed, "");
    UT_CHECK(Min(-32413, -28785) == -32413, UnitTestSeverity::Failed, "");
    UT_CHECK(Min(7469, -21233) == -21233, UnitTestSeverity::Failed, "");
    UT_CHECK(Min(-8423, 23422) == -8423, UnitTestSeverity::Failed, "");
    UT_CHECK(Min(3170, 39403) == 3170, UnitTestSeverity::Failed, "");
    UT_CHECK(Min(-20262, -29017) == -29017, UnitTestSeverity::Failed, "");
    // The double half begins here. As with Max, the result must equal one argument to the last
    // bit, so no tolerance is used.
    UT_CHECK(Min(95.87, -120.06) == -120.06, UnitTestSeverity::Failed, "");
    UT_CHECK(Min(389.78, -8.5) == -8.5, UnitTestSeverity::Failed, "");
    UT_CHECK(Min(-384.92, 17.36) == -384.92, UnitTestSeverity::Failed, "");
    // The two values differ by just 0.01. This is the case that would catch a comparison which
    // drops the fraction or treats near values as equal: it must still tell 398.11 from 398.12.
    UT_CHECK(Min(398.12, 398.11) == 398.11, UnitTestSeverity::Failed, "");
    UT_CHECK(Min(2.99, -155.37) == -155.37, UnitTestSeverity::Failed, "");
    UT_CHECK(Min(-302.34, -67.36) == -302.34, UnitTestSeverity::Failed, "");
    UT_CHECK(Min(230.04, 22.11) == 22.11, UnitTestSeverity::Failed, "");
    UT_CHECK(Min(276.28, -120.88) == -120.88, UnitTestSeverity::Failed, "");
    UT_CHECK(Min(236.08, 375.89) == 236.08, UnitTestSeverity::Failed, "");
    UT_CHECK(Min(-326.43, 4.41) == -326.43, UnitTestSeverity::Failed, "");
    UT_CHECK(Min(-12.64, 2.02) == -12.64, UnitTestSeverity::Failed, "");
    UT_CHECK(Min(-310.95, 74.76) == -310.95, UnitTestSeverity::Failed, "");
    UT_CHECK(Min(69.06, 326.53) == 69.06, UnitTestSeverity::Failed, "");
    UT_CHECK(Min(-110.7, 179.58) == -110.7, UnitTestSeverity::Failed, "");
    UT_CHECK(Min(-146.32, 131.63) == -146.32, UnitTestSeverity::Failed, "");
    UT_CHECK(Min(-113.45, 25.15) == -113.45, UnitTestSeverity::Failed, "");
    UT_CHECK(Min(37.94, -263.15) == -263.15, UnitTestSeverity::Failed, "");
    UT_CHECK(Min(108.43, -22.04) == -22.04, UnitTestSeverity::Failed, "");
    UT_CHECK(Min(49.09, 289.02) == 49.09, UnitTestSeverity::Failed, "");
    UT_CHECK(Min(396.13, -36.57) == -36.57, UnitTestSeverity::Failed, "");
    UT_CHECK(Min(-82.71, 174.32) == -82.71, UnitTestSeverity::Failed, "");
    UT_CHECK(Min(307.56, -279.3) == -279.3, UnitTestSeverity::Failed, "");
    UT_CHECK(Min(-153.07, 286.83) == -153.07, UnitTestSeverity::Failed, "");
    UT_CHECK(Min(140.06, -262.88) == -262.88, UnitTestSeverity::Failed, "");
    UT_CHECK(Min(24.53, 334.99) == 24.53, UnitTestSeverity::Failed, "");
    UT_CHECK(Min(248.05, 366.13) == 248.05, UnitTestSeverity::Failed, "");
    UT_CHECK(Min(157.63, -26.66) == -26.66, UnitTestSeverity::Failed, "");
    // The .0 keeps the second argument a double like the first; a plain 193 would be an int and
    // give the call two different argument types. The same goes for -136.0 further down.
    UT_CHECK(Min(-9.47, 193.0) == -9.47, UnitTestSeverity::Failed, "");
    UT_CHECK(Min(-368.5, 377.72) == -368.5, UnitTestSeverity::Failed, "");
    UT_CHECK(Min(182.54, 216.62) == 182.54, UnitTestSeverity::Failed, "");
    UT_CHECK(Min(-185.44, -378.65) == -378.65, UnitTestSeverity::Failed, "");
    UT_CHECK(Min(-75.75, 303.63) == -75.75, UnitTestSeverity::Failed, "");
    UT_CHECK(Min(-150.94, -117.23) == -150.94, UnitTestSeverity::Failed, "");
    UT_CHECK(Min(133.35, -37.76) == -37.76, UnitTestSeverity::Failed, "");
    UT_CHECK(Min(117.27, -246.19) == -246.19, UnitTestSeverity::Failed, "");
    UT_CHECK(Min(-291.22, 278.32) == -291.22, UnitTestSeverity::Failed, "");
    UT_CHECK(Min(-183.58, 74.75) == -183.58, UnitTestSeverity::Failed, "");
    UT_CHECK(Min(-235.72, -129.66) == -235.72, UnitTestSeverity::Failed, "");
    UT_CHECK(Min(-334.53, 345.34) == -334.53, UnitTestSeverity::Failed, "");
    UT_CHECK(Min(366.75, -136.0) == -136.0, UnitTestSeverity::Failed, "");
    UT_CHECK(Min(305.17, 39.68) == 39.68, UnitTestSeverity::Failed, "");
    UT_CHECK(Min(110.6, -189.03) == -189.03, UnitTestSeverity::Failed, "");
    UT_CHECK(Min(242.22, -35.33) == -35.33, UnitTestSeverity::Failed, "");
    UT_CHECK(Min(-287.98, 13.79) == -287.98, UnitTestSeverity::Failed, "");
    UT_CHECK(Min(269.41, 53.04) == 53.04, UnitTestSeverity::Failed, "");
}

// The name abs comes from the using-declaration at the top of this namespace, which brings in the
// overloads of the standard library. Each case gives a number and its magnitude; positive inputs
// must come back unchanged, negative ones with the sign removed. Zero is not among the inputs, nor
// is the lowest int, whose magnitude does not fit in an int.
VELLUM_UNIT_TEST(AbsTest, "Abs", DefaultUnitTestFixture)
{
    // Several magnitudes are above 32767, so a result squeezed through 16 bits would fail: 34589
    // would become -30947 and give 30947.
    UT_CHECK(abs(34589) == 34589, UnitTestSeverity::Failed, "");
    UT_CHECK(abs(-12694) == 12694, UnitTestSeverity::Failed, "");
    UT_CHECK(abs(-37905) == 37905, UnitTestSeverity::Failed, "");
    UT_CHECK(abs(38163) == 38163, UnitTestSeverity::Failed, "");
    UT_CHECK(abs(22504) == 22504, UnitTestSeverity::Failed, "");
    UT_CHECK(abs(5332) == 5332, UnitTestSeverity::Failed, "");
    UT_CHECK(abs(-19241) == 19241, UnitTestSeverity::Failed, "");
    UT_CHECK(abs(-12597) == 12597, UnitTestSeverity::Failed, "");
    UT_CHECK(abs(-3591) == 3591, UnitTestSeverity::Failed, "");
    UT_CHECK(abs(14581) == 14581, UnitTestSeverity::Failed, "");
    UT_CHECK(abs(-12974) == 12974, UnitTestSeverity::Failed, "");
    UT_CHECK(abs(-17636) == 17636, UnitTestSeverity::Failed, "");
    UT_CHECK(abs(-32752) == 32752, UnitTestSeverity::Failed, "");
    UT_CHECK(abs(-21341) == 21341, UnitTestSeverity::Failed, "");
    UT_CHECK(abs(13407) == 13407, UnitTestSeverity::Failed, "");
    UT_CHECK(abs(31471) == 31471, UnitTestSeverity::Failed, "");
    UT_CHECK(abs(21992) == 21992, UnitTestSeverity::Failed, "");
    UT_CHECK(abs(-866) == 866, UnitTestSeverity::Failed, "");
    UT_CHECK(abs(17203) == 17203, UnitTestSeverity::Failed, "");
    UT_CHECK(abs(5785) == 5785, UnitTestSeverity::Failed, "");
    UT_CHECK(abs(-27861) == 27861, UnitTestSeverity::Failed, "");
    UT_CHECK(abs(-37591) == 37591, UnitTestSeverity::Failed, "");
    UT_CHECK(abs(-29754) == 29754, UnitTestSeverity::Failed, "");
    UT_CHECK(abs(20430) == 20430, UnitTestSeverity::Failed, "");
    UT_CHECK(abs(38132) == 38132, UnitTestSeverity::Failed, "");
    UT_CHECK(abs(-33821) == 33821, UnitTestSeverity::Failed, "");
    UT_CHECK(abs(12948) == 12948, UnitTestSeverity::Failed, "");
    UT_CHECK(abs(32585) == 32585, UnitTestSeverity::Failed, "");
    UT_CHECK(abs(35111) == 35111, UnitTestSeverity::Failed, "");
    UT_CHECK(abs(-34654) == 34654, UnitTestSeverity::Failed, "");
    UT_CHECK(abs(27733) == 27733, UnitTestSeverity::Failed, "");
    UT_CHECK(abs(19065) == 19065, UnitTestSeverity::Failed, "");
    UT_CHECK(abs(-33627) == 33627, UnitTestSeverity::Failed, "");
    UT_CHECK(abs(3558) == 3558, UnitTestSeverity::Failed, "");
    UT_CHECK(abs(-37605) == 37605, UnitTestSeverity::Failed, "");
    UT_CHECK(abs(16463) == 16463, UnitTestSeverity::Failed, "");
    UT_CHECK(abs(15068) == 15068, UnitTestSeverity::Failed, "");
    UT_CHECK(abs(-35706) == 35706, UnitTestSeverity::Failed, "");
    UT_CHECK(abs(-34996) == 34996, UnitTestSeverity::Failed, "");
    UT_CHECK(abs(26867) == 26867, UnitTestSeverity::Failed, "");
    UT_CHECK(abs(-37759) == 37759, UnitTestSeverity::Failed, "");
    UT_CHECK(abs(19708) == 19708, UnitTestSeverity::Failed, "");
    UT_CHECK(abs(-9065) == 9065, UnitTestSeverity::Failed, "");
    UT_CHECK(abs(-30758) == 30758, UnitTestSeverity::Failed, "");
    UT_CHECK(abs(3221) == 3221, UnitTestSeverity::Failed, "");
    // These cases need the floating-point overload. With an abs for int only, -15.31 would be cut
    // to -15 and give 15. Exact comparison works because taking the magnitude changes only the
    // sign of a double, not its digits.
    UT_CHECK(abs(-15.31) == 15.31, UnitTestSeverity::Failed, "");
    UT_CHECK(abs(-369.85) == 369.85, UnitTestSeverity::Failed, "");
    UT_CHECK(abs(325.73) == 325.73, UnitTestSeverity::Failed, "");
    UT_CHECK(abs(7.5) == 7.5, UnitTestSeverity::Failed, "");
    UT_CHECK(abs(244.9) == 244.9, UnitTestSeverity::Failed, "");
    UT_CHECK(abs(25.9) == 25.9, UnitTestSeverity::Failed, "");
    UT_CHECK(abs(-134.3) == 134.3, UnitTestSeverity::Failed, "");
    UT_CHECK(abs(-44.3) == 44.3, UnitTestSeverity::Failed, "");
    UT_CHECK(abs(271.6) == 271.6, UnitTestSeverity::Failed, "");
    UT_CHECK(abs(29.04) == 29.04, UnitTestSeverity::Failed, "");
    UT_CHECK(abs(-75.8) == 75.8, UnitTestSeverity::Failed, "");
    // Whole values such as 199.0 would pass even through the int overload; it is the fractions
    // around them that tell the overloads apart.
    UT_CHECK(abs(199.0) == 199.0, UnitTestSeverity::Failed, "");
    UT_CHECK(abs(135.5) == 135.5, UnitTestSeverity::Failed, "");
    UT_CHECK(abs(157.1) == 157.1, UnitTestSeverity::Failed, "");
    UT_CHECK(abs(3.68) == 3.68, UnitTestSeverity::Failed, "");
    UT_CHECK(abs(-29.91) == 29.91, UnitTestSeverity::Failed, "");
    UT_CHECK(abs(-162.0) == 162.0, UnitTestSeverity::Failed, "");
    UT_CHECK(abs(-153.3) == 153.3, UnitTestSeverity::Failed, "");
    UT_CHECK(abs(99.7) == 99.7, UnitTestSeverity::Failed, "");
    UT_CHECK(abs(-293.71) == 293.71, UnitTestSeverity::Failed, "");
    UT_CHECK(abs(142.0) == 142.0, UnitTestSeverity::Failed, "");
    UT_CHECK(abs(-131.5) == 131.5, UnitTestSeverity::Failed, "");
    UT_CHECK(abs(-139.1) == 139.1, UnitTestSeverity::Failed, "");
    UT_CHECK(abs(-292.23) == 292.23, UnitTestSeverity::Failed, "");
    UT_CHECK(abs(152.2) == 152.2, UnitTestSeverity::Failed, "");
    UT_CHECK(abs(-90.76) == 90.76, UnitTestSeverity::Failed, "");
    UT_CHECK(abs(-37.6) == 37.6, UnitTestSeverity::Failed, "");
    // The literal has no decimal point, so this one case among the doubles calls the int overload.
    UT_CHECK(abs(166) == 166, UnitTestSeverity::Failed, "");
    // A magnitude below one: cut to an int it would be 0, not 0.4.
    UT_CHECK(abs(-0.4) == 0.4, UnitTestSeverity::Failed, "");
    UT_CHECK(abs(-256.0) == 256.0, UnitTestSeverity::Failed, "");
    UT_CHECK(abs(3.83) == 3.83, UnitTestSeverity::Failed, "");
    UT_CHECK(abs(-77.6) == 77.6, UnitTestSeverity::Failed, "");
    UT_CHECK(abs(-252.1) == 252.1, UnitTestSeverity::Failed, "");
    UT_CHECK(abs(-75.4) == 75.4, UnitTestSeverity::Failed, "");
    UT_CHECK(abs(289.5) == 289.5, UnitTestSeverity::Failed, "");
    UT_CHECK(abs(-344.2) == 344.2, UnitTestSeverity::Failed, "");
    UT_CHECK(abs(-115.1) == 115.1, UnitTestSeverity::Failed, "");
    UT_CHECK(abs(134.6) == 134.6, UnitTestSeverity::Failed, "");
    UT_CHECK(abs(-336.5) == 336.5, UnitTestSeverity::Failed, "");
    UT_CHECK(abs(160.2) == 160.2, UnitTestSeverity::Failed, "");
    UT_CHECK(abs(70.61) == 70.61, UnitTestSeverity::Failed, "");
    UT_CHECK(abs(-29.12) == 29.12, UnitTestSeverity::Failed, "");
    UT_CHECK(abs(34.06) == 34.06, UnitTestSeverity::Failed, "");
    UT_CHECK(abs(-59.51) == 59.51, UnitTestSeverity::Failed, "");
    UT_CHECK(abs(-182.07) == 182.07, UnitTestSeverity::Failed, "");
}

// Named SwapUnitTest because SwapTest is already the name of the helper called below. The helper's
// result is the whole condition, so a failure tells which pair it was but not which side went
// wrong. Three types are covered with 25 pairs each: float, int and pointer.
VELLUM_UNIT_TEST(SwapUnitTest, "Swap", DefaultUnitTestFixture)
{
    // The type is spelled out to fix which instantiation is tested. The two values of a pair must
    // differ, here and below: with equal values, a swap that did nothing could not be told from
    // one that worked.
    UT_CHECK(SwapTest<float>(-30587.f, -117.09f), UnitTestSeverity::Failed, "");
    UT_CHECK(SwapTest<float>(-394.2f, 389.83f), UnitTestSeverity::Failed, "");
    UT_CHECK(SwapTest<float>(-41.82f, -376.1f), UnitTestSeverity::Failed, "");
    // The closest float pair, 0.07 apart, so a helper that compared with a coarse tolerance could
    // miss a swap that did nothing here.
    UT_CHECK(SwapTest<float>(253.96f, 254.03f), UnitTestSeverity::Failed, "");
    UT_CHECK(SwapTest<float>(-124.71f, 388.6f), UnitTestSeverity::Failed, "");
    UT_CHECK(SwapTest<float>(-281.48f, -235.73f), UnitTestSeverity::Failed, "");
    UT_CHECK(SwapTest<float>(-383.02f, 389.76f), UnitTestSeverity::Failed, "");
    UT_CHECK(SwapTest<float>(-220.04f, -146.63f), UnitTestSeverity::Failed, "");
    UT_CHECK(SwapTest<float>(-20.81f, -26.69f), UnitTestSeverity::Failed, "");
    UT_CHECK(SwapTest<float>(-133.95f, -190.73f), UnitTestSeverity::Failed, "");
    UT_CHECK(SwapTest<float>(280.96f, 152.77f), UnitTestSeverity::Failed, "");
    UT_CHECK(SwapTest<float>(360.22f, 347.84f), UnitTestSeverity::Failed, "");
    UT_CHECK(SwapTest<float>(-298.17f, 113.61f), UnitTestSeverity::Failed, "");
    UT_CHECK(SwapTest<float>(278.35f, -8.91f), UnitTestSeverity::Failed, "");
    UT_CHECK(SwapTest<float>(131.82f, -275.98f), UnitTestSeverity::Failed, "");
    UT_CHECK(SwapTest<float>(368.45f, -278.19f), UnitTestSeverity::Failed, "");
    UT_CHECK(SwapTest<float>(-293.48f, 2.73f), UnitTestSeverity::Failed, "");
    UT_CHECK(SwapTest<float>(-147.93f, 276.1f), UnitTestSeverity::Failed, "");
    UT_CHECK(SwapTest<float>(-290.88f, -57.07f), UnitTestSeverity::Failed, "");
    UT_CHECK(SwapTest<float>(248.62f, 3.26f), UnitTestSeverity::Failed, "");
    UT_CHECK(SwapTest<float>(54.85f, 340.45f), UnitTestSeverity::Failed, "");
    UT_CHECK(SwapTest<float>(310.8f, -87.23f), UnitTestSeverity::Failed, "");
    UT_CHECK(SwapTest<float>(106.93f, -133.15f), UnitTestSeverity::Failed, "");
    UT_CHECK(SwapTest<float>(264.65f, 235.51f), UnitTestSeverity::Failed, "");
    UT_CHECK(SwapTest<float>(380.11f, 266.34f), UnitTestSeverity::Failed, "");
    // The same helper with int. Many pairs mix signs, and some values need more than 16 bits, such
    // as -39006.
    UT_CHECK(SwapTest<int>(12358, -36406), UnitTestSeverity::Failed, "");
    UT_CHECK(SwapTest<int>(-39006, 37327), UnitTestSeverity::Failed, "");
    UT_CHECK(SwapTest<int>(29538, 1745), UnitTestSeverity::Failed, "");
    UT_CHECK(SwapTest<int>(24502, -36058), UnitTestSeverity::Failed, "");
    UT_CHECK(SwapTest<int>(1840, -27059), UnitTestSeverity::Failed, "");
    UT_CHECK(SwapTest<int>(-29098, -29867), UnitTestSeverity::Failed, "");
    UT_CHECK(SwapTest<int>(28975, 5183), UnitTestSeverity::Failed, "");
    UT_CHECK(SwapTest<int>(-28403, 26788), UnitTestSeverity::Failed, "");
    UT_CHECK(SwapTest<int>(10015, 22385), UnitTestSeverity::Failed, "");
    UT_CHECK(SwapTest<int>(15323, -28253), UnitTestSeverity::Failed, "");
    UT_CHECK(SwapTest<int>(-8889, 5612), UnitTestSeverity::Failed, "");
    UT_CHECK(SwapTest<int>(27359, -17970), UnitTestSeverity::Failed, "");
    UT_CHECK(SwapTest<int>(-3964, 31566), UnitTestSeverity::Failed, "");
    UT_CHECK(SwapTest<int>(-21064, 16418), UnitTestSeverity::Failed, "");
    UT_CHECK(SwapTest<int>(-29484, -31586), UnitTestSeverity::Failed, "");
    UT_CHECK(SwapTest<int>(7538, -15269), UnitTestSeverity::Failed, "");
    UT_CHECK(SwapTest<int>(-19858, 25038), UnitTestSeverity::Failed, "");
    UT_CHECK(SwapTest<int>(2896, -4887), UnitTestSeverity::Failed, "");
    UT_CHECK(SwapTest<int>(-1910, -8390), UnitTestSeverity::Failed, "");
    UT_CHECK(SwapTest<int>(-23217, -24863), UnitTestSeverity::Failed, "");
    UT_CHECK(SwapTest<int>(-2740, 34191), UnitTestSeverity::Failed, "");
    UT_CHECK(SwapTest<int>(-31591, 26303), UnitTestSeverity::Failed, "");
    UT_CHECK(SwapTest<int>(36180, -20747), UnitTestSeverity::Failed, "");
    UT_CHECK(SwapTest<int>(-32382, -30424), UnitTestSeverity::Failed, "");
    UT_CHECK(SwapTest<int>(2301, -38743), UnitTestSeverity::Failed, "");
    // Both arguments are cast to void*, so the type is deduced and need not be written. The
    // addresses are made-up numbers that serve only as values to exchange: they point to no object
    // and must not be dereferenced. All of them fit in 32 bits, so they are the same on 32-bit and
    // 64-bit targets.
    UT_CHECK(SwapTest((void*)0x01FC4D91, (void*)0x004055E6), UnitTestSeverity::Failed, "");
    UT_CHECK(SwapTest((void*)0x0019EC8A, (void*)0x0272881D), UnitTestSeverity::Failed, "");
    UT_CHECK(SwapTest((void*)0x01692B42, (void*)0x00A123FA), UnitTestSeverity::Failed, "");
    UT_CHECK(SwapTest((void*)0x02120A72, (void*)0x01525739), UnitTestSeverity::Failed, "");
    UT_CHECK(SwapTest((void*)0x0208877C, (void*)0x01753A54), UnitTestSeverity::Failed, "");
    UT_CHECK(SwapTest((void*)0x0226D77D, (void*)0x00B57E5C), UnitTestSeverity::Failed, "");
    UT_CHECK(SwapTest((void*)0x0075AB2D, (void*)0x00882B62), UnitTestSeverity::Failed, "");
    UT_CHECK(SwapTest((void*)0x0088F418, (void*)0x024B556F), UnitTestSeverity::Failed, "");
    UT_CHECK(SwapTest((void*)0x00BC3F0C, (void*)0x0033B28E), UnitTestSeverity::Failed, "");
    UT_CHECK(SwapTest((void*)0x017BA92D, (void*)0x02680CF0), UnitTestSeverity::Failed, "");
    UT_CHECK(SwapTest((void*)0x022469BC, (void*)0x00701217), UnitTestSeverity::Failed, "");
    UT_CHECK(SwapTest((void*)0x02260014, (void*)0x0092E948), UnitTestSeverity::Failed, "");
    UT_CHECK(SwapTest((void*)0x00803276, (void*)0x013C2715), UnitTestSeverity::Failed, "");
    UT_CHECK(SwapTest((void*)0x008A7AD5, (void*)0x004DA91B), UnitTestSeverity::Failed, "");
    UT_CHECK(SwapTest((void*)0x01BBC9A4, (void*)0x016DF689), UnitTestSeverity::Failed, "");
    UT_CHECK(SwapTest((void*)0x00CCFCC9, (void*)0x0096B541), UnitTestSeverity::Failed, "");
    UT_CHECK(SwapTest((void*)0x021757E7, (void*)0x00C9CB91), UnitTestSeverity::Failed, "");
    UT_CHECK(SwapTest((void*)0x001CE537, (void*)0x016E5142), UnitTestSeverity::Failed, "");
    UT_CHECK(SwapTest((void*)0x002C8D49, (void*)0x018935F1), UnitTestSeverity::Failed, "");
    UT_CHECK(SwapTest((void*)0x01F48805, (void*)0x00D2A9F4), UnitTestSeverity::Failed, "");
    UT_CHECK(SwapTest((void*)0x00722592, (void*)0x01D1B4A8), UnitTestSeverity::Failed, "");
    UT_CHECK(SwapTest((void*)0x025E139C, (void*)0x002E1801), UnitTestSeverity::Failed, "");
    UT_CHECK(SwapTest((void*)0x00CE78B9, (void*)0x00FA1C44), UnitTestSeverity::Failed, "");
    UT_CHECK(SwapTest((void*)0x01EE9E2D, (void*)0x0034097F), UnitTestSeverity::Failed, "");
    UT_CHECK(SwapTest((void*)0x01865685, (void*)0x01C032DC), UnitTestSeverity::Failed, "");
}

// Wrap takes a value, a low bound and a high bound, and brings the value into the range by adding
// or subtracting whole widths, a width being high minus low. Each group runs the same three ranges
// in int and then in double: above zero, across zero and below zero. The groups start inside the
// range, then shift the value by one width up, one down, ten up and ten down. No result falls on a
// bound, so whether a bound itself is kept or wrapped is not settled here.
VELLUM_UNIT_TEST(WrapTest, "Wrap", DefaultUnitTestFixture)
{
    // Values already in the range must come back unchanged.
    UT_CHECK(Wrap( 15, 10, 40) == 15, UnitTestSeverity::Failed, "");
    UT_CHECK(Wrap( 15,-10, 40) == 15, UnitTestSeverity::Failed, "");
    UT_CHECK(Wrap(-15,-40,-10) ==-15, UnitTestSeverity::Failed, "");
    // The double cases are the int cases divided by ten, with widths of 3, 5 and 3. They are
    // compared with a tolerance, as wrapping may involve a division that rounds.
    UT_CHECK(CLOSE_TO(Wrap( 1.5, 1.0, 4.0), 1.5, 0.0001f), UnitTestSeverity::Failed, "");
    UT_CHECK(CLOSE_TO(Wrap( 1.5,-1.0, 4.0), 1.5, 0.0001f), UnitTestSeverity::Failed, "");
    UT_CHECK(CLOSE_TO(Wrap(-1.5,-4.0,-1.0),-1.5, 0.0001f), UnitTestSeverity::Failed, "");

    // The range 10 to 40 is 30 wide, so 45 goes back to 15. This also pins the width to high minus
    // low: counting both ends would make it 31 and give 14.
    UT_CHECK(Wrap( 15 + 30, 10, 40) == 15, UnitTestSeverity::Failed, "");
    // The range -10 to 40 is 50 wide: 65 - 50 = 15.
    UT_CHECK(Wrap( 15 + 50,-10, 40) == 15, UnitTestSeverity::Failed, "");
    // The shift starts from 15, not from -15, so the value lies more than one width away: 45 - 2 *
    // 30 = -15. A Wrap that corrected by a single width would stop at 15 and fail.
    UT_CHECK(Wrap( 15 + 30,-40,-10) ==-15, UnitTestSeverity::Failed, "");
    UT_CHECK(CLOSE_TO(Wrap( 1.5 + 3.0, 1.0, 4.0), 1.5, 0.0001f), UnitTestSeverity::Failed, "");
    UT_CHECK(CLOSE_TO(Wrap( 1.5 + 5.0,-1.0, 4.0), 1.5, 0.0001f), UnitTestSeverity::Failed, "");
    // Two widths again: 4.5 - 2 * 3 = -1.5.
    UT_CHECK(CLOSE_TO(Wrap( 1.5 + 3.0,-4.0,-1.0),-1.5, 0.0001f), UnitTestSeverity::Failed, "");

    // Below the range, the sign of the remainder matters. In C++ (-15 - 10) % 30 is -25, and 10 -
    // 25 = -15 is still under the low bound; one more width has to be added to reach 15.
    UT_CHECK(Wrap( 15 - 30, 10, 40) == 15, UnitTestSeverity::Failed, "");
    // The same with a negative low bound: -35 is 25 below -10, and adding 50 gives 15.
    UT_CHECK(Wrap( 15 - 50,-10, 40) == 15, UnitTestSeverity::Failed, "");
    // 15 - 30 is -15, which already lies between -40 and -10, so nothing is to be wrapped here
    // despite the shift. The matching double case also starts inside its range.
    UT_CHECK(Wrap( 15 - 30,-40,-10) ==-15, UnitTestSeverity::Failed, "");
    UT_CHECK(CLOSE_TO(Wrap( 1.5 - 3.0, 1.0, 4.0), 1.5, 0.0001f), UnitTestSeverity::Failed, "");
    UT_CHECK(CLOSE_TO(Wrap( 1.5 - 5.0,-1.0, 4.0), 1.5, 0.0001f), UnitTestSeverity::Failed, "");
    UT_CHECK(CLOSE_TO(Wrap( 1.5 - 3.0,-4.0,-1.0),-1.5, 0.0001f), UnitTestSeverity::Failed, "");

    // Ten widths away, a single correction is not enough: 315 - 10 * 30 = 15.
    UT_CHECK(Wrap( 15 + 30*10, 10, 40) == 15, UnitTestSeverity::Failed, "");
    UT_CHECK(Wrap( 15 + 50*10,-10, 40) == 15, UnitTestSeverity::Failed, "");
    // Eleven widths, since the start of 15 is itself one width above the expected result: 315 - 11
    // * 30 = -15.
    UT_CHECK(Wrap( 15 + 30*10,-40,-10) ==-15, UnitTestSeverity::Failed, "");
    UT_CHECK(CLOSE_TO(Wrap( 1.5 + 3.0*10, 1.0, 4.0), 1.5, 0.0001f), UnitTestSeverity::Failed, "");
    UT_CHECK(CLOSE_TO(Wrap( 1.5 + 5.0*10,-1.0, 4.0), 1.5, 0.0001f), UnitTestSeverity::Failed, "");
    // The double counterpart also takes eleven widths: 31.5 - 11 * 3 = -1.5.
    UT_CHECK(CLOSE_TO(Wrap( 1.5 + 3.0*10,-4.0,-1.0),-1.5, 0.0001f), UnitTestSeverity::Failed, "");

    // Far below the range: -285 + 10 * 30 = 15.
    UT_CHECK(Wrap( 15 - 30*10, 10, 40) == 15, UnitTestSeverity::Failed, "");
    UT_CHECK(Wrap( 15 - 50*10,-10, 40) == 15, UnitTestSeverity::Failed, "");
    // Only nine widths are needed here, because the start of 15 already lies one width above the
    // expected result: -285 + 9 * 30 = -15.
    UT_CHECK(Wrap( 15 - 30*10,-40,-10) ==-15, UnitTestSeverity::Failed, "");
    UT_CHECK(CLOSE_TO(Wrap( 1.5 - 3.0*10, 1.0, 4.0), 1.5, 0.0001f), UnitTestSeverity::Failed, "");
    UT_CHECK(CLOSE_TO(Wrap( 1.5 - 5.0*10,-1.0, 4.0), 1.5, 0.0001f), UnitTestSeverity::Failed, "");
    // Nine widths in double: -28.5 + 9 * 3 = -1.5.
    UT_CHECK(CLOSE_TO(Wrap( 1.5 - 3.0*10,-4.0,-1.0),-1.5, 0.0001f), UnitTestSeverity::Failed, "");
}
// clang-format on
} // namespace

// The tests sit in an unnamed namespace and cannot be named from another source file, so they have
// to be registered here. A new test in this file needs its line in this list as well as its
// definition.
void RegisterEngineMathUnitTests()
{
    // The first argument is the identifier given to VELLUM_UNIT_TEST, not the quoted name beside
    // it. All nine tests of this file share one priority.
    VELLUM_REGISTER_UNIT_TEST(SqrtTest, Vellum::UnitTestPriority::UTP_ENGINE_CORE);
    VELLUM_REGISTER_UNIT_TEST(SqrtAsyncTest, Vellum::UnitTestPriority::UTP_ENGINE_CORE);
    VELLUM_REGISTER_UNIT_TEST(DivAsyncTest, Vellum::UnitTestPriority::UTP_ENGINE_CORE);
    VELLUM_REGISTER_UNIT_TEST(RandomTest, Vellum::UnitTestPriority::UTP_ENGINE_CORE);
    VELLUM_REGISTER_UNIT_TEST(MaxTest, Vellum::UnitTestPriority::UTP_ENGINE_CORE);
    VELLUM_REGISTER_UNIT_TEST(MinTest, Vellum::UnitTestPriority::UTP_ENGINE_CORE);
    VELLUM_REGISTER_UNIT_TEST(AbsTest, Vellum::UnitTestPriority::UTP_ENGINE_CORE);
    // SwapUnitTest is the test; SwapTest would name the helper it calls.
    VELLUM_REGISTER_UNIT_TEST(SwapUnitTest, Vellum::UnitTestPriority::UTP_ENGINE_CORE);
    VELLUM_REGISTER_UNIT_TEST(WrapTest, Vellum::UnitTestPriority::UTP_ENGINE_CORE);
    // The geometry tests are registered from here too, so a caller of this function needs no
    // second call for them.
    RegisterEngineMathGeometryUnitTests();
}
} // namespace Vellum
