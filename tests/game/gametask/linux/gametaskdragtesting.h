// Test helper: the real game task on an EGL pbuffer with the input manager reading a recorded mouse, the
// game's action map from the build's data and the gameplay loaders of start-up, one frame as the driver
// runs it, and the pixels of play-field points.
#pragma once

#include "engine/collision/colsphere.h"
#include "engine/display/displaymanager.h"
#include "engine/font/fontinterface.h"
#include "engine/input/inputmanager.h"
#include "engine/input/linux/sdlmouse.h"
#include "engine/input/recordedmousesource.h"
#include "engine/math/random.h"
#include "engine/sound/soundmanager.h"
#include "engine/texture/textureatlasformat.h"
#include "engine/texture/texturemanager.h"
#include "engine/types/stringhash.h"
#include "game/core/fruitcamera.h"
#include "game/core/gamehelpers.h"
#include "game/core/gamework.h"
#include "game/core/screencache.h"
#include "game/entities/actormanager.h"
#include "game/entities/bladesettings.h"
#include "game/entities/bomb.h"
#include "game/entities/entitytypes.h"
#include "game/entities/fruit.h"
#include "game/entities/fruitlist.h"
#include "game/entities/fruitlist_state.h"
#include "game/entities/slashentity.h"
#include "game/entities/sliceflash.h"
#include "game/entities/splatentity.h"
#include "game/entities/splatpool.h"
#include "game/gamestartup.h"
#include "game/gametask/gametask.h"
#include "game/gametask/inputactions.h"
#include "game/wavemanager/wavemanager.h"
#include "tests/engine/display/pbufferdisplay.h"
#include "tests/game/core/gameworktesting.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>

namespace PulpstrikeTest
{
constexpr int kClientWidth = 480;
constexpr int kClientHeight = 320;
constexpr float kFrame = 1.0f / 60.0f;

class GameTaskDragTest : public GameWorkTest
{
protected:
    void SetUp() override
    {
        GameWorkTest::SetUp();
        // Cuts draw on the global random (critical hits, angles): every test starts from the same state.
        Vellum::Math::GetGlobalRandom().SetSeed(Vellum::Math::Random::kDefaultSeed);
        display = VellumTest::StartPbufferDisplay();
        ASSERT_NE(display, nullptr);
        VellumTest::MountBuildFolder();
        Pulpstrike::ResetGameWork();
        Pulpstrike::gameWork.saveData = &save;
        Pulpstrike::gameWork.camera = &camera;
        camera.SetProjection(1.0f, 10000.0f, 16.95f, 11.3f, 0);
        Vellum::FontInterface::GetInstance().Init(1.0f, 1.0f, Vellum::s32(Vellum::kTextureAtlasRGBA8), false);
        // The devices come first, as at start-up: an action map registers its bindings on the devices there are.
        source.SetClientSize(kClientWidth, kClientHeight);
        mouse = new Vellum::SdlMouse(&source);
        mouse->Init();
        Vellum::InputManager::GetInstance().AddDevice(mouse);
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
        // No waves: the field holds only what the test places; and the wave generator from its first draw, as a
        // start without the wave lists' start-up draws would leave it.
        Pulpstrike::WaveManager::GetInstance().Shutdown();
        Pulpstrike::WaveManager::GetInstance().SetSeed(0xDEADBEEF);
    }
    void TearDown() override
    {
        Vellum::InputManager::GetInstance().RemoveDevice(mouse);
        mouse->Shutdown();
        delete mouse;
        Pulpstrike::GameTaskExit();
        Pulpstrike::UnloadSlashTextures();
        Pulpstrike::UnloadSplats();
        Pulpstrike::FreeFruitData();
        Pulpstrike::gameWork.roundOver = true;
        Vellum::FontInterface::GetInstance().Shutdown();
        Vellum::SoundManager::GetInstance()->Shutdown();
        delete Pulpstrike::gameWork.screenCache;
        Pulpstrike::gameWork.screenCache = nullptr;
        GameWorkTest::TearDown();
    }
    // One frame as the driver runs it: update, then the render passes (which age the strokes).
    void Frame()
    {
        display->BeginFrame();
        Pulpstrike::gameWork.scaledFrameTime = kFrame;
        Pulpstrike::GameTaskUpdate(kFrame, true);
        Pulpstrike::GameTaskRender(kFrame, true);
        display->EndFrame();
    }
    // A whole fruit of the named type held still at position, scale times its size, in play.
    static Pulpstrike::Fruit* PlaceStillFruit(const char* name, const Vector3& position, float scale)
    {
        const int type = Pulpstrike::FruitTypeFromName(Vellum::HashStringNoCase(name), false);
        EXPECT_GE(type, 0) << name;
        auto* fruit = static_cast<Pulpstrike::Fruit*>(
            Pulpstrike::ActorManager::GetInstance()->CreateEntity(Pulpstrike::kEntityTypeFruit));
        EXPECT_NE(fruit, nullptr);
        if (fruit != nullptr)
        {
            fruit->Init(0, Pulpstrike::EntityWord(type), 0);
            fruit->SetTypeAndScale(type, scale);
            fruit->m_position = position;
            fruit->m_velocity = Vector3(0.0f, 0.0f, 0.0f);
            fruit->m_gravity = Vector3(0.0f, 0.0f, 0.0f);
            fruit->Launch(0.0f);
        }
        return fruit;
    }
    // A launched bomb at position, with no velocity or gravity of its own (load the bomb models first).
    static Pulpstrike::Bomb* PlaceBomb(const Vector3& position)
    {
        auto* bomb = static_cast<Pulpstrike::Bomb*>(
            Pulpstrike::ActorManager::GetInstance()->CreateEntity(Pulpstrike::kEntityTypeBomb));
        bomb->Init(0, 0, 0);
        bomb->m_position = position;
        bomb->m_velocity = Vector3(0.0f, 0.0f, 0.0f);
        bomb->m_gravity = Vector3(0.0f, 0.0f, 0.0f);
        return bomb;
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

using Rgba = std::array<int, 4>;

// The pbuffer pixel that shows a play-field point.
inline Rgba AtField(const Vector3& p)
{
    const int x = int((p.x / Pulpstrike::GetScreenWidth() + 0.5f) * float(VellumTest::kPbufferWidth));
    const int y = int((p.y / Pulpstrike::GetScreenHeight() + 0.5f) * float(VellumTest::kPbufferHeight));
    return VellumTest::ReadPixel(x, y);
}
inline int Brightness(const Rgba& c)
{
    return c[0] + c[1] + c[2];
}
inline int Difference(const Rgba& a, const Rgba& b)
{
    return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
}
inline bool IsGreen(const Rgba& c)
{
    return c[1] > c[0] + 20 && c[1] > c[2] + 20;
}
} // namespace PulpstrikeTest
