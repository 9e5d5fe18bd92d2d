// The places where the challenge mods change a bomb: its launch (balloon, rope), its flight (normal
// projectile gravity, a balloon or a rope carrying it, circling), the steps after the motion (trampoline,
// collision walls, stacking) and the screen-edge steering. No challenge mod exists yet, so none is ever
// active and the steps that only an active mod reaches are not taken.
#include "game/entities/bomb.h"

#include "engine/collision/colsphere.h"
#include "game/entities/bomb_state.h"
#include "game/entities/rope.h"
#include "game/fruitcamera.h"
#include "game/gamehelpers.h"
#include "game/gamework.h"
#include "game/modecontrol.h"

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
} // namespace

bool Bomb::IsChallengeModActive(const char* name)
{
    (void)name;
    return false;
}

bool Bomb::IsChallengeModTypeActive(int type)
{
    (void)type;
    return false;
}

void Bomb::ApplyChallengeMods(const Vector3& position, bool attached)
{
    (void)position;
    (void)attached;
    DeleteRope();
    // The balloons mod's balloon and the ropes mod's rope join here with the mods.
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
    return IsChallengeModTypeActive(kModTypeCircle) && CircleStep(t);
}

bool Bomb::CircleStep(float t)
{
    (void)t; // the circling mod's orbit about its centre joins here with the mods
    return false;
}

void Bomb::RunChallengeModSteps()
{
    if (Trampoline())
    {
        return;
    }
    if (IsChallengeModTypeActive(kModTypeCollision))
    {
        // The collision mod's walls act on the bomb here with the mods.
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
    // The mods' bounce sound plays here with the mods.
    if (mega && gameWork.camera != nullptr)
    {
        gameWork.camera->Shake(Vector3::Zero, 0.75f, 0.025f, 6.0f);
    }
    return true;
}

void Bomb::Stack()
{
    // Landing on the fruit and bombs below, at the stack mod's size, joins here with the mods.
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
