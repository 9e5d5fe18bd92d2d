// The blade's combos and juice drips: the window that closes a combo a moment after its last fruit, what a
// closing combo scores, counts and reports, the best combo on record, and the drips along the stroke.
#include "game/entities/slashentity.h"

#include "engine/math/random.h"
#include "engine/types/stringhash.h"
#include "game/core/gamework.h"
#include "game/entities/combochecker.h"
#include "game/entities/fruitinfo.h"
#include "game/entities/fruitlist.h"
#include "game/entities/splatentity.h"
#include "game/entities/splatpool.h"
#include "game/modes/basemodecontrol.h"
#include "game/modes/bonusmanager.h"
#include "game/modes/gamescore.h"
#include "game/modes/modecontrol.h"
#include "game/save/achievementmanager.h"
#include "game/save/savedata.h"
#include "game/utils/gamemodemask.h"

#include <algorithm>
#include <cstdio>

namespace Pulpstrike
{
namespace
{
constexpr float kComboClosing = 0.095f;
constexpr float kComboClosed = 0.1f;
// Combos of this many fruit score; two already lower the critical countdown and reach the achievements.
constexpr int kScoringCombo = 3;
// Drips: the direction of a move this long (squared, exclusive) replaces the cut's, the interval grows by
// a random part of this and never passes the longest, and each drip flies at a random 0.75 to 1.5 times
// the direction.
constexpr float kDripMinMoveSq = 1.0f;
constexpr float kDripMaxMoveSq = 10000.0f;
constexpr float kDripIntervalRandom = 0.05f;
constexpr float kDripIntervalStep = 0.01f;
constexpr float kDripIntervalMax = 0.03f;
constexpr float kDripSpeedMin = 0.75f;

ComboScoreFunction s_comboScore = nullptr;

int ComboScore(const int* types, int count)
{
    int mostCommon = -1;
    return (s_comboScore != nullptr ? s_comboScore : &CheckCombo)(types, count, &mostCommon);
}

// The type a drip shows as silent: a zero-score fruit's, never a critical's.
bool IsSilentType(int type)
{
    if (type >= MAX_FRUIT_TYPES)
    {
        return false;
    }
    const FruitInfo* info = GetFruitTypeInfo(type);
    return info != nullptr && info->zeroScore;
}
} // namespace

void SetComboScoreFunction(ComboScoreFunction function)
{
    s_comboScore = function;
}

void SlashEntity::AddStat(const char* name, bool lifetime, bool notify)
{
    if (gameWork.saveData != nullptr)
    {
        gameWork.saveData->AddStat(name, Vellum::HashStringNoCase(name), 1, lifetime, notify);
    }
}

void SlashEntity::ClearCombo()
{
    m_comboCount = 0;
    m_comboPlayer = 0;
    m_comboLastFruit = nullptr;
    std::fill(std::begin(m_comboTypes), std::end(m_comboTypes), -1);
}

void SlashEntity::UpdateCombo(float tick)
{
    if (m_comboTimer >= kComboClosed)
    {
        ClearCombo();
        return;
    }
    m_comboTimer += tick;
    if (m_comboTimer >= kComboClosing)
    {
        CloseCombo();
    }
}

void SlashEntity::CloseCombo()
{
    m_comboTimer = kComboClosed;
    SlashComboEvent().Invoke(this);
    if (BaseModeControl* mode = GetModeControl())
    {
        mode->OnSlashScored(this);
    }
    const int stored = std::min(m_comboCount, kSlashComboTypes);
    if (m_comboCount > 1)
    {
        gameWork.criticalChance = std::max(gameWork.criticalChance - m_comboCount, 2);
    }
    if (m_comboCount >= kScoringCombo)
    {
        AddScore(m_comboCount, m_comboPlayer, true);
        BonusManager::GetInstance().OnCombo(m_comboCount);
        char name[64];
        std::snprintf(name, sizeof(name), "%s_combos", ModeName(gameWork.gameMode));
        AddStat(name, true, true);
        AddStat("combos", false, true);
    }
    if (m_comboCount > 1)
    {
        AchievementManager::GetInstance().CheckCombo(m_comboCount, m_comboTypes, stored);
        if (m_comboCount >= kScoringCombo)
        {
            const int strawberry = FruitTypeFromName(Vellum::HashStringNoCase("strawberry"), false);
            if (strawberry >= 0 &&
                std::find(m_comboTypes, m_comboTypes + stored, strawberry) != m_comboTypes + stored)
            {
                AddStat("strawberry_combo_total", true, false);
            }
        }
    }
    KeepBestCombo();
    ClearCombo();
}

void SlashEntity::KeepBestCombo()
{
    SaveData* save = gameWork.saveData;
    if (save == nullptr || m_comboCount <= 0)
    {
        return;
    }
    const int stored = std::min(m_comboCount, kSlashComboTypes);
    SaveIntList<kSlashComboTypes>& best = save->best_combo;
    const int bestCount = int(best.count);
    bool replace = false;
    if (m_comboCount > bestCount)
    {
        s_bestComboScore = ComboScore(m_comboTypes, stored);
        replace = true;
    }
    else if (m_comboCount == bestCount)
    {
        if (s_bestComboScore == -1)
        {
            s_bestComboScore = ComboScore(best.values, std::min(bestCount, kSlashComboTypes));
        }
        const int score = ComboScore(m_comboTypes, stored);
        if (score > s_bestComboScore)
        {
            s_bestComboScore = score;
            replace = true;
        }
    }
    if (replace)
    {
        // The record holds the types it has room for, and a count that matches them.
        best.count = Vellum::u32(stored);
        std::copy(std::begin(m_comboTypes), std::end(m_comboTypes), best.values);
    }
}

void SlashEntity::DropSplats(float dt)
{
    if (m_splatTimer > -1.0f)
    {
        m_splatTimer -= dt;
    }
    Vellum::Math::Random& random = Vellum::Math::GetGlobalRandom();
    while (m_splatsToDrop >= 0 && m_splatTimer <= 0.0f)
    {
        const float moveSq = m_lastMove.LengthSquared();
        if (moveSq > kDripMinMoveSq && moveSq < kDripMaxMoveSq)
        {
            m_lastHitDirection = m_lastMove;
        }
        --m_splatsToDrop;
        const float interval =
            std::min(random.GetRandomFloat(kDripIntervalRandom) + m_splatInterval + kDripIntervalStep,
                     kDripIntervalMax);
        m_splatInterval = interval;
        m_splatTimer += interval;
        SplatEntity* splat = GetFreeSplat();
        if (splat == nullptr)
        {
            continue;
        }
        const float y = kDripSpeedMin + random.GetRandomFloat(kDripSpeedMin);
        const float x = kDripSpeedMin + random.GetRandomFloat(kDripSpeedMin);
        splat->Start(ToPlayField(m_position),
                     Vector3(x * m_lastHitDirection.x, y * m_lastHitDirection.y, 0.0f), true,
                     IsSilentType(m_lastHitFruitType), m_lastHitFruitType);
    }
}
} // namespace Pulpstrike
