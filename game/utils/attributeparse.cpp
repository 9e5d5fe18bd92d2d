// The attribute parsers.
#include "game/utils/attributeparse.h"

#include "engine/types/stringhash.h"

#include <cstdlib>
#include <cstring>

namespace Pulpstrike
{
namespace
{
// The text after the next comma at or after at, or null at the end of the text.
const char* AfterComma(const char* at)
{
    // A comma that ends the text counts as no comma, so "1,2," holds two pieces. An empty piece in
    // the middle still counts: in "1,,3" the second piece converts to 0.
    const char* comma = std::strchr(at, ',');
    return comma != nullptr && comma[1] != '\0' ? comma + 1 : nullptr;
}
} // namespace

void ParseColour(Colour& out, const char* text)
{
    if (text == nullptr || *text == '\0')
    {
        return;
    }
    // The presets stand for channels the text leaves out: "10,20" gives (10, 20, 255, 255),
    // opaque.
    long channels[4] = {255, 255, 255, 255};
    const char* at = text;
    for (int i = 0; i < 4 && at != nullptr; ++i)
    {
        channels[i] = std::strtol(at, nullptr, 10);
        at = AfterComma(at);
    }
    out = Colour(Vellum::u8(channels[0] & 0xFF), Vellum::u8(channels[1] & 0xFF),
                 Vellum::u8(channels[2] & 0xFF), Vellum::u8(channels[3] & 0xFF));
}

void ParseFloatList(const char* text, float* values, int count)
{
    if (text == nullptr || *text == '\0' || values == nullptr)
    {
        return;
    }
    const char* at = text;
    for (int i = 0; i < count; ++i)
    {
        if (at != nullptr)
        {
            values[i] = std::strtof(at, nullptr);
            at = AfterComma(at);
        }
        else
        {
            // The index i - 1 is valid because at is non-null on the first pass, so values[0] is
            // parsed before anything repeats. "1,2" with count 4 gives 1, 2, 2, 2.
            values[i] = values[i - 1];
        }
    }
}

int FindNameIndex(const char* name, const Vellum::u32* nameHashes, int count)
{
    if (name == nullptr || *name == '\0' || nameHashes == nullptr)
    {
        return 0;
    }
    // Only hashes are compared, so the table must be built with the same case-insensitive hash.
    const Vellum::u32 hash = Vellum::HashStringNoCase(name);
    for (int i = 0; i < count; ++i)
    {
        if (nameHashes[i] == hash)
        {
            return i;
        }
    }
    return 0;
}

int ParseNameMask(const char* list, const Vellum::u32* nameHashes, int count)
{
    if (list == nullptr || nameHashes == nullptr)
    {
        return 0;
    }
    Vellum::u32 mask = 0;
    const char* at = list;
    while (*at != '\0')
    {
        while (*at == ' ')
        {
            ++at;
        }
        const char* comma = std::strchr(at, ',');
        const Vellum::u32 length = Vellum::u32(comma != nullptr ? comma - at : std::strlen(at));
        // An empty piece, as between the commas of "A,,B", is skipped and never looked up.
        if (length > 0)
        {
            const Vellum::u32 hash = Vellum::HashStringNoCase(at, length);
            for (int i = 0; i < count; ++i)
            {
                if (nameHashes[i] == hash)
                {
                    // The modulo keeps the shift within 32 bits, so entry 33 shares bit 1 with
                    // entry 1.
                    mask |= 1u << (i % 32);
                    break;
                }
            }
        }
        if (comma == nullptr)
        {
            break;
        }
        at = comma + 1;
    }
    // Entry 31 sets the sign bit, so a valid mask can be negative: test it with != 0, not > 0.
    return int(mask);
}

bool StringsEqual(const char* a, const char* b)
{
    // Two empty strings do not count as equal.
    return a != nullptr && b != nullptr && *a != '\0' && std::strcmp(a, b) == 0;
}
} // namespace Pulpstrike
