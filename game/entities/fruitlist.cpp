// The fruit list's lookups and weighted random choices.
#include "game/entities/fruitlist.h"

#include "engine/debug/debugreport.h"
#include "engine/types/stringhash.h"
#include "game/entities/fruitlist_state.h"
#include "game/entities/wavecalls.h"

namespace Pulpstrike
{
using Vellum::u32;
using Vellum::u64;

namespace FruitListState
{
// Holds the table of fruit types and answers lookups and random choices from it. The group choices
// first collect candidate indices in table order, then hand them to ChooseWeighted, which falls
// back to a uniform draw when no eligible candidate has weight. Draws come from the wave calls'
// generator, so the order of candidates and the number of draws affect every later result of a
// seeded game. Pointers given out point into the table and last only as long as it does.
FruitInfo* s_fruitInfo = nullptr;
int s_typeCount = 0;
bool s_listLoaded = false;
FruitCriticalSettings s_critical;
Vellum::SmartPtr<Vellum::Texture> s_shadowTextures[2];
const char* const kShadowTextureFiles[2] = {"textures/effects/fruit_shadow.tex",
                                             "textures/effects/menuFruitShadow.tex"};

// Builds running sums in table order. A type that cannot be critical repeats the previous critical
// sum and so has no share: chances 10, 5 (not critical) and 20 give 10, 15, 35 and critical sums
// 10, 10, 30.
void FillCumulativeChances()
{
    int total = 0;
    int critical = 0;
    for (int i = 0; i < s_typeCount; ++i)
    {
        FruitInfo& info = s_fruitInfo[i];
        total += info.chance;
        info.cumulativeChance = total;
        if (info.canCritical)
        {
            critical += info.chance;
        }
        info.cumulativeCriticalChance = critical;
    }
}
} // namespace FruitListState

using namespace FruitListState;

// A reference, so it follows s_typeCount as the list is loaded and freed, while other code cannot
// write through it.
const int& MAX_FRUIT_TYPES = s_typeCount;

namespace
{
bool InRange(int type)
{
    return type >= 0 && type < s_typeCount;
}

// A uniform draw from the first count - 1 of candidates (the last is kept back); the one entry of a list of
// one; -1 for none.
int UniformFallback(const int* candidates, int count)
{
    if (count <= 0)
    {
        return -1;
    }
    // Handled apart because the draw below would otherwise ask for a range of 0. Two candidates
    // give a range of 1, hence the first of them.
    if (count == 1)
    {
        return candidates[0];
    }
    return candidates[GetWaveCalls().GetRandom(u32(count - 1))];
}

// The weighted choice over candidates (type indices in table order). The sums are made from this list
// alone: a group never draws a type outside it, whichever list was asked for first.
int ChooseWeighted(const int* candidates, int count, bool includeCoinFruit)
{
    // Read once, so that both passes below apply the same filter.
    const bool frenzy = IsCriticalFrenzy();
    u64 total = 0;
    for (int i = 0; i < count; ++i)
    {
        const FruitInfo& info = s_fruitInfo[candidates[i]];
        if ((includeCoinFruit || info.coinsMax < 1) && (!frenzy || info.canCritical))
        {
            total += u64(info.chance);
        }
    }
    if (total > 0)
    {
        // Chances are at most kMaxFruitChance each, so 255 of them fit in 32 bits.
        const u64 r = GetWaveCalls().GetRandom(u32(total));
        u64 sum = 0;
        for (int i = 0; i < count; ++i)
        {
            const FruitInfo& info = s_fruitInfo[candidates[i]];
            // This test must match the one in the first pass, or r could lie beyond the final sum.
            // With weights 10, 5 and 20, r of 12 passes 10 and stops at 15, the second candidate.
            // A weight of 0 is not picked here.
            if ((includeCoinFruit || info.coinsMax < 1) && (!frenzy || info.canCritical))
            {
                sum += u64(info.chance);
                if (sum > r)
                {
                    return candidates[i];
                }
            }
        }
    }
    // The fallback ignores the coin and frenzy filters, so it can return a type that they left
    // out.
    return UniformFallback(candidates, count);
}

// The types among names, in table order, then the weighted choice over them.
template <size_t N> int ChooseFromNames(const char* const (&names)[N], bool includeCoinFruit)
{
    u32 ids[N];
    for (size_t n = 0; n < N; ++n)
    {
        ids[n] = Vellum::HashStringNoCase(names[n]);
    }
    int candidates[kMaxFruitTypes];
    int count = 0;
    // Types form the outer loop, so the order of names does not affect a seeded draw. Names not in
    // the list add nothing, and the break enters each type at most once, which keeps count within
    // the array.
    for (int t = 0; t < s_typeCount; ++t)
    {
        for (size_t n = 0; n < N; ++n)
        {
            if (s_fruitInfo[t].nameId == ids[n])
            {
                candidates[count++] = t;
                break;
            }
        }
    }
    return ChooseWeighted(candidates, count, includeCoinFruit);
}
} // namespace

int FruitTypeFromName(u32 nameId, bool randomIfUnmatched)
{
    static const u32 s_emptyId = Vellum::HashStringNoCase("");
    // An id of 0 must not reach the search: altNameId is 0 for types without one, and the first of
    // those would match.
    if (nameId != 0 && nameId != s_emptyId)
    {
        for (int t = 0; t < s_typeCount; ++t)
        {
            // Both ids are tested type by type, so an earlier type's alternative name wins over a
            // later type's own name.
            if (s_fruitInfo[t].nameId == nameId || s_fruitInfo[t].altNameId == nameId)
            {
                return t;
            }
        }
    }
    if (!randomIfUnmatched || s_typeCount == 0)
    {
        return -1;
    }
    if (s_typeCount == 1)
    {
        return 0;
    }
    return int(GetWaveCalls().GetRandom(u32(s_typeCount - 1)));
}

FruitInfo* GetFruitTypeInfo(int type)
{
    DEBUG_ASSERT(type >= 0 && type < MAX_FRUIT_TYPES);
    return InRange(type) ? &s_fruitInfo[type] : nullptr;
}

u32 GetFruitNameId(int type)
{
    DEBUG_ASSERT(type >= 0 && type < MAX_FRUIT_TYPES);
    return InRange(type) ? s_fruitInfo[type].nameId : 0;
}

const char* GetFruitFactTexture(int type)
{
    DEBUG_ASSERT(type >= 0 && type < MAX_FRUIT_TYPES);
    return InRange(type) ? s_fruitInfo[type].factTexture : "";
}

Colour GetFruitFactColour(int type)
{
    DEBUG_ASSERT(type >= 0 && type < MAX_FRUIT_TYPES);
    return InRange(type) ? s_fruitInfo[type].factColour : Colour();
}

Colour GetFruitJuiceColour(int type)
{
    DEBUG_ASSERT(type >= 0 && type <= MAX_FRUIT_TYPES);
    // One past the last type is a valid index here and stands for the critical colour. It must be
    // tested before InRange, which refuses it.
    if (type == s_typeCount)
    {
        return s_critical.colour;
    }
    return InRange(type) ? s_fruitInfo[type].juiceColour : Colour();
}

int RandomFruitType(bool includeCoinFruit)
{
    int candidates[kMaxFruitTypes];
    for (int t = 0; t < s_typeCount; ++t)
    {
        candidates[t] = t;
    }
    return ChooseWeighted(candidates, s_typeCount, includeCoinFruit);
}

int RandomFruitTypeNotBanana(bool includeCoinFruit)
{
    static const u32 s_banana = Vellum::HashStringNoCase("banana");
    int candidates[kMaxFruitTypes];
    int count = 0;
    for (int t = 0; t < s_typeCount; ++t)
    {
        if (s_fruitInfo[t].nameId != s_banana)
        {
            candidates[count++] = t;
        }
    }
    return ChooseWeighted(candidates, count, includeCoinFruit);
}

int RandomFruitTypeSmall(bool includeCoinFruit)
{
    static const char* const s_names[] = {"strawberry", "kiwifruit", "lime"};
    return ChooseFromNames(s_names, includeCoinFruit);
}

int RandomFruitTypeRound(bool includeCoinFruit)
{
    static const char* const s_names[] = {"orange", "mango", "apple_red", "tomato", "apple",
                                          "plum",   "passionfruit", "lemon", "peach", "pear"};
    return ChooseFromNames(s_names, includeCoinFruit);
}

int RandomFruitTypeLong(bool includeCoinFruit)
{
    static const char* const s_names[] = {"banana", "watermelon", "pineapple"};
    return ChooseFromNames(s_names, includeCoinFruit);
}

// Relies on the cumulative sums already being filled in entry order, the last one being the total.
// With sums 30 and 100, a draw of 29 gives the first entry and 30 the second. When the total is 0
// no random number is used up.
u32 PickPowerUp(const FruitPowerUps* powerUps)
{
    DEBUG_ASSERT(powerUps);
    if (powerUps == nullptr || powerUps->entries.empty())
    {
        return 0;
    }
    const int total = powerUps->entries.back().cumulative;
    if (total > 0)
    {
        const int r = int(GetWaveCalls().GetRandom(u32(total)));
        for (const FruitPowerUp& entry : powerUps->entries)
        {
            if (entry.cumulative > r)
            {
                return entry.powerId;
            }
        }
    }
    return powerUps->entries.front().powerId;
}

const FruitCriticalSettings& GetFruitCriticalSettings()
{
    return s_critical;
}

bool IsCriticalFrenzy()
{
    // The halving is done in whole numbers: a base chance of 5 gives 2, so a rate of 2.2 already
    // counts as frenzy.
    return GetWaveCalls().GetCriticalRate(0) > float(s_critical.baseChance / 2);
}
} // namespace Pulpstrike
