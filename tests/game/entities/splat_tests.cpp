// Juice splats: the pool's search and reuse, the start's colour, drops and throw, landing and its shapes,
// ageing with its factor, sliding and fading, the critical look, the quad's texture cells, and the sounds.
#include "tests/game/entities/splattesting.h"

#include "engine/sound/mixer/nullaudiomixerout.h"
#include "engine/sound/soundmanager_vam.h"
#include "game/core/gamehelpers.h"
#include "game/entities/actormanager.h"
#include "game/entities/fruitsplatthrower.h"
#include "game/game.h"
#include "game/sound/gamesound.h"
#include "tests/support/reportcapture.h"

#include <cmath>
#include <cstring>
#include <memory>
#include <set>
#include <string>

namespace
{
using Pulpstrike::GetFreeSplat;
using Pulpstrike::SplatEntity;
using Pulpstrike::UpdateSplats;
using namespace PulpstrikeTest;

// Members outlive TearDown, so files and log are still there while TearDownSplats runs. The log
// collects the reports that some tests look for by text or count.
class SplatTest : public ::testing::Test, public SplatPoolFixture
{
protected:
    void SetUp() override { SetUpSplats(files); }
    void TearDown() override { TearDownSplats(); }

    // The ageing factor of an uncrowded play field on this device.
    static float LeastAgeing() { return Pulpstrike::IsFastDevice() ? 1.25f : 1.875f; }

    VellumTest::UIDataFiles files;
    VellumTest::ReportCapture log;
};

// Takes y before x, as atan2 does, and gives -180 to 180.
float Degrees(float y, float x)
{
    return std::atan2(y, x) * 180.0f / 3.14159265f;
}

// How far apart two directions in degrees are, 0 to 180.
float AngleBetween(float a, float b)
{
    // The remainder takes off the nearest whole number of turns, so 350 and 10 differ by -20,
    // hence 20, not 340.
    return std::fabs(std::remainder(a - b, 360.0f));
}

// Alpha is left out; a test that cares about it has to check it separately.
void ExpectColourNear(Colour actual, Colour expected, int tolerance, const char* when)
{
    EXPECT_NEAR(actual.r, expected.r, tolerance) << when;
    EXPECT_NEAR(actual.g, expected.g, tolerance) << when;
    EXPECT_NEAR(actual.b, expected.b, tolerance) << when;
}

TEST_F(SplatTest, AFullPoolHandsOutItsSplatsInTurnAndAFreedOneFirst)
{
    // Replaces the fixture's pool with one small enough to fill in four steps.
    Pulpstrike::CreateSplatPool(4);
    std::set<SplatEntity*> seen;
    for (int i = 0; i < 4; ++i)
    {
        SplatEntity* splat = GetFreeSplat();
        ASSERT_NE(splat, nullptr);
        // The search does not mark its result as taken; the Init below does that, and a caller
        // that skips it leaves the splat free.
        EXPECT_FALSE(splat->m_active);
        EXPECT_EQ(splat, Pulpstrike::GetSplat(i));
        splat->Init();
        seen.insert(splat);
    }
    EXPECT_EQ(seen.size(), 4u);

    Pulpstrike::GetSplat(2)->m_active = false;
    EXPECT_EQ(GetFreeSplat(), Pulpstrike::GetSplat(2)) << "the search finds the freed splat";
    Pulpstrike::GetSplat(2)->Init();
    // Every splat active: each is reused in turn, so the splats of one cut do not overwrite each other.
    EXPECT_EQ(GetFreeSplat(), Pulpstrike::GetSplat(3));
    // The turn goes on from the splat handed out last, index 2: first 3, then round the end of the
    // pool of 4 to 0 and 1.
    EXPECT_EQ(GetFreeSplat(), Pulpstrike::GetSplat(0));
    EXPECT_EQ(GetFreeSplat(), Pulpstrike::GetSplat(1));
}

TEST_F(SplatTest, WhileThePoolExistsASplittingFruitsJuiceLandsInIt)
{
    ASSERT_NE(Pulpstrike::GetFruitSplatThrower(), nullptr);
    Pulpstrike::FruitSplatRequest request;
    request.fruitType = kApple;
    request.velocity = Vector3(0.0f, 20.0f, 0.0f);
    request.sizeScale = 2.0f;
    // A start may drop its splat at random, so a single request could leave nothing. Twenty make
    // an empty pool practically impossible.
    for (int i = 0; i < 20; ++i)
    {
        Pulpstrike::ThrowFruitSplat(request);
    }
    // The active count is taken during an update, so it has to run before the count is read.
    UpdateSplats(kFrame);
    EXPECT_GT(Pulpstrike::GetActiveSplatCount(), 0) << "some of the juice is always kept";

    // The thrower has to go together with the pool, or a later split would still find one with no
    // splats behind it.
    Pulpstrike::UnloadSplats();
    EXPECT_EQ(Pulpstrike::GetFruitSplatThrower(), nullptr);
}

TEST_F(SplatTest, ThePoolIsMadeFreshClearedAndFreed)
{
    EXPECT_EQ(Pulpstrike::GetSplatPoolSize(), 256);
    ASSERT_NE(StartSplat(kApple), nullptr);
    ASSERT_NE(StartSplat(kApple), nullptr);
    UpdateSplats(kFrame);
    EXPECT_EQ(Pulpstrike::GetActiveSplatCount(), 2);
    Pulpstrike::ClearAllSplats();
    // Reads the flags themselves before the next update, so the check does not lean on a count
    // that an update refreshes.
    for (int i = 0; i < Pulpstrike::GetSplatPoolSize(); ++i)
    {
        EXPECT_FALSE(Pulpstrike::GetSplat(i)->m_active) << i;
    }
    UpdateSplats(kFrame);
    EXPECT_EQ(Pulpstrike::GetActiveSplatCount(), 0);

    log.Clear();
    Pulpstrike::CreateSplatPool(0);
    EXPECT_TRUE(log.HasMessage("CreateSplatPool> a pool of 0 splats: no pool"));
    EXPECT_EQ(GetFreeSplat(), nullptr);
    // Without a pool, updating and drawing have nothing to do. No result is checked here; the
    // calls just have to return.
    UpdateSplats(kFrame);
    Pulpstrike::DrawSplats();
    Pulpstrike::CreateSplatPool(8);
    Pulpstrike::UnloadSplats();
    EXPECT_EQ(Pulpstrike::GetSplatPoolSize(), 0);
    EXPECT_EQ(GetFreeSplat(), nullptr);
}

TEST_F(SplatTest, AStartTakesTheJuiceTheCriticalOrTheBladeColour)
{
    // A critical splat's type is the fruit type plus MAX_FRUIT_TYPES, so the remainder by that
    // number gives the plain type back.
    const int critical = Pulpstrike::MAX_FRUIT_TYPES;
    const Colour blade(255, 128, 0, 200);
    // The fourth case combines a critical type with a blade colour: the critical colour wins,
    // while the seeds still follow the base fruit. In the fifth the blade colour replaces the
    // juice, including its alpha of 200.
    struct Case
    {
        int type;
        bool bladeColour;
        Colour colour;
        float criticalTimer;
        bool seeded;
    } cases[] = {
        {kApple, false, kAppleJuice, 0.0f, false},
        {kKiwifruit, false, kKiwiJuice, 0.0f, true},
        {kApple + critical, false, kCriticalJuice, 1.5f, false},
        {kKiwifruit + critical, true, kCriticalJuice, 1.5f, true},
        {kApple, true, blade, 0.0f, false},
    };
    for (const Case& c : cases)
    {
        // Black stands for no blade colour. It is set in each case because the setting outlasts a
        // single start.
        Pulpstrike::SetBladeSplatColour(c.bladeColour ? blade : Colour::Black);
        const SplatEntity* splat = StartSplat(c.type);
        ASSERT_NE(splat, nullptr) << c.type;
        EXPECT_EQ(splat->m_colour, c.colour) << c.type;
        // The starting alpha is kept apart from the colour because fading rewrites the colour's
        // alpha from it as the life runs down.
        EXPECT_FLOAT_EQ(splat->m_alpha, float(c.colour.a)) << c.type;
        EXPECT_FLOAT_EQ(splat->m_criticalTimer, c.criticalTimer) << c.type;
        EXPECT_EQ(splat->m_seeded, c.seeded) << c.type;
        EXPECT_EQ(splat->IsCritical(), c.criticalTimer > 0.0f) << c.type;
        EXPECT_EQ(splat->GetBaseFruitType(), c.type % critical) << c.type;
    }
}

TEST_F(SplatTest, AQuarterOfTheSplatsAreDroppedAtTheStartAndInvisibleJuiceMakesNone)
{
    // Starts of n splats of the type, each from a free splat; how many stay active.
    auto started = [](int type, int n)
    {
        // With the pool cleared, 200 starts fit into its 256 splats and none has to reuse an
        // active one.
        Pulpstrike::ClearAllSplats();
        int kept = 0;
        for (int i = 0; i < n; ++i)
        {
            SplatEntity* splat = GetFreeSplat();
            splat->Start(Vector3(0.0f, 0.0f, 0.0f), Vector3(0.0f, 20.0f, 0.0f), false, true, type);
            // A dropped start leaves the splat inactive, so the flag tells kept from dropped.
            kept += splat->m_active ? 1 : 0;
        }
        return kept;
    };
    // Three quarters of 200 is 150 with a standard deviation of about 6, so limits 25 away leave
    // room for chance yet catch a wrong share.
    const int apples = started(kApple, 200);
    EXPECT_GT(apples, 125);
    EXPECT_LT(apples, 175);
    // A sprinkling type loses a third of the rest too; its critical look does not.
    const int sprinkles = started(kSprinkle, 200);
    // 200 x 3/4 x 2/3 = 100 are expected, again with 25 either way.
    EXPECT_GT(sprinkles, 75);
    EXPECT_LT(sprinkles, 125);
    EXPECT_GT(started(kSprinkle + Pulpstrike::MAX_FRUIT_TYPES, 200), 125);
    EXPECT_EQ(started(kClear, 200), 0);
    // White with alpha 0 shows that the alpha alone decides, whatever red, green and blue hold.
    Pulpstrike::SetBladeSplatColour(Colour(255, 255, 255, 0));
    EXPECT_EQ(started(kApple, 200), 0) << "a blade whose splat colour has alpha 0 makes no splats";
}

TEST_F(SplatTest, AStartThrowsTheSplatTowardsTheViewerFasterUpwards)
{
    const SplatEntity* splat = StartSplat(kApple, Vector3(30.0f, 40.0f, 0.0f), false, true, Vector3(5.0f, 7.0f, 9.0f));
    ASSERT_NE(splat, nullptr);
    // The start height of 9 is not kept: a splat sets out from the plane at z 0.
    EXPECT_EQ(splat->m_position, Vector3(5.0f, 7.0f, 0.0f));
    // Sideways speed is taken times 6: 30 x 6 = 180. Upward speed gets a further 1.5: 40 x 6 x 1.5
    // = 360.
    EXPECT_FLOAT_EQ(splat->m_velocity.x, 180.0f);
    EXPECT_FLOAT_EQ(splat->m_velocity.y, 360.0f);
    // (-0.5 x 50 - 150 - 0 to 10) x 6.
    EXPECT_LE(splat->m_velocity.z, -1050.0f);
    // The velocity (30, 40) has length 50, so z lies between (-25 - 150) x 6 = -1050 and (-25 -
    // 160) x 6 = -1110.
    EXPECT_GE(splat->m_velocity.z, -1110.0f);
    EXPECT_GE(splat->m_size.x, 10.0f);
    EXPECT_LE(splat->m_size.x, 20.0f);
    // The height is stored negative, which mirrors y when the quad is built; code that compares or
    // stretches heights has to allow for the sign.
    EXPECT_FLOAT_EQ(splat->m_size.y, -splat->m_size.x);
    EXPECT_EQ(splat->m_shape, Pulpstrike::kSplatFlying);
    // Half-axes of length 0.5 along the splat's angle and across it.
    EXPECT_NEAR(splat->m_axisU.Length(), 0.5f, 1e-3f);
    EXPECT_NEAR(splat->m_axisV.Length(), 0.5f, 1e-3f);
    EXPECT_NEAR(splat->m_axisU.Dot(splat->m_axisV), 0.0f, 1e-3f);
    EXPECT_LT(AngleBetween(Degrees(splat->m_axisU.y, splat->m_axisU.x), splat->m_angle), 0.5f);
}

TEST_F(SplatTest, AFlyingSplatMovesAgainstTheBackgroundAndLandsBelowThePlaneAsAGrownStillBlot)
{
    SplatEntity* splat = StartSplat(kApple, Vector3(10.0f, 0.0f, 0.0f));
    ASSERT_NE(splat, nullptr);
    const Vector3 velocity = splat->m_velocity;
    const float startSize = splat->m_size.x;
    Pulpstrike::gameWork.backgroundDelta = Vector2(2.0f, 3.0f);
    UpdateSplats(kFrame);
    EXPECT_NEAR(splat->m_position.x, velocity.x * kFrame - 2.0f, 1e-4f);
    // This is the background's shift alone: the start had no upward speed, and gravity joins the
    // velocity after the move. Added before it, a frame of 1/60 s would already be about 0.003
    // off.
    EXPECT_NEAR(splat->m_position.y, 3.0f, 1e-4f);
    EXPECT_NEAR(splat->m_position.z, velocity.z * kFrame, 1e-3f);
    EXPECT_NEAR(splat->m_velocity.y, -10.0f * kFrame, 1e-5f) << "it falls while it flies";
    // gameWork is shared, so the shift is taken back before the landing and the check that the
    // blot stays still.
    Pulpstrike::gameWork.backgroundDelta = Vector2(0.0f, 0.0f);

    ASSERT_TRUE(Land(*splat));
    EXPECT_FLOAT_EQ(splat->m_position.z, -50.0f);
    EXPECT_EQ(splat->m_velocity, Vector3(0.0f, 0.0f, 0.0f));
    EXPECT_GE(splat->m_shape, 0);
    EXPECT_LE(splat->m_shape, 3) << "a thrown splat is a round blot";
    // A round shape's size factor 1.6 times the landing's 2.5 makes 4, so a start size of 15 lands
    // as 60.
    EXPECT_FLOAT_EQ(splat->m_size.x, startSize * 1.6f * 2.5f);
    // Life and fade rate are random within a quarter of a middle value: 5 give or take 1.25, and
    // 0.5 give or take 0.125.
    EXPECT_GE(splat->m_life, 3.75f);
    EXPECT_LE(splat->m_life, 6.25f);
    EXPECT_GE(splat->m_fadeRate, 0.375f);
    EXPECT_LE(splat->m_fadeRate, 0.625f);
    const Vector3 landed = splat->m_position;
    UpdateSplats(kFrame);
    EXPECT_EQ(splat->m_position, landed);
}

TEST_F(SplatTest, DripsLandAsDripShapesAlongTheirFlightHalfTheTimeAndSprinklesAlwaysAsSmallBlots)
{
    struct Case
    {
        int type;
        bool isDrip;
        // A drip shape half the time means about 20 of 40, with a standard deviation near 3, so 10
        // to 30 allows for chance. The zero rows are exact: no drip shape may turn up at all.
        int fewestDrips, mostDrips; // drip shapes of 40 landings
        int lowestRoundShape;
    } cases[] = {
        {kApple, false, 0, 0, 0},
        {kApple, true, 10, 30, 0},
        {kSprinkle, true, 0, 0, 2},
    };
    for (const Case& c : cases)
    {
        int drips = 0;
        for (int i = 0; i < 40; ++i)
        {
            Pulpstrike::ClearAllSplats();
            SplatEntity* splat = StartSplat(c.type, Vector3(0.0f, 100.0f, 0.0f), c.isDrip);
            ASSERT_NE(splat, nullptr);
            const float startSize = splat->m_size.x;
            ASSERT_TRUE(Land(*splat));
            if (splat->m_shape >= Pulpstrike::kSplatFirstDripShape)
            {
                ++drips;
                // A drip grows by 2.9 x 2.5 = 7.25, more than a round blot's 4, but its across
                // axis is 0.25 instead of 0.5, so it is half as high as it is long.
                EXPECT_FLOAT_EQ(splat->m_size.x, startSize * 2.9f * 2.5f);
                EXPECT_NEAR(splat->m_axisV.Length(), 0.25f, 1e-3f);
                // Drawn (y mirrored by the negative height), the long axis follows the flight upwards.
                const float drawn = Degrees(splat->m_axisU.y * splat->m_size.y, splat->m_axisU.x * splat->m_size.x);
                EXPECT_LT(AngleBetween(drawn, 90.0f), 23.5f);
            }
            else
            {
                EXPECT_GE(splat->m_shape, c.lowestRoundShape) << c.type;
            }
        }
        EXPECT_GE(drips, c.fewestDrips) << c.type;
        EXPECT_LE(drips, c.mostDrips) << c.type;
    }
}

TEST_F(SplatTest, TheAgeingFactorGrowsWithTheCrowdAndStopsAtItsCap)
{
    const float device = Pulpstrike::IsFastDevice() ? 1.0f : 1.5f;
    // The expected factors come from the splats alone, so other actors in play would spoil the
    // figures.
    ASSERT_EQ(Pulpstrike::ActorManager::GetInstance()->GetTotalCount(), 0);
    // The figures fit 1.1 + splats / 15, held between 1.25 and 4.25. Two splats give 1.23, raised
    // to 1.25; 15 give 2.1; 48 give 4.3, cut to 4.25.
    struct Case
    {
        int splats;
        float factor;
    } cases[] = {{0, 1.25f}, {2, 1.25f}, {15, 2.1f}, {30, 3.1f}, {48, 4.25f}, {200, 4.25f}};
    for (const Case& c : cases)
    {
        Pulpstrike::ClearAllSplats();
        for (int i = 0; i < c.splats; ++i)
        {
            PlaceLanded(*Pulpstrike::GetSplat(i), Vector3(0.0f, 0.0f, 0.0f), 20.0f, kAppleJuice, 100.0f);
        }
        UpdateSplats(0.0f); // counts them
        UpdateSplats(0.0f); // and ages by that count
        EXPECT_NEAR(Pulpstrike::GetSplatAgeingFactor(), c.factor * device, 1e-4f) << c.splats;
    }
}

TEST_F(SplatTest, ALandedSplatFadesThenSlidesAndStretchesAndGoesOut)
{
    SplatEntity& splat = *GetFreeSplat();
    PlaceLanded(splat, Vector3(0.0f, 0.0f, 0.0f), 60.0f, Colour(200, 20, 20, 200), 2.0f);
    const float dt = 0.1f;
    // On a fast device 0.1 s ages the splat by 0.125, and at a fade rate of 0.5 the life drops by
    // 0.0625 to 1.9375.
    const float aged = dt * LeastAgeing();
    UpdateSplats(dt);
    EXPECT_NEAR(splat.m_life, 2.0f - aged * 0.5f, 1e-5f);
    EXPECT_EQ(splat.m_colour.a, 200) << "full alpha while the life is above 1";
    EXPECT_EQ(splat.m_velocity, Vector3(0.0f, 0.0f, 0.0f)) << "no slide above 1.25";

    splat.m_life = 1.0f;
    UpdateSplats(dt);
    EXPECT_NEAR(splat.m_velocity.y, -aged * 2.5f, 1e-4f);
    EXPECT_NEAR(splat.m_size.y, -60.0f - aged * 2.5f, 1e-4f);
    // From life 1 downwards the alpha is the starting alpha times the life, rounded down: on a
    // fast device the life is now 0.9375, so 187.5 becomes 187.
    EXPECT_EQ(splat.m_colour.a, Vellum::u8(200.0f * splat.m_life));

    // Sliding and stretching stop at their limits; a splat already longer keeps its length.
    splat.m_velocity.y = -49.9f;
    // Both values sit 0.1 short of their limits, less than one step of at least 0.3125, so this
    // update would overshoot without the clamp.
    splat.m_size.y = -199.9f;
    UpdateSplats(dt);
    EXPECT_FLOAT_EQ(splat.m_velocity.y, -50.0f);
    EXPECT_FLOAT_EQ(splat.m_size.y, -200.0f);
    // Already past the limit of -200: a plain clamp would shorten the splat in one visible jump.
    splat.m_size.y = -260.0f;
    UpdateSplats(dt);
    EXPECT_FLOAT_EQ(splat.m_size.y, -260.0f);

    // What the game over does: at most 15 % of the alpha at once, out within about half a second.
    splat.m_life = 0.15f;
    splat.m_fadeRate = 0.25f;
    // An update of no time still works out the alpha from the new life: 200 x 0.15 = 30.
    UpdateSplats(0.0f);
    EXPECT_LE(splat.m_colour.a, 30);
    // At 0.25 x 1.25 = 0.3125 a second, a life of 0.15 lasts 0.48 s. The 60 frames just bound the
    // loop should the splat never go out.
    for (int i = 0; i < 60 && splat.m_active; ++i)
    {
        UpdateSplats(kFrame);
    }
    EXPECT_FALSE(splat.m_active);
    UpdateSplats(kFrame);
    EXPECT_EQ(Pulpstrike::GetActiveSplatCount(), 0);
}

TEST_F(SplatTest, ADripShapeNeitherSlidesNorStretches)
{
    SplatEntity& splat = *GetFreeSplat();
    PlaceLanded(splat, Vector3(0.0f, 0.0f, 0.0f), 60.0f, kAppleJuice, 1.0f);
    // The life of 1 is below 1.25, where a round blot would slide, so the shape is the one thing
    // that keeps this splat still.
    splat.m_shape = 5;
    UpdateSplats(0.1f);
    EXPECT_EQ(splat.m_velocity, Vector3(0.0f, 0.0f, 0.0f));
    EXPECT_FLOAT_EQ(splat.m_size.y, -60.0f);
}

TEST_F(SplatTest, ACriticalSplatStaysCriticalForASecondThenBlendsIntoTheJuiceOverHalfASecond)
{
    for (const bool bladeColour : {false, true})
    {
        const Colour juice = bladeColour ? Colour(255, 255, 255, 255) : kKiwiJuice;
        Pulpstrike::SetBladeSplatColour(bladeColour ? juice : Colour::Black);
        SplatEntity* splat = StartSplat(kKiwifruit + Pulpstrike::MAX_FRUIT_TYPES);
        ASSERT_NE(splat, nullptr);
        ASSERT_TRUE(Land(*splat));
        // Long enough that no fading sets in during the 1.5 s, so the colours compared below
        // change through the critical timer alone.
        splat->m_life = 100.0f;
        splat->m_criticalTimer = 1.5f; // counted from the landing on, in game time
        // The critical timer runs on this game time, so it is set to the same step as the updates
        // in the helper below.
        Pulpstrike::gameWork.scaledFrameTime = 0.0625f; // sixteenths add up exactly
        auto after = [&](int frames)
        {
            for (int i = 0; i < frames; ++i)
            {
                UpdateSplats(0.0625f);
            }
            return splat->m_colour;
        };
        EXPECT_EQ(after(16), kCriticalJuice) << "after 1 s";
        // With 0.25 s left of the last half second the blend is halfway, so each channel is the
        // mean of the juice and the critical blue; the tolerance covers rounding.
        ExpectColourNear(after(4), Colour(juice.r / 2, juice.g / 2, (255 + juice.b) / 2, 255), 1, "after 1.25 s");
        EXPECT_EQ(after(4), juice) << "after 1.5 s";
        EXPECT_FLOAT_EQ(splat->m_criticalTimer, 0.0f);
        // Put back for the second round, whose start and landing use the usual frame.
        Pulpstrike::gameWork.scaledFrameTime = kFrame;
        Pulpstrike::ClearAllSplats();
    }
}

TEST_F(SplatTest, ACriticalCutsScaleAndSpreadCarryThroughTheLanding)
{
    // What a critical split does to its fourth and later splats, with the list's settings.
    const Pulpstrike::FruitCriticalSettings& settings = Pulpstrike::GetFruitCriticalSettings();
    SplatEntity* plain = StartSplat(kApple + Pulpstrike::MAX_FRUIT_TYPES, Vector3(100.0f, 0.0f, 0.0f));
    SplatEntity* spread = StartSplat(kApple + Pulpstrike::MAX_FRUIT_TYPES, Vector3(100.0f, 0.0f, 0.0f));
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(spread, nullptr);
    // Taking the plain splat's size and velocity removes the random part of the second start, so
    // the ratios below show just the two settings.
    spread->m_size = plain->m_size * settings.splatScale;
    spread->m_velocity = plain->m_velocity;
    spread->m_velocity.x *= settings.splatSpread;
    // The speed towards the background stays equal, so both splats fly equally long and their x
    // positions differ by the spread factor alone.
    spread->m_velocity.y *= settings.splatSpread;
    ASSERT_TRUE(Land(*plain));
    ASSERT_TRUE(Land(*spread));
    // The two may land as different round shapes, so the ratio allows for each shape's own size
    // factor; the common growth cancels out.
    EXPECT_NEAR(spread->m_size.x / plain->m_size.x,
                settings.splatScale * Pulpstrike::GetSplatShape(spread->m_shape).sizeFactor /
                    Pulpstrike::GetSplatShape(plain->m_shape).sizeFactor,
                1e-4f);
    EXPECT_NEAR(spread->m_position.x / plain->m_position.x, settings.splatSpread, 1e-3f);
    EXPECT_TRUE(spread->IsCritical());
}

TEST_F(SplatTest, AQuadReadsItsShapesCellOfTheTextureSeededAndMirrored)
{
    // Round shapes take a quarter by a quarter of the texture, drips half by a quarter. Seeds add
    // 0.5 to u and mirroring swaps the two v values: shape 3 with both reads u 0.75 to 1 and v
    // from 0.5 back to 0.25.
    struct Case
    {
        int shape;
        bool seeded, mirrored;
        float uLeft, uRight, vFirst, vSecond;
    } cases[] = {
        {0, false, false, 0.0f, 0.25f, 0.0f, 0.25f},   {1, false, false, 0.25f, 0.5f, 0.0f, 0.25f},
        {2, false, false, 0.0f, 0.25f, 0.25f, 0.5f},   {3, false, false, 0.25f, 0.5f, 0.25f, 0.5f},
        {4, false, false, 0.0f, 0.5f, 0.5f, 0.75f},    {5, false, false, 0.0f, 0.5f, 0.75f, 1.0f},
        {1, true, false, 0.75f, 1.0f, 0.0f, 0.25f},    {5, true, false, 0.5f, 1.0f, 0.75f, 1.0f},
        {2, false, true, 0.0f, 0.25f, 0.5f, 0.25f},    {3, true, true, 0.75f, 1.0f, 0.5f, 0.25f},
    };
    // Not from the pool: building a quad uses the splat's own state and no pool neighbour.
    SplatEntity splat;
    Vellum::ImmediateVertex v[SplatEntity::kQuadVertexCount];
    for (const Case& c : cases)
    {
        PlaceLanded(splat, Vector3(100.0f, 50.0f, 0.0f), 40.0f, Colour(10, 20, 30, 40));
        splat.m_shape = c.shape;
        splat.m_seeded = c.seeded;
        splat.m_mirrored = c.mirrored;
        ASSERT_EQ(splat.WriteQuad(v, Vector3(1.0f, 0.5f, 0.0f)), 6);
        // Triangles (A, B, C) and (C, B, D): A and C on the right, A and B at the first v.
        const Vellum::ImmediateVertex* corners[] = {&v[0], &v[1], &v[2], &v[5]};
        const float us[] = {c.uRight, c.uLeft, c.uRight, c.uLeft};
        const float vs[] = {c.vFirst, c.vFirst, c.vSecond, c.vSecond};
        for (int i = 0; i < 4; ++i)
        {
            EXPECT_FLOAT_EQ(corners[i]->u, us[i]) << c.shape << " corner " << i;
            EXPECT_FLOAT_EQ(corners[i]->v, vs[i]) << c.shape << " corner " << i;
        }
        // The second triangle repeats corners C and B in full, so the two triangles meet without a
        // seam.
        EXPECT_EQ(0, std::memcmp(&v[3], &v[2], sizeof v[0]));
        EXPECT_EQ(0, std::memcmp(&v[4], &v[1], sizeof v[0]));
    }
    // Corners: size 40 upright, y mirrored by the negative height; the tint scales red, green and blue.
    EXPECT_FLOAT_EQ(v[0].x, 120.0f);
    // 50 + 0.5 x -40 = 30, so the corner with the first v comes out at the lower y and its
    // opposite at 70.
    EXPECT_FLOAT_EQ(v[0].y, 30.0f);
    EXPECT_FLOAT_EQ(v[5].x, 80.0f);
    EXPECT_FLOAT_EQ(v[5].y, 70.0f);
    EXPECT_FLOAT_EQ(v[0].z, -50.0f);
    EXPECT_FLOAT_EQ(v[0].nz, 1.0f);
    EXPECT_FLOAT_EQ(v[0].r, 10.0f);
    EXPECT_FLOAT_EQ(v[0].g, 10.0f);
    EXPECT_FLOAT_EQ(v[0].b, 0.0f);
    EXPECT_FLOAT_EQ(v[0].a, 40.0f);

    splat.m_shape = Pulpstrike::kSplatFlying;
    EXPECT_EQ(splat.WriteQuad(v, Vector3(1.0f, 1.0f, 1.0f)), 0) << "a flying splat is not drawn";
    // A round shape again, so that the inactive flag alone accounts for the missing quad.
    splat.m_shape = 0;
    splat.m_active = false;
    EXPECT_EQ(splat.WriteQuad(v, Vector3(1.0f, 1.0f, 1.0f)), 0);
}

TEST_F(SplatTest, AStartWithoutAFruitListOrWithANegativeTypeIsRefused)
{
    SplatEntity& splat = *GetFreeSplat();
    splat.Start(Vector3(0.0f, 0.0f, 0.0f), Vector3(0.0f, 0.0f, 0.0f), false, true, -1);
    EXPECT_FALSE(splat.m_active);
    Pulpstrike::FreeFruitData();
    // Clears anything the first refusal logged, so the single assertion counted belongs to the
    // missing fruit list.
    log.Clear();
    splat.Start(Vector3(0.0f, 0.0f, 0.0f), Vector3(0.0f, 0.0f, 0.0f), false, true, 0);
    EXPECT_FALSE(splat.m_active);
    EXPECT_EQ(log.Assertions(), 1u);
}

// The splats' sounds on a silent effect player, which still logs each effect it is asked for.
class SplatSoundTest : public SplatTest
{
protected:
    // The order matters: the silent output is in place before the manager starts, and the manager
    // before the GameSound that points to it. The log is cleared last so that set-up reports are
    // not counted.
    void SetUp() override
    {
        SplatTest::SetUp();
        output = new Vellum::Audio::NullAudioMixerOut();
        Vellum::Audio::SetAudioMixerOut(Vellum::SmartPtr<Vellum::Audio::AudioMixerOut>(output.Get()));
        manager.Init("sound", 0x80000, 0);
        sounds = std::make_unique<Pulpstrike::GameSound>(&manager);
        sounds->SetEnabled(false);
        Pulpstrike::gameWork.gameSound = sounds.get();
        log.Clear();
    }
    // Undoes the set-up backwards. The shared pointer is cleared before the GameSound is deleted,
    // and that goes before the manager it refers to.
    void TearDown() override
    {
        Pulpstrike::gameWork.gameSound = nullptr;
        sounds.reset();
        manager.Shutdown();
        Vellum::Audio::SetAudioMixerOut({});
        SplatTest::TearDown();
    }
    // Effects asked for since the last call whose names start with prefix.
    int Played(const std::string& prefix)
    {
        int n = 0;
        for (const auto& report : log.Reports())
        {
            // Searching backwards from position 0 can match there alone, which makes this a test
            // for the prefix. An empty prefix matches each effect asked for.
            n += report.message.rfind("SFXPlay: " + prefix, 0) == 0 ? 1 : 0;
        }
        // The log is not cleared here, so repeated calls give running totals until a test clears
        // it.
        return n;
    }

    Vellum::SmartPtr<Vellum::Audio::NullAudioMixerOut> output;
    Vellum::SoundManagerVAM manager;
    std::unique_ptr<Pulpstrike::GameSound> sounds;
};

TEST_F(SplatSoundTest, EachSizeClassPlaysAtMostOncePerHalfSecond)
{
    Pulpstrike::PlaySplatSound(1);
    UpdateSplats(0.05f);
    Pulpstrike::PlaySplatSound(1);
    EXPECT_EQ(Played("Splatter-Small-"), 1) << "two landings within 0.1 s play one sound";
    Pulpstrike::PlaySplatSound(0);
    Pulpstrike::PlaySplatSound(2);
    Pulpstrike::PlaySplatSound(3);
    EXPECT_EQ(Played("Pulp-drip-"), 1);
    EXPECT_EQ(Played("Splatter-Medium-"), 1) << "classes 2 and 3 share a cool-down";
    // With the 0.05 s before, 0.55 s have passed since the first small sound, more than its half
    // second of rest.
    UpdateSplats(0.5f);
    Pulpstrike::PlaySplatSound(1);
    EXPECT_EQ(Played("Splatter-Small-"), 2);
    // Two small sounds, one drip and one medium; the total also rules out a report of any other
    // kind.
    EXPECT_EQ(log.Reports().size(), 4u) << log.Output();
}

TEST_F(SplatSoundTest, ALandingSoundsByItsSizeUnlessSilent)
{
    struct Case
    {
        int type;
        // Apples of 5, 10 and 30 land at 20, 40 and 120, so the change from small to medium lies
        // between 20 and 40.
        float startSize; // times 4 at landing (a round blot)
        bool silent;
        const char* sound;
    } cases[] = {
        {kCoconut, 60.0f, false, "Pulp-drip-"},
        {kApple, 5.0f, false, "Splatter-Small-"},
        {kApple, 10.0f, false, "Splatter-Medium-"},
        {kApple, 30.0f, false, "Splatter-Medium-"},
        {kApple, 30.0f, true, nullptr},
    };
    for (const Case& c : cases)
    {
        // Lets the half-second rests of the case before run out; otherwise its sound could hold
        // back this one's.
        UpdateSplats(1.0f);
        Pulpstrike::ClearAllSplats();
        log.Clear();
        SplatEntity* splat = StartSplat(c.type, Vector3(0.0f, 20.0f, 0.0f), false, c.silent);
        ASSERT_NE(splat, nullptr);
        // Replaces the random start size, which would make the sound a matter of luck.
        splat->m_size = Vector3(c.startSize, -c.startSize, c.startSize);
        ASSERT_TRUE(Land(*splat));
        if (c.sound == nullptr)
        {
            // The empty prefix counts any effect, so a silent landing may not ask for a single
            // one.
            EXPECT_EQ(Played(""), 0) << log.Output();
        }
        else
        {
            EXPECT_EQ(Played(c.sound), 1) << c.sound << " " << log.Output();
        }
    }
}

// The game task makes a new pool at each bring-up: what the last one's splats left cooling down or queued
// does not carry over.
TEST_F(SplatSoundTest, ANewPoolPlaysItsFirstLandingAtOnceAndForgetsAQueuedDrip)
{
    // Leaves two size classes resting and a drip waiting when the pool goes.
    Pulpstrike::PlaySplatSound(1);
    Pulpstrike::PlaySplatSound(2);
    Pulpstrike::QueuePulpDrip();
    EXPECT_EQ(Played("Splatter-"), 2);
    Pulpstrike::UnloadSplats();
    Pulpstrike::CreateSplatPool(Pulpstrike::kSplatPoolSize);
    log.Clear();
    // 0.3 s is past the drip's quarter second, so an inherited drip would sound now, yet short of
    // half a second, so inherited rests would still block the two sounds below.
    UpdateSplats(0.3f);
    EXPECT_EQ(Played("Pulp-drip-"), 0) << "the old pool's drip";
    Pulpstrike::PlaySplatSound(1);
    Pulpstrike::PlaySplatSound(2);
    EXPECT_EQ(Played("Splatter-Small-"), 1);
    EXPECT_EQ(Played("Splatter-Medium-"), 1);
}

TEST_F(SplatSoundTest, APulpDripPlaysAQuarterSecondAfterItIsQueuedAndRestsHalfASecond)
{
    Pulpstrike::QueuePulpDrip();
    UpdateSplats(0.2f);
    EXPECT_EQ(Played("Pulp-drip-"), 0);
    UpdateSplats(0.1f);
    EXPECT_EQ(Played("Pulp-drip-"), 1);
    Pulpstrike::QueuePulpDrip(); // too soon
    // The two updates make 0.6 s, past both the rest and the delay, and still nothing plays: a
    // drip queued during the rest is dropped, not put off.
    UpdateSplats(0.3f);
    UpdateSplats(0.3f);
    EXPECT_EQ(Played("Pulp-drip-"), 1);
    Pulpstrike::QueuePulpDrip();
    UpdateSplats(0.3f);
    // A running total: the first drip and this one, queued after the rest was over.
    EXPECT_EQ(Played("Pulp-drip-"), 2);
}
} // namespace
