// The regrowing weighted picker: weighted draws, cool-downs and regrowth.
#include "game/utils/randomselectorregrowth.h"

#include "game/core/gamework.h"

namespace Pulpstrike
{
RandomSelectorRegrowth::RandomSelectorRegrowth() : RandomSelectorRegrowth(1) {}

RandomSelectorRegrowth::RandomSelectorRegrowth(int coolDownRounds)
    : RandomSelectorRegrowth(coolDownRounds, Vellum::u32(gameWork.clockMs))
{
}

RandomSelectorRegrowth::RandomSelectorRegrowth(int coolDownRounds, Vellum::u32 seed)
    : m_coolDownRounds(coolDownRounds), m_random(seed)
{
}

void RandomSelectorRegrowth::AddChance(const ChanceItem& item)
{
    m_items.push_back(item);
    // The current chance is what can be drawn, also for an entry that starts below (or above) its cap.
    m_totalChance += item.chance;
}

void RandomSelectorRegrowth::MarkPicked(ChanceItem& item)
{
    m_totalChance -= item.chance;
    item.chance = 0;
    item.coolDown = m_coolDownRounds;
}

int RandomSelectorRegrowth::Select()
{
    if (m_totalChance == 0)
    {
        return 0;
    }
    const Vellum::u32 draw = m_random.GetRandom(m_totalChance);
    Vellum::u32 sum = 0;
    for (ChanceItem& item : m_items)
    {
        sum += item.chance;
        // Entries at chance 0 never satisfy this: the sum did not move past the draw.
        if (draw < sum)
        {
            MarkPicked(item);
            return item.value;
        }
    }
    return 0;
}

void RandomSelectorRegrowth::SelectIndex(int index)
{
    if (index >= 0 && index < GetCount())
    {
        MarkPicked(m_items[size_t(index)]);
    }
}

void RandomSelectorRegrowth::Regrow()
{
    m_totalChance = 0;
    for (ChanceItem& item : m_items)
    {
        if (item.coolDown > 0)
        {
            --item.coolDown;
            continue;
        }
        // A negative regrowth (bad data) cannot take the weight below 0.
        const float regained = float(item.chance) + float(item.initialChance) * item.regrowth;
        const Vellum::u32 grown = regained > 0.0f ? Vellum::u32(regained) : 0u;
        item.chance = grown < item.initialChance ? grown : item.initialChance;
        m_totalChance += item.chance;
    }
}
} // namespace Pulpstrike
