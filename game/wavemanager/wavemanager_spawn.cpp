// Launching fruit and bombs: start point past an edge of the screen, a throw in a fan leaning towards the
// middle (or the spawner's own velocity), gravity, time scale and launch delay.
#include "engine/debug/debugreport.h"
#include "engine/math/enginemath.h"
#include "engine/math/enginemath_common.h"
#include "engine/types/stringhash.h"
#include "game/challengemode/challengecontrol.h"
#include "game/core/gamehelpers.h"
#include "game/core/gamework.h"
#include "game/entities/actormanager.h"
#include "game/entities/bomb.h"
#include "game/entities/entitytypes.h"
#include "game/entities/fruit.h"
#include "game/wavemanager/wavemanager.h"

#include <cmath>

namespace Pulpstrike
{
namespace
{
// Rolls a start point and velocity for each fruit or bomb and sends it into play. SpawnFruit and
// SpawnBomb take the same path: MakeThrow works out the throw as if from the bottom edge and turns
// it to the chosen side, then the new entity is initialised, changed by an active challenge mod,
// given its gravity, pushed out past the edge and handed its launch delay. A null spawner is
// allowed and means a bottom throw with default ranges. The mods keep running values between
// calls, so one spawn can affect the next.
constexpr float kLaunchLead = 0.21f; // seconds added to every launch delay
constexpr float kEdgePush = 0.55f * 100.0f;

// One degree is 182 steps of a 16-bit angle, so 360 degrees come to 65520. Negative degrees wrap
// through the unsigned cast: -10 gives -1820, which becomes 63716.
float SinDegrees(int degrees)
{
    return Vellum::SinIdx(Vellum::u16(degrees * 182));
}

float CosDegrees(int degrees)
{
    return Vellum::CosIdx(Vellum::u16(degrees * 182));
}

// Where and how one thing is thrown: position, velocity, edge direction and the side it came from.
struct Throw
{
    float x = 0.0f;
    float y = 0.0f;
    float vx = 0.0f;
    float vy = 0.0f;
    // Unit vector pointing out of the screen; the spawn methods push the entity along it once the
    // throw is made.
    Vector3 edge{0.0f, -1.0f, 0.0f};
    // Holds the settled side: MakeThrow never leaves SPAWNER_LEFT_RIGHT here.
    int side = SPAWNER_BOTTOM;
};

// Null both without a running challenge and when the mod is not active, so callers need to test
// just the pointer.
ModBase* ActiveMod(const char* name)
{
    if (ChallengeControl::GetCurrent() == nullptr)
    {
        return nullptr;
    }
    ChallengeMods& mods = ChallengeControl::GetMods();
    const Vellum::u32 id = Vellum::HashStringNoCase(name);
    return mods.IsModActive(id) ? mods.FindMod(id) : nullptr;
}
} // namespace

// The throw of one fruit (bomb false) or bomb; the shared part of SpawnFruit and SpawnBomb.
static Throw MakeThrow(WaveManager& waves, const SPAWNER_INFO* spawner, bool bomb)
{
    Vellum::Math::Random& random = waves.GetRandomGenerator();
    Throw t;
    const float hmin = spawner != nullptr ? spawner->horizMin : -1.0f;
    const float hmax = spawner != nullptr ? spawner->horizMax : 1.0f;
    if (spawner != nullptr && spawner->posX != kSpawnerPosNotSet)
    {
        t.x = float(spawner->posX);
    }
    else
    {
        // The limits are fractions of 150 units either side of the middle: with -1 and 1, a draw
        // of 1.5 gives 0.5 and x = 75.
        t.x = float(int((random.GetRandomFloat(hmax - hmin) + hmin) * 150.0f));
    }
    t.y = float(int(-GetScreenHeight() / 2.0f));
    if (spawner != nullptr && spawner->posY != kSpawnerPosNotSet)
    {
        // Counted downwards from the bottom edge, so a negative posY raises the start point.
        t.y -= float(spawner->posY);
    }
    if (spawner != nullptr && spawner->radius != 0)
    {
        // An angle of zero means no offset on that axis, for the cosine too.
        if (spawner->sinAngle != 0)
        {
            t.y += float(int(SinDegrees(spawner->sinAngle) * float(spawner->radius)));
        }
        if (spawner->cosAngle != 0)
        {
            t.x += float(int(CosDegrees(spawner->cosAngle) * float(spawner->radius)));
        }
    }
    // Drawn even when the spawner brings its own velocity, because a throw from the side uses it
    // for its lift.
    const float speed = random.GetRandomFloat(1.5f) + 9.5f;
    const int placement = spawner != nullptr ? spawner->placement : SPAWNER_BOTTOM;
    if (spawner != nullptr && (spawner->velX != 0.0f || spawner->velY != 0.0f))
    {
        t.vx = spawner->velX * spawner->velXScale;
        t.vy = spawner->velY * spawner->velYScale;
    }
    else
    {
        const bool sideways = placement == SPAWNER_LEFT || placement == SPAWNER_RIGHT || placement == SPAWNER_LEFT_RIGHT;
        const float spread = sideways ? 20.0f * 0.6f : 20.0f;
        int angle;
        if (!bomb)
        {
            // The fan leans back to the middle: at x = 150 with a spread of 20 its centre is -10
            // degrees from the vertical, at x = -150 it is +10.
            const int centre = int(-(t.x / 150.0f) * spread / 2.0f);
            const float r = random.GetRandomFloat(1.0f) - 0.5f;
            const float a = std::fabs(r);
            // Bends the draw towards the rims of the fan while keeping 0 and 0.5 in place: 0.25
            // becomes 0.5 - 2 * 0.0625 = 0.375, so a spread of 20 gives 7.5 degrees off centre
            // instead of 5.
            float shaped = 0.5f - 2.0f * (0.5f - a) * (0.5f - a);
            if (r < 0.0f)
            {
                shaped = -shaped;
            }
            angle = int(float(centre) + spread * shaped);
        }
        else
        {
            // A bomb leans half as much as a fruit and its draw is not bent: at x = 150 the centre
            // is -5, and the angle is drawn from -15 up to, not including, 5.
            const int centre = int(-(t.x / 300.0f) * spread / 2.0f);
            const int hi = int(float(centre) + spread / 2.0f);
            const int lo = int(float(centre) - spread * 0.5f);
            angle = lo + waves.DrawBelow(hi - lo);
        }
        const float sx = spawner != nullptr ? spawner->velXScale : 1.0f;
        const float sy = spawner != nullptr ? spawner->velYScale : 1.0f;
        t.vx = SinDegrees(angle) * speed * sx;
        t.vy = CosDegrees(angle) * speed * 1.075f * sy;
    }
    Vector3 mirror(1.0f, 1.0f, 1.0f);
    int side = placement;
    if (side == SPAWNER_LEFT_RIGHT)
    {
        side = waves.DrawBelow(2) == 0 ? SPAWNER_LEFT : SPAWNER_RIGHT;
    }
    if (side == SPAWNER_TOP)
    {
        // Negating x and vx together keeps the lean towards the middle; negating y and vy moves
        // the start to the top edge and throws downwards.
        mirror = Vector3(-1.0f, -1.0f, -1.0f);
        t.vy = t.vy / 2.0f;
        t.edge = Vector3(0.0f, 1.0f, 0.0f);
    }
    else if (side == SPAWNER_LEFT || side == SPAWNER_RIGHT)
    {
        t.edge = Vector3(1.0f, 0.0f, 0.0f);
        const float w = GetScreenWidth();
        const float h = GetScreenHeight();
        const float x0 = t.x;
        const float y0 = t.y;
        const float vx0 = t.vx;
        const float vy0 = t.vy;
        const float gravityY = spawner != nullptr ? spawner->gravity.y : -1.0f;
        // Turns the bottom throw onto the right edge. On a 480 by 320 screen y0 = -160 becomes x =
        // 240, and x0 = 75 becomes y = 50. The old values are copied first because each new one
        // needs the other axis.
        t.x = float(int(-y0 * w / h));
        t.y = float(int(h * x0 / w));
        t.vx = vy0 * -0.75f;
        // The old upward speed now carries the thing inwards, so height comes from a lift against
        // gravity: speed 10 with gravity -1 adds 6.5 upwards.
        t.vy = vx0 - speed * gravityY * 0.65f;
        if (side == SPAWNER_LEFT)
        {
            // The left edge is the right edge's throw with x and vx negated.
            mirror = Vector3(-1.0f, 1.0f, 1.0f);
            t.edge = Vector3(-1.0f, 0.0f, 0.0f);
        }
    }
    t.side = side;
    t.x = float(int(mirror.x)) * t.x;
    t.y = float(int(mirror.y)) * t.y;
    t.vx *= mirror.x;
    t.vy *= mirror.y;
    return t;
}

// Call it once per entity, after Init: the entity's own gravity.y is the strength that the
// spawner's vector is multiplied by, and it is overwritten here. Side throws also get a slight
// pull inwards.
static void ApplySpawnerGravity(Entity& entity, Vector3& gravity, const SPAWNER_INFO* spawner, int side)
{
    (void)entity;
    if (spawner == nullptr)
    {
        return;
    }
    gravity = spawner->gravity * -gravity.y;
    if (side == SPAWNER_LEFT)
    {
        gravity.x += 0.01f;
    }
    else if (side == SPAWNER_RIGHT)
    {
        gravity.x -= 0.01f;
    }
}

// Returns the last fruit made, or null when count is zero or an entity cannot be created; fruit
// made earlier in the same call stay in play.
Fruit* WaveManager::SpawnFruit(int count, int type, SPAWNER_INFO* spawner, int player)
{
    Fruit* last = nullptr;
    const int challengeFruit = ChallengeControl::GetCurrent() != nullptr ? ChallengeControl::GetCurrent()->GetChallengeFruit() : -1;
    for (int i = 0; i < count; ++i)
    {
        const float delay = spawner != nullptr ? spawner->timer : 0.0f;
        Throw t = MakeThrow(*this, spawner, false);
        int fruitType = type;
        if (fruitType == kSpawnTypeRandom && m_pickCount > 0 && m_typesToPickFrom[0] >= 0)
        {
            fruitType = m_typesToPickFrom[DrawBelow(m_pickCount)];
            if (gameWork.gameMode == 1 && challengeFruit >= 0)
            {
                // A pick list of nothing but the challenge fruit leaves the choice to the fruit.
                bool other = false;
                for (int k = 0; k < m_pickCount; ++k)
                {
                    other = other || m_typesToPickFrom[k] != challengeFruit;
                }
                // Ends because the list is known to hold another type: picks 3, 3, 5 with
                // challenge fruit 3 are redrawn until 5 comes up.
                while (other && fruitType == challengeFruit)
                {
                    fruitType = m_typesToPickFrom[DrawBelow(m_pickCount)];
                }
                if (!other)
                {
                    fruitType = kSpawnTypeRandom;
                }
            }
        }
        Fruit* fruit = static_cast<Fruit*>(ActorManager::GetInstance()->CreateEntity(kEntityTypeFruit));
        DEBUG_ASSERT_MSG(fruit != nullptr, "Not getting any more fruit!!! Run out of mems??");
        if (fruit == nullptr)
        {
            return nullptr;
        }
        fruit->m_position = Vector3(t.x, t.y, 0.0f);
        fruit->m_velocity = Vector3(t.vx, t.vy, 0.0f);
        fruit->Init(0, EntityWord(fruitType < 0 ? 0xFFFF : fruitType), 0);
        if ((fruit->m_flags & Entity::FLAG_DEAD) != 0)
        {
            continue; // no fruit types
        }
        // Set again so that the throw holds whatever Init did to position and velocity.
        fruit->m_position = Vector3(t.x, t.y, 0.0f);
        fruit->m_velocity = Vector3(t.vx, t.vy, 0.0f);
        if (ModBase* snake = ActiveMod("SnakeFruit"))
        {
            const Vector3 p = snake->m_point;
            snake->m_point = fruit->m_position;
            ++snake->m_count;
            // A point of -1 on all three axes means no earlier fruit; otherwise the heading runs
            // from the last fruit to this one.
            if (p.x != -1.0f || p.y != -1.0f || p.z != -1.0f)
            {
                snake->m_heading = Vellum::Atan2Idx(fruit->m_position.y - p.y, fruit->m_position.x - p.x);
            }
            else
            {
                snake->m_step = 5824;
            }
        }
        else if (ModBase* mega = ActiveMod("MegaFruit"))
        {
            // The factor lives in the mod's m_point.x, where -1 stands for not chosen yet and is
            // replaced by 3.
            float k = mega->m_point.x;
            if (k == -1.0f)
            {
                k = 3.0f;
                fruit->m_isMega = true;
            }
            fruit->m_scale = fruit->m_scale * k;
            fruit->m_baseScale = fruit->m_baseScale * k;
            mega->m_point.x = k;
        }
        fruit->m_timeScale = spawner != nullptr ? spawner->dt : 1.0f;
        ApplySpawnerGravity(*fruit, fruit->m_gravity, spawner, t.side);
        fruit->m_position = fruit->m_position + t.edge * kEdgePush;
        // m_count already includes this fruit, so the first two counted keep their size and
        // collision.
        if (ModBase* snake = ActiveMod("SnakeFruit"); snake != nullptr && snake->m_count > 2)
        {
            fruit->m_scale = fruit->m_scale * 0.33f;
            fruit->EnableCollision(false);
        }
        fruit->SetPlayer(player);
        fruit->m_tag = 0; // a recycled fruit keeps its last one
        RegisterEntityId(fruit, 0, 0);
        // A timer of -10 or less leaves the fruit without a launch. Other negative timers count as
        // zero: -0.5 gives a delay of 0.21, 1 gives 1.21.
        if (delay > -10.0f)
        {
            fruit->Launch(std::max(delay, 0.0f) + kLaunchLead);
        }
        last = fruit;
    }
    return last;
}

// Unlike SpawnFruit, a failed creation returns the last bomb already made, which is null if there
// was none.
Bomb* WaveManager::SpawnBomb(int count, SPAWNER_INFO* spawner, int player)
{
    (void)player;
    Bomb* last = nullptr;
    for (int i = 0; i < count; ++i)
    {
        const float delay = spawner != nullptr ? spawner->timer : 0.0f;
        Throw t = MakeThrow(*this, spawner, true);
        Bomb* bomb = static_cast<Bomb*>(ActorManager::GetInstance()->CreateEntity(kEntityTypeBomb));
        if (bomb == nullptr)
        {
            DEBUG_LOG("WaveManager::SpawnBomb> no bomb could be made");
            return last;
        }
        const float size = m_bombSize;
        // Init gets the address of a local that lasts only for this pass of the loop.
        bomb->Init(0, 0, EntityWord(&size));
        // Bombs of one call are set apart in depth, at z = 32, 64, 96 and so on.
        bomb->m_position = Vector3(t.x, t.y, float(i + 1) * 32.0f);
        bomb->m_velocity = Vector3(t.vx, t.vy, 0.0f);
        if (ModBase* mega = ActiveMod("MegaBomb"))
        {
            const float k = mega->m_point.x == -1.0f ? 3.0f : mega->m_point.x;
            bomb->m_scale = bomb->m_scale * k;
            mega->m_point.x = k;
            bomb->m_isMega = true;
        }
        bomb->m_timeScale = spawner != nullptr ? spawner->dt : 1.0f;
        ApplySpawnerGravity(*bomb, bomb->m_gravity, spawner, t.side);
        // The push follows the bomb's size, so the mega scaling has to come first: a y scale of
        // 0.5 moves it 50 units, three times that 150.
        bomb->m_position = bomb->m_position + t.edge * (bomb->m_scale.y * 100.0f);
        bomb->m_tag = 0;
        RegisterEntityId(bomb, 0, 0);
        if (delay > -10.0f)
        {
            bomb->SetLaunchDelay(std::max(delay, 0.0f) + kLaunchLead);
        }
        last = bomb;
    }
    return last;
}
} // namespace Pulpstrike
