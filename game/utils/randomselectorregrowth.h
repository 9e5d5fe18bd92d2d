// A weighted random picker whose picked entries rest for a few rounds and then regrow: the game's way of
// choosing among variants (voice-over lines, waves, challenges) without repeating one too soon.
#pragma once

#include "engine/math/random.h"
#include "engine/types/basictypes.h"

#include <vector>

namespace Pulpstrike
{
// One entry of a RandomSelectorRegrowth. Chances are weights, not percentages.
struct ChanceItem
{
    Vellum::u32 initialChance = 0; // the full weight, and the cap of regrowth
    Vellum::u32 chance = 0;        // the current weight
    float regrowth = 0.0f;         // the share of initialChance regained per Regrow
    int value = 0;                 // what Select returns for this entry
    int coolDown = 0;              // Regrow calls left before the entry regrows
};

// Main thread only. The selector draws from a generator of its own, so equal seeds give equal picks.
class RandomSelectorRegrowth
{
public:
    // A cool-down of one round.
    RandomSelectorRegrowth();
    // coolDownRounds: the Regrow calls a picked entry rests for. The generator is seeded with the low 32
    // bits of the game's millisecond clock, so selectors built in one frame draw alike.
    explicit RandomSelectorRegrowth(int coolDownRounds);
    // The same with the generator's seed given (tests, or callers that want their own sequence).
    RandomSelectorRegrowth(int coolDownRounds, Vellum::u32 seed);

    // Appends an entry (draw order is insertion order); its current chance joins the total (an entry may
    // start below its cap, as a restored one does).
    void AddChance(const ChanceItem& item);
    void SetCoolDown(int coolDownRounds) { m_coolDownRounds = coolDownRounds; }

    // Picks an entry with probability chance / total and returns its value; the entry's chance drops to 0
    // and it rests for the cool-down. 0 when nothing can be picked (every chance 0, or no entries): test
    // GetTotalChance first where 0 is also a legal value.
    int Select();
    // The bookkeeping of a pick of the entry at index, without a draw; an index outside the entries is
    // ignored.
    void SelectIndex(int index);
    // One round: resting entries count down; the others regain initialChance x regrowth (truncated, at most
    // initialChance; an entry at 0 that would regain less than 1 stays at 0).
    void Regrow();

    Vellum::u32 GetTotalChance() const { return m_totalChance; }
    int GetCount() const { return int(m_items.size()); }
    // The entry at index (0 .. GetCount() - 1).
    const ChanceItem& GetItem(int index) const { return m_items[size_t(index)]; }

private:
    void MarkPicked(ChanceItem& item);

    std::vector<ChanceItem> m_items;
    Vellum::u32 m_totalChance = 0;
    int m_coolDownRounds = 1;
    Vellum::Math::Random m_random;
};
} // namespace Pulpstrike
