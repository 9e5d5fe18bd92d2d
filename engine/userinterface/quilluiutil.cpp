// The UI's shared free helpers.
#include "engine/userinterface/quilluiutil.h"

#include "engine/debug/debugreport.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace Vellum
{
// Small stateless helpers for the UI code: scanning and copying text, printing floats, splitting
// paths, comparing and clamping numbers, and converting times. FormatFloat passes its output
// through TrimTrailingZeros, which finds the decimal point with FindChar, and the vector
// comparisons rest on NearlyEqual. DuplicateBytes returns a new[] block that the caller must
// release with delete[], or null when there is nothing to copy.
char* DuplicateBytes(const char* data, int size)
{
    if (size <= 0 || data == nullptr)
    {
        return nullptr;
    }
    char* copy = new char[size_t(size)];
    std::memcpy(copy, data, size_t(size));
    return copy;
}

// Reads up to length bytes and does not stop at a terminator, so length must not exceed what s
// holds.
int FindChar(const char* s, u32 length, char c)
{
    if (s == nullptr)
    {
        return -1;
    }
    for (u32 i = 0; i < length; ++i)
    {
        if (s[i] == c)
        {
            return int(i);
        }
    }
    return -1;
}

int FindCharInString(const char* s, char c)
{
    if (s == nullptr)
    {
        return -1;
    }
    return FindChar(s, u32(std::strlen(s)), c);
}

void TrimTrailingZeros(char* buffer, u32 size)
{
    if (buffer == nullptr || size == 0)
    {
        return;
    }
    const u32 length = u32(strnlen(buffer, size));
    // strnlen stops at size, so a length equal to size means no terminator was found. The last
    // byte is then given up to end the text.
    if (length >= size)
    {
        DEBUG_PANIC("Warning. String too long.");
        buffer[size - 1] = 0;
        return;
    }
    const int point = FindChar(buffer, length, '.');
    if (point < 0)
    {
        return;
    }
    // The loop ends once the point itself is removed, which protects the zeros of the whole part:
    // "10.500" becomes "10.5" and "10.00" becomes "10".
    for (u32 i = length; i > u32(point); --i)
    {
        const char c = buffer[i - 1];
        if (c != '0' && c != '.')
        {
            break;
        }
        buffer[i - 1] = 0;
    }
}

void FormatFloat(char* out, int size, float value, u32 decimals)
{
    if (out == nullptr || size <= 0)
    {
        return;
    }
    // to_chars prints like "%.*f" in the "C" locale and never writes past the end it is given.
    const std::to_chars_result result = std::to_chars(out, out + (size - 1), value, std::chars_format::fixed,
                                                      int(decimals > 1000 ? 1000 : decimals));
    if (result.ec != std::errc())
    {
        DEBUG_PANIC("Warning. String too long.");
        out[0] = 0;
        return;
    }
    *result.ptr = 0;
    TrimTrailingZeros(out, u32(size));
    // A negative value that rounds to zero keeps its sign in the printed text; zero has no sign here.
    if (std::strcmp(out, "-0") == 0)
    {
        out[0] = '0';
        out[1] = 0;
    }
}

AsciiString GetBaseFileName(const AsciiString& path)
{
    const int lastSlash = path.FindLast('/');
    const int lastBackslash = path.FindLast('\\');
    // With no slash of either kind both positions are -1 and start is 0. For "ui/menu.xml" start
    // is 3 and the dot is at 7; in "a.b/menu" the dot lies before start, so it is no extension.
    const int start = (lastSlash > lastBackslash ? lastSlash : lastBackslash) + 1;
    const int dot = path.FindLast('.');
    const int end = dot >= start ? dot : int(path.Length());
    return path.Substring(start, end);
}

bool IsPathOperatorChar(char c)
{
    return c == '.' || c == ':' || c == '@' || c == '^';
}

const char* GetPathRemainder(const AsciiString& s, u32 index)
{
    // An index equal to the length is allowed and gives the empty end of the text.
    if (index > s.Length())
    {
        DEBUG_PANIC("Index %u out of range 0 - %u", index, s.Length());
        return "";
    }
    const char* text = s.c_str() + index;
    while (*text == '.')
    {
        ++text;
    }
    return text;
}

int CompareFloats(float a, float b)
{
    // Equal values also give 1, which leaves 0 for comparisons with NaN.
    if (a >= b)
    {
        return 1;
    }
    if (a < b)
    {
        return -1;
    }
    return 0;
}

int CompareDifference(float a, float b, float threshold)
{
    return CompareFloats(a - b, threshold);
}

bool IsNaN(float x)
{
    return x != x;
}

bool NearlyEqual(float a, float b, float eps)
{
    const float d = a - b;
    return !IsNaN(d) && std::fabs(d) < eps;
}

bool FloatNearlyZero(float a, float eps)
{
    return !IsNaN(a) && std::fabs(a) < eps;
}

bool Vector3NearlyEqual(const Vector3& v, const Vector3& w, float eps)
{
    return NearlyEqual(v.x, w.x, eps) && NearlyEqual(v.y, w.y, eps) && NearlyEqual(v.z, w.z, eps);
}

bool Vector3IsUniform(const Vector3& v, float eps)
{
    // All three pairs are tested because near equality does not carry over: with eps 0.1, the
    // values 1.00, 1.08 and 1.16 pass the first two tests and fail the third.
    return NearlyEqual(v.x, v.y, eps) && NearlyEqual(v.y, v.z, eps) && NearlyEqual(v.z, v.x, eps);
}

float FloatMod(float a, float b)
{
    const float q = a / b;
    // Using floor makes the result follow the sign of b: for -1 and 4, q is -0.25 and the result
    // 0.75 * 4 = 3, where IntMod gives -1.
    return (q - std::floor(q)) * b;
}

int IntMod(int a, int b)
{
    // INT_MIN / -1 does not fit in an int, so C++ leaves its remainder undefined, as it does for a
    // zero divisor.
    if (b == 0 || (a == INT_MIN && b == -1))
    {
        DEBUG_LOG("IntMod> Sorry, %d has no remainder by %d; 0 used.", a, b);
        return 0;
    }
    return a % b;
}

float ClampMagnitude(float a, float limit)
{
    if (a > 0.0f)
    {
        return a < limit ? a : limit;
    }
    if (a < 0.0f)
    {
        return -a < limit ? a : -limit;
    }
    return 0.0f;
}

float Clamp(float v, float lo, float hi)
{
    if (lo <= v && v <= hi)
    {
        return v;
    }
    // NaN fails the range test and this one too, so it comes out as hi.
    return v < lo ? lo : hi;
}

float Min4(float a, float b, float c, float d)
{
    const float ab = a < b ? a : b;
    const float cd = c < d ? c : d;
    return ab < cd ? ab : cd;
}

float Max4(float a, float b, float c, float d)
{
    const float ab = a > b ? a : b;
    const float cd = c > d ? c : d;
    return ab > cd ? ab : cd;
}

u32 MinValidTime(u32 a, u32 b)
{
    // A set time beats an unset one, and kUIUnsetTime comes back only when both are unset.
    return a != kUIUnsetTime && (b == kUIUnsetTime || b >= a) ? a : b;
}

u32 MaxValidTime(u32 a, u32 b)
{
    return a != kUIUnsetTime && (b == kUIUnsetTime || a >= b) ? a : b;
}

u32 SecondsToMilliseconds(float s)
{
    const float ms = s * 1000.0f + 0.5f;
    if (IsNaN(ms))
    {
        return 0;
    }
    // 2^63 is exact in float; anything at or past it would not convert.
    constexpr float kLimit = 9223372036854775808.0f;
    if (ms >= kLimit)
    {
        return u32(u64(INT64_MAX));
    }
    if (ms <= -kLimit)
    {
        return u32(u64(INT64_MIN));
    }
    // The added half makes the cut a rounding: 0.25 s gives 250.5 and then 250. Results too large
    // for 32 bits keep their low 32 bits.
    return u32(u64(s64(ms)));
}

float MillisecondsToSeconds(u32 ms)
{
    return float(ms) * 0.001f;
}
} // namespace Vellum

namespace Vellum
{
bool StringEqualsNoCase(const char* a, const char* b)
{
    if (a == nullptr || b == nullptr)
    {
        return a == b;
    }
    for (; *a != '\0' && *b != '\0'; ++a, ++b)
    {
        const int difference = int(u8(*a)) - int(u8(*b));
        // Upper and lower case ASCII letters lie 32 apart, as 'N' (78) and 'n' (110) do, so that
        // gap counts as a match.
        if (difference != 0 && difference != 32 && difference != -32)
        {
            return false;
        }
    }
    return *a == '\0' && *b == '\0';
}

int ParseDecimalInt(const char* text)
{
    if (text == nullptr)
    {
        return 0;
    }
    // strtoll stops at the first character that is not a digit, so "12px" gives 12, and it
    // saturates on overflow, so the clamps below still hold.
    const long long value = std::strtoll(text, nullptr, 10);
    if (value > INT_MAX)
    {
        return INT_MAX;
    }
    if (value < INT_MIN)
    {
        return INT_MIN;
    }
    return int(value);
}

bool IsSafeDataName(const char* name)
{
    // ".." is refused anywhere in the name, and the loop below admits no slash or colon.
    if (name == nullptr || *name == '\0' || std::strstr(name, "..") != nullptr)
    {
        return false;
    }
    for (const char* c = name; *c != '\0'; ++c)
    {
        const bool allowed = (*c >= 'a' && *c <= 'z') || (*c >= 'A' && *c <= 'Z') || (*c >= '0' && *c <= '9') ||
                             *c == '_' || *c == '.' || *c == '-';
        if (!allowed)
        {
            return false;
        }
    }
    return true;
}
} // namespace Vellum
