// The balloon's attach, flight, carrying, wobble, pop and drawing, and its shared model.
#include "game/entities/balloon.h"

#include "engine/collision/colsphere.h"
#include "engine/debug/debugreport.h"
#include "engine/math/random.h"
#include "engine/mesh/model.h"
#include "engine/types/stringhash.h"
#include "game/core/gamehelpers.h"
#include "game/core/gamework.h"
#include "game/entities/actormanager.h"
#include "game/entities/bomb.h"
#include "game/entities/challengemodcalls.h"
#include "game/entities/entitytypes.h"
#include "game/entities/fruit.h"
#include "game/save/savedata.h"
#include "game/sound/gamesound.h"
#include "game/utils/namedassets.h"
#include "game/utils/particlemanager.h"

#include <cmath>
#include <numbers>

namespace Pulpstrike
{
namespace
{
constexpr const char* kModelName = "models/Fruit/balloon_blue";
const Vector3 kBalloonScale(0.5f, 0.5f, 0.5f);
// Pulls only while something is carried. A loaded balloon therefore gains height speed only when
// its rise acceleration is above 12; at 18 the net gain is 6 per second.
const Vector3 kCarryGravity(0.0f, -12.0f, 0.0f);
constexpr float kWobbleAmplitude = 4.0f;
constexpr float kWobbleX = 0.04377f;
constexpr float kWobbleY = -0.04194f;

Vellum::SmartPtr<Vellum::Model> s_model;

// Beyond 1.5 screens on either axis a balloon is gone for good.
bool IsFarOffScreen(const Vector3& p)
{
    return std::fabs(p.x) > 1.5f * GetScreenWidth() || std::fabs(p.y) > 1.5f * kScreenHeight;
}

void AddBalloonStat(const char* name, bool lifetime)
{
    // Without save data the count is dropped and the pop goes on as usual.
    if (gameWork.saveData != nullptr)
    {
        gameWork.saveData->AddStat(name, Vellum::HashStringNoCase(name), 1, lifetime, false);
    }
}
} // namespace

Balloon::Balloon()
    : m_carried(nullptr), m_carryOffset(kCarryOffset), m_riseAcceleration(0.0f), m_maxRiseSpeed(0.0f),
      m_drawDepth(0.0f), m_attached(false), m_wobbleTime(0.0f), m_wobbleScale(1.0f, 1.0f, 0.0f)
{
}

Balloon::~Balloon()
{
    delete m_shape;
    m_shape = nullptr;
}

void Balloon::Attach(const Vector3& position, const Vector3& velocity, float riseAcceleration,
                     float maxRiseSpeed, Entity* carried)
{
    m_scale = kBalloonScale;
    m_carried = carried;
    m_attached = true;
    m_velocity = velocity;
    m_flags &= ~(FLAG_ASLEEP | FLAG_DEAD);
    m_carryOffset = kCarryOffset;
    m_drawDepth = 0.0f;
    // The type test must come before the cast, since the depth is a Fruit member. A bomb, or no
    // load at all, leaves the depth at 0.
    if (carried != nullptr && carried->m_type == kEntityTypeFruit)
    {
        m_drawDepth = static_cast<Fruit*>(carried)->m_drawDepth;
    }
    // Subtracting the offset here and adding it back in Update leaves the carried entity where it
    // stood. An entity at (100, 50, 0) puts the balloon at (100, 170, -60).
    m_position = position - m_carryOffset;
    m_riseAcceleration = riseAcceleration * 1.0f;
    // The sphere is made at the first attach and reused by later ones, so attaching again does not
    // leak it.
    if (m_shape == nullptr)
    {
        m_shape = new Vellum::ColSphere();
    }
    // Depth is held at 0, so the 60 units between balloon and load play no part in collisions.
    m_shape->m_position = Vector3(m_position.x, m_position.y, 0.0f);
    static_cast<Vellum::ColSphere*>(m_shape)->m_radius = kCollisionRadius;
    m_maxRiseSpeed = maxRiseSpeed;
    // A random starting point keeps balloons launched together from wobbling in step.
    m_wobbleTime = Vellum::Math::GetGlobalRandom().GetRandomFloat(kWobblePeriod);
    m_wobbleScale = Vector3(1.0f, 1.0f, 0.0f);
}

Entity* Balloon::CheckedCarried()
{
    if (m_carried == nullptr)
    {
        return nullptr;
    }
    // A dead entity is let go at once: the actor manager will recycle it into another.
    const bool dead = (m_carried->m_flags & FLAG_DEAD) != 0;
    // Only a fruit can be split, so the type is tested before the cast. A fruit that has become a
    // piece counts as gone even though it is not dead.
    const bool split = m_carried->m_type == kEntityTypeFruit && static_cast<Fruit*>(m_carried)->IsPiece();
    if (dead || split)
    {
        m_carried = nullptr;
    }
    return m_carried;
}

void Balloon::LetGo(const Entity* entity)
{
    if (m_carried == entity)
    {
        m_carried = nullptr;
    }
}

void Balloon::Update(float dt)
{
    // The check comes first because everything below works through this local pointer: a dead or
    // split entity is dropped before it can be moved, marked or killed.
    Entity* carried = CheckedCarried();
    if (!m_attached)
    {
        return;
    }
    const Vector3 g = carried != nullptr ? kCarryGravity : Vector3(0.0f, 0.0f, 0.0f);
    // Velocity is per 1/60 s, hence the factor of 60. With a load, an upward speed of 5 and dt of
    // 1/60, this moves the balloon 5 - 0.1 = 4.9 units, and the next line lowers the speed to 4.8.
    m_position += (m_velocity * dt + g * (0.5f * dt * dt)) * 60.0f;
    m_velocity += g * dt;
    // The limit is tested before the gain, so one step may carry the speed slightly past it.
    // Nothing cuts it back here; with a load, gravity brings it below again and the lift resumes.
    if (m_velocity.y < m_maxRiseSpeed)
    {
        m_velocity.y += m_riseAcceleration * dt;
    }
    m_position += m_velocity * dt;
    if (carried != nullptr)
    {
        // The held mark is set again on each update that carries the entity, so it must not be
        // taken as lasting beyond the frame.
        if (carried->m_type == kEntityTypeFruit)
        {
            static_cast<Fruit*>(carried)->m_heldThisFrame = true;
        }
        else if (carried->m_type == kEntityTypeBomb)
        {
            static_cast<Bomb*>(carried)->m_heldThisFrame = true;
        }
        // The balloon alone decides the motion: the load's own velocity is wiped each update and
        // its position derived from the balloon's. When let go, it therefore starts from rest and
        // not with the balloon's speed.
        carried->m_velocity = Vector3(0.0f, 0.0f, 0.0f);
        carried->m_position = m_position + m_carryOffset;
    }
    if (IsFarOffScreen(m_position))
    {
        // Fruit and bombs go through their own Kill, while another type merely has its dead flag
        // set. The pointer is cleared afterwards, so the balloon does not keep an entity that is
        // about to be recycled.
        if (carried != nullptr && carried->m_type == kEntityTypeFruit)
        {
            static_cast<Fruit*>(carried)->Kill(true);
        }
        else if (carried != nullptr && carried->m_type == kEntityTypeBomb)
        {
            static_cast<Bomb*>(carried)->Kill();
        }
        else if (carried != nullptr)
        {
            carried->m_flags |= FLAG_DEAD;
        }
        m_carried = nullptr;
        Kill();
    }
    // The sphere is moved after both position steps, so collision tests see where the balloon
    // ended up.
    if (m_shape != nullptr)
    {
        m_shape->m_position = Vector3(m_position.x, m_position.y, 0.0f);
    }
    Wobble(dt);
}

void Balloon::Wobble(float dt)
{
    m_wobbleTime += dt;
    // A loop and not a single subtraction, so that a long frame spanning several periods still
    // ends within one.
    while (m_wobbleTime > kWobblePeriod)
    {
        m_wobbleTime -= kWobblePeriod;
    }
    // Folds the time into a rise and fall: 0.1 s and 0.3 s both give 0.1, and the peak is 0.2 at
    // half the period. The shape thus returns smoothly to where it began.
    const float c = m_wobbleTime < kWobblePeriod * 0.5f ? m_wobbleTime : kWobblePeriod - m_wobbleTime;
    // As c stops at half the period, e runs from 0 to 0.5. At the peak the width factor is about
    // 1.088 and the height factor about 0.916: the balloon widens as it shortens.
    const float e = (1.0f - std::cos(std::numbers::pi_v<float> * c / kWobblePeriod)) * 0.5f;
    m_wobbleScale =
        Vector3(1.0f + e * kWobbleX * kWobbleAmplitude, 1.0f + e * kWobbleY * kWobbleAmplitude, 0.0f);
}

// The stroke's details are ignored, so any cut pops the balloon. The carried entity is not touched
// here.
bool Balloon::Slice(Entity* slicer, int a, int b, const Vector3* stroke)
{
    (void)slicer;
    (void)a;
    (void)b;
    (void)stroke;
    static const Vellum::u32 s_popId = Vellum::HashStringNoCase("balloonPop");
    ParticleManager& particles = ParticleManager::GetInstance();
    // The effects are optional: an unknown emitter, a failed creation or absent sound skips that
    // part, and the pop is still counted and the balloon still dies.
    if (particles.HasEmitter(s_popId))
    {
        if (EmitterInstance* e = particles.CreateEmitter(s_popId, nullptr, false))
        {
            e->m_position = m_position;
        }
    }
    if (gameWork.gameSound != nullptr)
    {
        gameWork.gameSound->PlaySFX("balloon-pop-1", 1.0f, 1.0f, SoundFinishedCallback(), 0.0f);
    }
    AddBalloonStat("balloons", false);
    AddBalloonStat("balloons_total", true);
    AddBalloonStat("balloonsSinceV3_total", true);
    Kill();
    return true;
}

void Balloon::Draw()
{
    if (!s_model || !m_attached)
    {
        return;
    }
    Matrix44 world = MakeScaleMatrix(m_scale.x * m_wobbleScale.x, m_scale.y * m_wobbleScale.y, 0.0f);
    world.Translate(m_position + Vector3(0.0f, 0.0f, m_drawDepth));
    s_model->Draw(world);
}

void ReleaseBalloonsCarrying(const Entity* entity)
{
    ActorManager* actors = ActorManager::GetInstance();
    // The counts are checked first, so the usual case without balloons costs no walk.
    if (entity == nullptr || actors->GetTotalCount() == 0 || actors->GetCount(kEntityTypeBalloon) == 0)
    {
        return;
    }
    ActorManager::Iterator it;
    // LetGo changes only the balloon's own pointer, never the list, so the walk stays valid.
    // Balloons carrying something else are unaffected.
    for (Entity* e = actors->GetFirst(kEntityTypeBalloon, it); e != nullptr;
         e = actors->GetNext(kEntityTypeBalloon, it))
    {
        static_cast<Balloon*>(e)->LetGo(entity);
    }
}

void LoadBalloonModel()
{
    LoadModelByName(s_model, kModelName);
    if (!s_model)
    {
        DEBUG_LOG("LoadBalloonModel> \"%s\" is missing: balloons fly unseen", kModelName);
    }
}

void ReleaseBalloonModel()
{
    // Drops this reference only; Draw tests the pointer, so balloons still in flight go on unseen.
    s_model = nullptr;
}

bool IsBalloonModelLoaded()
{
    return static_cast<bool>(s_model);
}

bool AttachModBalloon(ModRecord& mod, Entity* entity)
{
    ChallengeModCalls& mods = GetChallengeModCalls();
    const float lift = mods.GetBalloonLift(mod);
    const float maxSpeed = mods.GetBalloonMaxSpeed(mod);
    // Checked before anything is created, so refused numbers leave no idle balloon behind. An
    // infinite or NaN value would otherwise spread into the positions of both balloon and load.
    const bool usable = std::isfinite(lift) && std::isfinite(maxSpeed);
    if (!mod.CheckUsable(usable, "balloon lift", lift))
    {
        return false;
    }
    auto* balloon = static_cast<Balloon*>(ActorManager::GetInstance()->CreateEntity(kEntityTypeBalloon));
    if (balloon == nullptr)
    {
        return false;
    }
    // The entity must not be null here, as its position and velocity are read for the call. The
    // balloon takes over the throw's velocity.
    balloon->Attach(entity->m_position, entity->m_velocity, lift, maxSpeed, entity);
    return true;
}
} // namespace Pulpstrike
