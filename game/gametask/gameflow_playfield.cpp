// The game flow's clearing of the play field: at the bomb's 1.5 s point, at a restart and for the challenges.
#include "game/gametask/gameflow.h"

#include "game/core/gamehelpers.h"
#include "game/core/gamework.h"
#include "game/entities/actormanager.h"
#include "game/entities/bomb.h"
#include "game/entities/entitytypes.h"
#include "game/entities/fruit.h"
#include "game/entities/slashentity.h"
#include "game/entities/splatpool.h"
#include "game/gametask/gametask_internal.h"
#include "game/gametask/inputactions.h"

#include <algorithm>
#include <cmath>

namespace Pulpstrike
{
namespace
{
// Where the cleared field goes: this many screen heights below the centre, falling at this speed (per 1/60 s).
constexpr float kDropDepth = -1.5f;
constexpr float kDropSpeed = -1.5f;
// A whole fruit farther than this from the bomb is cut with a stroke of kFarStrokeLength; a nearer one with
// its offset from the bomb.
constexpr float kFarFromBomb = 400.0f;
constexpr float kFarStrokeLength = 20.0f;
// The off-screen clearing covers what lies beyond this share of the screen's width or height from the centre.
constexpr float kOffscreenShare = 0.55f;

bool IsLive(const Entity* e)
{
    return (e->m_flags & Entity::FLAG_DEAD) == 0;
}

template <typename Visit> void ForEachOfType(int type, Visit visit)
{
    ActorManager* actors = ActorManager::GetInstance();
    ActorManager::Iterator it;
    for (Entity* e = actors->GetFirst(type, it); e != nullptr; e = actors->GetNext(type, it))
    {
        visit(e);
    }
}

void ResetBlades()
{
    for (int slot = 0; slot < kSlashSlots; ++slot)
    {
        if (SlashEntity* slash = GetSlashEntity(slot))
        {
            slash->Reset();
        }
    }
}

// Sends a bomb below the screen with its shortest launch countdown; its own off-screen test removes it.
void DropBomb(Entity* bomb)
{
    bomb->m_position.y = kDropDepth * GetScreenHeight();
    bomb->m_velocity.y = kDropSpeed;
    static_cast<Bomb*>(bomb)->SetLaunchDelay(0.0f);
    bomb->Update(0.0f);
}

// A whole fruit is cut outward from the bomb (unless a restart or a plain drop only lets it fall), then it and
// its second piece are sent below the screen.
void DropFruit(Fruit* fruit, bool dropOnly, bool cutWhole)
{
    fruit->Launch(0.0f);
    if (dropOnly)
    {
        fruit->m_isPiece = true;
    }
    if (cutWhole && !fruit->IsSliced())
    {
        Vector3 direction = fruit->m_position - TaskState().bombPoint;
        const float length = direction.Length();
        // Only a long offset is rescaled, so a fruit on the bomb point is cut without a direction.
        if (length > kFarFromBomb)
        {
            direction = direction * (kFarStrokeLength / length);
        }
        fruit->Slice(nullptr, 0, 0, &direction);
        fruit->Split();
    }
    const float depth = kDropDepth * GetScreenHeight();
    fruit->m_position.y = depth;
    fruit->m_piecePosition.y = depth;
    fruit->m_velocity.y = kDropSpeed;
    fruit->m_pieceVelocity.y = kDropSpeed;
    fruit->Update(0.0f);
}

bool IsOffscreen(const Vector3& p)
{
    return std::fabs(p.x) > kOffscreenShare * GetScreenWidth() || std::fabs(p.y) > kOffscreenShare * GetScreenHeight();
}
} // namespace

void ClearPlayfield(bool dropFruit, bool force)
{
    ResetBlades();
    const bool all = IsLocalAuthority() || force;
    ForEachOfType(kEntityTypeBomb,
                  [&](Entity* bomb)
                  {
                      // Without all, only bombs whose launch countdown has run out.
                      if (IsLive(bomb) && (all || static_cast<Bomb*>(bomb)->HasLaunched()))
                      {
                          DropBomb(bomb);
                      }
                  });
    ForEachOfType(kEntityTypeBalloon,
                  [](Entity* balloon)
                  {
                      if (IsLive(balloon))
                      {
                          balloon->m_flags |= Entity::FLAG_DEAD;
                      }
                  });
    const bool dropOnly = gameWork.restartPending || dropFruit;
    ForEachOfType(kEntityTypeFruit,
                  [&](Entity* e)
                  {
                      Fruit* fruit = static_cast<Fruit*>(e);
                      if (IsLive(fruit) && !fruit->m_isMenuFruit && (all || fruit->HasLaunched()))
                      {
                          DropFruit(fruit, dropOnly, true);
                      }
                  });
}

void ClearOffscreenPlayfield()
{
    ForEachOfType(kEntityTypeBomb,
                  [](Entity* bomb)
                  {
                      if (IsLive(bomb) && IsOffscreen(bomb->m_position))
                      {
                          static_cast<Bomb*>(bomb)->SetLaunchDelay(0.0f);
                          bomb->Update(0.0f);
                      }
                  });
    ForEachOfType(kEntityTypeFruit,
                  [](Entity* e)
                  {
                      Fruit* fruit = static_cast<Fruit*>(e);
                      if (IsLive(fruit) && !fruit->m_isMenuFruit && IsOffscreen(fruit->m_position))
                      {
                          DropFruit(fruit, false, !gameWork.restartPending);
                      }
                  });
    // The splats are cleared here only on a multiplayer host.
    if (IsMultiplayerHost())
    {
        ClearAllSplats();
    }
}

void KillPlayfield()
{
    ResetBlades();
    ForEachOfType(kEntityTypeBomb,
                  [](Entity* bomb)
                  {
                      if (IsLive(bomb))
                      {
                          static_cast<Bomb*>(bomb)->Kill();
                      }
                  });
    ForEachOfType(kEntityTypeFruit,
                  [](Entity* e)
                  {
                      Fruit* fruit = static_cast<Fruit*>(e);
                      if (IsLive(fruit) && !fruit->m_isMenuFruit)
                      {
                          fruit->Kill(false);
                      }
                  });
}

void RestartPullIn()
{
    const float share = std::clamp((kRestartCountdown - gameWork.restartCountdown) / kRestartCountdown, 0.0f, 1.0f);
    const float keep = 1.0f - share * share;
    ForEachOfType(kEntityTypeBomb,
                  [&](Entity* e)
                  {
                      Bomb* bomb = static_cast<Bomb*>(e);
                      bomb->m_scale = bomb->m_baseScale * keep;
                      bomb->m_velocity = Vector3(0.0f, 0.0f, 0.0f);
                  });
    ForEachOfType(kEntityTypeFruit,
                  [&](Entity* e)
                  {
                      Fruit* fruit = static_cast<Fruit*>(e);
                      fruit->m_scale = fruit->m_baseScale * keep;
                      fruit->m_velocity = Vector3(0.0f, 0.0f, 0.0f);
                  });
}
} // namespace Pulpstrike
