// The kinsoku table: characters that may not start a line (closing punctuation, small kana, iteration and
// sound marks, units) or may not end one (opening brackets, currency signs), and its look-up.
#include "engine/unicode/linebreak.h"

#include <algorithm>
#include <iterator>

namespace Vellum
{
namespace
{
// Answers, for a single code point, whether a line break is forbidden before it or after it. Both
// public tests go through KinsokuFlags, which bisects a constant table and returns a small bit
// set, and each then masks out its own bit. The table's order is checked at compile time, so the
// search needs no set-up and there is no mutable state to guard between threads.
// IsLineBreakOpportunity combines the answers: it asks the first question of the character at the
// break and, when that is a space, of the one following, and the second question of the character
// before the break.
constexpr u8 kNoBreakBefore = 1; // may not start a line
// The two flags are separate bits so that one entry can hold both: 0x0027 stores 1 | 2 = 3 and
// answers yes to either test.
constexpr u8 kNoBreakAfter = 2;  // may not end a line

// One restricted character. A code point needs an entry only if it carries a restriction, since a
// missing one reads as flags 0.
struct KinsokuEntry
{
    u32 codePoint;
    u8 flags;
};

// Sorted by code point for the bisection below.
constexpr KinsokuEntry kKinsoku[] = {
    {0x0021, kNoBreakBefore},
    {0x0024, kNoBreakAfter},
    {0x0025, kNoBreakBefore},
    {0x0027, kNoBreakBefore | kNoBreakAfter},
    {0x0028, kNoBreakAfter},
    {0x0029, kNoBreakBefore},
    {0x002C, kNoBreakBefore},
    {0x002E, kNoBreakBefore},
    {0x002F, kNoBreakBefore | kNoBreakAfter},
    {0x003A, kNoBreakBefore},
    {0x003B, kNoBreakBefore},
    {0x003F, kNoBreakBefore},
    {0x005B, kNoBreakAfter},
    {0x005C, kNoBreakAfter},
    {0x005D, kNoBreakBefore},
    {0x007B, kNoBreakAfter},
    {0x007D, kNoBreakBefore},
    {0x00A2, kNoBreakBefore},
    {0x00A3, kNoBreakAfter},
    {0x00A5, kNoBreakAfter},
    {0x00A7, kNoBreakAfter},
    {0x00A8, kNoBreakBefore},
    {0x00A9, kNoBreakBefore},
    {0x00AE, kNoBreakBefore},
    {0x00B0, kNoBreakBefore},
    {0x00B7, kNoBreakBefore | kNoBreakAfter},
    {0x02C7, kNoBreakBefore},
    {0x02C9, kNoBreakBefore},
    {0x200B, kNoBreakBefore},
    {0x2013, kNoBreakBefore},
    {0x2014, kNoBreakBefore},
    {0x2015, kNoBreakBefore},
    {0x2016, kNoBreakBefore},
    {0x2018, kNoBreakAfter},
    {0x2019, kNoBreakBefore},
    {0x201C, kNoBreakAfter},
    {0x201D, kNoBreakBefore},
    {0x2022, kNoBreakBefore},
    {0x2025, kNoBreakBefore},
    {0x2026, kNoBreakBefore},
    {0x2027, kNoBreakBefore},
    {0x2032, kNoBreakBefore},
    {0x2033, kNoBreakBefore},
    {0x2035, kNoBreakAfter},
    {0x2103, kNoBreakBefore},
    {0x2122, kNoBreakBefore},
    {0x2236, kNoBreakBefore},
    {0x2574, kNoBreakBefore},
    {0x266F, kNoBreakAfter},
    {0x3001, kNoBreakBefore},
    {0x3002, kNoBreakBefore},
    {0x3003, kNoBreakBefore},
    {0x3005, kNoBreakBefore},
    {0x3008, kNoBreakAfter},
    {0x3009, kNoBreakBefore},
    {0x300A, kNoBreakAfter},
    {0x300B, kNoBreakBefore},
    {0x300C, kNoBreakAfter},
    {0x300D, kNoBreakBefore},
    {0x300E, kNoBreakAfter},
    {0x300F, kNoBreakBefore},
    {0x3010, kNoBreakAfter},
    {0x3011, kNoBreakBefore},
    {0x3012, kNoBreakAfter},
    {0x3014, kNoBreakAfter},
    {0x3015, kNoBreakBefore},
    {0x3016, kNoBreakAfter},
    {0x3017, kNoBreakBefore},
    {0x301D, kNoBreakAfter},
    {0x301E, kNoBreakBefore},
    {0x301F, kNoBreakBefore},
    {0x3041, kNoBreakBefore},
    {0x3043, kNoBreakBefore},
    {0x3045, kNoBreakBefore},
    {0x3047, kNoBreakBefore},
    {0x3049, kNoBreakBefore},
    {0x3063, kNoBreakBefore},
    {0x3083, kNoBreakBefore},
    {0x3085, kNoBreakBefore},
    {0x3087, kNoBreakBefore},
    {0x308E, kNoBreakBefore},
    {0x3099, kNoBreakBefore},
    {0x309A, kNoBreakBefore},
    {0x309B, kNoBreakBefore},
    {0x309C, kNoBreakBefore},
    {0x309D, kNoBreakBefore},
    {0x309E, kNoBreakBefore},
    {0x30A1, kNoBreakBefore},
    {0x30A3, kNoBreakBefore},
    {0x30A5, kNoBreakBefore},
    {0x30A7, kNoBreakBefore},
    {0x30A9, kNoBreakBefore},
    {0x30C3, kNoBreakBefore},
    {0x30E3, kNoBreakBefore},
    {0x30E5, kNoBreakBefore},
    {0x30E7, kNoBreakBefore},
    {0x30EE, kNoBreakBefore},
    {0x30F5, kNoBreakBefore},
    {0x30F6, kNoBreakBefore},
    {0x30FB, kNoBreakBefore},
    {0x30FC, kNoBreakBefore},
    {0x30FD, kNoBreakBefore},
    {0x30FE, kNoBreakBefore},
    {0xFE30, kNoBreakBefore},
    {0xFE50, kNoBreakBefore},
    {0xFE51, kNoBreakBefore},
    {0xFE52, kNoBreakBefore},
    {0xFE54, kNoBreakBefore},
    {0xFE55, kNoBreakBefore},
    {0xFE56, kNoBreakBefore},
    {0xFE57, kNoBreakBefore},
    {0xFE59, kNoBreakAfter},
    {0xFE5A, kNoBreakBefore},
    {0xFE5B, kNoBreakAfter},
    {0xFE5C, kNoBreakBefore},
    {0xFE5D, kNoBreakAfter},
    {0xFE5E, kNoBreakBefore},
    {0xFF01, kNoBreakBefore},
    {0xFF02, kNoBreakBefore},
    {0xFF04, kNoBreakAfter},
    {0xFF05, kNoBreakBefore},
    {0xFF07, kNoBreakBefore},
    {0xFF08, kNoBreakAfter},
    {0xFF09, kNoBreakBefore},
    {0xFF0C, kNoBreakBefore},
    {0xFF0E, kNoBreakBefore},
    {0xFF1A, kNoBreakBefore},
    {0xFF1B, kNoBreakBefore},
    {0xFF1F, kNoBreakBefore},
    {0xFF20, kNoBreakAfter},
    {0xFF3B, kNoBreakAfter},
    {0xFF3D, kNoBreakBefore},
    {0xFF40, kNoBreakBefore},
    {0xFF5B, kNoBreakAfter},
    {0xFF5C, kNoBreakBefore},
    {0xFF5D, kNoBreakBefore},
    {0xFF5E, kNoBreakBefore},
    {0xFF61, kNoBreakBefore},
    {0xFF64, kNoBreakBefore},
    {0xFF70, kNoBreakBefore},
    {0xFF9E, kNoBreakBefore},
    {0xFF9F, kNoBreakBefore},
    {0xFFE0, kNoBreakBefore | kNoBreakAfter},
    {0xFFE1, kNoBreakAfter},
    {0xFFE5, kNoBreakAfter},
    {0xFFE6, kNoBreakAfter},
};

// Evaluated by the compiler through the static_assert below, so an entry added in the wrong place
// stops the build instead of making look-ups miss at run time.
constexpr bool IsSorted()
{
    // Starts at 1 because each entry is compared with the one before it.
    for (size_t i = 1; i < std::size(kKinsoku); ++i)
    {
        // Equal neighbours fail too. A code point listed twice would have its second entry ignored
        // by the search, so both restrictions must be joined in one entry.
        if (kKinsoku[i - 1].codePoint >= kKinsoku[i].codePoint)
        {
            return false;
        }
    }
    return true;
}
static_assert(IsSorted(), "the kinsoku table is searched by bisection");

// Finds the first entry not below codePoint, then checks that it is an exact match. For 0x0022 the
// search stops at 0x0024, which differs, so the result is 0; for 0x0028 it stops on the entry
// itself and returns 2.
u8 KinsokuFlags(u32 codePoint)
{
    const KinsokuEntry* end = std::end(kKinsoku);
    const KinsokuEntry* found =
        std::lower_bound(std::begin(kKinsoku), end, codePoint,
                         [](const KinsokuEntry& entry, u32 value) { return entry.codePoint < value; });
    // The end test must come first: a code point above the last entry, 0xFFE6, leaves found one
    // past the table, where it must not be read. Code point 0, passed when no character follows,
    // stops at the first entry and gives 0.
    return found != end && found->codePoint == codePoint ? found->flags : 0;
}
} // namespace

// Between a CJK character and 0x3001 a break would otherwise be allowed; the flag on 0x3001 makes
// this return true and the caller refuses it.
bool IsNoBreakBefore(u32 codePoint)
{
    return (KinsokuFlags(codePoint) & kNoBreakBefore) != 0;
}

// Asked of the character that would end the line: with 0x300C before the break, the flags are 2
// and the break is refused, so the opening bracket moves down with its text.
bool IsNoBreakAfter(u32 codePoint)
{
    return (KinsokuFlags(codePoint) & kNoBreakAfter) != 0;
}
} // namespace Vellum
