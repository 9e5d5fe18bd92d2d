// Choosing the next wave, forcing one, and setting up and running a wave's spawners.
#include "engine/debug/debugreport.h"
#include "engine/types/stringhash.h"
#include "game/challengemode/challengecontrol.h"
#include "game/core/gamework.h"
#include "game/entities/fruit.h"
#include "game/entities/fruitlist.h"
#include "game/save/achievementmanager.h"
#include "game/save/savedata.h"
#include "game/wavemanager/globalprobabilityoverride.h"
#include "game/wavemanager/wavemanager.h"

#include <algorithm>
#include <cstdio>

namespace Pulpstrike
{
namespace
{
// The saved game counts of the current mode's waves, or null without save data.
SaveData::WaveCountMap* WaveGameCounts()
{
    if (gameWork.saveData == nullptr)
    {
        return nullptr;
    }
    // Game mode 1 has its own map and every other mode uses map 0, so equal wave indices in the
    // two lists keep separate counts.
    return &gameWork.saveData->waveCounts[gameWork.gameMode == 1 ? 1 : 0];
}

// Both ends are inclusive: from 3, until 5 admits wave numbers 3, 4 and 5. kWaveUntilForever
// removes the upper end.
bool IsEligible(const WAVE_INFO& wave, int waveCount)
{
    return wave.from <= waveCount && (waveCount <= wave.until || wave.until == kWaveUntilForever);
}

// At every wave: each statistic of the game and of the lifetime goes to its achievement check, then the
// score to the score achievements. std::map iterators stay valid should an unlock add a statistic.
void ReportProgress()
{
    AchievementManager& achievements = AchievementManager::GetInstance();
    if (const SaveData* save = gameWork.saveData)
    {
        for (const SaveData::StatMap* stats : {&save->gameStats, &save->lifetimeStats})
        {
            for (const auto& [id, total] : *stats)
            {
                achievements.CheckSpecific(total.value, id);
            }
        }
    }
    achievements.CheckScore(gameWork.score);
}

// The current challenge's fruit type, or -1 without a challenge; callers must expect the negative
// value.
int ChallengeFruit()
{
    const ChallengeControl* challenge = ChallengeControl::GetCurrent();
    return challenge != nullptr ? challenge->GetChallengeFruit() : -1;
}
} // namespace

void WaveManager::ResetWaveStats()
{
    SaveData::WaveCountMap* counts = WaveGameCounts();
    for (WAVE_INFO* wave : GetCurrentList())
    {
        wave->repeatLevel = 1.0f;
        wave->currentChance = wave->chance;
        wave->currentChanceRegrowth = wave->chanceRegrowth;
        wave->timesCompleted = 0;
        // Waves without a games range, and every wave when there is no save data, keep the full
        // chance set above.
        if (wave->gamesMin <= 0 || counts == nullptr)
        {
            continue;
        }
        auto found = counts->find(wave->index);
        if (found == counts->end())
        {
            // A wave with no saved count yet gets a random starting one, and sits out this game
            // even if that count is 0. With gamesMin 4 and gamesMax 8, g is 6, v ends up as 0, 1
            // or 2, and count is 1 or 2. DrawBelow returns 0 for a bound of 0, so small ranges
            // need no special case.
            const int g = (wave->gamesMax + wave->gamesMin) / 2;
            int v = DrawBelow(g / 2);
            v = v != 0 ? DrawBelow(g / 2) : 1;
            const int count = DrawBelow(v) + g / 4;
            (*counts)[wave->index] = count;
            DEBUG_LOG("GAMECOUNT:%i", count);
            wave->currentChance = 0;
            wave->currentChanceRegrowth = 0.0f;
        }
        else if (found->second > 0)
        {
            // A positive count keeps the wave out: with chance and regrowth both 0 it cannot win a
            // draw this game. The cap keeps a saved count within the gamesMax now loaded. A count
            // of 0 or less skips this branch, so the wave competes normally.
            found->second = std::min(found->second, wave->gamesMax);
            wave->currentChance = 0;
            wave->currentChanceRegrowth = 0.0f;
        }
    }
}

int WaveManager::ChooseNextWave(int player)
{
    (void)player;
    // Runs before the empty-list return, so progress is reported even when there is no wave to
    // choose.
    ReportProgress();
    std::vector<WAVE_INFO*>& list = GetCurrentList();
    if (list.empty())
    {
        return 0;
    }
    ++m_waveCount;
    ++m_wavesSpawned;
    const std::vector<Vellum::u32>* previousTags = nullptr;
    // m_waveCount is already the new number here. On wave 1 any m_currentWave belongs to an
    // earlier game, so neither its repeat level nor its tags may count.
    if (m_waveCount > 1 && m_currentWave != nullptr)
    {
        m_currentWave->repeatLevel += 1.0f;
        previousTags = m_currentWave->excludeTags;
    }
    // The fallback when no wave is eligible: the front of the list plays, whatever its range or
    // tags.
    m_currentWave = list.front();
    // A forced wave is taken again at every choice until m_forcedWave is cleared. This path skips
    // the regrowth below, so the other waves' chances stand still meanwhile.
    if (gameWork.gameMode == 1 && m_forcedWave != nullptr)
    {
        m_currentWave = m_forcedWave;
    }
    else
    {
        // The eligible waves, in list order; no allocation: the walk is repeated for the draw.
        int total = 0;
        int eligible = 0;
        WAVE_INFO* first = nullptr;
        for (WAVE_INFO* wave : list)
        {
            // Regrowth applies to every wave in the list, eligible or not. With chance 10 and
            // regrowth 0.25 a played wave climbs 0, 2, 4, 6, 8, 10, one step per choice; the
            // minimum step of 1 keeps tiny factors from truncating to nothing. With regrowth 0 a
            // played wave stays at 0 until ResetWaveStats.
            if (wave->currentChanceRegrowth > 0.0f)
            {
                if (wave->currentChance < wave->chance)
                {
                    const int grow = int(std::max(1.0f, float(wave->chance) * wave->currentChanceRegrowth));
                    wave->currentChance = std::min(wave->chance, wave->currentChance + grow);
                }
                else
                {
                    wave->currentChance = wave->chance;
                }
            }
            if (IsEligible(*wave, m_waveCount) && !TagsOverlap(wave->excludeTags, previousTags))
            {
                if (first == nullptr)
                {
                    first = wave;
                }
                ++eligible;
                total += wave->currentChance;
            }
        }
        if (first != nullptr)
        {
            m_currentWave = first;
            // The picks come from the first eligible wave in list order, not from the one drawn
            // below. m_lastChooseWave remembers its from, so later choices with the same first
            // wave keep the picks instead of drawing new ones.
            if (first->GetChooseFromCount() > 0 && first->from > m_lastChooseWave)
            {
                m_lastChooseWave = first->from;
                m_pickCount = std::min(first->GetChooseFromCount(), kPickCount);
                for (int h = 0; h < m_pickCount; ++h)
                {
                    int type = FruitTypeFromName(Vellum::HashStringNoCase(first->chooseFrom[size_t(h)].c_str()), false);
                    // A name that gives no fruit type means a random pick.
                    if (type < 0)
                    {
                        const int typeCount = MAX_FRUIT_TYPES;
                        bool repeat = true;
                        for (int tries = 0; repeat && tries < 1000; ++tries)
                        {
                            type = RandomFruitType(false);
                            repeat = false;
                            // Random picks must differ from all earlier ones, except from position
                            // typeCount - 2 on, where few or no unused types may be left. With 10
                            // types, picks 0 to 7 are kept distinct and later ones may repeat. The
                            // limit of 1000 tries ends the search even if only repeats come up.
                            if (h < typeCount - 2)
                            {
                                for (int k = 0; k < h; ++k)
                                {
                                    repeat = repeat || m_typesToPickFrom[k] == type;
                                }
                            }
                        }
                    }
                    m_typesToPickFrom[h] = type;
                }
            }
        }
        // A single eligible wave plays even at chance 0. With several, chances 3 and 1 give r from
        // 0 to 39: below 30 the first wins, otherwise the second. If all chances are 0, r is 0, no
        // wave passes the test and the first eligible one stands.
        if (eligible > 1)
        {
            const int r = DrawBelow(total * 10);
            int accumulator = 0;
            for (WAVE_INFO* wave : list)
            {
                // Must be the same test as in the walk that summed total, or the shares would no
                // longer match the range of r.
                if (!IsEligible(*wave, m_waveCount) || TagsOverlap(wave->excludeTags, previousTags))
                {
                    continue;
                }
                accumulator += wave->currentChance * 10;
                if (r < accumulator)
                {
                    m_currentWave = wave;
                    break;
                }
            }
        }
    }
    WAVE_INFO* wave = m_currentWave;
    if (wave->gamesMin > 0)
    {
        // The upper end is exclusive: 3 to 6 gives 3, 4 or 5. The result replaces the wave's saved
        // count, so ResetWaveStats finds it at the next new game.
        const int n = wave->gamesMax == wave->gamesMin ? wave->gamesMin
                                                        : wave->gamesMin + DrawBelow(wave->gamesMax - wave->gamesMin);
        if (SaveData::WaveCountMap* counts = WaveGameCounts())
        {
            (*counts)[wave->index] = n;
        }
        wave->currentChanceRegrowth = 0.0f;
    }
    // The wave just chosen starts again from 0 and has only what regrowth gives it at the next
    // choice.
    wave->currentChance = 0;
    // beforeDelayInc counts only when beforeDelay is above 0. With 2 s and an increment of -0.5,
    // level 3 waits 0.5 s and level 4 is held at 0.05 s.
    m_waveDelay = wave->beforeDelay > 0.0f ? std::max(0.05f, wave->beforeDelay + wave->beforeDelayInc * wave->repeatLevel)
                                           : 0.0f;
    m_waveWait = wave->nextDelay;
    if (wave->nextDelaySpInc != 0.0f)
    {
        m_waveWait = std::max(0.05f, m_speed * wave->nextDelaySpInc + m_waveWait);
    }
    ResetSpawners(wave, wave->repeatLevel);
    return wave->index;
}

bool WaveManager::SetWaveByName(Vellum::u32 nameHash, bool forced)
{
    // Cleared first, so even a name that is not found ends an earlier forced wave.
    m_forcedWave = nullptr;
    if (forced)
    {
        return SetForcedWave(nameHash);
    }
    for (WAVE_INFO* wave : GetCurrentList())
    {
        if (Vellum::HashStringNoCase(wave->name) == nameHash)
        {
            // The name only supplies the wave number. ChooseNextWave still draws among all waves
            // eligible at that number, so where ranges overlap another one can come up.
            SetWaveIndex(wave->from, 0.0f, 0);
            return true;
        }
    }
    return false;
}

bool WaveManager::SetForcedWave(Vellum::u32 nameHash)
{
    m_forcedWave = nullptr;
    for (WAVE_INFO* wave : GetCurrentList())
    {
        if (Vellum::HashStringNoCase(wave->name) == nameHash)
        {
            // Must be set before ChooseNextWave, which reads it, and does so only in game mode 1.
            m_forcedWave = wave;
            ChooseNextWave(0);
            return true;
        }
    }
    return false;
}

void WaveManager::SetWaveIndex(int waveNumber, float extraDelay, int player)
{
    (void)player;
    KillUnlaunched();
    // ChooseNextWave increments the count first, so 5 is stored as 4 and becomes 5 again.
    m_waveCount = waveNumber - 1;
    ChooseNextWave(0);
    // Added after the choice because ChooseNextWave overwrites m_waveDelay. A negative extraDelay
    // can shorten the delay down to 0.
    m_waveDelay = std::max(0.0f, m_waveDelay + extraDelay);
}

void WaveManager::ResetSpawners(WAVE_INFO* wave, float level)
{
    if (wave == nullptr)
    {
        return;
    }
    const int count = wave->GetSpawnerCount();
    // All spawners are reset before any pairing: this clears old replacedBy links and sets the
    // timers that the second pass copies.
    for (SPAWNER_INFO& spawner : wave->spawners)
    {
        ResetSpawner(&spawner, level);
    }
    for (int i = 0; i < count; ++i)
    {
        SPAWNER_INFO& s = wave->spawners[size_t(i)];
        if (s.overrideMode != kSpawnerOverrideAny)
        {
            continue;
        }
        // Looks for a normal spawner to replace, from a random start and wrapping round: with 4
        // spawners and start 3 the order is 3, 0, 1, 2. A spawner already replaced is passed over,
        // so each has at most one replacement.
        const int start = DrawBelow(count);
        bool replaced = false;
        for (int k = 0; k < count && !replaced; ++k)
        {
            const int j = (start + k) % count;
            SPAWNER_INFO& t = wave->spawners[size_t(j)];
            if (t.replacedBy >= 0 || t.overrideMode != kSpawnerNormal)
            {
                continue;
            }
            // The override takes over the timing and the throw of the spawner it replaces but
            // keeps its own types and count. RunSpawners reaches it only through t.replacedBy.
            s.delay = t.delay;
            s.delayInc = t.delayInc;
            s.timer = t.timer;
            s.horizMin = t.horizMin;
            s.horizMax = t.horizMax;
            s.gravity = t.gravity;
            s.placement = t.placement;
            s.posX = t.posX;
            s.posY = t.posY;
            s.sinAngle = t.sinAngle;
            s.cosAngle = t.cosAngle;
            s.radius = t.radius;
            s.velX = t.velX;
            s.velY = t.velY;
            s.velXScale = t.velXScale;
            s.velYScale = t.velYScale;
            s.mirror = t.mirror;
            t.replacedBy = i;
            replaced = true;
        }
        DEBUG_ASSERT_MSG(replaced, "Spawn OVerride failed for spawner %i on wave %s", i, wave->name);
    }
}

int WaveManager::ResolveTypeName(const std::string& name) const
{
    static const Vellum::u32 s_bomb = Vellum::HashStringNoCase("bomb");
    static const Vellum::u32 s_oneFruit = Vellum::HashStringNoCase("1fruit");
    static const Vellum::u32 s_challengeFruit = Vellum::HashStringNoCase("challengeFruit");
    const Vellum::u32 hash = Vellum::HashStringNoCase(name.c_str());
    if (hash == s_bomb)
    {
        return kSpawnTypeBomb;
    }
    if (hash == s_oneFruit)
    {
        // Drawn when the spawner is reset, so the entry stands for the same fruit through the
        // whole wave. In a challenge that uses a challenge fruit, that fruit is redrawn, for at
        // most 1000 tries.
        int type = RandomFruitType(false);
        const int challengeFruit = ChallengeFruit();
        const ChallengeControl* challenge = ChallengeControl::GetCurrent();
        if (gameWork.gameMode == 1 && challenge != nullptr && ChallengeControl::GetConditions().UsesChallengeFruit() &&
            challengeFruit >= 0)
        {
            for (int tries = 0; type == challengeFruit && tries < 1000; ++tries)
            {
                type = RandomFruitType(false);
            }
        }
        return type;
    }
    if (hash == s_challengeFruit)
    {
        return ChallengeFruit();
    }
    return FruitTypeFromName(hash, false);
}

void WaveManager::ResetSpawner(SPAWNER_INFO* spawner, float level)
{
    if (spawner == nullptr)
    {
        return;
    }
    spawner->replacedBy = -1;
    // The bounds grow with the level and are cut to whole numbers, and hi itself is not drawn.
    // With min 2, max 4, maxInc 0.5 and level 2, hi is 5 and the count is 2, 3 or 4. If hi is not
    // above lo, the count is lo.
    const int lo = std::max(0, int(spawner->min + level * spawner->minInc));
    const int hi = std::max(0, int(spawner->max + level * spawner->maxInc));
    const int count = hi - lo <= 0 ? lo : lo + DrawBelow(hi - lo);
    spawner->remaining = count;
    spawner->initialCount = count;
    spawner->challengeFruitUsed = 0;
    // typeIds runs parallel to typeNames; RunSpawners uses one index for both.
    spawner->typeIds.resize(spawner->typeNames.size());
    for (size_t i = 0; i < spawner->typeNames.size(); ++i)
    {
        spawner->typeIds[i] = ResolveTypeName(spawner->typeNames[i]);
    }
    spawner->timer = std::max(0.0f, spawner->delay + level * spawner->delayInc);
}

void WaveManager::RunSpawners(WAVE_INFO* wave, float dt, int player)
{
    if (wave->timesCompleted < wave->ignoreTimes)
    {
        DEBUG_LOG("Wave ignored %i times\n", wave->timesCompleted);
        return;
    }
    static const Vellum::u32 s_oneFruit = Vellum::HashStringNoCase("1fruit");
    const bool challengeMode = gameWork.gameMode == 1;
    const int count = wave->GetSpawnerCount();
    for (int i = 0; i < count; ++i)
    {
        SPAWNER_INFO* s = &wave->spawners[size_t(i)];
        if (s->overrideMode >= kSpawnerOverrideAny)
        {
            continue;
        }
        // The replacement runs in the slot of the spawner it replaced, whose own count and timer
        // stay untouched.
        if (s->replacedBy >= 0 && s->replacedBy < count)
        {
            s = &wave->spawners[size_t(s->replacedBy)];
        }
        // A power-up factor above 1 makes the timer run faster; a factor below 1 does not slow it.
        s->timer -= dt * std::max(m_powerUpTimeFactor, 1.0f);
        int bombs = 0;
        while (s->remaining > 0)
        {
            const int typeCount = int(s->typeIds.size());
            if (typeCount == 0)
            {
                s->remaining = 0;
                break;
            }
            int j = DrawBelow(typeCount);
            int type = s->typeIds[size_t(j)];
            const int k = s->replaceWithChallengeFruit - s->challengeFruitUsed;
            if (challengeMode && k > 0 && (DrawBelow(s->remaining) <= k || s->remaining <= k))
            {
                type = ChallengeFruit();
                ++s->challengeFruitUsed;
            }
            // Once bombs make up half of initialCount, rounded down, a bomb is redrawn: with 5
            // items the third bomb is. With an initialCount of 1 the half is 0, so even the first
            // is. A list of bombs alone uses up its tries and still gives a bomb.
            if (!challengeMode && bombs >= s->initialCount / 2 && typeCount > 1)
            {
                for (int tries = 0; type == kSpawnTypeBomb && tries < 1000; ++tries)
                {
                    // j and type change together, since the name test below looks up typeNames by
                    // j.
                    j = DrawBelow(typeCount);
                    type = s->typeIds[size_t(j)];
                }
            }
            if (!challengeMode &&
                (type == kSpawnTypeRandom || Vellum::HashStringNoCase(s->typeNames[size_t(j)].c_str()) == s_oneFruit))
            {
                // The first random fruit outside game mode 1 moves the counter from 0 to 1 and
                // sets a blitz time of 10 to 20 s. A later one moves it to 2 once
                // m_blitzSpawnedThisGame is 1.
                if (m_blitzForceSpawnedCounter == 0)
                {
                    m_blitzForceSpawnedCounter = 1;
                    m_blitzSpawnTime = 10.0f + m_random.GetRandomFloat(10.0f);
                }
                else if (m_blitzForceSpawnedCounter == 1 && m_blitzSpawnedThisGame == 1)
                {
                    m_blitzForceSpawnedCounter = 2;
                }
            }
            if (type == kSpawnTypeBomb)
            {
                ++bombs;
                // At a multiplier of 0 nothing is launched, yet the bomb still counts and uses up
                // its place in remaining, so the wave does not grow longer.
                if (m_bombSpawning > 0.0f)
                {
                    SpawnBomb(1, s, player);
                }
            }
            else if (m_fruitSpawning > 0.0f)
            {
                // Must come before SpawnFruit because a firing override rewrites type. Its
                // reactions can be attached only afterwards, and only if a fruit was actually
                // made.
                GlobalProbabilityOveride* fired = FindFiringOverride(type);
                Fruit* fruit = SpawnFruit(1, type, s, player);
                if (fruit != nullptr && fired != nullptr)
                {
                    fired->AttachReactions(fruit);
                }
            }
            m_pending = true;
            --s->remaining;
            // The clamp keeps a negative delayInc from turning the timer back: delay 0.5 with -0.1
            // adds 0.2 s at level 3 and nothing at level 6.
            s->timer += std::max(0.0f, s->delay + s->delayInc * wave->repeatLevel);
        }
    }
}
} // namespace Pulpstrike
