// The game task's render passes in their fixed order, and the critical-hit and bomb flashes.
#include "engine/debug/debugreport.h"
#include "engine/display/displaymanager.h"
#include "engine/display/matrixstack.h"
#include "engine/input/inputmanager.h"
#include "engine/network/networkmanager.h"
#include "engine/types/stringhash.h"
#include "engine/userinterface/userinterfacemanager.h"
#include "game/challengemode/modcollision.h"
#include "game/controls/superfruitcontrol.h"
#include "game/core/fruitcamera.h"
#include "game/core/gamehelpers.h"
#include "game/core/gamework.h"
#include "game/core/steptrace.h"
#include "game/debug/developermenu.h"
#include "game/entities/actormanager.h"
#include "game/entities/bombblast.h"
#include "game/entities/fruit.h"
#include "game/entities/fruitray.h"
#include "game/entities/slashghosts.h"
#include "game/entities/sliceflash.h"
#include "game/entities/splatpool.h"
#include "game/gametask/frontend.h"
#include "game/gametask/gametask_internal.h"
#include "game/gametask/inputactions.h"
#include "game/hud/hud.h"
#include "game/screens/mainscreen.h"
#include "game/utils/fullscreenquad.h"
#include "game/utils/particlemanager.h"
#include "game/wavemanager/wavemanager.h"

#include <algorithm>
#include <atomic>

namespace Pulpstrike
{
namespace
{
// HUD::Draw's layer masks, in drawing order.
constexpr int kHudLayerBehindUi = 64;
constexpr int kHudLayerTrails = 128;
constexpr int kHudLayerMain = 1;
constexpr int kHudLayerFront = 8;
constexpr int kHudLayerTop = 512;
// The main screen's state in which a waiting network request is handled.
constexpr int kMainScreenNetworkState = 11;
constexpr Vellum::s32 kWrapClamp = 1;

const Colour kWhite(255, 255, 255, 255);
const Colour kBlack(0, 0, 0, 255);

void Camera(int mode)
{
    if (gameWork.camera != nullptr)
    {
        gameWork.camera->Apply(mode, false);
    }
}

void DrawUiLayer(int layer)
{
    Vellum::UserInterfaceManager::GetInstance()->DrawLayer(layer, nullptr, true, false);
}

void DrawHud(int mask)
{
    if (gameWork.hud != nullptr)
    {
        gameWork.hud->Draw(mask);
    }
}

void DepthOff(Vellum::DisplayManager* display)
{
    display->SetDepthTest(false);
    display->SetDepthWrite(false);
}

void DepthTestNoWrite(Vellum::DisplayManager* display)
{
    display->SetDepthTest(true);
    display->SetDepthWrite(false);
}

// The flashes' check: the texture is loaded at bring-up.
bool CheckFlashTexture()
{
    if (TaskState().flashTexture != nullptr)
    {
        return true;
    }
    static std::atomic<bool> s_silenced{false};
    if (Vellum::Report::Assertion("s_flashTexture", "bomb flash texture not loaded!", __FILE__, __LINE__, s_silenced))
    {
        Vellum::DebugBreak();
    }
    return false;
}

// The HUD's second tint (the super fruit's darkening) over what lies behind the play field: the background and
// the splats. A black quad at 1 - tint multiplies them by the tint; the fruit and bombs drawn after it keep
// their light. The tint is grey (the pinata sets its three parts alike); a coloured one darkens by its mean.
void DrawSceneDarkening()
{
    if (gameWork.hud == nullptr)
    {
        return;
    }
    const Vector3& tint = gameWork.hud->m_secondTint;
    const float light = std::clamp((tint.x + tint.y + tint.z) / 3.0f, 0.0f, 1.0f);
    const int alpha = std::clamp(int((1.0f - light) * 255.0f + 0.5f), 0, 255);
    if (alpha == 0)
    {
        return;
    }
    Vellum::MatrixStack& stacks = Vellum::MatrixStack::GetInstance();
    stacks.Reset(Vellum::MatrixStack::STACK_WORLD);
    stacks.Scale(Vector3(20000.0f, 20000.0f, 1.0f), Vellum::MatrixStack::STACK_WORLD);
    stacks.Apply(true);
    DrawFullScreenQuad(Colour(0, 0, 0, Vellum::u8(alpha)), nullptr);
}

// One particle pass, with the particles' own time (slowed with the game, never sped up).
void DrawParticles(float dt, int pass)
{
    ParticleManager::GetInstance().Draw(dt / TaskState().particleFrameScale, gameWork.paused, pass);
}

void DrawPasses(float dt)
{
    Vellum::DisplayManager* display = Vellum::DisplayManager::GetInstance();
    // 1.
    TraceStep("clear");
    DepthOff(display);
    display->SetGlobalColour(kBlack);
    // 2. The pointer point is the display's scene direction, which refuses a change inside a frame.
    TraceStep("pointer");
    display->SetSceneDirection(Vector3(gameWork.pointerPosition.x, gameWork.pointerPosition.y, 100.0f));
    // 3.
    TraceStep("uiBack");
    Camera(FruitCamera::kApplyPlain);
    DrawUiLayer(0);
    Camera(FruitCamera::kApplyPlain);
    // 4.
    TraceStep("frontEndReady");
    if (!IsFrontEndReady())
    {
        return;
    }
    // 5. Splats and fruit shadows, with depth; a super fruit's control hides the shadows.
    TraceStep("splats");
    display->SetDepthTest(true);
    display->SetDepthWrite(true);
    DrawSplats();
    if (!SuperFruitControl::IsAnyActive())
    {
        DrawFruitShadows();
    }
    DepthOff(display);
    // 6.
    TraceStep("ui99");
    DrawUiLayer(99);
    TraceStep("darkening");
    Camera(FruitCamera::kApplyPlain);
    DrawSceneDarkening();
    // 7. The play field.
    TraceStep("actors");
    display->SetDepthTest(true);
    display->SetDepthWrite(true);
    Camera(0);
    display->SetGlobalColour(kWhite);
    display->SetCullMode(Vellum::CULL_CCW);
    display->SetTextureWrapS(0, kWrapClamp);
    display->SetTextureWrapT(0, kWrapClamp);
    // A challenge round's walls lie behind its fruit: drawn first, from either side and with no depth to hide
    // what comes after.
    DepthOff(display);
    display->SetCullMode(Vellum::CULL_NONE);
    DrawActiveChallengeWalls();
    display->SetCullMode(Vellum::CULL_CCW);
    display->SetDepthTest(true);
    display->SetDepthWrite(true);
    ActorManager::GetInstance()->Draw();
    display->SetGlobalColour(kBlack);
    // 8.
    TraceStep("hudBehind");
    Camera(1);
    DepthOff(display);
    if (gameWork.hud != nullptr)
    {
        gameWork.hud->PreDraw(dt);
    }
    DrawHud(kHudLayerBehindUi);
    DrawUiLayer(100);
    // 9.
    TraceStep("ghostsAndBlasts");
    Camera(0);
    DepthTestNoWrite(display);
    DrawSlashGhosts();
    DrawBombBlasts();
    DrawHud(kHudLayerTrails);
    // 10. Fruit rays and the slice flashes' pass 1 in white.
    TraceStep("raysAndFlashes");
    display->SetGlobalColour(kWhite);
    DrawFruitRays();
    UpdateSliceFlashes(dt, true);
    display->SetGlobalColour(kBlack);
    // 11.
    TraceStep("particlesBack");
    DrawParticles(dt, -1);
    // 12.
    TraceStep("trailCamera");
    display->SetDepthTest(false);
    if (gameWork.gameOverTime <= 0.0f)
    {
        Camera(FruitCamera::kApplyPlain);
    }
    // 13.
    TraceStep("trails");
    DrawSlashTrails();
    // 14.
    TraceStep("particlesField");
    Camera(0);
    DrawParticles(dt, 0);
    // 15. The slice flashes' pass 0 in white.
    TraceStep("sliceFlashes");
    display->SetGlobalColour(kWhite);
    UpdateSliceFlashes(dt, false);
    display->SetGlobalColour(kBlack);
    // 16.
    TraceStep("hudMain");
    DrawHud(kHudLayerMain);
    Camera(0);
    DrawParticles(dt, 1);
    // 17.
    TraceStep("hudFront");
    Camera(FruitCamera::kApplyPlain);
    // The power-up timer bars; the wave overlay only while the debug text is on, and a challenge wall's
    // collision shapes only while the developer menu asks for them.
    WaveManager::GetInstance().Draw(0);
    DrawHud(kHudLayerFront);
    // 18.
    TraceStep("critHit");
    if (IsFastDevice() && gameWork.critHitTime > 0.0f)
    {
        DrawCritHit();
    }
    // 19.
    TraceStep("uiLayers");
    DepthOff(display);
    DrawUiLayer(1);
    DrawUiLayer(2);
    DrawUiLayer(3);
    // 20.
    TraceStep("particlesTop");
    Camera(1);
    DrawParticles(dt, 2);
    // 21.
    TraceStep("bombFlash");
    if (gameWork.gameOverTime > 0.0f)
    {
        DepthTestNoWrite(display);
        DrawBombFlash();
    }
    // 22. The top pseudo-layer once: a second draw would repeat its translucent overlay.
    TraceStep("top");
    DrawHud(kHudLayerTop);
    DepthOff(display);
    Vellum::UserInterfaceManager::GetInstance()->DrawOverlayLayer();
    DepthTestNoWrite(display);
    Vellum::NetworkManager& network = Vellum::NetworkManager::GetInstance();
    if (network.HasPendingRequest() && gameWork.mainScreen != nullptr &&
        gameWork.mainScreen->GetState() == kMainScreenNetworkState)
    {
        network.ProcessPendingRequest();
    }
}
} // namespace

void GameTaskRender(float dt, bool draw)
{
    if (draw && Vellum::DisplayManager::GetInstance()->IsDrawingAllowed())
    {
        DrawPasses(dt);
        if (!IsFrontEndReady())
        {
            return;
        }
    }
    // 23. A requested resume toggles the pause; the pause menu's map was never loaded, so the game's stay.
    TraceStep("afterPasses");
    GameTaskState& state = TaskState();
    if (state.pauseToggleRequested && gameWork.paused)
    {
        state.pauseToggleRequested = false;
        Vellum::InputManager::GetInstance().RemoveActionMap(Vellum::HashStringNoCase("Input/PauseMenu.txt"));
        gameWork.paused = !gameWork.paused;
        if (gameWork.hud != nullptr)
        {
            gameWork.hud->NotifyPauseChanged();
        }
    }
    if (IsDeveloperMenuOpen())
    {
        gameWork.developerMenu->Draw();
    }
}

void StartCritHit(const Vector3& point, Colour colour)
{
    GameTaskState& state = TaskState();
    state.critHitPoint = point;
    state.critHitColour = colour;
    gameWork.critHitTime = kCritHitDuration;
}

void DrawCritHit()
{
    GameTaskState& state = TaskState();
    const bool loaded = CheckFlashTexture();
    const float time = gameWork.critHitTime;
    if (time > kCritHitDuration)
    {
        return;
    }
    const float f =
        std::clamp(1.0f - (time - kCritHitFadeStart) / (kCritHitDuration - kCritHitFadeStart), 0.0f, 1.0f) * 15000.0f;
    // Drawn untextured, so a missing texture changes nothing here.
    if (loaded)
    {
        state.flashTexture->Unset(1);
    }
    Vellum::MatrixStack& stacks = Vellum::MatrixStack::GetInstance();
    stacks.Reset(Vellum::MatrixStack::STACK_WORLD);
    stacks.Scale(Vector3(std::min(GetScreenWidth(), f), std::min(GetScreenHeight(), f), 1.0f),
                 Vellum::MatrixStack::STACK_WORLD);
    stacks.Translate(Vector3(0.0f, 0.0f, 0.0f), Vellum::MatrixStack::STACK_WORLD);
    stacks.Apply(true);
    const Colour colour = state.critHitColour;
    const float product = float(colour.a) * time;
    const int alpha = product > 0.0f ? std::min(int(colour.a), int(product)) : 0;
    DrawFullScreenQuad(Colour(colour.r, colour.g, colour.b, Vellum::u8(alpha)), nullptr);
}

void DrawBombFlash()
{
    GameTaskState& state = TaskState();
    // Without its texture the flash would be a hard-edged square: nothing is drawn.
    if (!CheckFlashTexture())
    {
        return;
    }
    const float time = gameWork.gameOverTime;
    if (time >= 2.0f)
    {
        return;
    }
    const float f = std::clamp(1.0f - (time - 1.55f) / 0.45f, 0.0f, 1.0f) * 20000.0f;
    state.flashTexture->Set();
    Vellum::MatrixStack& stacks = Vellum::MatrixStack::GetInstance();
    stacks.Reset(Vellum::MatrixStack::STACK_WORLD);
    stacks.Scale(Vector3(f, f, 1.0f), Vellum::MatrixStack::STACK_WORLD);
    stacks.Translate(state.bombPoint, Vellum::MatrixStack::STACK_WORLD);
    stacks.Apply(true);
    const int alpha = std::clamp(int(time * 255.0f), 0, 255);
    DrawFullScreenQuad(Colour(255, 255, 255, Vellum::u8(alpha)), nullptr);
    state.flashTexture->Unset(1);
}

void SetBombPoint(const Vector3& point)
{
    TaskState().bombPoint = point;
}
} // namespace Pulpstrike
