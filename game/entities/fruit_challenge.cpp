// The places where the challenge mods change a fruit: at its launch (a balloon or a rope), in its update
// (circling, the trampoline, stacking, the collision mod), at a hit ("FruitOrder") and at the end of its
// slice timer (the keepy-uppy bounce, the snake's next fruit, the mega fruit's split).
//
// A mod's values come from the challenge's data. A value that is not a finite number, zero where the step
// divides or multiplies by it, or far outside the field, is refused with a log line (once per mod and
// challenge) and the step does nothing, so no fruit leaves the field as NaN.
#include "game/entities/fruit.h"

#include "engine/collision/colsphere.h"
#include "engine/debug/debugreport.h"
#include "engine/math/enginemath_common.h"
#include "engine/types/stringhash.h"
#include "game/core/gamehelpers.h"
#include "game/core/gamework.h"
#include "game/entities/actormanager.h"
#include "game/entities/balloon.h"
#include "game/entities/bomb.h"
#include "game/entities/challengemodcalls.h"
#include "game/entities/entitytypes.h"
#include "game/entities/fruit_state.h"
#include "game/entities/rope.h"
#include "game/entities/wavecalls.h"
#include "game/modes/modecontrol.h"
#include "game/utils/particlemanager.h"

#include <algorithm>
#include <cmath>

namespace Pulpstrike
{
using namespace FruitState;

namespace
{
constexpr int kMaxBounces = 4;
constexpr float kTrampolineY = -148.0f;
constexpr float kTrampolineMaxSpeed = 9.5f;
constexpr float kStackFloor = -80.0f;
constexpr float kSnakeStepLength = 40.0f;
constexpr int kSnakeTurn = 1820; // 10 degrees
constexpr int kSnakeTries = 36;  // a full turn of 10-degree tries
// Beyond this many units from the middle (or this long) a mod's point or rope is not of this play field.
constexpr float kFarAway = 10000.0f;

// The running challenge's mods, or null outside a challenge.
ChallengeModCalls* ActiveMods()
{
    return GetChallengeControl() != nullptr ? &GetChallengeModCalls() : nullptr;
}

ModRecord* FindNamedMod(const char* name)
{
    ChallengeModCalls* mods = ActiveMods();
    return mods != nullptr ? mods->FindMod(name) : nullptr;
}

bool IsFinite(const Vector3& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// The keepy-uppy bounce's and mega split's throw: a speed of 1.8 to 7, a rise towards the top of the screen
// for the vertical speed, and the sideways part from the cut's angle, at least minSideways either way.
Vector3 BounceVelocity(float y, Vellum::u16 sliceAngle, float minSideways)
{
    const float speed = WaveRandomFloat(5.2f) + 1.8f;
    const float height = std::clamp((WaveRandomFloat(0.55f) + 0.5f) * std::fabs(160.0f - y), 0.0f, 160.0f);
    const float vy = std::clamp(std::sqrt(0.4f * height), 2.0f, 20.0f);
    const int turned = (int(sliceAngle) - 32760 + 65536) % 65536;
    const int degrees = int(float(turned) / 182.0f / 2.0f + 90.0f);
    float vx = -Vellum::SinIdx(Vellum::u16(degrees * 182)) * speed;
    vx = std::copysign(std::clamp(std::fabs(vx), minSideways, 100.0f), vx);
    return Vector3(vx, vy, 0.0f);
}

void StartOneShot(const char* emitterName, const Vector3& position)
{
    ParticleManager& particles = ParticleManager::GetInstance();
    const Vellum::u32 id = Vellum::HashStringNoCase(emitterName);
    if (!particles.HasEmitter(id))
    {
        return;
    }
    if (EmitterInstance* e = particles.CreateEmitter(id, nullptr, false))
    {
        e->m_position = position;
    }
}

// A fruit of type thrown at once from position with velocity (the usual launch speed for a zero one).
Fruit* SpawnAt(int type, const Vector3& position, const Vector3& velocity, int player)
{
    // The snake's own fruit: the snake's record is this code's, so the launch leaves it as it is.
    ChallengeModCalls* mods = ActiveMods();
    ModRecord* snake = mods != nullptr && mods->IsModActive("SnakeFruit") ? FindNamedMod("SnakeFruit") : nullptr;
    const Vector3 point = snake != nullptr ? snake->m_point : Vector3(0.0f, 0.0f, 0.0f);
    const int heading = snake != nullptr ? snake->m_heading : 0;
    const int step = snake != nullptr ? snake->m_step : 0;
    const int count = snake != nullptr ? snake->m_count : 0;
    Fruit* fruit = GetWaveCalls().SpawnFruitAt(type, int(position.x), velocity.x, velocity.y, player);
    if (snake != nullptr)
    {
        snake->m_point = point;
        snake->m_heading = heading;
        snake->m_step = step;
        snake->m_count = count;
    }
    if (fruit != nullptr)
    {
        fruit->m_position = position;
        fruit->m_piecePosition = position;
    }
    return fruit;
}

float CollisionRadius(const Entity& entity)
{
    return entity.m_shape != nullptr && entity.m_shape->GetType() == Vellum::kColTypeSphere
               ? static_cast<const Vellum::ColSphere*>(entity.m_shape)->m_radius
               : 0.0f;
}

bool IsLive(const Entity* e)
{
    return (e->m_flags & (Entity::FLAG_DEAD | Entity::FLAG_ASLEEP)) == 0;
}
} // namespace

void Fruit::ApplyLaunchMods()
{
    if (m_isSuperPomegranate)
    {
        return;
    }
    m_heldThisFrame = false;
    SetRope(nullptr);
    ChallengeModCalls* mods = ActiveMods();
    if (mods == nullptr)
    {
        return;
    }
    if (ModRecord* balloons = mods->FindActiveModOfType(kModTypeBalloons))
    {
        if (AttachModBalloon(*balloons, this))
        {
            m_heldThisFrame = true;
        }
    }
    if (ModRecord* ropes = mods->FindActiveModOfType(kModTypeRopes))
    {
        const Vector3 anchor = mods->GetRopeStart(*ropes, m_position);
        const float length = mods->GetRopeLength(*ropes);
        const bool near = IsFinite(anchor) && std::fabs(anchor.x) < kFarAway && std::fabs(anchor.y) < kFarAway;
        if (ropes->CheckUsable(near, "rope anchor x", anchor.x) &&
            ropes->CheckUsable(std::isfinite(length) && length > 0.0f && length < kFarAway, "rope length", length))
        {
            SetRope(new Rope(anchor, m_position, length));
        }
    }
}

void Fruit::RunChallengeModSteps(float t)
{
    (void)t;
    if (m_isPiece || m_isMenuFruit || (m_flags & FLAG_DEAD) != 0 || !HasLaunched())
    {
        return;
    }
    const bool trampoline = IsChallengeModActive("trampoline");
    if (trampoline)
    {
        TrampolineStep();
        return;
    }
    ChallengeModCalls* mods = ActiveMods();
    ModRecord* collision = mods != nullptr ? mods->FindActiveModOfType(kModTypeCollision) : nullptr;
    if (collision == nullptr)
    {
        StackStep();
        return;
    }
    // The walls test the collision sphere, which otherwise follows the fruit only after this step.
    if (m_shape != nullptr)
    {
        m_shape->m_position = Vector3(m_position.x, m_position.y, 0.0f);
    }
    Vector3 normal(0.0f, 0.0f, 0.0f);
    mods->ApplyWalls(*collision, this, false, m_isMega, normal);
}

void Fruit::TrampolineStep()
{
    if (m_velocity.y >= 0.0f || m_position.y - CollisionRadius(*this) * 0.8f >= kTrampolineY)
    {
        return;
    }
    m_velocity.y = std::min(-m_velocity.y, kTrampolineMaxSpeed);
    GetChallengeModCalls().PlayBounceSound(false, m_isMega);
}

void Fruit::StackStep()
{
    ModRecord* mod = IsChallengeModActive("FruitSuperStack") ? FindNamedMod("FruitSuperStack")
                   : IsChallengeModActive("FruitStack")   ? FindNamedMod("FruitStack")
                                                          : nullptr;
    if (mod == nullptr || m_velocity.y >= 0.0f)
    {
        return;
    }
    const float s = mod->m_point.x;
    if (!mod->CheckUsable(std::isfinite(s) && s > 0.0f && s < kScreenHeight, "stack size", s))
    {
        return;
    }
    if (m_position.y + s < kStackFloor)
    {
        m_position.y = kStackFloor - s;
        m_velocity.y = 0.0f;
        if (m_shape != nullptr)
        {
            m_shape->m_position = Vector3(m_position.x, m_position.y, 0.0f);
        }
    }
    // Landing on a resting fruit, then a resting bomb, straight below: rest 1.5 stack sizes above it.
    const float reach = 1.5f * s; // two spheres of 0.75 s touch
    // This fruit's shape follows it only at the end of its update: its own position is the centre now.
    const Vector3 centre = m_position;
    ActorManager* actors = ActorManager::GetInstance();
    for (const int type : {kEntityTypeFruit, kEntityTypeBomb})
    {
        ActorManager::Iterator it;
        for (Entity* e = actors->GetFirst(type, it); e != nullptr; e = actors->GetNext(type, it))
        {
            if (e == this || !IsLive(e) || e->m_position.x != m_position.x || e->m_velocity.y != 0.0f ||
                (type == kEntityTypeFruit && static_cast<Fruit*>(e)->IsPiece()))
            {
                continue;
            }
            const Vector3 other = e->m_shape != nullptr ? e->m_shape->m_position : e->m_position;
            const Vector3 apart(centre.x - other.x, centre.y - other.y, 0.0f);
            if (apart.LengthSquared() >= reach * reach)
            {
                continue;
            }
            m_position.y = other.y + reach;
            m_velocity.y = 0.0f;
            if (m_shape != nullptr)
            {
                m_shape->m_position = Vector3(m_position.x, m_position.y, 0.0f);
            }
            return;
        }
    }
}

bool Fruit::IsChallengeModActive(const char* name)
{
    return GetChallengeControl() != nullptr && GetChallengeModCalls().IsModActive(name);
}

bool Fruit::IsChallengeModTypeActive(int type)
{
    return GetChallengeControl() != nullptr && GetChallengeModCalls().IsModTypeActive(type);
}

void Fruit::CircleStep(float t)
{
    ChallengeModCalls* mods = ActiveMods();
    ModRecord* circle = mods != nullptr ? mods->FindActiveModOfType(kModTypeCircleVelocity) : nullptr;
    const Vector3 c = circle != nullptr ? mods->GetCircleCentre(*circle) : Vector3(0.0f, 0.0f, 0.0f);
    if (circle == nullptr || !circle->CheckUsable(IsFinite(c), "circle centre x", c.x))
    {
        return;
    }
    const float dx = m_position.x - c.x;
    const float dy = m_position.y - c.y;
    const float r = std::hypot(dx, dy);
    const float angle = std::atan2(dy, dx) + m_velocity.x * t;
    if (!std::isfinite(angle))
    {
        return;
    }
    m_position.x = c.x + r * std::cos(angle);
    m_position.y = c.y + r * std::sin(angle);
}

void Fruit::Bounce()
{
    const Vector3 velocity = BounceVelocity(m_position.y, m_sliceAngle, 2.5f);
    PlaySound("coconut-bounce", 1.0f, 1.0f);
    StartOneShot("coconut_hit", m_position);
    m_velocity = velocity;
    const int bounces = m_bounces;
    const float one = 1.0f;
    Init(0, EntityWord(m_fruitType), reinterpret_cast<EntityWord>(&one));
    m_timeScale *= 1.25f;
    Launch(0.0f);
    m_bounces = bounces + 1;
    m_hitCooldown = 0.25f;
}

void Fruit::SnakeStep()
{
    ModRecord* snake = FindNamedMod("SnakeFruit");
    if (snake == nullptr || !snake->CheckUsable(IsFinite(snake->m_point), "snake point x", snake->m_point.x))
    {
        Split();
        return;
    }
    const float halfWidth = GetScreenWidth() / 2.0f - 50.0f;
    const auto outside = [halfWidth](const Vector3& p) {
        return std::fabs(p.x) > halfWidth || p.y < -60.0f || p.y > 160.0f;
    };
    int heading = (snake->m_heading + snake->m_step) & 0xFFFF;
    const auto candidate = [&snake](int h) {
        const Vellum::u16 a = Vellum::u16(h & 0xFFFF);
        return snake->m_point +
               Vector3(kSnakeStepLength * Vellum::CosIdx(a), kSnakeStepLength * Vellum::SinIdx(a), 0.0f);
    };
    Vector3 next = candidate(heading);
    // A head outside the field finds no way in: after a full turn the point is clamped instead.
    for (int tries = 0; outside(next) && tries < kSnakeTries; ++tries)
    {
        heading = (heading + kSnakeTurn) & 0xFFFF;
        next = candidate(heading);
    }
    snake->m_heading = heading;
    if (WaveRandom(4) == 0)
    {
        snake->m_step = -snake->m_step;
    }
    snake->m_point = Vector3(std::clamp(next.x, -halfWidth, halfWidth), std::clamp(next.y, -70.0f, 170.0f), next.z);
    if (Fruit* fruit = SpawnAt(m_fruitType, snake->m_point, Vector3(0.0f, 0.0f, 0.0f), m_player))
    {
        fruit->m_launchDelay = 0.1f;
    }
    if (GrowOldestSnakeSegment(this) == nullptr)
    {
        DEBUG_PANIC("Couldnt find a old fruit!");
    }
    Kill(!m_isPiece);
}

Fruit* GrowOldestSnakeSegment(const Fruit* except)
{
    Fruit* oldest = nullptr;
    ForEachLiveFruit([except, &oldest](Fruit& fruit) {
        if (&fruit != except && !fruit.IsSliced() && fruit.m_scale != fruit.m_baseScale &&
            (oldest == nullptr || fruit.m_age > oldest->m_age))
        {
            oldest = &fruit;
        }
    });
    if (oldest != nullptr)
    {
        oldest->m_scale = oldest->m_baseScale;
        oldest->EnableCollision(true);
    }
    return oldest;
}

void Fruit::MegaSplit()
{
    ModRecord* mega = FindNamedMod("MegaFruit");
    const float ratio = m_baseScale.x != 0.0f ? m_scale.x / m_baseScale.x : 0.0f;
    if (mega == nullptr || !mega->CheckUsable(std::isfinite(ratio) && ratio > 0.0f, "mega size", ratio))
    {
        Split();
        return;
    }
    static const char* const kSlices[] = {"Clean-Slice-1", "Clean-Slice-2", "Clean-Slice-3"};
    PlaySound(kSlices[WaveRandom(3)], 1.0f, 1.0f);
    StartOneShot("fruit_split_transform", m_position);
    const Vector3 velocity = BounceVelocity(m_position.y, m_sliceAngle, 2.0f);
    mega->m_point.x = std::max(1.0f, ratio * 0.75f);
    for (const float sign : {1.0f, -1.0f})
    {
        if (Fruit* fruit = SpawnAt(m_fruitType, m_position, velocity * sign, m_player))
        {
            fruit->m_launchDelay = 0.0f;
            fruit->m_hitCooldown = 0.25f;
        }
    }
    Kill(!m_isPiece);
}

void Fruit::TurnABombIntoThisFruit()
{
    if (gameWork.gameMode != 1 || !GetChallengeModCalls().IsRoundUndecided() || !IsChallengeModActive("FruitOrder"))
    {
        return;
    }
    TurnABombIntoFruit(m_fruitType, m_player);
}

bool Fruit::TurnABombIntoFruit(int type, int player)
{
    ActorManager* actors = ActorManager::GetInstance();
    const int count = int(actors->GetCount(kEntityTypeBomb));
    int live = 0;
    for (int i = 0; i < count; ++i)
    {
        live += IsLive(actors->GetEntityAt(kEntityTypeBomb, i)) ? 1 : 0;
    }
    if (live == 0)
    {
        return false;
    }
    Entity* bomb = nullptr;
    while (bomb == nullptr)
    {
        Entity* pick = actors->GetEntityAt(kEntityTypeBomb, int(WaveRandom(Vellum::u32(count))));
        bomb = pick != nullptr && IsLive(pick) ? pick : nullptr;
    }
    if (Fruit* fruit = SpawnAt(type, bomb->m_position, bomb->m_velocity, player))
    {
        fruit->m_launchDelay = 0.0f;
        fruit->m_velocity = bomb->m_velocity;
        PlaySound("fruit-spawn", 1.0f, 1.0f);
        fruit->StartEffectEmitter(Vellum::HashStringNoCase("fruit_bomb_transform"));
    }
    static_cast<Bomb*>(bomb)->Kill();
    return true;
}
} // namespace Pulpstrike
