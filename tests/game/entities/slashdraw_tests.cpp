// The blade's trail and ghosts drawn on an EGL pbuffer: the ribbon at its pixels in the blade's colour, and
// the ghost a finished stroke leaves, fading in along its length.
#include "tests/game/gametexturefiles.h"

#include "game/core/gamework.h"
#include "game/entities/bladesettings.h"
#include "game/entities/slashentity.h"
#include "game/entities/slashghosts.h"
#include "tests/game/core/gameworktesting.h"

#include <gtest/gtest.h>

namespace
{
using namespace Pulpstrike;

class SlashDrawTest : public PulpstrikeTest::GameTextureTest
{
protected:
    void SetUp() override
    {
        GameTextureTest::SetUp();
        PulpstrikeTest::ResetTestedGameWork();
        PutTexture("textures/effects/blade.tex", "#FFFFFF");
        PutTexture("textures/effects/rave_blade_glow.tex", "#FFFFFF");
        ResetBladeColours();
        SetBladeScales(1.0f, 1.0f, 0.0f, 1.0f, false, false, 0.0f);
        LoadSlashTextures();
        Entity::CreateHeap(0x8000);
        slash = new SlashEntity();
        slash->Init(0, 0, 0);
        slash->UpdateAnimation(0.0f);
        gameWork.scaledFrameTime = 0.01f;
        DrawInPixelUnits();
    }
    void TearDown() override
    {
        slash->Release();
        delete slash;
        Entity::DestroyHeap();
        UnloadSlashTextures();
        ResetBladeColours();
        SetBladeScales(1.0f, 1.0f, 0.0f, 1.0f, false, true, 0.0f);
        gameWork.scaledFrameTime = 0.0f;
        gameWork.pointerPosition = Vector3(0.0f, 0.0f, 0.0f);
        GameTextureTest::TearDown();
    }
    // A stroke along y = 16 from x = 6 to x = 58.
    void Stroke()
    {
        for (float x : {6.0f, 20.0f, 34.0f, 46.0f, 58.0f})
        {
            gameWork.pointerPosition = Vector3(x, 16.0f, 0.0f);
            slash->HandlePointer(nullptr);
        }
    }
    static std::array<int, 4> Pixel(int x, int y) { return VellumTest::ReadPixel(x, y); }

    VellumTest::ReportCapture log;
    SlashEntity* slash = nullptr;
};
} // namespace

TEST_F(SlashDrawTest, ATrailIsDrawnAtItsPixelsInTheBladesColour)
{
    const Colour orange(255, 138, 31, 255);
    SetBladeColours(&orange, 1, kBladeColourContinuous, 1.0f, orange, nullptr, nullptr, false, nullptr, nullptr);
    Stroke();
    slash->Update(0.01f);
    slash->DrawTrail();
    for (int x : {22, 34, 44})
    {
        const std::array<int, 4> p = Pixel(x, 16);
        EXPECT_GT(p[0], 230) << "x " << x;
        EXPECT_NEAR(p[1], 138, 12) << "x " << x;
        EXPECT_LT(p[2], 50) << "x " << x;
        EXPECT_GT(Pixel(x, 21)[0], 100) << "within the 9-unit half width, x " << x;
    }
    for (int y : {2, 29})
    {
        EXPECT_EQ(Pixel(34, y)[0], 0) << "outside the ribbon, y " << y;
    }
    EXPECT_EQ(Pixel(2, 16)[0], 0) << "before the stroke's first point";
}

TEST_F(SlashDrawTest, AFinishedStrokeLeavesAGhostThatFadesInAlongItsLength)
{
    SetBladeScales(1.0f, 1.0f, 0.0f, 1.0f, true, false, 0.0f);
    Stroke();
    slash->Update(0.01f);
    slash->DrawTrail();
    slash->AgeStroke(); // the stroke ends: its ghost is copied
    ASSERT_FALSE(slash->IsAlive());
    UpdateSlashGhosts(0.1f);
    glClear(GL_COLOR_BUFFER_BIT);
    DrawSlashGhosts();
    // Alpha 200 x fade x (vertex / 2) / count: at most half strength, at the newest end.
    const int nearEnd = Pixel(54, 16)[0];
    const int nearStart = Pixel(22, 16)[0];
    EXPECT_GT(nearEnd, 50);
    EXPECT_LT(nearStart, nearEnd / 2) << "alpha grows along the ghost";
    EXPECT_EQ(Pixel(34, 2)[0], 0);
}
