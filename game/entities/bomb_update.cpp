// The bomb's frame: the exploded state (rays, or flying off), the launch delay and the launch with the bomb
// multiplier, the flight under growing gravity, the end of the update (leaving the screen, the fuse smoke),
// and the fuse tip's place and the screen-edge steering.
#include "game/entities/bomb.h"

#include "engine/collision/colsphere.h"
#include "engine/debug/debugreport.h"
#include "engine/display/displaymanager.h"
#include "engine/math/enginemath_common.h"
#include "game/core/gamehelpers.h"
#include "game/core/gamework.h"
#include "game/entities/bomb_state.h"
#include "game/entities/bombblast.h"
#include "game/entities/modrecord.h"
#include "game/entities/rope.h"
#include "game/entities/wavecalls.h"
#include "game/modes/basemodecontrol.h"
#include "game/modes/modecontrol.h"
#include "game/utils/emitterinstance.h"
#include "game/utils/particlemanager.h"

#include <cmath>

namespace Pulpstrike
{
using namespace BombState;

namespace
{
constexpr float kFrameSeconds = 1.0f / 60.0f;
// The gravity of a falling bomb grows by this much per 1/60 s.
constexpr float kGravityGrowth = 0.4f;
// How far past the edge, in units per unit of scale, a bomb must be to have left.
constexpr float kOffScreenMargin = 50.0f;
// Where a dropped or cancelled bomb goes: below the screen, falling.
constexpr float kDropY = -320.0f;
// The fuse tip, in model units from the bomb's centre, and the smoke's depth in front of it.
constexpr float kFuseTipDistance = 80.0f;
constexpr float kFuseSmokeDepth = 5.0f;
constexpr float kRadiusAfterHit = 0.01f;

bool SameSign(float a, float b)
{
    return (a > 0.0f && b > 0.0f) || (a < 0.0f && b < 0.0f);
}

// A spin angle in degrees as the engine's 16-bit angle.
Vellum::u16 SpinToAngle(Vellum::u16 degrees)
{
    return Vellum::u16(int(degrees) * 182);
}
} // namespace

void Bomb::Update(float dt)
{
    const float t = dt * m_timeScale;
    const float frames = t / kFrameSeconds;
    if (m_exploded)
    {
        UpdateExploded(t, frames);
    }
    else
    {
        if (m_launchDelay > 0.0f && !UpdateWaiting())
        {
            return;
        }
        UpdateFlight(t, frames);
    }
    if (GetChallengeControl() != nullptr)
    {
        RunChallengeModSteps();
    }
    FinishUpdate();
}

void Bomb::UpdateExploded(float t, float frames)
{
    if (!m_harmless)
    {
        m_blastTimer -= gameWork.scaledFrameTime;
        if (m_blastTimer < 0.0f)
        {
            if (Entity* blast = ActorManager::GetInstance()->CreateEntity(kEntityTypeBombBlast))
            {
                blast->m_position = m_position;
                blast->Init(0, 0, 0);
            }
            m_blastTimer = kBlastInterval;
        }
    }
    else
    {
        if (m_moving)
        {
            m_velocity += m_gravity * t;
            GrowGravity(frames);
        }
        // The play field follows the pointer's background movement, in display pixels.
        const float h = float(Vellum::DisplayManager::GetInstance()->GetScreenHeight());
        const Vector2& background = gameWork.backgroundDelta;
        const Vector3 shift(background.x * h / kScreenHeight, -background.y * h / kScreenHeight, 0.0f);
        m_position += m_velocity * frames - shift;
        Spin(t, frames, false);
    }
    SetCollisionRadius(kRadiusAfterHit);
}

bool Bomb::UpdateWaiting()
{
    const bool challenge = GetChallengeControl() != nullptr;
    bool cancelled = false;
    if (!challenge && (gameWork.gameOverTime > 0.0f || gameWork.roundOver))
    {
        // No more throws once the game is over: the bomb drops out of sight below the screen.
        m_launchDelay = 0.0f;
        m_position.y = kDropY;
        m_velocity = Vector3(0.0f, -1.0f, 0.0f);
        cancelled = true;
    }
    const float before = m_launchDelay;
    if (!gameWork.paused)
    {
        m_launchDelay -= gameWork.scaledFrameTime;
    }
    if (before > kMinLaunchDelay && m_launchDelay <= kMinLaunchDelay && !s_throwSoundPlayed && !gameWork.roundOver)
    {
        if (!(challenge && IsChallengeModTypeActive(kModTypeWindows)))
        {
            PlaySound("Throw-bomb");
        }
        s_throwSoundPlayed = true;
    }
    if (m_launchDelay > 0.0f)
    {
        return false;
    }
    if (!cancelled)
    {
        // A cancelled throw is no launch: it neither brings more bombs nor tells the mode.
        Launch();
    }
    return true;
}

void Bomb::Launch()
{
    const float multiplier = GetWaveCalls().MultiplyBombMultiplier(1.0f);
    int n = int(multiplier);
    if (multiplier > float(n) + 0.01f && float(WaveRandom(100)) < (multiplier - float(n)) * 100.0f)
    {
        ++n;
    }
    if (n <= 0)
    {
        m_launchDelay = 0.0f;
        m_position.y = kDropY;
        m_velocity = Vector3(0.0f, -1.0f, 0.0f);
    }
    else if (n > 1)
    {
        GetWaveCalls().SpawnExtraBombs(n - 1, 0);
    }
    if (BaseModeControl* challenge = GetChallengeControl())
    {
        challenge->OnEntityUpdate(this);
    }
    ApplyChallengeMods(m_position, false);
}

void Bomb::UpdateFlight(float t, float frames)
{
    if (!RunChallengeFlight(t))
    {
        Fall(t, frames);
    }
    Spin(t, frames, true);
}

void Bomb::Fall(float t, float frames)
{
    if (m_moving)
    {
        m_velocity += m_gravity * t;
        GrowGravity(frames);
    }
    m_position += m_velocity * frames;
}

void Bomb::GrowGravity(float frames)
{
    if (!SameSign(m_velocity.y, m_gravity.y) && !SameSign(m_velocity.x, m_gravity.x))
    {
        return;
    }
    const float length = m_gravity.Length();
    if (length > 0.0f)
    {
        m_gravity *= (length + kGravityGrowth * frames) / length;
    }
}

void Bomb::Spin(float t, float frames, bool perUpdate)
{
    if (t <= 0.0f)
    {
        return;
    }
    for (int axis = 0; axis < 2; ++axis)
    {
        // In flight a bomb turns by its speed once per update; knocked away, by its speed per 1/60 s.
        const float step = perUpdate ? float(m_spinSpeed[axis]) : float(m_spinSpeed[axis]) * frames;
        m_spinAngle[axis] = Vellum::u16(int(float(m_spinAngle[axis]) + step));
    }
}

void Bomb::FinishUpdate()
{
    if (m_shape != nullptr)
    {
        m_shape->m_position = Vector3(m_position.x, m_position.y, 0.0f);
    }
    if (IsOffScreen())
    {
        Kill();
        return;
    }
    if (m_fuseEmitter == nullptr)
    {
        InternFuseEmitterNames();
        const BaseModeControl* challenge = GetChallengeControl();
        const Vellum::u32 id = challenge != nullptr && IsChallengeModActive("MegaBomb")
                                   ? s_megaFuseEmitterId
                                   : s_fuseEmitterIds[m_variant >= 0 && m_variant < kVariantCount ? m_variant : 0];
        ParticleManager& particles = ParticleManager::GetInstance();
        if (particles.HasEmitter(id))
        {
            // The slot is cleared by the particle manager if the smoke ends first (its reset).
            m_fuseEmitter = particles.CreateEmitter(id, &m_fuseEmitter, false);
            if (m_fuseEmitter != nullptr)
            {
                m_fuseEmitter->m_position = m_position;
            }
        }
    }
    m_heldThisFrame = false;
}

bool Bomb::IsOffScreen() const
{
    // A bomb that is not moving keeps its velocity without gravity: any edge it drifts out of is final.
    const Vector3 gravity = m_moving ? m_gravity : Vector3::Zero;
    const bool still = gravity == Vector3::Zero;
    const float vertical = kScreenHeight / 2.0f + kOffScreenMargin * m_scale.y;
    const float horizontal = GetScreenWidth() / 2.0f + kOffScreenMargin * m_scale.y;
    return ((gravity.y < 0.0f || still) && m_position.y <= -vertical && m_velocity.y < 0.0f) ||
           ((gravity.y > 0.0f || still) && m_position.y >= vertical && m_velocity.y > 0.0f) ||
           ((gravity.x < 0.0f || still) && m_position.x <= -horizontal && m_velocity.x < 0.0f) ||
           ((gravity.x > 0.0f || still) && m_position.x >= horizontal && m_velocity.x > 0.0f);
}

void Bomb::UpdateAnimation(float dt)
{
    if (m_fuseEmitter != nullptr)
    {
        const Vellum::u16 a = Vellum::u16(-int(SpinToAngle(m_spinAngle[1])));
        const float r = m_scale.x * kFuseTipDistance;
        const float s = Vellum::SinIdx(a);
        const float c = Vellum::CosIdx(a);
        m_fuseEmitter->m_position = m_position + Vector3(s * r, c * r, kFuseSmokeDepth);
        m_fuseEmitter->m_dirCos = c;
        m_fuseEmitter->m_dirSin = -s;
    }
    if (GetChallengeControl() != nullptr)
    {
        KeepOnScreen(dt);
    }
}
} // namespace Pulpstrike
