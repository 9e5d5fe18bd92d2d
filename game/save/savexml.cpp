// The save file's attribute forms.
#include "game/save/savexml.h"

#include "engine/debug/debugreport.h"

#include <tinyxml.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace Pulpstrike
{
namespace
{
// The number at the start of text (after blanks), clamped to the 32-bit range; false when there is none.
bool ParseInt(const char* text, Vellum::s32& value)
{
    if (text == nullptr)
    {
        return false;
    }
    char* end = nullptr;
    errno = 0;
    const long long parsed = std::strtoll(text, &end, 10);
    // No digits were found, and value stays untouched, which lets callers keep a default. Text
    // after the number is ignored: "12abc" gives 12.
    if (end == text)
    {
        return false;
    }
    // The number is parsed wider than 32 bits so that it can be clamped instead of wrapped:
    // "3000000000" gives 2147483647.
    value = parsed < INT_MIN ? INT_MIN : (parsed > INT_MAX ? INT_MAX : Vellum::s32(parsed));
    return true;
}

bool ParseFloat(const char* text, float& value)
{
    if (text == nullptr)
    {
        return false;
    }
    char* end = nullptr;
    const double parsed = std::strtod(text, &end);
    // strtod also accepts "inf" and "nan", which must not get into the game's values. The size
    // limit lies just below the largest float, about 3.4e38, so the cast below stays in range. On
    // failure value is unchanged.
    if (end == text || !std::isfinite(parsed) || std::fabs(parsed) > 3.0e38)
    {
        return false;
    }
    value = float(parsed);
    return true;
}

// The number at the start of text, or 0.
float FloatOrZero(const char* text)
{
    float value = 0.0f;
    return ParseFloat(text, value) ? value : 0.0f;
}
} // namespace

void SetIntAttribute(TiXmlElement* element, const char* name, Vellum::s32 value)
{
    char text[16];
    std::snprintf(text, sizeof(text), "%d", int(value));
    element->SetAttribute(name, text);
}

void SetUnsignedAttribute(TiXmlElement* element, const char* name, Vellum::u32 value)
{
    char text[16];
    std::snprintf(text, sizeof(text), "%u", unsigned(value));
    element->SetAttribute(name, text);
}

void SetFloatAttribute(TiXmlElement* element, const char* name, float value)
{
    // Large enough for any finite float: a sign, 39 digits, the point and 6 decimals make 47
    // characters. With six decimals, 0.0000001 is stored as 0.000000.
    char text[64];
    std::snprintf(text, sizeof(text), "%f", double(value));
    element->SetAttribute(name, text);
}

void SetBoolAttribute(TiXmlElement* element, const char* name, bool value)
{
    element->SetAttribute(name, value ? "true" : "false");
}

void SetVectorAttribute(TiXmlElement* element, const char* name, const Vector3& value)
{
    char text[200];
    std::snprintf(text, sizeof(text), "%f,%f,%f", double(value.x), double(value.y), double(value.z));
    element->SetAttribute(name, text);
}

void SetIntListAttribute(TiXmlElement* element, const char* name, const Vellum::s32* values,
                         Vellum::u32 count)
{
    // An empty list is stored as no attribute at all, which ParseIntList reads back as count 0.
    if (count == 0)
    {
        return;
    }
    std::string text;
    for (Vellum::u32 i = 0; i < count; ++i)
    {
        char item[16];
        std::snprintf(item, sizeof(item), i == 0 ? "%d" : ",%d", int(values[i]));
        // Tested before the value is added, so the text ends with a whole number and stays within
        // the limit that ParseIntList applies when reading.
        if (text.size() + std::strlen(item) > kSaveListTextLimit)
        {
            DEBUG_LOG("SetIntListAttribute> '%s' keeps its first %u of %u values, which fill %u characters",
                      name, i, count, kSaveListTextLimit);
            break;
        }
        text += item;
    }
    element->SetAttribute(name, text.c_str());
}

bool ReadIntAttribute(const TiXmlElement* element, const char* name, Vellum::s32& value)
{
    return ParseInt(element->Attribute(name), value);
}

bool ReadUnsignedAttribute(const TiXmlElement* element, const char* name, Vellum::u32& value)
{
    const char* text = element->Attribute(name);
    if (text == nullptr)
    {
        return false;
    }
    char* end = nullptr;
    const unsigned long long parsed = std::strtoull(text, &end, 10);
    if (end == text)
    {
        return false;
    }
    // Keeps the low 32 bits, so a number too large wraps instead of being clamped as in ParseInt:
    // 4294967296 gives 0.
    value = Vellum::u32(parsed & 0xFFFFFFFFull);
    return true;
}

bool ReadFloatAttribute(const TiXmlElement* element, const char* name, float& value)
{
    return ParseFloat(element->Attribute(name), value);
}

bool ReadBoolAttribute(const TiXmlElement* element, const char* name)
{
    const char* text = element->Attribute(name);
    // Only the exact text "true" counts; "1", "True" and a missing attribute all read as false.
    return text != nullptr && std::strcmp(text, "true") == 0;
}

Vector3 ReadVectorAttribute(const TiXmlElement* element, const char* name)
{
    Vector3 value(0.0f, 0.0f, 0.0f);
    const char* text = element->Attribute(name);
    if (text == nullptr || *text == 0)
    {
        return value;
    }
    // Parsing stops by itself at the comma, so the text need not be split. A part that is missing
    // or holds no number becomes 0: "1.5,2" gives (1.5, 2, 0) and "1,,3" gives (1, 0, 3).
    value.x = FloatOrZero(text);
    const char* comma = std::strchr(text, ',');
    if (comma != nullptr)
    {
        value.y = FloatOrZero(comma + 1);
        comma = std::strchr(comma + 1, ',');
        if (comma != nullptr)
        {
            value.z = FloatOrZero(comma + 1);
        }
    }
    return value;
}

Vellum::u32 ParseIntList(const char* text, Vellum::s32* values, Vellum::u32 capacity, const char* what)
{
    if (text == nullptr || *text == 0)
    {
        return 0;
    }
    std::string bounded(text);
    if (bounded.size() > kSaveListTextLimit)
    {
        DEBUG_LOG("ParseIntList> '%s' is longer than %u characters; the rest is dropped", what,
                  kSaveListTextLimit);
        // A number cut by the limit is not a whole number: end at the last separator inside it.
        const bool cutInsideItem = bounded[kSaveListTextLimit] != ',';
        // With a limit of 5, "12,345" is cut to "12,34" and then back to "12", since 34 was never
        // a value in the list. "12,34,5" has its comma right at the limit, so "12,34" stays whole.
        // Without any comma, nothing is kept.
        bounded.resize(kSaveListTextLimit);
        if (cutInsideItem)
        {
            const size_t comma = bounded.find_last_of(',');
            bounded.resize(comma == std::string::npos ? 0 : comma);
        }
    }
    Vellum::u32 count = 0;
    size_t start = 0;
    // start may equal the size, so a trailing comma gives one more, empty item. Items without a
    // number are stored as 0 and keep their place: "1,,3" gives 1, 0, 3 and "5," gives 5, 0.
    while (start <= bounded.size() && !bounded.empty())
    {
        const size_t comma = bounded.find(',', start);
        const std::string item = bounded.substr(start, comma == std::string::npos ? std::string::npos
                                                                                   : comma - start);
        // Tested before storing, so values never gets more than capacity entries; the numbers read
        // so far are kept.
        if (count == capacity)
        {
            DEBUG_LOG("ParseIntList> '%s' holds more than %u values; the rest is dropped", what, capacity);
            break;
        }
        Vellum::s32 value = 0;
        values[count++] = ParseInt(item.c_str(), value) ? value : 0;
        if (comma == std::string::npos)
        {
            break;
        }
        start = comma + 1;
    }
    return count;
}

bool FitsNameField(const char* text, Vellum::u32 size, const char* what)
{
    const size_t length = text != nullptr ? std::strlen(text) : 0;
    // Strictly less, to leave room for the closing zero: a field of 8 takes 7 characters. A null
    // text has length 0 and fits.
    if (length < size)
    {
        return true;
    }
    // The engine's formatter takes no precision: the name's start is cut here.
    DEBUG_LOG("FitsNameField> the %s '%s...' of %u characters is longer than %u; the entry is left out", what,
              std::string(text, 40).c_str(), Vellum::u32(length), size - 1);
    return false;
}

void CopyBoundedName(char* out, Vellum::u32 size, const char* text, const char* what)
{
    const char* source = text != nullptr ? text : "";
    const size_t length = std::strlen(source);
    // size must be at least 1, because size - 1 would wrap at 0. With size 8, a name of 10
    // characters keeps 7 and the zero takes the last place.
    const size_t kept = length < size ? length : size - 1;
    if (kept < length)
    {
        DEBUG_LOG("CopyBoundedName> a %s of %u characters is cut to %u", what, Vellum::u32(length), size - 1);
    }
    std::memcpy(out, source, kept);
    out[kept] = 0;
}
} // namespace Pulpstrike
