// The challenge stacks: under "FruitStack" or "FruitSuperStack" every empty one of five columns is refilled
// with a stack of challenge fruit and a few bombs, standing still below the screen.
#include "engine/math/random.h"
#include "engine/types/stringhash.h"
#include "game/challengemode/challengecontrol.h"
#include "game/core/gamehelpers.h"
#include "game/entities/actormanager.h"
#include "game/entities/bomb.h"
#include "game/entities/entitytypes.h"
#include "game/entities/fruit.h"
#include "game/entities/fruitinfo.h"
#include "game/entities/fruitlist.h"
#include "game/wavemanager/wavemanager.h"

#include <algorithm>
#include <cmath>

namespace Pulpstrike
{
namespace
{
// Keeps five columns stocked while a stack challenge is undecided. Each call counts the live bombs
// and uncut fruit per column, and only a column with none gets a new stack. The entries go through
// SpawnFruit and SpawnBomb with a throwaway spawner, after which their velocity, delay and tag are
// overwritten.
constexpr int kColumns = 5;
constexpr float kColumnWidth = 65.0f;

// Truncation is towards zero, so the middle column takes everything between -65 and 65: 64 gives
// 2, 65 gives 3, -130 gives 0. Positions further out count for the outermost columns.
int ColumnOf(float x)
{
    return std::clamp(int(x / kColumnWidth) + 2, 0, kColumns - 1);
}
} // namespace

void WaveManager::RefillChallengeStacks()
{
    ChallengeControl* challenge = ChallengeControl::GetCurrent();
    if (challenge == nullptr || challenge->GetEvaluation() != ChallengeControl::kUndecided)
    {
        return;
    }
    ChallengeMods& mods = ChallengeControl::GetMods();
    static const Vellum::u32 s_stack = Vellum::HashStringNoCase("FruitStack");
    static const Vellum::u32 s_superStack = Vellum::HashStringNoCase("FruitSuperStack");
    ModBase* mod = nullptr;
    const bool stack = mods.IsModActive(s_stack);
    if (mods.IsModActive(s_superStack))
    {
        mod = mods.FindMod(s_superStack);
    }
    // Looked up last, so FruitStack wins when both mods are active.
    if (stack)
    {
        mod = mods.FindMod(s_stack);
    }
    if (mod == nullptr)
    {
        return;
    }
    const int fruitType = challenge->GetChallengeFruit();
    // Worked out once and kept in the mod; -1 means not yet set.
    if (mod->m_point.x == -1.0f)
    {
        const FruitInfo* info = GetFruitTypeInfo(fruitType);
        mod->m_point.x = info != nullptr ? 0.52f * info->scale + info->collision : 1.0f;
    }
    const float size = mod->m_point.x;
    if (stack && challenge->CanSlice())
    {
        return;
    }
    const int height = stack ? 5 : 4;
    int filled[kColumns] = {};
    ActorManager* actors = ActorManager::GetInstance();
    ActorManager::Iterator it;
    for (Entity* e = actors->GetFirst(kEntityTypeFruit, it); e != nullptr; e = actors->GetNext(kEntityTypeFruit, it))
    {
        if ((e->m_flags & Entity::FLAG_DEAD) == 0 && !static_cast<Fruit*>(e)->IsSliced())
        {
            ++filled[ColumnOf(e->m_position.x)];
        }
    }
    for (Entity* e = actors->GetFirst(kEntityTypeBomb, it); e != nullptr; e = actors->GetNext(kEntityTypeBomb, it))
    {
        if ((e->m_flags & Entity::FLAG_DEAD) == 0)
        {
            ++filled[ColumnOf(e->m_position.x)];
        }
    }
    for (int c = 0; c < kColumns; ++c)
    {
        if (filled[c] != 0)
        {
            continue;
        }
        const float x = float(c) * kColumnWidth - 130.0f;
        int bombs = 0;
        for (int k = 0; k < height; ++k)
        {
            SPAWNER_INFO spawner;
            spawner.posX = int(x);
            // MakeThrow subtracts posY from the bottom edge, so the screen height cancels out.
            // With size 40 and height 320, k = 0 gives -660 and y = 500, k = 1 gives -580 and y =
            // 420, before placement and edge push.
            spawner.posY = int(size * 2.0f * float(k) - (GetScreenHeight() / 2.0f + size * 2.5f + 400.0f));
            spawner.velXScale = 0.0f;
            spawner.velYScale = 0.0f;
            spawner.min = 1.0f;
            spawner.max = 1.0f;
            Entity* made = nullptr;
            // The last entry is always a fruit and a column gets at most three bombs, so a stack
            // of four may hold a single fruit.
            if (Vellum::Math::GetGlobalRandom().GetRandom(2) == 1 && k != height - 1 && bombs < 3)
            {
                if (Bomb* bomb = SpawnBomb(1, &spawner, 0))
                {
                    bomb->m_velocity = Vector3(0.0f, 0.0f, 0.0f);
                    // Replaces the delay from SpawnBomb, which includes the launch lead.
                    bomb->SetLaunchDelay(0.0f);
                    made = bomb;
                    ++bombs;
                }
            }
            else if (Fruit* fruit = SpawnFruit(1, fruitType, &spawner, 0))
            {
                fruit->m_velocity = Vector3(0.0f, 0.0f, 0.0f);
                fruit->Launch(0.0f);
                made = fruit;
            }
            if (made != nullptr)
            {
                // Must follow the spawn, which resets the tag to 0. Columns equally far from the
                // middle share tags: x = -130 and x = 130 both start at 130.
                made->m_tag = int(std::fabs(x)) + k;
            }
        }
    }
}
} // namespace Pulpstrike
