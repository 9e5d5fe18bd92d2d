// The blade's cuts: the newest segment of the stroke against fruit (and any sphere), the fruit, bomb and
// balloon passes of an update with what a cut starts, and the slash modifiers' push and pull on what the
// blade misses.
#include "game/entities/slashentity.h"

#include "engine/collision/colline.h"
#include "engine/collision/colsphere.h"
#include "engine/debug/debugreport.h"
#include "engine/math/enginemath.h"
#include "game/core/gamework.h"
#include "game/entities/actormanager.h"
#include "game/entities/balloon.h"
#include "game/entities/bladesettings.h"
#include "game/entities/bomb.h"
#include "game/entities/entitytypes.h"
#include "game/entities/fruit.h"
#include "game/entities/fruitlist.h"
#include "game/modes/basemodecontrol.h"
#include "game/modes/modecontrol.h"
#include "game/utils/emitterinstance.h"
#include "game/utils/particlemanager.h"

#include <algorithm>
#include <cmath>

namespace Pulpstrike
{
namespace
{
// A near miss: the blade passes within this many radii of a bomb.
constexpr float kNearMissScale = 1.5f;
// The slash modifiers pull or push by half the distance, at most this much per second, and never leave an
// entity faster than the cap.
constexpr float kModifierMaxPull = 50.0f;
constexpr float kModifierMaxSpeed = 8.0f;
// A tenth fruit closes the combo at the end of the update that cut it (fruit cut later in that update still
// join); touching what does not join closes an open combo the same way, this far into its window.
constexpr int kComboClosingCount = 10;
constexpr float kComboClosing = 0.095f;
constexpr float kComboClosed = 0.1f;
// A bouncing fruit drips no juice before its fourth bounce.
constexpr int kBouncesBeforeJuice = 4;
// Player 2 owns fruit that join no combo.
constexpr int kNoComboPlayer = 2;
// Under the bomb-hit modifier a touched bomb is knocked along the stroke, this much per unit of movement and
// second.
constexpr float kBombKnock = 10.0f;

bool IsDisabled(const Entity* e)
{
    return (e->m_flags & Entity::FLAG_ASLEEP) != 0;
}
} // namespace

bool SlashEntity::TestHit(Entity* entity) const
{
    return TestShape(entity, 1.0f);
}

bool SlashEntity::TestNearMiss(Entity* bomb) const
{
    return TestShape(bomb, kNearMissScale);
}

bool SlashEntity::TestShape(Entity* entity, float radiusScale) const
{
    if (m_shape == nullptr || m_hitSegmentLengthSq <= 0.0f || entity == nullptr ||
        entity->m_shape == nullptr || gameWork.paused || gameWork.restartPending)
    {
        return false;
    }
    if (entity->m_shape->GetType() != Vellum::kColTypeSphere)
    {
        return entity->TestCollision(m_shape);
    }
    // The sphere where the entity stands (as the shape test puts it), flat on the play field.
    Vellum::ColSphere sphere = *static_cast<const Vellum::ColSphere*>(entity->m_shape);
    sphere.m_position = Vector3(entity->m_position.x, entity->m_position.y, 0.0f);
    sphere.m_radius *= radiusScale;
    const Vellum::ColLine& line = *static_cast<const Vellum::ColLine*>(m_shape);
    if (!Vellum::CollideSphereLine(sphere, line, nullptr))
    {
        return false;
    }
    // The segment starts inside the sphere, or one of two points either side of the line's closest point to
    // the centre lies on the segment.
    const float r = sphere.m_radius;
    const Vector3 toStart = line.m_position - sphere.m_position;
    if (toStart.x * toStart.x + toStart.y * toStart.y < r * r)
    {
        return true;
    }
    Vector3 closest(0.0f, 0.0f, 0.0f);
    Vellum::ClosestPointOnLine(line.m_position, line.m_end, sphere.m_position, closest);
    Vector3 c = closest - sphere.m_position;
    c.z = 0.0f;
    const float cSq = c.LengthSquared();
    Vector3 correction(0.0f, 0.0f, 0.0f);
    if (cSq > 0.0f && cSq < r * r)
    {
        // Along the line: c turned a quarter in the x-y plane.
        correction = Vector3(c.y, -c.x, 0.0f) * ((r - std::sqrt(r * r - cSq)) / std::sqrt(cSq));
    }
    // Only points ahead of the start count: the segment is the newest half of the move, and the half behind
    // its start must not cut.
    const Vector3 q = sphere.m_position + c;
    const float ax = line.m_end.x - line.m_position.x;
    const float ay = line.m_end.y - line.m_position.y;
    for (const Vector3& point : {q + correction, q - correction})
    {
        const float dx = point.x - line.m_position.x;
        const float dy = point.y - line.m_position.y;
        if (dx * dx + dy * dy < m_hitSegmentLengthSq && dx * ax + dy * ay >= 0.0f)
        {
            return true;
        }
    }
    return false;
}

void SlashEntity::PushOrPull(Entity* entity, Vellum::u32 pushFlag, Vellum::u32 pullFlag, bool pushWins,
                             float dt) const
{
    const bool push = (s_slashModFlags & pushFlag) != 0;
    const bool pull = (s_slashModFlags & pullFlag) != 0 && !(pushWins && push);
    if (!pull && !push)
    {
        return;
    }
    Vector3 away = entity->m_position - ToPlayField(m_position);
    away.z = 0.0f;
    const float distance = away.Length();
    if (distance <= 0.0f)
    {
        return;
    }
    const Vector3 change = away * (std::min(distance * 0.5f, kModifierMaxPull) * dt / distance);
    entity->m_velocity += pull ? change * -1.0f : change;
    const float speed = entity->m_velocity.Length();
    if (speed > kModifierMaxSpeed)
    {
        entity->m_velocity *= kModifierMaxSpeed / speed;
    }
}

void SlashEntity::FruitPass(float dt)
{
    ActorManager* actors = ActorManager::GetInstance();
    ActorManager::Iterator it;
    for (Entity* e = actors->GetFirst(kEntityTypeFruit, it); e != nullptr && !s_bombStop;
         e = actors->GetNext(kEntityTypeFruit, it))
    {
        Fruit* fruit = static_cast<Fruit*>(e);
        // A fruit just hit holds back the rest of the list for this update.
        if (fruit->m_hitCooldown > 0.0f)
        {
            break;
        }
        if (fruit->IsSliced() || !fruit->HasLaunched() || IsDisabled(fruit) || !fruit->m_collidable)
        {
            continue;
        }
        if (TestHit(fruit))
        {
            HitFruit(fruit);
        }
        else
        {
            PushOrPull(fruit, kSlashPushFruit, kSlashPullFruit, false, dt);
        }
    }
}

void SlashEntity::HitFruit(Entity* entity)
{
    Fruit* fruit = static_cast<Fruit*>(entity);
    const BladeSettings& blade = GetBladeSettings();
    if (blade.slashFlash)
    {
        m_startFlash = true;
    }
    if (!(fruit->m_keepyUppy && fruit->m_bounces < kBouncesBeforeJuice) && !fruit->m_isSuperPomegranate)
    {
        m_splatsToDrop += 2;
    }
    m_splatTimer = 0.0f;
    m_splatInterval = 0.0f;
    m_lastHitDirection = m_lastMove;
    m_lastHitFruitType = fruit->GetFruitType();
    m_lastHitPosition = fruit->m_position;

    if (!fruit->m_isMenuFruit && fruit->GetPlayer() != kNoComboPlayer && fruit != m_comboLastFruit)
    {
        m_comboLastFruit = fruit;
        m_comboTimer = 0.0f;
        // Past the types it has room for, a combo goes on counting its fruit.
        if (m_comboCount < kSlashComboTypes)
        {
            m_comboTypes[m_comboCount] = fruit->GetFruitType();
        }
        m_comboPlayer = fruit->GetPlayer() == 0 ? 0 : 1;
        const bool newSlash = m_hasScored && m_comboCount == 0;
        if (newSlash)
        {
            AddStat("slashes", false, false);
        }
        if (!m_hasScored || newSlash)
        {
            AddStat("slashesScoring", false, false);
        }
        m_hasScored = true;
        ++m_comboCount;
        if (m_comboCount >= kComboClosingCount)
        {
            m_comboTimer = kComboClosing;
        }
        if (BaseModeControl* mode = GetModeControl())
        {
            mode->OnCombo(this);
        }
    }
    else if (m_comboTimer < kComboClosed)
    {
        m_comboTimer = kComboClosing;
    }

    fruit->Slice(this, 0, 0, &m_lastMove);
    const FruitInfo* info = GetFruitTypeInfo(fruit->GetFruitType());
    DEBUG_LOG("SlashEntity> cut %s at (%d, %d)", info != nullptr ? info->name : "?", int(fruit->m_position.x),
              int(fruit->m_position.y));
    if (fruit->IsCritical())
    {
        m_lastHitFruitType += MAX_FRUIT_TYPES;
    }
    if (fruit->m_isMenuFruit)
    {
        s_bombStop = true;
    }
    else if (blade.contactParticles != 0)
    {
        if (EmitterInstance* emitter =
                ParticleManager::GetInstance().CreateEmitter(blade.contactParticles, nullptr, false))
        {
            emitter->m_position = ToPlayField(m_position);
        }
    }
}

void SlashEntity::BombPass(float dt)
{
    ActorManager* actors = ActorManager::GetInstance();
    ActorManager::Iterator it;
    bool nearMiss = false;
    for (Entity* e = actors->GetFirst(kEntityTypeBomb, it); e != nullptr && !s_bombStop;
         e = actors->GetNext(kEntityTypeBomb, it))
    {
        Bomb* bomb = static_cast<Bomb*>(e);
        if (!bomb->HasLaunched() || IsDisabled(bomb) || !bomb->IsCollidable())
        {
            continue;
        }
        if (TestHit(bomb))
        {
            if ((s_slashModFlags & kSlashBombHit) != 0)
            {
                bomb->m_velocity += m_lastMove * (dt * kBombKnock);
                continue;
            }
            bomb->Slice(this, 0, 0, &m_lastMove);
            s_bombStop = true;
            // The stroke that set a bomb off turns red and stays.
            m_hitBomb = bomb->IsExploded() && !bomb->IsHarmless();
        }
        else
        {
            nearMiss = nearMiss || TestNearMiss(bomb);
            PushOrPull(bomb, kSlashPushBomb, kSlashPullBomb, true, dt);
        }
    }
    if (nearMiss)
    {
        AddStat("near_miss", false, false);
    }
}

void SlashEntity::BalloonPass(float dt)
{
    (void)dt;
    ActorManager* actors = ActorManager::GetInstance();
    ActorManager::Iterator it;
    for (Entity* e = actors->GetFirst(kEntityTypeBalloon, it); e != nullptr; e = actors->GetNext(kEntityTypeBalloon, it))
    {
        Balloon* balloon = static_cast<Balloon*>(e);
        if (!balloon->IsActive() || IsDisabled(balloon) || !TestHit(balloon))
        {
            continue;
        }
        balloon->Slice(this, 0, 0, &m_lastMove);
        if (!m_hasScored)
        {
            AddStat("slashesScoring", false, false);
        }
        m_hasScored = true;
    }
}
} // namespace Pulpstrike
