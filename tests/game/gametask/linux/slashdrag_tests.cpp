// A mouse drag through the real input manager into the game task: the engine's mouse device reading a
// recorded mouse, the game's action map from the build's data, and the blade of the first touch slot, which
// cuts a fruit in play and leaves its trail, flash, halves, juice and shadow on the surface.
#include "engine/collision/colsphere.h"
#include "engine/display/displaymanager.h"
#include "engine/font/fontinterface.h"
#include "engine/input/inputmanager.h"
#include "engine/input/linux/sdlmouse.h"
#include "engine/input/recordedmousesource.h"
#include "engine/sound/soundmanager.h"
#include "engine/texture/textureatlasformat.h"
#include "engine/texture/texturemanager.h"
#include "engine/types/stringhash.h"
#include "game/entities/actormanager.h"
#include "game/entities/bladesettings.h"
#include "game/entities/entitytypes.h"
#include "game/entities/fruit.h"
#include "game/entities/fruitlist.h"
#include "game/entities/fruitlist_state.h"
#include "game/entities/slashentity.h"
#include "game/entities/sliceflash.h"
#include "game/entities/splatentity.h"
#include "game/entities/splatpool.h"
#include "game/fruitcamera.h"
#include "game/gamehelpers.h"
#include "game/gamestartup.h"
#include "game/gametask/gametask.h"
#include "game/gametask/inputactions.h"
#include "game/gamework.h"
#include "game/screencache.h"
#include "game/wavemanager/wavemanager.h"
#include "tests/engine/display/pbufferdisplay.h"
#include "tests/game/gameworktesting.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>

using Pulpstrike::gameWork;

namespace
{
constexpr int kClientWidth = 480;
constexpr int kClientHeight = 320;
constexpr float kFrame = 1.0f / 60.0f;

class SlashDragTest : public PulpstrikeTest::GameWorkTest
{
protected:
    void SetUp() override
    {
        GameWorkTest::SetUp();
        display = VellumTest::StartPbufferDisplay();
        ASSERT_NE(display, nullptr);
        VellumTest::MountBuildFolder();
        Pulpstrike::ResetGameWork();
        gameWork.saveData = &save;
        gameWork.camera = &camera;
        camera.SetProjection(1.0f, 10000.0f, 16.95f, 11.3f, 0);
        Vellum::FontInterface::GetInstance().Init(1.0f, 1.0f, Vellum::s32(Vellum::kTextureAtlasRGBA8), false);
        // The devices come first, as at start-up: an action map registers its bindings on the devices there are.
        source.SetClientSize(kClientWidth, kClientHeight);
        mouse = new Vellum::SdlMouse(&source);
        mouse->Init();
        Vellum::InputManager::GetInstance().AddDevice(mouse);
        Pulpstrike::WaveManager::GetInstance().SetThrowerEnabled(false);
        // The start-up's gameplay loaders: the fruit list with its models, the splat and blade textures.
        Pulpstrike::LoadFruitList();
        // The fruit shadows' textures, which the list loads on a fast device only.
        for (int i = 0; i < 2; ++i)
        {
            Pulpstrike::FruitListState::s_shadowTextures[i] = Vellum::TextureManager::GetInstance().Load(
                Pulpstrike::FruitListState::kShadowTextureFiles[i]);
        }
        Pulpstrike::LoadSplatTextures();
        Pulpstrike::LoadSlashTextures();
        Pulpstrike::GameTaskEnter(0);
    }
    void TearDown() override
    {
        Vellum::InputManager::GetInstance().RemoveDevice(mouse);
        mouse->Shutdown();
        delete mouse;
        Pulpstrike::GameTaskExit();
        Pulpstrike::WaveManager::GetInstance().SetThrowerEnabled(true);
        Pulpstrike::UnloadSlashTextures();
        Pulpstrike::UnloadSplats();
        Pulpstrike::FreeFruitData();
        gameWork.roundOver = true;
        Vellum::FontInterface::GetInstance().Shutdown();
        Vellum::SoundManager::GetInstance()->Shutdown();
        delete gameWork.screenCache;
        gameWork.screenCache = nullptr;
        GameWorkTest::TearDown();
    }
    // One frame as the driver runs it: update, then the render passes (which age the strokes).
    void Frame()
    {
        display->BeginFrame();
        gameWork.scaledFrameTime = kFrame;
        Pulpstrike::GameTaskUpdate(kFrame, true);
        Pulpstrike::GameTaskRender(kFrame, true);
        display->EndFrame();
    }
    // The play-field x of a window pixel column.
    static float FieldX(int pixel)
    {
        return (float(pixel) / float(kClientWidth) - 0.5f) * Pulpstrike::GetScreenWidth();
    }

    VellumTest::ReportCapture quiet;
    Vellum::DisplayManagerPC_GLES2* display = nullptr;
    Pulpstrike::FruitCamera camera;
    Vellum::RecordedMouseSource source;
    Vellum::SdlMouse* mouse = nullptr; // owned by the test
};
} // namespace

TEST_F(SlashDragTest, ADragOfTheMouseMakesAStrokeOnTheFirstBladeThatEndsAfterTheRelease)
{
    Pulpstrike::SlashEntity* blade = Pulpstrike::GetSlashEntity(0);
    ASSERT_NE(blade, nullptr);
    source.SetCursor(100, 160);
    Frame();
    Frame();
    EXPECT_FALSE(blade->IsAlive()) << "no stroke before the button goes down";
    EXPECT_FLOAT_EQ(gameWork.touches[0].z, Pulpstrike::kTouchUp);

    source.SetButton(0, true);
    Frame();
    EXPECT_TRUE(gameWork.pointerHeld);
    EXPECT_EQ(Pulpstrike::GetTouchState(0), 2);
    EXPECT_TRUE(blade->IsAlive());
    EXPECT_EQ(blade->GetVertexCount(), 0) << "the press is the stroke's first point";
    EXPECT_NEAR(blade->GetRecentPosition(0).x, FieldX(100), 0.5f);
    EXPECT_NEAR(blade->GetRecentPosition(0).y, 0.0f, 0.5f);

    for (int x = 140; x <= 380; x += 40)
    {
        source.SetCursor(x, 160);
        Frame();
        EXPECT_EQ(Pulpstrike::GetTouchState(0), 1) << "held while the button stays down";
    }
    EXPECT_TRUE(blade->IsAlive());
    ASSERT_GE(blade->GetVertexCount(), 8);
    const Vellum::ImmediateVertex* half = blade->GetHalf(0);
    const int newest = blade->GetVertexCount() - 2;
    EXPECT_NEAR(half[newest].x, FieldX(380), 0.5f);
    EXPECT_NEAR(half[newest].y, 0.0f, 0.5f);
    EXPECT_LT(half[0].x, half[newest].x) << "the trail runs along the drag";
    EXPECT_GT(blade->GetLastMove().x, 0.0f);
    EXPECT_EQ(save.GetStat("slashes"), 1);

    source.SetButton(0, false);
    Frame();
    EXPECT_TRUE(gameWork.pointerReleased);
    EXPECT_EQ(Pulpstrike::GetTouchState(0), 0);
    Frame();
    EXPECT_FALSE(blade->IsAlive()) << "a stroke ends one drawn frame after its last event";
    EXPECT_FLOAT_EQ(gameWork.touches[0].z, Pulpstrike::kTouchUp);
}

namespace
{
using Rgba = std::array<int, 4>;

// The pbuffer pixel that shows a play-field point.
Rgba AtField(const Vector3& p)
{
    const int x = int((p.x / Pulpstrike::GetScreenWidth() + 0.5f) * float(VellumTest::kPbufferWidth));
    const int y = int((p.y / Pulpstrike::GetScreenHeight() + 0.5f) * float(VellumTest::kPbufferHeight));
    return VellumTest::ReadPixel(x, y);
}
int Brightness(const Rgba& c)
{
    return c[0] + c[1] + c[2];
}
int Difference(const Rgba& a, const Rgba& b)
{
    return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
}
bool IsGreen(const Rgba& c)
{
    return c[1] > c[0] + 20 && c[1] > c[2] + 20;
}
} // namespace

// An apple held still at the centre (four times its size, so the small surface shows it), cut by a drag of
// the recorded mouse along a line 20 units below its centre, in play.
TEST_F(SlashDragTest, ADragAcrossAFruitInPlayCutsItAndDrawsTrailFlashHalvesJuiceAndShadow)
{
    gameWork.roundOver = false;
    const int apple = Pulpstrike::FruitTypeFromName(Vellum::HashStringNoCase("apple"), false);
    ASSERT_GE(apple, 0);
    const Vector3 centre(0.0f, 0.0f, 0.0f);
    const Vector3 inFruit(0.0f, 0.0f, 0.0f); // clear of the trail's row
    Frame();
    const Rgba background = AtField(inFruit);

    auto* fruit = static_cast<Pulpstrike::Fruit*>(
        Pulpstrike::ActorManager::GetInstance()->CreateEntity(Pulpstrike::kEntityTypeFruit));
    ASSERT_NE(fruit, nullptr);
    fruit->Init(0, Pulpstrike::EntityWord(apple), 0);
    fruit->SetTypeAndScale(apple, 4.0f);
    fruit->m_position = centre;
    fruit->m_velocity = Vector3(0.0f, 0.0f, 0.0f);
    fruit->m_gravity = Vector3(0.0f, 0.0f, 0.0f);
    fruit->Launch(0.0f);
    source.SetCursor(60, 180);
    Frame();
    Frame();
    const Rgba whole = AtField(inFruit);
    EXPECT_TRUE(IsGreen(whole)) << "the whole apple";

    // Its shadow alone, over white: darker where the fruit is, white well away from it.
    glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    camera.Apply(Pulpstrike::FruitCamera::kApplyPlain, true);
    display->SetDepthTest(false);
    Pulpstrike::DrawFruitShadows();
    EXPECT_LT(Brightness(AtField(Vector3(0.0f, -53.0f, 0.0f))), 3 * 200) << "the shadow below the fruit";
    EXPECT_EQ(Brightness(AtField(Vector3(250.0f, 120.0f, 0.0f))), 3 * 255);

    source.SetButton(0, true);
    Frame();
    int flashBrightness = 0;
    bool trailSeen = false;
    for (int x = 100; x <= 420; x += 40)
    {
        source.SetCursor(x, 180);
        Frame();
        if (!fruit->IsSliced() && x >= 180)
        {
            // The trail behind the pointer: the blade's light ribbon on the cut's row.
            const Rgba trail = AtField(Vector3(FieldX(x - 40), -20.0f, 0.0f));
            trailSeen = trailSeen || (trail[0] > 150 && trail[1] > 150 && trail[2] > 150);
        }
        if (Pulpstrike::GetActiveSliceFlashCount() > 0)
        {
            flashBrightness = std::max(flashBrightness, Brightness(AtField(inFruit)));
        }
    }
    ASSERT_TRUE(fruit->IsSliced());
    EXPECT_TRUE(trailSeen);
    EXPECT_GT(flashBrightness, Brightness(whole) + 60) << "the slice flash lights the fruit up";

    for (int i = 0; i < 30; ++i)
    {
        Frame();
    }
    ASSERT_TRUE(fruit->IsPiece());
    EXPECT_TRUE(IsGreen(AtField(fruit->m_position)) ||
                IsGreen(AtField(fruit->m_position + Vector3(0, 10, 0))))
        << "piece 1 at " << fruit->m_position.x << ", " << fruit->m_position.y;
    EXPECT_GT(Difference(AtField(fruit->m_piecePosition), background), 60) << "piece 2";
    EXPECT_LT(Difference(AtField(inFruit), background), 30) << "no whole apple left";

    // The juice: landed splats, all in one draw call, where they lie.
    const Pulpstrike::SplatEntity* landed = nullptr;
    for (int i = 0; i < Pulpstrike::GetSplatPoolSize() && landed == nullptr; ++i)
    {
        const Pulpstrike::SplatEntity* splat = Pulpstrike::GetSplat(i);
        landed = splat->m_active && splat->m_shape != Pulpstrike::kSplatFlying ? splat : nullptr;
    }
    ASSERT_NE(landed, nullptr);
    EXPECT_GE(Pulpstrike::GetDrawnSplatCount(), 1);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    camera.Apply(Pulpstrike::FruitCamera::kApplyPlain, true);
    display->SetDepthTest(true);
    display->SetDepthWrite(true);
    const Vellum::u32 calls = Vellum::DisplayManager::GetFrameDrawCalls();
    Pulpstrike::DrawSplats();
    EXPECT_EQ(Vellum::DisplayManager::GetFrameDrawCalls() - calls, 1u);
    display->SetDepthTest(false);
    display->SetDepthWrite(false);
    EXPECT_GT(Brightness(AtField(landed->m_position)), 60)
        << "juice at " << landed->m_position.x << ", " << landed->m_position.y;

    EXPECT_EQ(save.GetStat("slashes"), 1);
    EXPECT_EQ(save.GetStat("slashesScoring"), 1);
    EXPECT_EQ(save.GetStat("totalfruit"), 1);
    EXPECT_EQ(save.GetStat(Pulpstrike::GetFruitTypeInfo(apple)->totalStatName), 1);
}
