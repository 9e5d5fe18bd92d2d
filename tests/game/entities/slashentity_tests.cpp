// The blade's trail without drawing: which pointer events add points and where, the filled-in long moves and
// their widths, shrinking and the full strip, sharp turns, the bomb-hit stroke, the blade colours and their
// cycle, and the ghost trails.
#include "engine/containers/colour.h"
#include "game/core/gamework.h"
#include "game/entities/bladesettings.h"
#include "game/entities/slashentity.h"
#include "game/entities/slashghosts.h"
#include "tests/game/core/gameworktesting.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace Pulpstrike;
using VellumTest::ReportCapture;

namespace
{
const Colour kRed(255, 0, 0, 255);
const Colour kGreen(0, 255, 0, 255);
const Colour kBlue(0, 0, 255, 255);

// Blade settings are global and outlive a fixture, so the fixture calls this on both sides of a
// test. The plain TEST cases that change the colours call it themselves.
void RestoreDefaultBlade()
{
    ResetBladeColours();
    SetBladeScales(1.0f, 1.0f, 0.0f, 1.0f, false, true, 0.0f);
}

class SlashTest : public PulpstrikeTest::GameWorkTest
{
protected:
    // The entity heap is created before the slash, and Init comes before the first
    // UpdateAnimation. TearDown undoes this in reverse, so the slash is released and deleted while
    // the heap still exists.
    void SetUp() override
    {
        GameWorkTest::SetUp();
        RestoreDefaultBlade();
        Entity::CreateHeap(0x8000);
        slash = new SlashEntity();
        slash->Init(0, 0, 0);
        slash->UpdateAnimation(0.0f);
        gameWork.scaledFrameTime = 0.01f;
    }
    void TearDown() override
    {
        slash->Release();
        delete slash;
        Entity::DestroyHeap();
        RestoreDefaultBlade();
        gameWork.pointerPosition = Vector3(0.0f, 0.0f, 0.0f);
        gameWork.scaledFrameTime = 0.0f;
        GameWorkTest::TearDown();
    }
    // The event argument is null because the slash reads the position from gameWork, which
    // therefore has to be set first. On a finished stroke this press is the first event of a new
    // one, unless the old stroke hit a bomb.
    void Press(float x, float y)
    {
        gameWork.pointerPosition = Vector3(x, y, 0.0f);
        slash->HandlePointer(nullptr);
    }
    // Two drawn frames without events end a stroke.
    void EndStroke()
    {
        slash->AgeStroke();
        slash->AgeStroke();
    }
    // Each point takes two vertices in a half strip, the centre at an even index and the outer
    // edge at the odd one after it. The vertex count is for one half, so 10 vertices mean 5
    // points.
    int Points() const { return slash->GetVertexCount() / 2; }
    // The centre and the left outer vertex of a point.
    const Vellum::ImmediateVertex& Centre(int point) const { return slash->GetHalf(0)[point * 2]; }
    // The width is measured in x and y between the two vertices of the pair, so it holds whichever
    // way the stroke runs.
    float LeftWidth(int point) const
    {
        const Vellum::ImmediateVertex& c = slash->GetHalf(0)[point * 2];
        const Vellum::ImmediateVertex& o = slash->GetHalf(0)[point * 2 + 1];
        return std::hypot(o.x - c.x, o.y - c.y);
    }

    ReportCapture quiet;
    SlashEntity* slash = nullptr;
};
} // namespace

TEST_F(SlashTest, AStrokesFirstEventRecordsThePositionAndAddsNoVertices)
{
    Press(120.0f, -40.0f);
    EXPECT_EQ(slash->GetVertexCount(), 0);
    EXPECT_TRUE(slash->IsAlive());
    // All three recent positions take the first event's place, so nothing left over from an
    // earlier stroke can count as movement.
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(slash->GetRecentPosition(i), Vector3(120.0f, -40.0f, 0.0f));
    }
    EXPECT_EQ(save.GetStat("slashes"), 1);
    Press(130.0f, -40.0f);
    // The strip begins at the second event: x = 120 is only a reference and never becomes a
    // vertex.
    EXPECT_EQ(Points(), 1);
    EXPECT_FLOAT_EQ(Centre(0).x, 130.0f);
}

TEST_F(SlashTest, LongMovesAreFilledInEvery64UnitsWithWidthsGrowingFromTheCurrentRatio)
{
    // A steep first move narrows the right half to nothing: the width ratio is one half.
    Press(0.0f, 0.0f);
    Press(0.0f, 10.0f);
    ASSERT_EQ(Points(), 1);
    ASSERT_FLOAT_EQ(slash->GetWidthRatio(), 0.5f);

    // The move is 200 units long, so points go in at 64, 128 and 192 and then at its end: four new
    // ones on top of the first.
    Press(200.0f, 10.0f);
    ASSERT_EQ(Points(), 5);
    const float expectedX[] = {64.0f, 128.0f, 192.0f, 200.0f};
    // The weight runs from the current ratio of 0.5 up to 1 by distance along the move: 0.66,
    // 0.82, 0.98 and 1, which makes widths of 5.94, 7.38, 8.82 and 9.
    const float expectedWeight[] = {0.5f + 0.5f * 64.0f / 200.0f, 0.5f + 0.5f * 128.0f / 200.0f,
                                    0.5f + 0.5f * 192.0f / 200.0f, 1.0f};
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_FLOAT_EQ(Centre(i + 1).x, expectedX[i]) << "point " << i + 1;
        EXPECT_FLOAT_EQ(Centre(i + 1).y, 10.0f);
        EXPECT_NEAR(LeftWidth(i + 1), 9.0f * expectedWeight[i], 1e-3f) << "point " << i + 1;
    }

    // Exactly 128 units: only the point at 64 before the final one.
    Press(200.0f, 138.0f);
    ASSERT_EQ(Points(), 7);
    EXPECT_FLOAT_EQ(Centre(5).y, 74.0f);
    EXPECT_FLOAT_EQ(Centre(6).y, 138.0f);
}

TEST_F(SlashTest, SmallMovesAddNoPointsAndANewPressNearABombStrokeAddsNone)
{
    Press(0.0f, 0.0f);
    Press(20.0f, 0.0f);
    ASSERT_EQ(Points(), 1);
    Press(23.0f, 0.0f); // 3 units inside a live stroke
    EXPECT_EQ(Points(), 1);
    // The dropped event at 23 does not move the reference. Measured from there, this would be
    // another 3 units and would be dropped as well.
    Press(26.0f, 0.0f); // 6 units from the last point
    EXPECT_EQ(Points(), 2);

    // The stroke that hit a bomb is not reset by the next press: within 50 units it adds nothing.
    slash->SetHitBomb(true);
    EndStroke();
    ASSERT_FALSE(slash->IsAlive());
    // This is 34 units from the last point at 26, a move that would add a point to a live stroke.
    Press(60.0f, 0.0f);
    EXPECT_EQ(Points(), 2);
    EndStroke();
    // The distance still counts from the point at 26, not from the ignored press at 60, which is
    // only 30 units away.
    Press(90.0f, 0.0f);
    EXPECT_EQ(Points(), 3) << "64 units away it adds a point to the same stroke";
    EXPECT_TRUE(slash->HasHitBomb());
}

TEST_F(SlashTest, TheBombHitStrokeTurnsRedInTheGameOverSequenceAndLosesItsHitSegment)
{
    Press(0.0f, 0.0f);
    Press(20.0f, 0.0f);
    Press(40.0f, 0.0f);
    slash->Update(0.01f);
    EXPECT_FLOAT_EQ(slash->GetHitSegmentLengthSq(), 100.0f) << "from the middle of the last move to its end";
    slash->SetHitBomb(true);
    gameWork.gameOverTime = 1.0f;
    // Zero time passes, so the recolouring comes from the sequence being active and not from a
    // fade.
    slash->Update(0.0f);
    for (int half = 0; half < 2; ++half)
    {
        // The bound is inclusive: the vertex slot just after the used ones has to be red too.
        for (int i = 0; i <= slash->GetVertexCount(); ++i)
        {
            const Vellum::ImmediateVertex& v = slash->GetHalf(half)[i];
            EXPECT_EQ(std::vector<float>({v.r, v.g, v.b, v.a}), std::vector<float>({255.0f, 0.0f, 0.0f, 255.0f}));
        }
    }
    // A length of -1 stands for no segment, which is different from a segment of zero length.
    EXPECT_FLOAT_EQ(slash->GetHitSegmentLengthSq(), -1.0f);
    Press(200.0f, 0.0f);
    EXPECT_EQ(Points(), 2) << "no movement while the sequence runs";
}

TEST_F(SlashTest, ADeadStrokeShrinksAwayWhileEqualThicknessesNeverShrink)
{
    // The third and fourth values are the two thicknesses. With 0 and 1 the trail shrinks; the
    // second half of this test sets both to 1 and it keeps its width.
    SetBladeScales(1.0f, 1.0f, 0.0f, 1.0f, false, false, 0.0f);
    Press(0.0f, 0.0f);
    for (int i = 1; i <= 4; ++i)
    {
        Press(20.0f * float(i), 0.0f);
    }
    EndStroke();
    // Width 9 shrinks by 45 units a second: gone within 0.2 s.
    gameWork.scaledFrameTime = 0.05f;
    slash->Update(0.05f);
    EXPECT_EQ(Points(), 4);
    EXPECT_NEAR(LeftWidth(0), 9.0f - 2.25f, 1e-3f);
    // Four updates of 2.25 take the whole width of 9. With the one above this makes five, so
    // rounding cannot leave a sliver behind.
    for (int i = 0; i < 4; ++i)
    {
        slash->Update(0.05f);
    }
    EXPECT_EQ(slash->GetVertexCount(), 0);

    SetBladeScales(1.0f, 1.0f, 1.0f, 1.0f, false, false, 0.0f);
    Press(0.0f, 0.0f);
    // Steps of 10 units are long enough to add a point and too short to be filled in, so each
    // press after the first adds exactly one.
    for (int i = 1; i <= 100; ++i)
    {
        Press(10.0f * float(i), 0.0f);
        slash->Update(0.05f);
    }
    // 158 entries in use drop the oldest point to 156 before the new one: never more than 79 points.
    EXPECT_EQ(Points(), 79);
    EXPECT_FLOAT_EQ(Centre(78).x, 1000.0f);
    // With 79 points 10 units apart, the oldest one left lies 780 units behind the newest, at x =
    // 220.
    EXPECT_FLOAT_EQ(Centre(0).x, 1000.0f - 78.0f * 10.0f);
    EXPECT_NEAR(LeftWidth(0), 9.0f, 1e-3f);
}

TEST_F(SlashTest, ASharpTurnClosesTheComboOnTheNextUpdate)
{
    Press(0.0f, 0.0f);
    for (int i = 1; i <= 4; ++i)
    {
        Press(20.0f * float(i), 0.0f);
    }
    EXPECT_FLOAT_EQ(slash->GetComboTimer(), 0.1f);
    // Going from 80 back to 60 reverses the stroke. The timer changes inside HandlePointer, as no
    // Update runs in this test.
    Press(60.0f, 0.0f);
    EXPECT_FLOAT_EQ(slash->GetComboTimer(), 0.095f);
}

TEST(BladeColours, TheTableKeepsAtMostSixteenAndIgnoresANullOrEmptyOne)
{
    RestoreDefaultBlade();
    std::vector<Colour> colours(20, kGreen);
    colours[0] = kRed;
    // Index 15 is the last entry that is kept, so finding blue there shows that the cut falls
    // after sixteen and not before.
    colours[15] = kBlue;
    {
        ReportCapture capture;
        SetBladeColours(colours.data(), 20, kBladeColourLerp, 2.0f, kBlue, nullptr, nullptr, false, nullptr, nullptr);
        EXPECT_TRUE(capture.MessageContains("20 colours given; the blade keeps the first 16"));
        // Too many colours is reported but is no assertion: the call still takes effect with the
        // shortened table.
        EXPECT_EQ(capture.Assertions(), 0u);
    }
    // This is a reference to the shared settings, so the checks at the end of the test see
    // whatever the rejected calls left there.
    BladeSettings& blade = GetBladeSettings();
    EXPECT_EQ(blade.colourCount, 16);
    EXPECT_EQ(blade.colours[15], kBlue);
    EXPECT_EQ(blade.currentColour, kRed);
    EXPECT_EQ(blade.colourMode, kBladeColourLerp);

    for (int count : {0, -3})
    {
        ReportCapture capture;
        SetBladeColours(&kGreen, count, kBladeColourNone, 1.0f, kGreen, nullptr, nullptr, false, nullptr, nullptr);
        EXPECT_TRUE(capture.HasCondition("numColours > 0"));
    }
    {
        ReportCapture capture;
        SetBladeColours(nullptr, 4, kBladeColourNone, 1.0f, kGreen, nullptr, nullptr, false, nullptr, nullptr);
        EXPECT_TRUE(capture.HasCondition("colours"));
    }
    // A rejected call changes nothing at all: the count, the mode and the splat colour are still
    // those of the first call, though the later ones passed NONE and green.
    EXPECT_EQ(blade.colourCount, 16);
    EXPECT_EQ(blade.colourMode, kBladeColourLerp);
    EXPECT_EQ(blade.splatColour, kBlue);
    RestoreDefaultBlade();
}

TEST(BladeColours, TheCycleStepsInterpolatesAndWrapsByMode)
{
    const Colour table[] = {kRed, kGreen, kBlue};
    struct Case
    {
        int mode;
        float step;
        float phase;
        Colour colour;
    };
    // A phase of 0.5 lies halfway from entry 0 to entry 1, and 127.5 is cut to 127. With three
    // colours 3.5 comes down to 0.5, and -0.5 in NONE goes up to 2.5, halfway from blue back to
    // red.
    const Case cases[] = {
        {kBladeColourLerp, 1.0f, 1.0f, kGreen},
        {kBladeColourLerp, 0.5f, 0.5f, Colour(127, 127, 0, 255)},
        {kBladeColourLerp, 3.5f, 0.5f, Colour(127, 127, 0, 255)},      // reduced by the count
        {kBladeColourLerp, 1.995f, 1.995f, kBlue},                      // within 0.01 of a whole number
        {kBladeColourLerp, 2.5f, 2.5f, Colour(127, 0, 127, 255)},      // between the last and the first
        {kBladeColourLerp, -0.5f, 0.0f, kRed},                          // clamped outside NONE
        {kBladeColourNone, -0.5f, 2.5f, Colour(127, 0, 127, 255)},     // wrapped upward in NONE
        {kBladeColourContinuous, 0.0f, 0.0f, kRed},
    };
    for (const Case& c : cases)
    {
        // Setting the table puts the phase back to 0, so each case begins at red and its step
        // alone decides the result.
        SetBladeColours(table, 3, c.mode, 1.0f, kRed, nullptr, nullptr, false, nullptr, nullptr);
        // The start value is in no table, so a call that left the colour untouched would fail the
        // comparison.
        Colour out(1, 2, 3, 4);
        UpdateBladeColour(&out, c.step);
        EXPECT_NEAR(GetBladeSettings().phase, c.phase, 1e-4f) << "mode " << c.mode << " step " << c.step;
        EXPECT_EQ(out, c.colour) << "mode " << c.mode << " step " << c.step;
    }
    // One colour: any step gives it.
    SetBladeColours(&kGreen, 1, kBladeColourLerp, 1.0f, kRed, nullptr, nullptr, false, nullptr, nullptr);
    Colour out;
    UpdateBladeColour(&out, 0.3f);
    EXPECT_EQ(out, kGreen);
    RestoreDefaultBlade();
}

TEST_F(SlashTest, EachStrokeTakesItsColourByMode)
{
    const Colour table[] = {kRed, kGreen, kBlue};
    // CONTINUOUS: the first colour for ever.
    SetBladeColours(table, 3, kBladeColourContinuous, 1.0f, kRed, nullptr, nullptr, false, nullptr, nullptr);
    for (int stroke = 0; stroke < 3; ++stroke)
    {
        Press(0.0f, 0.0f);
        Press(20.0f, 0.0f);
        slash->Update(0.01f);
        EXPECT_EQ(slash->GetColour(), kRed);
        EndStroke();
    }
    // PER_SLASH: each new stroke the next one.
    SetBladeColours(table, 3, kBladeColourPerSlash, 1.0f, kRed, nullptr, nullptr, false, nullptr, nullptr);
    GetBladeSettings().phase = 0.0f;
    // The phase is stepped before the stroke takes its colour, so from phase 0 the first stroke is
    // green and the third wraps round to red.
    const Colour expected[] = {kGreen, kBlue, kRed};
    for (const Colour& colour : expected)
    {
        Press(0.0f, 0.0f);
        Press(20.0f, 0.0f);
        slash->Update(0.01f);
        EXPECT_EQ(slash->GetColour(), colour);
        // Vertex colours are floats from 0 to 255, not from 0 to 1, so the byte is compared
        // without scaling.
        EXPECT_EQ(slash->GetHalf(0)[0].g, float(colour.g)) << "the vertices carry it";
        EndStroke();
    }
}

TEST(BladeNames, ColourModesAndSlashModifiersByName)
{
    EXPECT_EQ(ColourModeFromName("per_slash"), kBladeColourPerSlash);
    EXPECT_EQ(ColourModeFromName("CONTINUOUS"), kBladeColourContinuous);
    EXPECT_EQ(ColourModeFromName("Lerp"), kBladeColourLerp);
    EXPECT_EQ(ColourModeFromName("rainbow"), kBladeColourNone);
    EXPECT_EQ(ColourModeFromName(nullptr), kBladeColourNone);
    // Modifiers are bits that can be combined, and a name that is not known gives 0, which adds
    // none. Both lookups ignore case.
    EXPECT_EQ(SlashModEffectFromName("pull_bomb"), 8u);
    EXPECT_EQ(SlashModEffectFromName("FRUIT_BOUNCE"), 32u);
    EXPECT_EQ(SlashModEffectFromName(""), 0u);
    EXPECT_EQ(SlashModEffectFromName("NO_SLICE"), 0u);
}

TEST(SlashGhosts, GhostsTakeTheRingInTurnAndFadeInWhiteAlongTheirLength)
{
    CreateSlashGhosts();
    // The source vertices are opaque and coloured, so the zero alpha and the white seen later can
    // only come from the ghost code.
    std::vector<Vellum::ImmediateVertex> half(kSlashHalfStripSize, Vellum::ImmediateVertex{
                                                                        5.0f, 6.0f, 0.0f, 0.0f, 0.0f, 1.0f, 10.0f,
                                                                        20.0f, 30.0f, 255.0f, 0.25f, 0.5f});
    SpawnGhost(half.data(), half.data(), 8);
    EXPECT_FLOAT_EQ(GetGhostFade(1), 1.0f) << "the ring starts after its first record";
    EXPECT_FLOAT_EQ(GetGhostHalf(1, 0)[3].x, 5.0f);
    EXPECT_FLOAT_EQ(GetGhostHalf(1, 1)[3].a, 0.0f);

    // Half a second takes a quarter off the fade, a rate of 0.5 a second. The 2 seconds further
    // down therefore use up a full fade.
    UpdateSlashGhosts(0.5f);
    EXPECT_FLOAT_EQ(GetGhostFade(1), 0.75f);
    for (int i : {0, 1, 5, 8})
    {
        const Vellum::ImmediateVertex& v = GetGhostHalf(1, 0)[i];
        // The division i / 2 is a whole-number one, so both vertices of a point share an alpha: 0
        // for vertices 0 and 1, 37.5 for vertex 5 and 75 for vertex 8.
        EXPECT_FLOAT_EQ(v.a, 200.0f * 0.75f * float(i / 2) / 8.0f) << "vertex " << i;
        EXPECT_FLOAT_EQ(v.r, 255.0f);
        EXPECT_FLOAT_EQ(v.b, 255.0f);
    }
    for (int i = 0; i < kSlashGhostCount; ++i)
    {
        SpawnGhost(half.data(), half.data(), 8);
    }
    EXPECT_FLOAT_EQ(GetGhostFade(1), 1.0f) << "eight more spawns come round to it again";
    UpdateSlashGhosts(2.0f);
    for (int i = 0; i < kSlashGhostCount; ++i)
    {
        EXPECT_FLOAT_EQ(GetGhostFade(i), 0.0f);
    }
    DestroySlashGhosts();
    SpawnGhost(half.data(), half.data(), 8); // nothing without the store
    EXPECT_EQ(GetGhostHalf(1, 0), nullptr);
}

TEST_F(SlashTest, TheTurnEaseOfALongFrameNeverWidensTheRibbon)
{
    Press(0.0f, 0.0f);
    for (int i = 1; i <= 4; ++i)
    {
        Press(20.0f * float(i), 0.0f);
    }
    // The first update sees the side change sign and eases it in; 0.1 s is three times the ease.
    gameWork.scaledFrameTime = 0.1f;
    slash->Update(0.1f);
    for (int point = 0; point < Points(); ++point)
    {
        // 9 is the full half width at a scale of 1. An ease that ran on past its end would push
        // the outer vertices beyond it.
        EXPECT_LE(LeftWidth(point), 9.0f) << "point " << point;
    }
}
