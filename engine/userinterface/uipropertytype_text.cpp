// Text forms of property values: value to text and text to value.
#include "engine/debug/debugreport.h"
#include "engine/userinterface/quilluiutil.h"
#include "engine/userinterface/uipropertytype.h"
#include "engine/userinterface/uitextscanner.h"

#include <cstdio>

namespace Vellum
{
namespace UIPropertyType
{
namespace
{
// Turns property values into text and back. The numeric readers start from the type's default and
// let ReadFloats, ReadWhole or the colour loop overwrite the fields the text supplies, so a short
// or broken text leaves the rest at the default. Writers build their text through WriteFloats,
// WriteWhole or a local buffer. Rotations reuse the Vector3 form and Bool32 the bool form, so a
// change to one changes both. Bool and UISoundOrCustom are read by comparing whole words without
// regard to case.
bool IsNullOrEmpty(const char* text)
{
    return text == nullptr || text[0] == 0;
}

// Whole-text equality with A to Z folded.
bool EqualsNoCase(const char* text, const char* expected)
{
    for (; *text != 0 && *expected != 0; ++text, ++expected)
    {
        // Folding by hand covers ASCII letters only and does not depend on the locale.
        const char a = (*text >= 'A' && *text <= 'Z') ? char(*text - 'A' + 'a') : *text;
        const char b = (*expected >= 'A' && *expected <= 'Z') ? char(*expected - 'A' + 'a') : *expected;
        if (a != b)
        {
            return false;
        }
    }
    // The loop stops at the end of the shorter text, so both must have ended here: "Tru" against
    // "True" compares the terminator with 'e' and fails.
    return *text == *expected;
}

// Reads "%f,%f,...": each field the text supplies replaces the default already in fields.
template <size_t N> void ReadFloats(const char* text, float (&fields)[N])
{
    UITextScanner scanner(text);
    for (size_t i = 0; i < N; ++i)
    {
        // The separator must be consumed before the number, and there is none before field 0.
        // Stopping at the first failure keeps later numbers from landing in the wrong field: "1,2"
        // read into three zeros fails at i = 2 and gives 1,2,0.
        if ((i > 0 && !scanner.Expect(',')) || !scanner.ReadFloat(fields[i]))
        {
            return;
        }
    }
}

// The float text form of every field, joined by ",".
template <size_t N> AsciiString WriteFloats(const float (&fields)[N])
{
    AsciiString text;
    for (size_t i = 0; i < N; ++i)
    {
        if (i > 0)
        {
            text += ',';
        }
        // The largest float in fixed notation has 39 digits; with sign, point and five decimals
        // that is 46 characters, so 64 leaves room for the terminator.
        char number[64];
        FormatFloat(number, int(sizeof(number)), fields[i], 5);
        text += number;
    }
    return text;
}

// "%d", "%u" or "%ld": one integer, the default when the text holds none that fits N.
template <typename N> N ReadWhole(const char* text)
{
    N value = DefaultValue<N>();
    // The result is ignored because a failed read leaves the default: "99999999999" does not fit
    // an int and gives 0.
    UITextScanner(text).ReadInteger(value);
    return value;
}

// format must match N exactly, since value passes through a variable argument list. The longest
// 64-bit number takes 20 characters with its sign, which fits the buffer.
template <typename N> AsciiString WriteWhole(const char* format, N value)
{
    char text[32];
    std::snprintf(text, sizeof(text), format, value);
    return AsciiString(text);
}

// Takes an int so that an out-of-range number arrives intact: 300 becomes 255 and -5 becomes 0,
// where a plain cast to u8 would turn 300 into 44. text is used only for the log line.
u8 ClampChannel(int channel, const char* text)
{
    if (channel >= 0 && channel <= 255)
    {
        return u8(channel);
    }
    const int clamped = channel < 0 ? 0 : 255;
    DEBUG_LOG(
        "UIPropertyType::StringToValue> Sorry, colour channel %d of \"%s\" is outside 0 to 255; %d used.",
        int(channel), text, clamped);
    return u8(clamped);
}
} // namespace

template <> bool StringToValue<bool>(const char* text)
{
    // The null test must come first because EqualsNoCase reads through the pointer. Every text
    // other than "True" is false, including "1" and "True" with a blank around it.
    return !IsNullOrEmpty(text) && EqualsNoCase(text, "True");
}
template <> AsciiString ValueToString<bool>(const bool& value)
{
    return AsciiString(value ? "True" : "False");
}

template <> Bool32 StringToValue<Bool32>(const char* text)
{
    return Bool32(StringToValue<bool>(text));
}
template <> AsciiString ValueToString<Bool32>(const Bool32& value)
{
    return ValueToString<bool>(bool(value));
}

template <> AsciiString StringToValue<AsciiString>(const char* text)
{
    // The text is taken whole: commas and blanks are part of the value, not separators.
    return AsciiString(text);
}
template <> AsciiString ValueToString<AsciiString>(const AsciiString& value)
{
    return value;
}

template <> float StringToValue<float>(const char* text)
{
    // A one-element array lets a single float share the reading path of the vectors.
    float fields[1] = {DefaultValue<float>()};
    ReadFloats(text, fields);
    return fields[0];
}
template <> AsciiString ValueToString<float>(const float& value)
{
    const float fields[1] = {value};
    return WriteFloats(fields);
}

template <> Vector2 StringToValue<Vector2>(const char* text)
{
    const Vector2& d = DefaultValue<Vector2>();
    float fields[2] = {d.x, d.y};
    ReadFloats(text, fields);
    return Vector2(fields[0], fields[1]);
}
template <> AsciiString ValueToString<Vector2>(const Vector2& value)
{
    const float fields[2] = {value.x, value.y};
    return WriteFloats(fields);
}

template <> Vector3 StringToValue<Vector3>(const char* text)
{
    const Vector3& d = DefaultValue<Vector3>();
    float fields[3] = {d.x, d.y, d.z};
    ReadFloats(text, fields);
    return Vector3(fields[0], fields[1], fields[2]);
}
template <> AsciiString ValueToString<Vector3>(const Vector3& value)
{
    const float fields[3] = {value.x, value.y, value.z};
    return WriteFloats(fields);
}

template <> ComponentRotation StringToValue<ComponentRotation>(const char* text)
{
    // Missing angles take the Vector3 default of zero, which agrees with the default rotation.
    const Vector3 angles = StringToValue<Vector3>(text);
    return ComponentRotation(angles.x, angles.y, angles.z);
}
template <> AsciiString ValueToString<ComponentRotation>(const ComponentRotation& value)
{
    return ValueToString<Vector3>(value.angles);
}

template <> Vector4 StringToValue<Vector4>(const char* text)
{
    const Vector4& d = DefaultValue<Vector4>();
    float fields[4] = {d.x, d.y, d.z, d.w};
    ReadFloats(text, fields);
    return Vector4(fields[0], fields[1], fields[2], fields[3]);
}
template <> AsciiString ValueToString<Vector4>(const Vector4& value)
{
    const float fields[4] = {value.x, value.y, value.z, value.w};
    return WriteFloats(fields);
}

template <> int StringToValue<int>(const char* text)
{
    return ReadWhole<int>(text);
}
template <> AsciiString ValueToString<int>(const int& value)
{
    return WriteWhole("%d", value);
}

template <> unsigned int StringToValue<unsigned int>(const char* text)
{
    return ReadWhole<unsigned int>(text);
}
template <> AsciiString ValueToString<unsigned int>(const unsigned int& value)
{
    return WriteWhole("%u", value);
}

template <> long StringToValue<long>(const char* text)
{
    return ReadWhole<long>(text);
}
template <> AsciiString ValueToString<long>(const long& value)
{
    return WriteWhole("%ld", value);
}

template <> Colour StringToValue<Colour>(const char* text)
{
    const Colour& d = DefaultValue<Colour>();
    // Held as int, not u8, so that ClampChannel can see values outside 0 to 255. The start values
    // are white, so "10,20" ends the loop at i = 2 and gives 10,20,255,255.
    int channels[4] = {d.r, d.g, d.b, d.a};
    UITextScanner scanner(text);
    for (int i = 0; i < 4; ++i)
    {
        if ((i > 0 && !scanner.Expect(',')) || !scanner.ReadInteger(channels[i]))
        {
            break;
        }
    }
    // Each channel is clamped on its own, so a text with two bad channels writes two log lines.
    return Colour(ClampChannel(channels[0], text), ClampChannel(channels[1], text),
                  ClampChannel(channels[2], text), ClampChannel(channels[3], text));
}
template <> AsciiString ValueToString<Colour>(const Colour& value)
{
    // Four channels of up to three digits, three commas and the terminator need 16 characters.
    char text[32];
    std::snprintf(text, sizeof(text), "%d,%d,%d,%d", int(value.r), int(value.g), int(value.b), int(value.a));
    return AsciiString(text);
}

template <> UIAnimationLerp::UIAnimationLerp StringToValue<UIAnimationLerp::UIAnimationLerp>(const char* text)
{
    return UIAnimationLerp::FromName(text);
}
template <>
AsciiString ValueToString<UIAnimationLerp::UIAnimationLerp>(const UIAnimationLerp::UIAnimationLerp& value)
{
    return UIAnimationLerp::GetName(value);
}

template <> UISoundOrCustom::UISoundOrCustom StringToValue<UISoundOrCustom::UISoundOrCustom>(const char* text)
{
    if (IsNullOrEmpty(text) || EqualsNoCase(text, "Undefined"))
    {
        return UISoundOrCustom::Undefined;
    }
    // Any other text reads as Custom, so a misspelt "Sond" becomes Custom, not Undefined.
    return EqualsNoCase(text, "Sound") ? UISoundOrCustom::Sound : UISoundOrCustom::Custom;
}
template <>
AsciiString ValueToString<UISoundOrCustom::UISoundOrCustom>(const UISoundOrCustom::UISoundOrCustom& value)
{
    switch (value)
    {
    case UISoundOrCustom::Sound:
        return AsciiString("Sound");
    case UISoundOrCustom::Custom:
        return AsciiString("Custom");
    // Covers Undefined and any value without a name; both read back as Undefined.
    default:
        return AsciiString("Undefined");
    }
}
} // namespace UIPropertyType
} // namespace Vellum
