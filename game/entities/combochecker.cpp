// Classifying a combo's fruit: counting its kinds, then the single-kind, pattern, pair and length rules.
#include "game/entities/combochecker.h"

#include "engine/debug/debugreport.h"
#include "engine/math/random.h"
#include "engine/types/stringhash.h"
#include "game/core/gamehelpers.h"
#include "game/entities/fruitlist.h"

namespace Pulpstrike
{
namespace
{
// Turns the fruit of one combo into a combo number: CheckCombo counts the kinds, then tries its
// rules in order and returns at the first match, with the plain length as the last resort. The
// number is also the row in kComboStars from which the name and a random star picture are taken.
// The counts sit in one static table that each call overwrites, so calls must not overlap.
constexpr int CT_NONE = kComboTypeNone;
constexpr int CT_MAX = kComboTypeMax;

// These values are row numbers in kComboStars, so the enum and the table must change together. The
// numbers 6 to 18 come from kSingleKinds instead.
enum ComboType
{
    CT_3_FRUIT = 0,
    CT_4_FRUIT = 1,
    CT_5_FRUIT = 2,
    CT_6_FRUIT = 3,
    CT_ALL_DIFFERENT = 4,
    CT_7_FRUIT_PLUS = 5,
    CT_FULLHOUSE = 20,
    CT_2_PAIR = 21,
    CT_3_OF_A_KIND = 22,
    CT_4_OF_A_KIND = 23,
    CT_PATTERN = 24,
};

// Each kind's name, then how many star pictures it has and the pictures (under textures/).
struct ComboStars
{
    const char* name;
    // Text, of which only the first character is read, so a row can state at most one digit; the
    // slots after its pictures are null.
    const char* count;
    const char* textures[6];
};

const ComboStars kComboStars[kComboTypeMax] = {
    {"3_FRUIT", "2", {"results_screen/star_fruity.tex", "results_screen/star_juicy.tex"}},
    {"4_FRUIT", "2", {"results_screen/star_yummy.tex", "results_screen/star_tasty.tex"}},
    {"5_FRUIT", "2", {"results_screen/star_lush.tex", "results_screen/star_delicious.tex"}},
    {"6_FRUIT", "2", {"results_screen/star_succulent.tex", "results_screen/star_succulent.tex"}},
    {"ALL_DIFFERENT",
     "3",
     {"results_screen/star_fruit_salad.tex", "results_screen/star_fruits_basket.tex",
      "results_screen/star_megamix.tex"}},
    {"7_FRUIT_PLUS", "2", {"results_screen/star_amazing.tex", "results_screen/star_exquisite.tex"}},
    {"ALL_APPLES", "1", {"results_screen/star_its_apples.tex"}},
    {"ALL_ORANGES", "1", {"results_screen/star_vitamin_c.tex"}},
    {"ALL_PINEAPPLES", "1", {"results_screen/star_got_the_sweats.tex"}},
    {"ALL_WATERMELONS", "1", {"results_screen/star_melon_mania.tex"}},
    {"ALL_KIWIS", "1", {"results_screen/star_flightless_bird.tex"}},
    {"ALL_MANGOES", "1", {"results_screen/star_mango_smoothie.tex"}},
    {"ALL_STRAWBERRIES", "1", {"results_screen/star_full_punnet.tex"}},
    {"ALL_PEARS", "1", {"results_screen/star_pear_tree.tex"}},
    {"ALL_BANANAS", "1", {"results_screen/star_banana_cake.tex"}},
    {"ALL_LIMES", "1", {"results_screen/star_scurvy_cure.tex"}},
    {"ALL_LEMONS", "1", {"results_screen/star_lemon_line_up.tex"}},
    {"ALL_COCONUTS", "1", {"results_screen/star_lovely_bunch.tex"}},
    {"ALL_PASSIONFRUITS", "1", {"results_screen/star_passion_punch.tex"}},
    {"ALPHABETICAL", "1", {"results_screen/star_alphabetic.tex"}},
    {"FULLHOUSE", "1", {"results_screen/star_full_house.tex"}},
    {"2_PAIR", "1", {"results_screen/star_two_pairs.tex"}},
    {"3_OF_A_KIND", "1", {"results_screen/star_three_of_a_kind.tex"}},
    {"4_OF_A_KIND", "1", {"results_screen/star_four_of_a_kind.tex"}},
    {"PATTERN", "1", {"results_screen/star_checkers.tex"}},
};

// One-kind combos of these fruit have their own kind; the two rows after them hold type 0 and kind 0.
struct SingleKind
{
    const char* fruit;
    int comboType;
};
const SingleKind kSingleKinds[] = {
    {"apple", 6},      {"apple_red", 6}, {"orange", 7}, {"pineapple", 8},      {"watermelon", 9},
    {"kiwi", 10},      {"mango", 11},    {"strawberry", 12}, {"pear", 13},     {"banana", 14},
    {"lime", 15},      {"lemon", 16},    {"coconut", 17},    {"passionfruit", 18},
};
constexpr int kSingleKindNamed = int(sizeof(kSingleKinds) / sizeof(kSingleKinds[0]));
constexpr int kSingleKindRows = kSingleKindNamed + 2;

struct KindCount
{
    int type;
    int count;
};

// Kinds stand in the order they were first cut. Entries past the current number of kinds are left
// over from earlier calls and must not be read.
KindCount s_kinds[kComboMaxFruit];

// The combo kind of a one-kind combo of type; the table's types come from the fruit list as it stands now,
// so a reloaded list is followed. kComboTypeNone when no row matches.
int SingleKindCombo(int type)
{
    static Vellum::u32 s_nameIds[kSingleKindNamed] = {};
    for (int i = 0; i < kSingleKindRows; ++i)
    {
        int rowType = 0;
        int rowCombo = 0;
        if (i < kSingleKindNamed)
        {
            // 0 marks a name not hashed yet. Only the hash is kept between calls; the type is
            // looked up each time.
            if (s_nameIds[i] == 0)
            {
                s_nameIds[i] = Vellum::HashStringNoCase(kSingleKinds[i].fruit);
            }
            rowType = FruitTypeFromName(s_nameIds[i], false);
            rowCombo = kSingleKinds[i].comboType;
        }
        if (rowType == type)
        {
            return rowCombo;
        }
    }
    return kComboTypeNone;
}

// The default case stands for seven or more, which holds because CheckCombo has already raised a
// negative count to 0.
int ComboByLength(int count)
{
    switch (count)
    {
    case 0:
    case 1:
    case 2:
        return kComboTypeNone;
    case 3:
        return CT_3_FRUIT;
    case 4:
        return CT_4_FRUIT;
    case 5:
        return CT_5_FRUIT;
    case 6:
        return CT_6_FRUIT;
    default:
        return CT_7_FRUIT_PLUS;
    }
}
} // namespace

int CheckCombo(const int* fruits, int count, int* mostFrequent)
{
    DEBUG_ASSERT(fruits);
    // Bad input is treated as an empty combo: no kinds are counted, mostFrequent gets 0 and the
    // result is kComboTypeNone.
    if (fruits == nullptr || count < 0)
    {
        count = 0;
    }
    // Each fruit can add one kind, so this limit also keeps s_kinds within its bounds.
    if (count > kComboMaxFruit)
    {
        DEBUG_WARNING("CheckCombo> %d fruit in one combo; only the first %d count", count, kComboMaxFruit);
        count = kComboMaxFruit;
    }

    // Count the kinds in cut order; grouped stays set while every repeat follows its own kind.
    int kinds = 0;
    int best = 0;
    int bestCount = 0;
    bool grouped = true;
    for (int i = 0; i < count; ++i)
    {
        const int type = fruits[i];
        bool known = false;
        for (int k = 0; k < kinds; ++k)
        {
            if (s_kinds[k].type != type)
            {
                continue;
            }
            known = true;
            // Only a strictly higher count takes the lead, so a tie goes to the kind that got
            // there first: A B B A gives B.
            if (++s_kinds[k].count > bestCount)
            {
                bestCount = s_kinds[k].count;
                best = type;
            }
            // In A B A the second A finds its kind at 0 while the newest is 1, so the combo is not
            // grouped; A A B B stays grouped.
            if (k != kinds - 1)
            {
                grouped = false;
            }
        }
        if (!known)
        {
            s_kinds[kinds++] = KindCount{type, 1};
            if (bestCount == 0)
            {
                best = type;
                bestCount = 1;
            }
        }
    }
    if (mostFrequent != nullptr)
    {
        *mostFrequent = count > 0 ? best : 0;
    }

    // The length is not tested here: three apples and six apples both give 6. A kind without a row
    // falls through to the length, so five of it give CT_5_FRUIT.
    if (kinds == 1)
    {
        const int single = SingleKindCombo(s_kinds[0].type);
        if (single != kComboTypeNone)
        {
            return single;
        }
    }
    else if (kinds == 2)
    {
        // Two fruit, A B, are still grouped and so make no pattern; A B A is the shortest that
        // does.
        if (!grouped)
        {
            bool alternates = true;
            for (int i = 0; i < count && alternates; ++i)
            {
                // Even places must hold the first kind cut and odd places the second: A B B A
                // fails at its third fruit.
                alternates = fruits[i] == s_kinds[i % 2].type;
            }
            if (alternates)
            {
                return CT_PATTERN;
            }
        }
        // With two kinds in five fruit, a count of 2 means the other is 3. A B A B A has the same
        // counts but has already returned as a pattern.
        if (count == 5 && (s_kinds[0].count == 2 || s_kinds[1].count == 2))
        {
            return CT_FULLHOUSE;
        }
    }
    else if (kinds >= 3)
    {
        // Three kinds in five fruit split 2-2-1 or 3-1-1. In the first split at least one of the
        // first two kinds has 2, in the second none has, so the third need not be checked.
        if (kinds == 3 && count == 5 && (s_kinds[0].count == 2 || s_kinds[1].count == 2))
        {
            return CT_2_PAIR;
        }
        // Three or four fruit that all differ are left to the length rule.
        if (kinds == count && count >= 5)
        {
            return CT_ALL_DIFFERENT;
        }
    }

    // Counts must match exactly: five of one kind and one of another find nothing here and become
    // CT_6_FRUIT.
    if (kinds >= 2)
    {
        int found = kComboTypeNone;
        for (int k = 0; k < kinds; ++k)
        {
            // A three counts only while nothing is found, but a four replaces it, so 3 + 4 gives
            // CT_4_OF_A_KIND in either order.
            if (s_kinds[k].count == 3 && found == kComboTypeNone)
            {
                found = CT_3_OF_A_KIND;
            }
            else if (s_kinds[k].count == 4)
            {
                found = CT_4_OF_A_KIND;
            }
        }
        if (found != kComboTypeNone)
        {
            return found;
        }
    }
    return ComboByLength(count);
}

const char* GetComboTypeName(int comboType)
{
    const int starType = comboType;
    // kComboTypeNone is refused too, so a caller passing on CheckCombo's result must be ready for
    // null.
    if (!(starType > CT_NONE && starType < CT_MAX))
    {
        DEBUG_ASSERT(starType > CT_NONE && starType < CT_MAX);
        return nullptr;
    }
    return kComboStars[starType].name;
}

Vellum::SmartPtr<Vellum::Texture> GetComboStarTexture(int comboType)
{
    Vellum::SmartPtr<Vellum::Texture> texture;
    if (comboType <= kComboTypeNone || comboType >= kComboTypeMax)
    {
        return texture;
    }
    const ComboStars& row = kComboStars[comboType];
    const Vellum::u32 count = Vellum::u32(row.count[0] - '0');
    const Vellum::u32 index = Vellum::Math::GetGlobalRandom().GetRandom(count);
    // A draw that is not below count falls back to the first picture, so an empty slot is not
    // passed on.
    LoadLocalizedTexture(texture, row.textures[index < count ? index : 0]);
    return texture;
}
} // namespace Pulpstrike
