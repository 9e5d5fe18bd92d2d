// The rope drawn on an EGL pbuffer: the strip covers the masses and eight units to the side of the rope,
// whichever way it runs and with the play field's back-face culling; nothing without the rope texture; the
// shipped texture draws the cord.
#include "tests/game/gametexturefiles.h"

#include "game/entities/rope.h"
#include "game/entities/ropesimulation.h"
#include "game/entities/mass.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace
{
using namespace Pulpstrike;

class RopeDrawTest : public PulpstrikeTest::GameTextureTest
{
protected:
    void SetUp() override
    {
        GameTextureTest::SetUp();
        DrawInPixelUnits();
        display->SetCullMode(Vellum::CULL_CCW); // as the play field's pass draws
    }
    void TearDown() override
    {
        ReleaseRopeTexture();
        display->SetCullMode(Vellum::CULL_NONE);
        GameTextureTest::TearDown();
    }
    static std::array<int, 4> Pixel(int x, int y) { return VellumTest::ReadPixel(x, y); }

    VellumTest::ReportCapture log;
};
} // namespace

TEST_F(RopeDrawTest, TheStripCoversTheMassesAndEightUnitsToTheRightOfTheRope)
{
    struct Case
    {
        const char* what;
        Vector3 anchor, end;
        float length;
        std::vector<std::pair<int, int>> inside, outside;
    };
    const Case cases[] = {
        // Masses at x = 40 from y = 31 down to y = 4; the strip spans x 32 to 40.
        {"hanging down", {40, 31, 0}, {40, 1, 0}, 30.0f, {{36, 28}, {36, 16}, {33, 6}}, {{44, 16}, {28, 16}, {36, 1}}},
        // Masses at y = 20 from x = 4 to x = 54.4; running right, the strip lies below, y 12 to 20.
        {"running right", {4, 20, 0}, {60, 20, 0}, 56.0f, {{8, 16}, {30, 13}, {52, 18}}, {{30, 24}, {30, 9}, {60, 16}}},
    };
    PutTexture("textures/effects/pinataRope.tex", "#FF8000");
    LoadRopeTexture();
    ASSERT_TRUE(IsRopeTextureLoaded());
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        glClear(GL_COLOR_BUFFER_BIT);
        const Rope rope(c.anchor, c.end, c.length);
        rope.Draw();
        for (const auto& [x, y] : c.inside)
        {
            const std::array<int, 4> p = Pixel(x, y);
            EXPECT_GT(p[0], 240) << x << ", " << y;
            EXPECT_NEAR(p[1], 128, 8) << x << ", " << y;
            EXPECT_LT(p[2], 10) << x << ", " << y;
        }
        for (const auto& [x, y] : c.outside)
        {
            EXPECT_EQ(Pixel(x, y)[0], 0) << x << ", " << y;
        }
    }
}

TEST_F(RopeDrawTest, AFallingRopeIsDrawnWhereItsMassesAreNow)
{
    PutTexture("textures/effects/pinataRope.tex", "#FFFFFF");
    LoadRopeTexture();
    // Laid out along y = 30 from x = 8; its end half falls and swings down towards the anchor.
    Rope rope(Vector3(8.0f, 30.0f, 0.0f), Vector3(56.0f, 30.0f, 0.0f), 48.0f);
    for (int frame = 0; frame < 6; ++frame)
    {
        rope.Update(1.0f / 60.0f);
    }
    rope.Draw();
    const RopeSimulation& sim = rope.GetSimulation();
    for (int i = 1; i < 9; ++i)
    {
        // Halfway across the strip at each mass: to the right of the way to the next mass.
        const Vector3 p = sim.GetMass(i)->position;
        const Vector3 d = sim.GetMass(i + 1)->position - p;
        const Vector3 at = p + Normalised(Vector3(d.y, -d.x, 0.0f)) * 4.0f + d * 0.5f;
        if (at.x >= 1.0f && at.x < 63.0f && at.y >= 1.0f && at.y < 31.0f)
        {
            EXPECT_GT(Pixel(int(at.x), int(at.y))[0], 200) << "mass " << i << " at " << p.x << ", " << p.y;
        }
    }
    const Vector3 end = rope.GetEndPosition();
    ASSERT_LT(end.y, 20.0f) << "the end has fallen from y = 30";
    for (int i = 0; i < 10; ++i)
    {
        ASSERT_GT((sim.GetMass(i)->position - Vector3(48.0f, 27.0f, 0.0f)).Length(), 10.0f) << i;
    }
    EXPECT_EQ(Pixel(48, 27)[0], 0) << "where the end lay before";
}

TEST_F(RopeDrawTest, WithoutTheRopeTextureNothingIsDrawn)
{
    ReleaseRopeTexture();
    ASSERT_FALSE(IsRopeTextureLoaded());
    const Rope rope(Vector3(40.0f, 31.0f, 0.0f), Vector3(40.0f, 1.0f, 0.0f), 30.0f);
    rope.Draw();
    for (int y : {6, 16, 28})
    {
        EXPECT_EQ(Pixel(36, y), (std::array<int, 4>{0, 0, 0, 255})) << y;
    }
}

TEST_F(RopeDrawTest, TheShippedTextureDrawsATanCordWithDarkEdges)
{
    LoadRopeTexture();
    ASSERT_TRUE(IsRopeTextureLoaded()) << log.Output();
    const Rope rope(Vector3(40.0f, 31.0f, 0.0f), Vector3(40.0f, 1.0f, 0.0f), 30.0f);
    rope.Draw();
    // Across the strip (v from x = 40 to x = 32) the middle is tan, warmer than it is blue.
    for (int y : {8, 16, 24})
    {
        const std::array<int, 4> middle = Pixel(36, y);
        EXPECT_GT(middle[0], 120) << y;
        EXPECT_GT(middle[0], middle[1]) << y;
        EXPECT_GT(middle[1], middle[2]) << y;
    }
    EXPECT_EQ(Pixel(44, 16)[0], 0);
}
