// The engine's functions on zero-terminated texts (the hashes live in engine/types/stringhash).
#include "engine/file/stringfunctions_common.h"

#include "engine/debug/debugreport.h"
#include "engine/file/pathseparators.h"
#include "engine/file/stringfunctions_internal.h"

#include <cctype>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>

namespace Vellum
{
// ---- characters ----------------------------------------------------------------------------------------

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool IsOctalDigit(char c)
{
    return c >= '0' && c <= '7';
}

bool IsPrintableAscii(char c)
{
    const unsigned char byte = static_cast<unsigned char>(c);
    return byte >= 32 && byte <= 126;
}

char ToLowerAscii(char c)
{
    // Setting bit 0x20 turns an upper-case letter into its lower-case form ('A' 0x41 becomes 'a'
    // 0x61). The range test comes first because the bit would alter other characters too, such as
    // '[' into '{'.
    return (c >= 'A' && c <= 'Z') ? char(c | 0x20) : c;
}

void ToLowerInPlace(char* text)
{
    // The cast keeps bytes of 0x80 and above non-negative: tolower is undefined for negative
    // values other than EOF, and plain char may be signed.
    for (; text != nullptr && *text != 0; ++text)
    {
        *text = char(std::tolower(static_cast<unsigned char>(*text)));
    }
}

void ToUpperInPlace(char* text)
{
    for (; text != nullptr && *text != 0; ++text)
    {
        *text = char(std::toupper(static_cast<unsigned char>(*text)));
    }
}

// ---- texts ---------------------------------------------------------------------------------------------

u32 StrLen(const char* text)
{
    return text != nullptr ? u32(std::strlen(text)) : 0;
}

char* StrCopy(char* dst, const char* src)
{
    return std::strcpy(dst, src != nullptr ? src : "");
}

char* StrCat(char* dst, const char* src)
{
    return std::strcat(dst, src != nullptr ? src : "");
}

char* StrCopyTruncate(char* dst, int dstSize, const char* src)
{
    DEBUG_ASSERT(dstSize > 0);
    if (dstSize <= 0)
    {
        return dst;
    }
    // strncpy fills the rest of dst with zeros when src is shorter, but writes no terminator when
    // src has dstSize or more characters. The next line covers that case by overwriting the last
    // byte.
    std::strncpy(dst, src != nullptr ? src : "", size_t(dstSize));
    dst[dstSize - 1] = 0;
    return dst + dstSize;
}

char* StrCopyTruncate(char* dst, u32 dstSize, const char* src, u32 srcLength)
{
    DEBUG_ASSERT(dstSize > 0);
    if (dstSize == 0)
    {
        return dst;
    }
    // With dstSize 16, srcLength 3 and src "abcdef", bytes 0 to 2 receive "abc", byte 15 becomes 0
    // and bytes 3 to 14 keep their old content. If src ends before srcLength, strncpy zero-fills
    // up to srcLength, so the text is terminated there.
    std::strncpy(dst, src != nullptr ? src : "", srcLength < dstSize ? srcLength : dstSize);
    dst[dstSize - 1] = 0;
    return dst;
}

int StrCompare(const char* a, const char* b)
{
    a = a != nullptr ? a : "";
    b = b != nullptr ? b : "";
    for (;; ++a, ++b)
    {
        // The s8 cast fixes the order whether or not plain char is signed. The terminator takes
        // part as 0, so "ab" sorts before "abc" but after "ab" followed by byte 0xC3, which counts
        // as -61.
        const s8 ca = s8(*a);
        const s8 cb = s8(*b);
        if (ca != cb)
        {
            return ca < cb ? -1 : 1;
        }
        // Both bytes are equal here, so a zero means both texts ended together.
        if (ca == 0)
        {
            return 0;
        }
    }
}

int StrCompareNoCase(const char* a, const char* b)
{
    a = a != nullptr ? a : "";
    b = b != nullptr ? b : "";
    for (;; ++a, ++b)
    {
        const s8 ca = s8(ToLowerAscii(*a));
        const s8 cb = s8(ToLowerAscii(*b));
        if (ca != cb)
        {
            return ca < cb ? -1 : 1;
        }
        if (ca == 0)
        {
            return 0;
        }
    }
}

int StrCompareNoCaseN(const char* a, const char* b, int n)
{
    // Tested before the cast to size_t, where a negative n would turn into a huge count.
    if (n <= 0)
    {
        return 0;
    }
    return strncasecmp(a != nullptr ? a : "", b != nullptr ? b : "", size_t(n));
}

u32 StrPrintf(char* dst, u32 dstSize, const char* format, ...)
{
    if (dst == nullptr || dstSize == 0)
    {
        return 0;
    }
    if (format == nullptr)
    {
        dst[0] = 0;
        return 0;
    }
    va_list args;
    va_start(args, format);
    const int written = std::vsnprintf(dst, dstSize, format, args);
    va_end(args);
    // vsnprintf returns a negative value on an encoding error; dst may then hold part of the text,
    // so it is emptied to agree with the returned 0.
    if (written < 0)
    {
        dst[0] = 0;
        return 0;
    }
    // vsnprintf returns the length the whole text would have had, not what was stored. A
    // 20-character result in an 8-byte dst therefore gives 7 here.
    return u32(written) < dstSize ? u32(written) : dstSize - 1;
}

int FindLastChar(const char* text, char c)
{
    if (text == nullptr)
    {
        return -1;
    }
    int last = -1;
    for (int i = 0;; ++i)
    {
        // Compared before the end test so that c = 0 finds the terminator and yields the length.
        if (text[i] == c)
        {
            last = i;
        }
        if (text[i] == 0)
        {
            return last;
        }
    }
}

int StrFind(const char* text, const char* query)
{
    if (text == nullptr || query == nullptr)
    {
        return -1;
    }
    using std::strlen;
    DEBUG_ASSERT_MSG(strlen(query) <= 0xFFFF, "String too long!");
    const size_t queryLength = strlen(query);
    if (queryLength == 0)
    {
        return 0;
    }
    // Positions are full width: a 16-bit walk would wrap on texts longer than 65535 characters.
    for (size_t start = 0; text[start] != 0; ++start)
    {
        // strncmp stops at the terminator of text, so a tail shorter than the query is compared
        // without reading past the end.
        if (std::strncmp(text + start, query, queryLength) == 0)
        {
            return int(start);
        }
    }
    return -1;
}

bool FindToken(const char* list, const char* token, char separator)
{
    if (list == nullptr || token == nullptr || *token == 0)
    {
        return false;
    }
    const char* item = list;
    for (;;)
    {
        const char* p = item;
        const char* t = token;
        // Stopping at the separator keeps the comparison inside the current item; as a result a
        // token that itself contains the separator never matches.
        while (*t != 0 && *p != separator && *p == *t)
        {
            ++p;
            ++t;
        }
        // Both ends must coincide. Token "abc" against item "abcd" uses up the token with 'd' left
        // over, and against item "ab" it stops with 'c' unmatched; neither counts.
        if (*t == 0 && (*p == separator || *p == 0))
        {
            return true;
        }
        while (*p != 0 && *p != separator)
        {
            ++p;
        }
        if (*p == 0)
        {
            return false;
        }
        item = p + 1;
    }
}

// ---- paths ---------------------------------------------------------------------------------------------

namespace
{
// Joins into out, writing at most capacity bytes; returns the joined length, which is capacity or more
// when the path did not fit (out then holds no terminator).
size_t JoinPath(const char* first, const char* second, char* out, size_t capacity)
{
    // length counts every character of the joined path, including those beyond capacity that are
    // not stored, which is how callers detect that the path did not fit. Joining "/a/" with
    // "./b\c" gives "/a/b/c", length 6, and needs a capacity of 7.
    size_t length = 0;
    auto put = [&](char c)
    {
        if (length < capacity)
        {
            out[length] = c;
        }
        ++length;
    };
    // rootLength marks a leading '/' already written, so the first component after it gets no
    // second separator. Only first can set it; a separator at the start of second is just a gap
    // between components.
    size_t rootLength = 0;
    if (first != nullptr && IsPathSeparator(*first))
    {
        put('/');
        rootLength = 1;
    }
    const char* const parts[2] = {first, second};
    for (const char* p : parts)
    {
        while (p != nullptr && *p != 0)
        {
            // Nothing else in this loop advances p, so the loop, including its continue, relies on
            // NextPathComponent moving it past the component.
            const PathComponent component = NextPathComponent(p);
            if (component.length == 0 || (component.length == 1 && *component.start == '.'))
            {
                continue;
            }
            if (length > rootLength)
            {
                put('/');
            }
            for (size_t i = 0; i < component.length; ++i)
            {
                put(component.start[i]);
            }
        }
    }
    put(0);
    // The terminator went through put and was counted, so it is taken off again.
    return length - 1;
}
} // namespace

void CombinePath(const char* first, const char* second, char* out)
{
    JoinPath(first, second, out, SIZE_MAX);
}

bool CombinePath(const char* first, const char* second, char* out, u32 outSize)
{
    // Strictly less, because a length equal to outSize leaves no room for the terminator.
    if (JoinPath(first, second, out, outSize) < outSize)
    {
        return true;
    }
    DEBUG_WARNING("CombinePath> '%s' joined with '%s' does not fit into %u bytes",
                  first != nullptr ? first : "", second != nullptr ? second : "", outSize);
    if (outSize > 0)
    {
        out[0] = 0;
    }
    return false;
}

// ---- wildcards -----------------------------------------------------------------------------------------

namespace
{
inline int FoldC(char c)
{
    return std::tolower(static_cast<unsigned char>(c));
}

// pattern is at a '['. Moves it past the set's closing ']' and tells whether c belongs to the set. A set
// that never closes cannot match (valid = false).
bool SetMatches(const char*& pattern, char c, bool& valid)
{
    const char* p = pattern + 1;
    bool negate = false;
    if (*p == '!')
    {
        negate = true;
        ++p;
    }
    const unsigned char byte = static_cast<unsigned char>(c);
    bool member = false;
    bool first = true;
    // A ']' directly after '[' or "[!" is an ordinary member, so "[]a]" holds ']' and 'a'; first
    // is true only for that position.
    while (*p != 0 && (first || *p != ']'))
    {
        first = false;
        const unsigned char lo = static_cast<unsigned char>(p[0]);
        // p[2] is read only after p[1] proved to be '-', so the look-ahead never passes the
        // terminator. A range needs an upper end above its lower end: "[a-]" means 'a' or '-', and
        // "[z-a]" means the three single characters.
        const unsigned char hi = static_cast<unsigned char>(p[1] == '-' ? p[2] : 0);
        if (hi != 0 && hi != ']' && lo < hi)
        {
            member = member || (byte >= lo && byte <= hi);
            p += 3;
        }
        else
        {
            member = member || byte == lo;
            ++p;
        }
    }
    valid = *p == ']';
    pattern = valid ? p + 1 : p;
    return member != negate;
}

// Called with pattern at a '*'. It tries the rest of the pattern at successive positions of text
// through WildcardMatch, which comes back here at the next '*', so recursion deepens with the
// number of separate star runs.
bool MatchAfterStar(const char* pattern, const char* text)
{
    // A run of stars and question marks is order-independent: each '?' takes one character and the
    // stars add nothing, so "*?*?" simply requires at least two characters.
    while (*pattern == '*' || *pattern == '?')
    {
        if (*pattern == '?')
        {
            if (*text == 0)
            {
                return false; // a '?' needs a character even after a '*'
            }
            ++text;
        }
        ++pattern;
    }
    if (*pattern == 0)
    {
        return true;
    }
    if (*text == 0)
    {
        return false;
    }
    // Only positions that can start the rest of the pattern are tried; a set may start anywhere.
    const char next = *pattern;
    for (;;)
    {
        if (WildcardMatch(pattern, text))
        {
            return true;
        }
        ++text;
        // For "*.txt" on "a.b.txt" the jump lands on the first '.', fails at 'b' against 't', then
        // jumps to the second '.' and matches. The comparison folds case as WildcardMatch does; an
        // exact one would skip valid starting points.
        if (next != '[')
        {
            while (*text != 0 && FoldC(*text) != FoldC(next))
            {
                ++text;
            }
        }
        if (*text == 0)
        {
            return false;
        }
    }
}
} // namespace

bool WildcardMatch(const char* pattern, const char* text)
{
    if (pattern == nullptr || text == nullptr)
    {
        return false;
    }
    while (*pattern != 0 && *text != 0)
    {
        switch (*pattern)
        {
        case '*':
            return MatchAfterStar(pattern, text);
        case '?':
            ++pattern;
            break;
        case '[':
        {
            bool valid = false;
            // SetMatches sets valid and moves pattern past the set, so it must run before valid is
            // tested, and this case does not advance pattern itself.
            if (!SetMatches(pattern, *text, valid) || !valid)
            {
                return false;
            }
            break;
        }
        default:
            if (FoldC(*pattern) != FoldC(*text))
            {
                return false;
            }
            ++pattern;
            break;
        }
        ++text;
    }
    // Text may end while stars remain, and they match the empty rest: "abc*" accepts "abc".
    while (*pattern == '*')
    {
        ++pattern;
    }
    return *text == 0 && *pattern == 0;
}

// ---- numbers -------------------------------------------------------------------------------------------

namespace
{
// Exponents beyond this already turn every value into 0 or infinity.
constexpr s64 kExponentLimit = 100000;

// The digits on both sides of the point form one integer, and exponent records how far the point
// must move. "12.5e1" gives value 125 with exponent -1 + 1 = 0, hence 125; "1.25" gives 125 with
// exponent -2, divided by 10 twice.
template <typename T> T ParseDecimal(const char*& cursor)
{
    const char* p = cursor;
    bool negative = false;
    if (*p == '+' || *p == '-')
    {
        negative = *p == '-';
        ++p;
    }
    T value = 0;
    s64 exponent = 0;
    for (; IsDigit(*p); ++p)
    {
        value = value * T(10) + T(*p - '0');
    }
    if (*p == '.')
    {
        for (++p; IsDigit(*p); ++p)
        {
            value = value * T(10) + T(*p - '0');
            --exponent;
        }
    }
    if (*p == 'e' || *p == 'E')
    {
        ++p;
        bool exponentNegative = false;
        if (*p == '+' || *p == '-')
        {
            exponentNegative = *p == '-';
            ++p;
        }
        s64 written = 0;
        for (; IsDigit(*p); ++p)
        {
            // Further exponent digits are consumed but ignored once the limit is reached, so
            // written stays below 1000000 and cannot overflow, while cursor still ends after the
            // last digit.
            written = written < kExponentLimit ? written * 10 + (*p - '0') : written;
        }
        exponent += exponentNegative ? -written : written;
    }
    // Once the value is 0 or infinite further steps change nothing, so huge exponents end early.
    for (; exponent > 0 && value != T(0) && std::isfinite(value); --exponent)
    {
        value *= T(10);
    }
    for (; exponent < 0 && value != T(0); ++exponent)
    {
        value /= T(10);
    }
    cursor = p;
    return negative ? -value : value;
}
} // namespace

float ParseDecimalFloat(const char*& cursor)
{
    return ParseDecimal<float>(cursor);
}

double ParseDecimalDouble(const char*& cursor)
{
    return ParseDecimal<double>(cursor);
}

void SkipBlanks(const char** cursor)
{
    if (cursor == nullptr || *cursor == nullptr)
    {
        return;
    }
    while (**cursor == ' ' || **cursor == '\t')
    {
        ++*cursor;
    }
}

namespace
{
// Unsigned accumulation wraps instead of overflowing.
template <typename U> U ParseDecimalInteger(const char* text)
{
    if (text == nullptr)
    {
        return 0;
    }
    SkipBlanks(&text);
    bool negative = false;
    if (*text == '+' || *text == '-')
    {
        negative = *text == '-';
        ++text;
    }
    U value = 0;
    for (; IsDigit(*text); ++text)
    {
        value = value * U(10) + U(*text - '0');
    }
    // Negating in the unsigned type also covers the lowest value: "-2147483648" accumulates
    // 2147483648, and 0 minus that is the same bit pattern, which ParseInt returns as -2147483648.
    return negative ? U(0) - value : value;
}
} // namespace

s32 ParseInt(const char* text)
{
    return s32(ParseDecimalInteger<u32>(text));
}

s64 ParseInt64(const char* text)
{
    return s64(ParseDecimalInteger<u64>(text));
}

double ParseDouble(const char* text)
{
    if (text == nullptr)
    {
        return 0.0;
    }
    SkipBlanks(&text);
    return ParseDecimal<double>(text);
}

s64 StrToInt64(const char* text)
{
    // Unlike ParseInt64, strtoll clamps out-of-range input to the limits of long long and skips
    // line breaks as well as blanks and tabs.
    return text != nullptr ? s64(std::strtoll(text, nullptr, 10)) : 0;
}

char* IntToString(int value, char* buffer, int radix)
{
    if (buffer == nullptr)
    {
        return buffer;
    }
    if (radix != 10)
    {
        DEBUG_PANIC("IntToString> radix %d is not supported, only 10", radix);
        buffer[0] = 0;
        return buffer;
    }
    // 12 bytes hold the longest int text, "-2147483648": 11 characters and the terminator.
    std::snprintf(buffer, 12, "%i", value);
    return buffer;
}
} // namespace Vellum
