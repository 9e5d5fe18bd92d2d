// The generic animated control: its size from the picture, the intro from the start offset and alpha 0 to
// home and full alpha, the angle's offsets, and its sound cues (one-shot, repeating, long steps) as a table.
#include "tests/game/hud/widgettesting.h"

#include "game/hud/generichudcontrol.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using Pulpstrike::GenericHUDControl;
using namespace PulpstrikeTest;

TEST(GenericHUDControlTest, WithoutASizeItTakesThePicturesShownPartTimesTheFactor)
{
    // With x and y at 0, z is the factor: 64 x 32 times 0.5 gives 32 x 16.
    GenericHUDControl whole(0.0f, 1.0f, MakeSizedTexture(64, 32), nullptr, Vector3(0.0f, 0.0f, 0.0f),
                            Vector3(0.0f, 0.0f, 0.5f), Colour(255, 255, 255, 255), 1);
    EXPECT_FLOAT_EQ(whole.m_baseSize.x, 32.0f);
    EXPECT_FLOAT_EQ(whole.m_baseSize.y, 16.0f);
    EXPECT_FLOAT_EQ(whole.m_baseSize.z, 0.0f);
    EXPECT_FLOAT_EQ(whole.m_scale.x, 0.0f) << "invisible before its first draw pass";

    // The shown part runs from 0 to 0.5 across and 0 to 1 down, so half of the 64 wide picture
    // gives 32.
    const Vector2 half[2] = {Vector2(0.0f, 0.0f), Vector2(0.5f, 1.0f)};
    GenericHUDControl part(0.0f, 1.0f, MakeSizedTexture(64, 32), half, Vector3(0.0f, 0.0f, 0.0f),
                           Vector3(0.0f, 0.0f, 0.0f), Colour(255, 255, 255, 255), 1);
    EXPECT_FLOAT_EQ(part.m_baseSize.x, 32.0f) << "a factor of 0 counts as 1";
    EXPECT_FLOAT_EQ(part.m_uvMax.x, 0.5f);

    // A size with x and y set is taken as it is and needs no picture.
    GenericHUDControl given(0.0f, 1.0f, nullptr, nullptr, Vector3(0.0f, 0.0f, 0.0f), Vector3(7.0f, 8.0f, 9.0f),
                            Colour(255, 255, 255, 255), 1);
    EXPECT_FLOAT_EQ(given.m_baseSize.y, 8.0f);
}

// The first two constructor arguments are the times at which the intro starts and ends, here 1 s
// and 2 s on the control's own clock.
TEST(GenericHUDControlTest, TheIntroSlidesInFromTheStartOffsetAndFadesIn)
{
    GenericHUDControl control(1.0f, 2.0f, MakeSizedTexture(10, 10), nullptr, Vector3(5.0f, 6.0f, 0.0f),
                              Vector3(20.0f, 10.0f, 1.0f), Colour(9, 9, 9, 255), 1);
    control.m_startOffset = Vector3(100.0f, 0.0f, 0.0f);
    struct Step
    {
        float dt;
        float x;
        int alpha;
    };
    // The steps add up to clock times 0.5, 1.5, 2 and 7. Halfway, at 1.5, half of the offset of
    // 100 is left, so x is 5 + 50 = 55, and alpha is 127.5 cut to 127. Past the end both values
    // hold.
    for (const Step& s : {Step{0.5f, 105.0f, 0}, Step{1.0f, 55.0f, 127}, Step{0.5f, 5.0f, 255}, Step{5.0f, 5.0f, 255}})
    {
        control.Update(s.dt);
        // The checks come after this draw pass, not straight after the update: the scale is still
        // 0 until a first pass has run.
        control.DrawBelow(nullptr);
        SCOPED_TRACE(control.GetTime());
        EXPECT_FLOAT_EQ(control.m_position.x, s.x);
        EXPECT_FLOAT_EQ(control.m_position.y, 6.0f);
        EXPECT_EQ(control.m_colour.a, s.alpha);
        EXPECT_FLOAT_EQ(control.m_scale.x, 20.0f);
        EXPECT_FLOAT_EQ(control.m_rotation, 0.0f);
    }
    // The fade changes alpha alone; the red given at construction is kept.
    EXPECT_EQ(control.m_colour.r, 9);
    QuadRecorder recorder;
    control.DrawLayer(nullptr, 1);
    ASSERT_EQ(recorder.quads.size(), 1u);
    EXPECT_FLOAT_EQ(recorder.quads[0].centre.x, 5.0f);
}

TEST(GenericHUDControlTest, AnAngleWithADistanceSetsBothOffsetsAlongIt)
{
    GenericHUDControl control(0.0f, 1.0f, nullptr, nullptr, Vector3(0.0f, 0.0f, 0.0f), Vector3(1.0f, 1.0f, 1.0f),
                              Colour(255, 255, 255, 255), 1);
    // The angle is in degrees: 90 with a distance of 50 points along y, giving an offset of about
    // 0, 50.
    control.SetAngle(90.0f, 50.0f);
    EXPECT_FLOAT_EQ(control.m_rotation, 90.0f);
    EXPECT_FLOAT_EQ(control.m_baseRotation, 90.0f);
    EXPECT_NEAR(control.m_startOffset.x, 0.0f, 0.1f);
    EXPECT_NEAR(control.m_startOffset.y, 50.0f, 0.1f);
    EXPECT_NEAR(control.m_pulseOffset.y, 50.0f, 0.1f);
    // With a distance, angle 0 would turn the offset onto x, so a y still near 50 shows that the
    // offsets were not worked out again.
    control.SetAngle(0.0f, 0.0f);
    EXPECT_NEAR(control.m_startOffset.y, 50.0f, 0.1f) << "no distance: the offsets stay";
}

TEST(GenericHUDControlTest, CuesPlayWhenTheClockCrossesTheirTimes)
{
    struct Case
    {
        const char* what;
        float start;
        // An interval of 0 makes the cue one-shot: it is removed once it has played. A repeating
        // cue stays in the list.
        float interval;
        std::vector<float> steps;
        int played;
        size_t remaining; // cues left afterwards
    };
    // In the first case the clock goes 0.6, 1.2, 1.8 and crosses 1.0 once. In the second it stops
    // at 0.9. In the last it goes to 1.1, which plays the start, then to 3.1, which passes several
    // repeat times but adds one play, making 2.
    const Case cases[] = {
        {"one-shot, crossed", 1.0f, 0.0f, {0.6f, 0.6f, 0.6f}, 1, 0},
        {"one-shot, not yet", 1.0f, 0.0f, {0.6f, 0.3f}, 0, 1},
        // Plays in the steps to 1.2 (its start), 1.8, 2.4 and 3.0: one play a step, whatever it crosses.
        {"repeating, short steps", 1.0f, 0.5f, {0.6f, 0.6f, 0.6f, 0.6f, 0.6f}, 4, 1},
        {"repeating, a step longer than the interval plays once", 1.0f, 0.5f, {1.1f, 2.0f}, 2, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        GenericHUDControl control(0.0f, 1.0f, nullptr, nullptr, Vector3(0.0f, 0.0f, 0.0f),
                                  Vector3(1.0f, 1.0f, 1.0f), Colour(255, 255, 255, 255), 1);
        control.AddSound("menu-tick", 1.0f, 1.0f, c.start, c.interval);
        for (float dt : c.steps)
        {
            control.Update(dt);
        }
        EXPECT_EQ(control.GetCuesPlayed(), c.played);
        EXPECT_EQ(control.GetSoundCount(), c.remaining);
    }
    // A one-shot cue whose time has passed when it is added never plays, and stays.
    GenericHUDControl late(0.0f, 1.0f, nullptr, nullptr, Vector3(0.0f, 0.0f, 0.0f), Vector3(1.0f, 1.0f, 1.0f),
                           Colour(255, 255, 255, 255), 1);
    // Moves the clock to 2 s before the cue is added, so the next step, from 2 to 3, does not
    // cross the cue's time.
    late.Update(2.0f);
    late.AddSound("menu-tick", 1.0f, 1.0f);
    late.Update(1.0f);
    EXPECT_EQ(late.GetSoundCount(), 1u);
    EXPECT_EQ(late.GetCuesPlayed(), 0);
}

TEST(GenericHUDControlTest, PulsesScaleAndFadeWhileTheyRun)
{
    // Start and end times of 0 leave no intro to run, so alpha is already 255 at the first check
    // and only the pulses change the values.
    GenericHUDControl control(0.0f, 0.0f, nullptr, nullptr, Vector3(0.0f, 0.0f, 0.0f), Vector3(10.0f, 10.0f, 1.0f),
                              Colour(255, 255, 255, 255), 1);
    // From 1 s to 3 s, a pulse of 1.25 (the constant a timed pulse starts with); halved alpha; 30 degrees.
    control.m_scalePulse.Set(1.0f, 0.5f, 3.0f);
    control.m_alphaPulse.Set(1.0f, 0.5f, 3.0f);
    // Equal ends make the curve flat, so the expected value does not depend on how far into the
    // pulse the check falls.
    control.m_alphaPulse.curve.outMin = 0.5f;
    control.m_alphaPulse.curve.outMax = 0.5f;
    control.m_rotationPulse.Set(1.0f, 0.5f, 3.0f);
    // Outside its run the pulse gives this value, so the control is back at 0 degrees at 0.5 s and
    // 4 s.
    control.m_rotationPulse.restValue = 0.0f;
    control.m_rotationPulse.curve.outMin = 30.0f;
    control.m_rotationPulse.curve.outMax = 30.0f;
    struct Step
    {
        float time;
        float scale;
        int alpha;
        float rotation;
    };
    // Only 1.5 s lies inside the pulses: the scale is 10 times 1.25 = 12.5 and alpha is 255 times
    // 0.5, cut to 127. The checks at 0.5 s and 4 s show that nothing is kept from a pulse once it
    // ends.
    for (const Step& s : {Step{0.5f, 10.0f, 255, 0.0f}, Step{1.5f, 12.5f, 127, 30.0f}, Step{4.0f, 10.0f, 255, 0.0f}})
    {
        SCOPED_TRACE(s.time);
        // The table holds clock times, while the update takes a step, so the current time is
        // subtracted: the steps are 0.5, 1 and 2.5.
        control.Update(s.time - control.GetTime());
        control.DrawBelow(nullptr);
        EXPECT_FLOAT_EQ(control.m_scale.x, s.scale);
        EXPECT_EQ(control.m_colour.a, s.alpha);
        EXPECT_FLOAT_EQ(control.m_rotation, s.rotation);
    }
}
