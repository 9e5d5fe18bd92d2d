// The fruit's frame: the launch delay and the launch moment, the flight of the whole fruit and of its
// halves, the spin, the soft walls, the on-screen tracking, the bomb separation and leaving the screen.
#include "game/entities/fruit.h"

#include "engine/collision/colsphere.h"
#include "engine/math/enginemath.h"
#include "engine/math/enginemath_common.h"
#include "engine/types/stringhash.h"
#include "game/core/gamehelpers.h"
#include "game/core/gamework.h"
#include "game/entities/bomb.h"
#include "game/entities/fruit_state.h"
#include "game/entities/fruitlist.h"
#include "game/entities/fruitrotation.h"
#include "game/entities/modrecord.h"
#include "game/entities/rope.h"
#include "game/entities/wavecalls.h"
#include "game/modes/basemodecontrol.h"
#include "game/modes/modecontrol.h"
#include "game/utils/emitterinstance.h"

#include <algorithm>
#include <cmath>

namespace Pulpstrike
{
using namespace FruitState;

namespace
{
// Advances a fruit by one frame, with one object serving as both the whole fruit and its two
// halves. While whole, m_position moves and is mirrored into m_piecePosition; once m_isPiece is
// set, the halves fly separately. Until the launch delay runs out the frame ends early; after it
// come tracking, motion, the slice timer, spin, the leaving test and the emitters, in that order.
// UpdateAnimation is a separate step that reaches the flight through m_velocity and m_wallPush.
// Velocities are in units per 1/60 second, hence the factors frames and 60.
constexpr float kFrameSeconds = 0.016666668f;
constexpr float kThrowSoundAt = 0.2f;
constexpr float kEmitterTrailDepth = -5000.0f;

// The emission direction of a rotation: the angle of its view axis on the screen plane.
void PointEmitter(EmitterInstance* emitter, Vellum::u16 angle)
{
    emitter->m_dirCos = Vellum::CosIdx(angle);
    emitter->m_dirSin = Vellum::SinIdx(angle);
}

// Adds amount to the length of v and keeps its direction: length 10 and amount 2 scale it by 1.2.
// A zero vector has no direction and is left alone, which also avoids a division by zero.
void GrowLength(Vector3& v, float amount)
{
    const float length = v.Length();
    if (length > 0.0f)
    {
        v *= (length + amount) / length;
    }
}
} // namespace

void Fruit::Update(float dt)
{
    if (CheckedInfo(m_fruitType) == nullptr)
    {
        return;
    }
    const float t = dt * m_timeScale;
    m_age += t;
    const float frames = t / kFrameSeconds;
    if (m_isPiece)
    {
        UpdatePiece(t, frames);
    }
    else
    {
        if (m_hitCooldown > 0.0f)
        {
            m_hitCooldown -= gameWork.scaledFrameTime;
        }
        // The dead flag is read after UpdateLaunch because the launch callbacks and mods run
        // inside it and may end the fruit on that very frame.
        if (!UpdateLaunch() || (m_flags & FLAG_DEAD) != 0)
        {
            return;
        }
        TrackOnScreen(t);
        if (m_holdTime > 0.0f)
        {
            // The hold counts dt, not t, so the fruit's own time scale does not stretch it.
            m_holdTime = std::max(m_holdTime - dt, 0.0f); // held where it is
        }
        else
        {
            UpdateWholeMotion(t);
        }
        // Mirrored before the slice timer runs, so that a cut in this frame starts both halves
        // from the fruit's current place and speed.
        m_piecePosition = m_position;
        m_pieceVelocity = m_velocity;
        UpdateSliceTimer(t);
        if (!m_isPiece)
        {
            PushBombsApart(t);
        }
    }
    TurnPieces(frames);
    if (HasLeftScreen())
    {
        Kill(!m_isPiece);
    }
    if (gameWork.gameMode == 1)
    {
        RunChallengeModSteps(t);
    }
    FollowEmitters(t);
    m_heldThisFrame = false;
}

void Fruit::UpdatePiece(float t, float frames)
{
    if (!m_drawWhole)
    {
        m_sliceBlend = std::min(1.0f, m_sliceBlend + 3.0f * t);
    }
    if (m_gravity != Vector3::Zero)
    {
        // The pull on the halves grows by 0.9 per 1/60 second, or not at all for a critical; a
        // menu fruit adds 1.3, making 2.2 for an ordinary menu cut.
        float growth = m_isCritical ? 0.0f : frames * 0.2f * 4.5f;
        if (m_isMenuFruit)
        {
            growth += frames * 0.2f * 6.5f;
        }
        GrowLength(m_gravity, growth);
    }
    const Vector3 shift(-gameWork.backgroundDelta.x, gameWork.backgroundDelta.y, 0.0f);
    m_velocity += m_gravity * t;
    m_pieceVelocity += m_gravity * t;
    m_position += m_velocity * frames + shift;
    m_piecePosition += m_pieceVelocity * frames + shift;
    m_timeSinceSplit += t;
    if (t < 0.0f && m_timeSinceSplit < 0.0f)
    {
        // Time runs backwards past the split: the cut is undone.
        m_isPiece = false;
        // The halves rejoin at the first half's position, with the velocity saved earlier. The
        // timer goes negative so that UpdateSliceTimer sees no pending cut and does not split the
        // fruit again.
        m_velocity = m_savedVelocity;
        m_piecePosition = m_position;
        m_pieceVelocity = m_velocity;
        m_sliceTimer = -1.0f;
    }
}

// Returns whether the fruit is in flight. The frame on which the delay reaches 0 runs OnLaunch and
// already returns true, so the fruit moves in that same frame; later calls leave at the first test
// and do not launch again.
bool Fruit::UpdateLaunch()
{
    if (m_launchDelay <= 0.0f)
    {
        return true;
    }
    const bool held = gameWork.paused || gameWork.gameOverTime > 0.0f ||
                      (gameWork.roundOver && gameWork.menuTransition >= 1.0f);
    if (!held)
    {
        const float before = m_launchDelay;
        m_launchDelay -= gameWork.scaledFrameTime;
        // Only the frame that crosses the mark plays the sound, such as 0.21 to 0.19. The shared
        // flag lets several fruit crossing together make one sound.
        if (before > kThrowSoundAt && m_launchDelay <= kThrowSoundAt && !s_throwSoundPlayed && !gameWork.roundOver &&
            !IsChallengeModTypeActive(kModTypeWindows))
        {
            PlaySound("Throw-fruit", 1.0f, 1.0f);
            s_throwSoundPlayed = true;
        }
    }
    if (m_launchDelay > 0.0f)
    {
        return false;
    }
    OnLaunch();
    return true;
}

void Fruit::OnLaunch()
{
    m_onLaunched.Invoke(this);
    FruitLaunchedEvent().Invoke(this);
    if (BaseModeControl* challenge = GetChallengeControl())
    {
        challenge->OnEntityUpdate(this);
    }
    ApplyLaunchMods();
    m_launchTime = gameWork.gameTime;
    if ((m_flags & FLAG_DEAD) != 0)
    {
        return;
    }
    if (const FruitInfo* info = CheckedInfo(m_fruitType))
    {
        StartEmitter(info->trailEmitterId);
    }
    const float n = GetWaveCalls().GetFruitMultiplier();
    int k = int(n);
    // The fraction is the chance of one more fruit: 2.5 gives 2, or 3 when the draw is below 50. A
    // fraction of 0.01 or less makes no draw, so a whole multiplier does not advance the seeded
    // generator.
    if (n - float(k) > 0.01f && float(WaveRandom(100)) < (n - float(k)) * 100.0f)
    {
        ++k;
    }
    if (k < 1)
    {
        // Taken out of play below the screen. It was never seen, so it is neither a drop nor a miss.
        m_launchDelay = 0.0f;
        m_position.y = -kScreenHeight;
        // HasLeftScreen wants outward velocity as well as a position past the margin, so both are
        // set.
        m_velocity = Vector3(0.0f, -1.0f, 0.0f);
        m_noCount = true;
        return;
    }
    // This fruit is the first of the k, so 3 spawns two more.
    for (int extra = 1; extra < k; ++extra)
    {
        GetWaveCalls().SpawnExtraFruit(m_player);
    }
}

// The first case that applies decides the motion: circling, frozen, a super pomegranate at rest,
// the rope, being held, then free flight. Gravity and the wall push act only in the last.
void Fruit::UpdateWholeMotion(float t)
{
    if (IsChallengeModTypeActive(kModTypeCircleVelocity))
    {
        CircleStep(t);
        return;
    }
    if (m_frozen)
    {
        return;
    }
    if (!m_moving && m_isSuperPomegranate)
    {
        return;
    }
    if (m_moving && m_rope != nullptr)
    {
        m_rope->Update(t);
        const Vector3& end = m_rope->GetEndPosition();
        // Taken before the position is overwritten; it is the step of this frame, so the fruit
        // keeps the rope's swing as its velocity.
        m_velocity = end - m_position;
        m_position = end;
        return;
    }
    if (m_moving && m_heldThisFrame)
    {
        m_velocity = Vector3::Zero;
        return;
    }
    const Vector3 gravity = FlightGravity();
    // The position uses the velocity from before this step plus half the gain, which is exact
    // under constant gravity. With velocity 6, gravity -12 and t of 1/60, the fruit moves 5.9 and
    // ends at velocity 5.8. The wall push is in units per second, so it has no factor 60.
    m_position += (m_velocity * t + gravity * (0.5f * t * t)) * 60.0f;
    m_velocity += gravity * t;
    m_position += m_wallPush * t;
}

// A timer of 0 or less means no cut is pending, so an expired timer acts once unless it is set
// again. Freezing stops the countdown but keeps the cut pending.
void Fruit::UpdateSliceTimer(float t)
{
    if (m_sliceTimer <= 0.0f)
    {
        return;
    }
    if (!m_frozen)
    {
        m_sliceTimer -= t;
    }
    if (m_sliceTimer > 0.0f)
    {
        return;
    }
    const bool challenge = gameWork.gameMode == 1;
    if (m_keepyUppy && m_bounces < 4)
    {
        Bounce();
    }
    else if (m_keepyUppy)
    {
        Split();
    }
    else if (challenge && IsChallengeModActive("SnakeFruit"))
    {
        SnakeStep();
    }
    else if (challenge && IsChallengeModActive("MegaFruit") && m_scale.x > m_baseScale.x)
    {
        MegaSplit();
    }
    else
    {
        Split();
    }
}

void Fruit::TurnPieces(float frames)
{
    if (m_frozen)
    {
        return;
    }
    const FruitInfo* info = CheckedInfo(m_fruitType);
    const bool rederive = info != nullptr && info->zeroScore && !IsSliced();
    for (int i = 0; i < 2; ++i)
    {
        if (rederive)
        {
            // The first spin axis of an uncut zero-score fruit turns with the fruit itself; the
            // other axes stay as stored.
            m_axes[i][0] = Rotate(m_rotation[i], Vector3(1.0f, 0.0f, 0.0f));
        }
        const float turns[3] = {m_spin[i].x, m_spin[i].y, m_spin[i].z};
        for (int axis = 0; axis < 3; ++axis)
        {
            // Spin is in degrees per 1/60 second: a spin of 3 over 1/30 second turns 6 degrees.
            // The turns are applied in x, y, z order, and changing that order changes the result.
            m_rotation[i] =
                ThenRotate(m_rotation[i], AxisRotation(m_axes[i][axis], DegreesToAngle(turns[axis] * frames)));
        }
        m_rotation[i].Normalise();
    }
}

void Fruit::FollowEmitters(float t)
{
    if (m_shape != nullptr)
    {
        m_shape->m_position = Vector3(m_position.x, m_position.y, 0.0f);
    }
    if (t == 0.0f)
    {
        ReleaseEmitters();
    }
    const Vector3 view = Rotate(m_rotation[0], Vector3(0.0f, 0.0f, 1.0f));
    const Vellum::u16 angle = Vellum::Atan2Idx(view.x, view.y);
    if (m_emitters[0] != nullptr)
    {
        m_emitters[0]->m_position = Vector3(m_position.x, m_position.y, kEmitterTrailDepth);
        PointEmitter(m_emitters[0], angle);
    }
    if (m_emitters[1] != nullptr)
    {
        m_emitters[1]->m_position = m_piecePosition + Vector3(0.0f, 0.0f, m_drawDepth);
        PointEmitter(m_emitters[1], angle);
    }
    if (m_emitters[2] != nullptr)
    {
        m_emitters[2]->m_position = m_position + Vector3(0.0f, 0.0f, m_drawDepth);
    }
}

void Fruit::UpdateAnimation(float dt)
{
    // Fades on each call, even for pieces and waiting fruit. A fruit that stays in a wall zone
    // gains 20 per call, so its push levels off near 200 units per second.
    m_wallPush *= 0.9f;
    if (m_isPiece || !HasLaunched())
    {
        return;
    }
    const float width = GetScreenWidth();
    // With sideways gravity the soft walls move to the top and bottom, and the wall mods below are
    // not consulted. Gravity on both axes gives no walls.
    if (m_gravity.x != 0.0f)
    {
        if (m_gravity.y != 0.0f)
        {
            return;
        }
        if (m_position.y < -0.4f * kScreenHeight)
        {
            m_velocity.y += 16.0f * dt;
            m_wallPush.y += 20.0f;
        }
        else if (m_position.y > 0.4f * kScreenHeight)
        {
            m_velocity.y -= 16.0f * dt;
            m_wallPush.y -= 20.0f;
        }
        return;
    }
    if (IsChallengeModActive("BouncyWalls"))
    {
        const float radius =
            m_shape != nullptr ? static_cast<const Vellum::ColSphere*>(m_shape)->m_radius : 0.0f;
        if (m_position.x - radius < -width / 2.0f - 22.0f)
        {
            // The sign is set rather than flipped, so a fruit still past the edge on the next call
            // is not turned outwards again.
            m_velocity.x = std::fabs(m_velocity.x);
        }
        else if (m_position.x + radius > width / 2.0f + 22.0f)
        {
            m_velocity.x = -std::fabs(m_velocity.x);
        }
        return;
    }
    if (IsChallengeModActive("FruitNoWalls") || IsChallengeModActive("FruitStack") ||
        IsChallengeModActive("FruitSuperStack"))
    {
        return;
    }
    if (m_position.x < -0.4f * width)
    {
        m_velocity.x += 16.0f * dt;
        m_wallPush.x += 20.0f;
    }
    else if (m_position.x > 0.4f * width)
    {
        m_velocity.x -= 16.0f * dt;
        m_wallPush.x -= 20.0f;
    }
}

bool Fruit::HasLeftScreen() const
{
    const float m = 50.0f * m_scale.y;
    const float halfH = kScreenHeight / 2.0f + m;
    const float halfW = GetScreenWidth() / 2.0f + m;
    if (!m_isPiece && ((m_isMenuFruit && !m_drawWhole) || m_isSuperPomegranate || m_isSuperChest))
    {
        return false;
    }
    if (m_isPiece)
    {
        // Both halves must be out on the same axis. One half out at the side and the other out
        // below keeps the fruit alive.
        const bool outY = std::fabs(m_position.y) >= halfH && std::fabs(m_piecePosition.y) >= halfH;
        const bool outX = std::fabs(m_position.x) >= halfW && std::fabs(m_piecePosition.x) >= halfW;
        return outY || outX;
    }
    // Past the margin on one side, moving that way, with the gravity it flies under pulling that way or none:
    // a floating fruit that drifts out never comes back.
    auto leaves = [](float p, float v, float g, float half) {
        return (p <= -half && v < 0.0f && g <= 0.0f) || (p >= half && v > 0.0f && g >= 0.0f);
    };
    // Under downward gravity a fruit above the top edge is not gone, since it will fall back.
    const Vector3 gravity = FlightGravity();
    return leaves(m_position.y, m_velocity.y, gravity.y, halfH) || leaves(m_position.x, m_velocity.x, gravity.x, halfW);
}

// Unlike HasLeftScreen, one half past the margin is enough, and only the gravity's axis counts,
// with y taken first. Without gravity the answer is false.
bool Fruit::IsOffScreenAlongGravity() const
{
    const float m = 50.0f * m_scale.y;
    if (m_gravity.y != 0.0f)
    {
        const float half = kScreenHeight / 2.0f + m;
        return std::fabs(m_position.y) > half || std::fabs(m_piecePosition.y) > half;
    }
    if (m_gravity.x != 0.0f)
    {
        const float half = GetScreenWidth() / 2.0f + m;
        return std::fabs(m_position.x) > half || std::fabs(m_piecePosition.x) > half;
    }
    return false;
}

void Fruit::TrackOnScreen(float t)
{
    const BaseModeControl* mode = GetModeControl();
    if (!m_enteredScreen && (mode == nullptr || mode->CanSlice()) && !IsSliced() && HasLaunched() &&
        (m_flags & FLAG_ACTIVE) != 0 && m_collidable && m_shape != nullptr && m_hitCooldown <= 0.0f)
    {
        // The on-screen box: centred at the origin, 25 units inside each edge of the screen.
        const float radius = static_cast<const Vellum::ColSphere*>(m_shape)->m_radius;
        // dx and dy are the distances outside the box, 0 within it. For a width of 480 the box
        // ends at 215, so a centre at x 235 with radius 25 overlaps it by dx of 20 when dy is 0.
        const float dx = std::max(std::fabs(m_position.x) - (GetScreenWidth() - 50.0f) / 2.0f, 0.0f);
        const float dy = std::max(std::fabs(m_position.y) - (kScreenHeight - 50.0f) / 2.0f, 0.0f);
        if (dx * dx + dy * dy <= radius * radius)
        {
            m_enteredScreen = true;
            // The time also runs before the fruit enters, so it restarts here.
            m_timeOnScreen = 0.0f;
        }
    }
    if (!m_isPiece)
    {
        m_timeOnScreen += t;
    }
}

void Fruit::PushBombsApart(float t)
{
    if (IsChallengeModActive("BombPushOff"))
    {
        return;
    }
    ActorManager* actors = ActorManager::GetInstance();
    ActorManager::Iterator it;
    for (Entity* bomb = actors->GetFirst(kEntityTypeBomb, it); bomb != nullptr;
         bomb = actors->GetNext(kEntityTypeBomb, it))
    {
        // Launched bombs only.
        if ((bomb->m_flags & (FLAG_DEAD | FLAG_ASLEEP)) != 0 || bomb->m_shape == nullptr ||
            !static_cast<const Bomb*>(bomb)->HasLaunched())
        {
            continue;
        }
        const float dx = bomb->m_position.x - m_position.x;
        const float dy = bomb->m_position.y - m_position.y;
        const float vx = bomb->m_velocity.x - m_velocity.x;
        const float vy = bomb->m_velocity.y - m_velocity.y;
        // Acts within 70 units and below a relative speed of 7.5, so bodies that pass quickly are
        // not deflected.
        if (dx * dx + dy * dy < 4900.0f && vx * vx + vy * vy < 56.25f)
        {
            // Only the bomb is moved, and only sideways: 0.2 per 1/60 second away from the fruit,
            // or to the right when level with it. Several fruit nearby each add their own push.
            bomb->m_velocity.x += (dx >= 0.0f ? 12.0f : -12.0f) * t;
        }
    }
}
} // namespace Pulpstrike
