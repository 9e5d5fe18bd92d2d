// The places where the challenge mods change a bomb: its launch (balloon, rope), its flight (normal
// projectile gravity, a balloon or a rope carrying it, circling), the steps after the motion (trampoline,
// collision walls, stacking) and the screen-edge steering. Every step asks the running challenge's mods;
// outside a challenge none is active.
#include "game/entities/bomb.h"

#include "engine/collision/colsphere.h"
#include "engine/debug/debugreport.h"
#include "game/core/fruitcamera.h"
#include "game/core/gamehelpers.h"
#include "game/core/gamework.h"
#include "game/entities/balloon.h"
#include "game/entities/bomb_state.h"
#include "game/entities/challengemodcalls.h"
#include "game/entities/fruit.h"
#include "game/entities/rope.h"
#include "game/modes/modecontrol.h"

#include <algorithm>
#include <cmath>

namespace Pulpstrike
{
using namespace BombState;

namespace
{
// The trampoline's floor, and how hard a mega bomb may leave it.
constexpr float kTrampolineFloor = -148.0f;
constexpr float kMegaBounceSpeed = 9.5f;
// The soft walls of a bomb kept on screen: a share of the screen's width, and the push per second.
constexpr float kKeepOnScreenWall = 0.4f;
constexpr float kKeepOnScreenPush = 16.0f;
constexpr float kBouncyWallMargin = 22.0f;
// A stack lands a bomb on what lies below at 1.5 stack sizes, and rests it above this floor.
constexpr float kStackFloor = -80.0f;

ChallengeModCalls& Mods()
{
    return GetChallengeModCalls();
}

// The stack mod's size, or 0 when the mod holds no usable size (logged once): a size that is not a finite
// number above 0 would send the bomb off as NaN or bury it.
float StackSize(const ModRecord* mod)
{
    const float size = mod != nullptr ? mod->m_point.x : 0.0f;
    if (std::isfinite(size) && size > 0.0f)
    {
        return size;
    }
    static bool s_logged = false;
    if (!s_logged)
    {
        DEBUG_LOG("Bomb::Stack> the stack mod's size %f is no size; bombs do not stack", double(size));
        s_logged = true;
    }
    return 0.0f;
}

bool IsFinite(const Vector3& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Logs once that a mod's value is refused.
void RefuseOnce(bool& logged, const char* what)
{
    if (!logged)
    {
        DEBUG_LOG("Bomb> %s is not a finite number; the mod leaves bombs alone", what);
        logged = true;
    }
}

float CollisionY(const Entity& e)
{
    return e.m_shape != nullptr ? e.m_shape->m_position.y : e.m_position.y;
}

// Two spheres of radius 0.75 x size about the collision centres touch.
bool Touch(const Entity& a, const Entity& b, float size)
{
    const Vector3 pa = a.m_shape != nullptr ? a.m_shape->m_position : a.m_position;
    const Vector3 pb = b.m_shape != nullptr ? b.m_shape->m_position : b.m_position;
    return (pa - pb).LengthSquared() < (1.5f * size) * (1.5f * size);
}
} // namespace

bool Bomb::IsChallengeModActive(const char* name)
{
    return GetChallengeControl() != nullptr && Mods().IsModActive(name);
}

bool Bomb::IsChallengeModTypeActive(int type)
{
    return GetChallengeControl() != nullptr && Mods().IsModTypeActive(type);
}

void Bomb::ApplyChallengeMods(const Vector3& position, bool attached)
{
    (void)position; // the bomb's own position is used
    (void)attached;
    DeleteRope();
    if (GetChallengeControl() == nullptr)
    {
        return;
    }
    if (ModRecord* balloons = Mods().FindActiveModOfType(kModTypeBalloons))
    {
        if (AttachModBalloon(*balloons, this))
        {
            m_heldThisFrame = true;
        }
    }
    if (const ModRecord* ropes = Mods().FindActiveModOfType(kModTypeRopes))
    {
        const Vector3 anchor = Mods().GetRopeStart(*ropes, m_position);
        if (!IsFinite(anchor) || !IsFinite(m_position))
        {
            static bool s_logged = false;
            RefuseOnce(s_logged, "The ropes mod's anchor");
            return;
        }
        m_rope = new Rope(anchor, m_position, Mods().GetRopeLength(*ropes));
        m_rope->SetRetract(float(Mods().GetRopeSetting(*ropes)), Vector3(0.0f, 1.0f, 0.0f));
    }
}

bool Bomb::RunChallengeFlight(float t)
{
    if (GetChallengeControl() == nullptr)
    {
        return false;
    }
    if (IsChallengeModActive("BombGravityNormal") || m_heldThisFrame || m_rope != nullptr)
    {
        if (m_rope != nullptr)
        {
            m_rope->Update(t);
            const Vector3 end = m_rope->GetEndPosition();
            if (!IsFinite(end))
            {
                // A rope of absurd size has blown up: the bomb lets go of it and flies on as it was.
                static bool s_logged = false;
                RefuseOnce(s_logged, "The end of a bomb's rope");
                DeleteRope();
                return false;
            }
            m_velocity = end - m_position;
            m_position = end;
        }
        else if (m_heldThisFrame)
        {
            m_velocity = Vector3::Zero; // the balloon places it
        }
        else
        {
            m_position += (m_velocity * t + m_gravity * (0.5f * t * t)) * 60.0f;
            if (m_moving)
            {
                m_velocity += m_gravity * t;
            }
        }
        return true;
    }
    return IsChallengeModTypeActive(kModTypeCircleVelocity) && CircleStep(t);
}

bool Bomb::CircleStep(float t)
{
    const ModRecord* circle = Mods().FindActiveModOfType(kModTypeCircleVelocity);
    if (circle == nullptr)
    {
        return false;
    }
    const Vector3 centre = Mods().GetCircleCentre(*circle);
    if (!IsFinite(centre))
    {
        static bool s_logged = false;
        RefuseOnce(s_logged, "The circling mod's centre");
        return false;
    }
    // The bomb's x speed is its angular speed about the centre, in radians per second.
    const Vector3 c(centre.x, centre.y, m_position.z);
    const float dx = m_position.x - c.x;
    const float dy = m_position.y - c.y;
    const float r = std::hypot(dx, dy);
    const float angle = std::atan2(dy, dx) + m_velocity.x * t;
    const float x = c.x + std::cos(angle) * r;
    const float y = c.y + std::sin(angle) * r;
    if (!std::isfinite(x) || !std::isfinite(y))
    {
        // A centre so far away that the circle overflows: the bomb flies on as it was.
        static bool s_logged = false;
        RefuseOnce(s_logged, "A bomb's circle about the circling mod's centre");
        return false;
    }
    m_position.x = x;
    m_position.y = y;
    return true;
}

void Bomb::RunChallengeModSteps()
{
    if (Trampoline())
    {
        return;
    }
    if (const ModRecord* walls = Mods().FindActiveModOfType(kModTypeCollision))
    {
        if (!m_harmless)
        {
            Vector3 normal;
            Mods().ApplyWalls(*walls, this, true, m_isMega, normal);
        }
        return;
    }
    if (IsChallengeModActive("FruitStack") || IsChallengeModActive("FruitSuperStack"))
    {
        Stack();
    }
}

bool Bomb::Trampoline()
{
    if (!IsChallengeModActive("trampoline"))
    {
        return false;
    }
    if (m_harmless || m_velocity.y >= 0.0f)
    {
        return true;
    }
    const bool mega = IsChallengeModActive("MegaBomb");
    const float radius = GetCollisionRadius();
    if (m_position.y - (mega ? 1.2f : 2.0f) * radius >= kTrampolineFloor)
    {
        return true;
    }
    m_velocity.y = mega ? std::min(-m_velocity.y, kMegaBounceSpeed) : -m_velocity.y;
    Mods().PlayBounceSound(true, mega);
    if (mega && gameWork.camera != nullptr)
    {
        gameWork.camera->Shake(Vector3::Zero, 0.75f, 0.025f, 6.0f);
    }
    return true;
}

void Bomb::Stack()
{
    if (m_harmless || !m_moving || m_velocity.y >= 0.0f)
    {
        return;
    }
    const bool plain = IsChallengeModActive("FruitStack");
    const float size = StackSize(Mods().FindMod(plain ? "FruitStack" : "FruitSuperStack"));
    if (size <= 0.0f)
    {
        return;
    }
    auto landOn = [&](const Entity& below) {
        m_position.y = CollisionY(below) + 1.5f * size;
        m_velocity.y = 0.0f;
        if (m_shape != nullptr)
        {
            m_shape->m_position.y = m_position.y;
        }
    };
    ActorManager* actors = ActorManager::GetInstance();
    ActorManager::Iterator it;
    int members = 0;
    for (Entity* e = actors->GetFirst(kEntityTypeFruit, it); e != nullptr; e = actors->GetNext(kEntityTypeFruit, it))
    {
        const Fruit& fruit = *static_cast<const Fruit*>(e);
        if ((fruit.m_flags & FLAG_DEAD) != 0 || fruit.IsSliced() || fruit.m_position.x != m_position.x)
        {
            continue;
        }
        ++members;
        if (fruit.m_id > m_id && fruit.m_velocity.y == 0.0f && Touch(*this, fruit, size))
        {
            landOn(fruit);
            return;
        }
    }
    for (Entity* e = actors->GetFirst(kEntityTypeBomb, it); e != nullptr; e = actors->GetNext(kEntityTypeBomb, it))
    {
        if (e != this && (e->m_flags & FLAG_DEAD) == 0 && e->m_position.x == m_position.x && e->m_id > m_id &&
            e->m_velocity.y == 0.0f && Touch(*this, *e, size))
        {
            landOn(*e);
            return;
        }
    }
    if ((members > 0 || plain) && m_position.y + size < kStackFloor)
    {
        m_position.y = kStackFloor - size;
        m_velocity.y = 0.0f;
        if (m_shape != nullptr)
        {
            m_shape->m_position.y = m_position.y;
        }
    }
}

void Bomb::KeepOnScreen(float dt)
{
    if (!IsChallengeModActive("BombKeepOnScreen") || (m_gravity.x != 0.0f && HasLaunched()))
    {
        return;
    }
    const float width = GetScreenWidth();
    if (IsChallengeModActive("BouncyWalls"))
    {
        const float radius = GetCollisionRadius();
        if (m_position.x - radius < -width / 2.0f - kBouncyWallMargin)
        {
            m_velocity.x = std::fabs(m_velocity.x);
        }
        else if (m_position.x + radius > width / 2.0f + kBouncyWallMargin)
        {
            m_velocity.x = -std::fabs(m_velocity.x);
        }
        return;
    }
    if (IsChallengeModActive("FruitStack") || IsChallengeModActive("FruitSuperStack"))
    {
        return;
    }
    if (m_position.x < -kKeepOnScreenWall * width)
    {
        m_velocity.x += kKeepOnScreenPush * dt;
    }
    else if (m_position.x > kKeepOnScreenWall * width)
    {
        m_velocity.x -= kKeepOnScreenPush * dt;
    }
}
} // namespace Pulpstrike
