// The game object's frame: the splash clock and the start-up logo drawn over the first frames.
#include "engine/display/displaymanager.h"
#include "engine/display/matrixstack.h"
#include "game/autoplay/autoplay.h"
#include "game/autoplay/roundcheck.h"
#include "game/autoplay/walker.h"
#include "game/core/fruitcamera.h"
#include "game/core/gamehelpers.h"
#include "game/core/gamework.h"
#include "game/game.h"
#include "game/gametask/framedriver.h"
#include "game/utils/fullscreenquad.h"

#include <algorithm>

namespace Pulpstrike
{
namespace
{
// The part of the 512 x 512 logo texture that holds the 480 x 320 picture.
constexpr float kSplashUMin = 0.03125f;
constexpr float kSplashUMax = 0.96875f;
constexpr float kSplashVMin = 0.1875f;
constexpr float kSplashVMax = 0.8125f;

// The longest frame the splash clock counts: the first frames bring the game task up and load its data, and
// such a frame (a second or more on a slow or busy machine) would otherwise end the logo before it was seen.
constexpr float kLongestSplashStep = 0.1f;

Vellum::u8 ToChannel(float value)
{
    return Vellum::u8(std::clamp(value, 0.0f, 255.0f));
}
} // namespace

void Game::Update(float frameTime)
{
    if (m_splashTime > 0.0f)
    {
        m_splashTime = std::max(0.0f, m_splashTime - 2.0f * std::clamp(frameTime, 0.0f, kLongestSplashStep));
        if (m_splashTime <= 0.0f)
        {
            m_splashTexture = nullptr;
        }
    }
    // The headless drivers' pointer and keys for this frame, read by the update's input poll.
    Autoplay::Frame(frameTime);
    Walker::Frame(frameTime);
    RoundCheck::Frame(frameTime);
    UpdateGame(frameTime);
}

void Game::Render(float frameTime)
{
    (void)frameTime; // the driver keeps its own render time
    RenderGame();
    DrawSplash();
}

void Game::DrawSplash()
{
    if (m_splashTime <= 0.0f)
    {
        return;
    }
    if (gameWork.camera != nullptr)
    {
        gameWork.camera->Apply(FruitCamera::kApplyPlain, true);
    }
    // The logo shows at full brightness, then darkens to black while it grows; then the black fades out.
    float zoom = 1.01f;
    float logo = 1.0f;
    float cover = 1.0f;
    if (m_splashTime > 0.5f)
    {
        logo = (m_splashTime - 0.5f) * 2.0f;
        const float c = std::clamp(logo, 0.0f, 1.0f);
        zoom += (1.0f - c) * (1.0f - c);
    }
    else
    {
        logo = 0.0f;
        cover = m_splashTime * 2.0f;
    }
    if (m_splashTexture == nullptr)
    {
        return;
    }
    // Over the whole frame: the frame's passes leave the depth test on, and the menu's 3D fruit, nearer than
    // the quad, would show through the logo and its cover at their full light.
    Vellum::DisplayManager::GetInstance()->SetDepthTest(false);
    Vellum::MatrixStack& stacks = Vellum::MatrixStack::GetInstance();
    m_splashTexture->Set();
    stacks.Reset(Vellum::MatrixStack::STACK_WORLD);
    stacks.Scale(Vector3(GetScreenWidth() * zoom, GetScreenHeight() * zoom, 0.0f), Vellum::MatrixStack::STACK_WORLD);
    stacks.Apply(true);
    const Vellum::u8 grey = ToChannel(logo * 255.0f);
    DrawFullScreenQuad(Colour(grey, grey, grey, ToChannel(cover * 255.0f)), kSplashUMin, kSplashUMax, kSplashVMin,
                       kSplashVMax, nullptr);
    m_splashTexture->Unset(1);
}
} // namespace Pulpstrike
