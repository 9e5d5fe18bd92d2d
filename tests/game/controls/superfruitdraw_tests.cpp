// The super fruit's pictures: the shock-wave rings on an EGL pbuffer at the radius and alpha their clock
// gives, drawn only in the layer-512 pass and not at all without the ring texture, and the glow's two copies
// turning against each other.
#include "tests/game/core/gameworktesting.h"
#include "tests/game/gametexturefiles.h"
#include "tests/game/hud/hudrecorder.h"
#include "tests/game/hud/hudviewtesting.h"

#include "game/controls/superfruitcontrol.h"
#include "game/controls/superfruitglow.h"
#include "game/entities/fruit.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// A control whose clock, end and rings the test sets.
class RingProbe : public Pulpstrike::SuperFruitControl
{
public:
    RingProbe() : SuperFruitControl(nullptr) {}
    void Set(float t, float end, float inner, float outer)
    {
        m_time = t;
        m_endTime = end;
        m_innerRingRadius = inner;
        m_outerRingRadius = outer;
        m_burstPosition = Vector3(0.0f, 0.0f, 0.0f);
    }

private:
    // Only drawn: it runs no show and takes no hits.
    void StepShow(float dt) override { (void)dt; }
    HitImpact StepHit() override { return {0.0f, 0.0f}; }
    int& GetJuiceCounter() override { return m_juice; }

    int m_juice = 0;
};

class SuperFruitDrawTest : public PulpstrikeTest::GameTextureTest
{
protected:
    void SetUp() override
    {
        GameTextureTest::SetUp();
        PulpstrikeTest::ResetTestedGameWork();
        // A white ring whose middle line stands at 0.84375 of the half width, an eighth of the width thick.
        files.Put("textures/effects/explosion_radius.tex",
                  "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 64 64\"><circle cx=\"32\" cy=\"32\" "
                  "r=\"27\" fill=\"none\" stroke=\"#FFFFFF\" stroke-width=\"8\"/></svg>");
        PutTexture("textures/effects/rays.tex", "#FFFFFF");
        Pulpstrike::SuperFruitControl::LoadStatics();
    }
    void TearDown() override
    {
        Pulpstrike::SuperFruitControl::UnloadStatics();
        GameTextureTest::TearDown();
    }
    void DrawPass(RingProbe& probe, Vellum::u32 mask)
    {
        PulpstrikeTest::ShowHUDView(display);
        const Vector3 tint(1.0f, 1.0f, 1.0f);
        probe.DrawLayer(&tint, mask);
    }
};
} // namespace

TEST_F(SuperFruitDrawTest, EachRingShowsAtItsRadiusInItsColourWithTheAlphaOfItsClock)
{
    ASSERT_TRUE(Pulpstrike::SuperFruitControl::GetRingTexture());
    const float e = 10.0f;
    const struct
    {
        float t;
        float inner, outer;
        float ringAt; // units right of the burst where a ring stands
        int alpha;    // -1: nothing drawn
    } cases[] = {
        {e + 0.3f, 100.0f, 0.0f, 100.0f, 128},   // the inner ring at full alpha until E + 0.45
        {e + 0.575f, 200.0f, 0.0f, 200.0f, 64},  // half way through its fade
        {e + 0.7f, 240.0f, 0.0f, 240.0f, -1},    // gone
        {e + 1.2f, 300.0f, 120.0f, 120.0f, 128}, // the outer ring, the inner one gone
        {e + 1.9f, 300.0f, 300.0f, 120.0f, -1},  // both gone
    };
    for (const auto& c : cases)
    {
        RingProbe probe;
        probe.Set(c.t, e, c.inner, c.outer);
        DrawPass(probe, Pulpstrike::SuperFruitControl::kRingLayer);
        // The brightest pixel across the ring: the ring's colour blended over black by its alpha.
        std::array<int, 4> ring{0, 0, 0, 0};
        for (float x = c.ringAt - 20.0f; x <= c.ringAt + 20.0f; x += 10.0f)
        {
            const std::array<int, 4> pixel = PulpstrikeTest::HUDPixel(x, 0.0f);
            ring = pixel[0] > ring[0] ? pixel : ring;
        }
        const std::array<int, 4> middle = PulpstrikeTest::HUDPixel(c.ringAt * 0.5f, 0.0f);
        if (c.alpha < 0)
        {
            EXPECT_EQ(ring[0] + ring[1] + ring[2], 0) << "t " << c.t;
            continue;
        }
        EXPECT_NEAR(ring[0], 255 * c.alpha / 255, 3) << "t " << c.t;
        EXPECT_NEAR(ring[1], 150 * c.alpha / 255, 3) << "t " << c.t;
        EXPECT_NEAR(ring[2], 175 * c.alpha / 255, 3) << "t " << c.t;
        EXPECT_EQ(middle[0], 0) << "inside the ring, t " << c.t;
        EXPECT_EQ(PulpstrikeTest::HUDPixel(c.ringAt + 50.0f, 0.0f)[0], 0) << "outside, t " << c.t;
    }
}

TEST_F(SuperFruitDrawTest, RingsDrawOnlyInTheirPassAndNotWithoutTheirTexture)
{
    RingProbe probe;
    probe.Set(10.3f, 10.0f, 100.0f, 0.0f);
    DrawPass(probe, Pulpstrike::SuperFruitControl::kRingLayer | 1u);
    EXPECT_EQ(PulpstrikeTest::HUDPixel(100.0f, 0.0f)[0], 0);
    Pulpstrike::SuperFruitControl::UnloadStatics();
    DrawPass(probe, Pulpstrike::SuperFruitControl::kRingLayer);
    EXPECT_EQ(PulpstrikeTest::HUDPixel(100.0f, 0.0f)[0], 0);
}

TEST_F(SuperFruitDrawTest, AGlowDrawsTwoQuadsTurnedAgainstEachOtherAtItsIntensity)
{
    Pulpstrike::SuperFruitGlow glow(nullptr);
    glow.Update(0.25f); // intensity 0.5
    PulpstrikeTest::HUDRecorder recorder;
    const Vector3 tint(1.0f, 1.0f, 1.0f);
    glow.DrawLayer(&tint, Pulpstrike::SuperFruitControl::kTextLayer);
    ASSERT_EQ(recorder.quads.size(), 2u);
    const auto& a = recorder.quads[0].world;
    const auto& b = recorder.quads[1].world;
    // Scale 150 x 0.5 = 75; the same cosine, opposite sines.
    EXPECT_NEAR(std::hypot(a.m[0], a.m[1]), 75.0f, 0.5f);
    EXPECT_NEAR(a.m[0], b.m[0], 0.2f); // the sine table's steps
    EXPECT_NEAR(a.m[1], -b.m[1], 0.2f);
    EXPECT_GT(std::fabs(a.m[1]), 1.0f);
    EXPECT_EQ(recorder.quads[0].colour.a, 37); // trunc(0.5 x 75)
    EXPECT_FLOAT_EQ(glow.m_scale.x, 150.0f) << "the draw puts the scale back";
}
