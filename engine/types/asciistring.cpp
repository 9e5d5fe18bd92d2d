// The engine's 8-bit string: storage, hashing, comparison and the copy-returning edits.
#include "engine/types/asciistring.h"

#include "engine/debug/debugreport.h"
#include "engine/types/asciistringbuilder.h"
#include "engine/types/numbertext.h"
#include "engine/types/stringhash.h"

#include <cstdint>
#include <cstring>
#include <utility>

namespace Vellum
{
namespace
{
// Only A to Z fold; every other byte is unchanged.
inline char FoldLower(char c)
{
    // Setting bit 0x20 turns 'A' (0x41) into 'a' (0x61). The range test keeps bytes such as '@' or
    // those from 0x80 up out of it, whatever the C locale is.
    return (c >= 'A' && c <= 'Z') ? char(c | 0x20) : c;
}

inline char FoldUpper(char c)
{
    return (c >= 'a' && c <= 'z') ? char(c & ~0x20) : c;
}

inline int Clamp(int difference)
{
    return difference < 0 ? -1 : (difference > 0 ? 1 : 0);
}

// strncmp with A to Z folded: stops at the first difference or at a zero byte in both.
int CompareFoldedN(const char* a, const char* b, u32 n)
{
    // Differences are taken between unsigned bytes, so a byte from 0x80 up ranks above the letters
    // here, unlike in CompareNoCase.
    for (u32 i = 0; i < n; ++i)
    {
        const int ca = u8(FoldLower(a[i]));
        const int cb = u8(FoldLower(b[i]));
        if (ca != cb)
        {
            return ca - cb;
        }
        if (ca == 0)
        {
            return 0;
        }
    }
    return 0;
}

// Lets the comparisons treat a null pointer as an empty text, since strlen and strncmp must not
// get null.
inline const char* OrEmpty(const char* text)
{
    return text != nullptr ? text : "";
}
} // namespace

AsciiString::AsciiString() : m_hash(0)
{
    SetEmpty();
}

AsciiString::AsciiString(const char* text) : m_hash(0)
{
    // A new string aliases nothing and has no storage yet: the text and its terminator go in at once.
    const u32 length = text != nullptr ? u32(std::strlen(text)) : 0;
    m_buffer.Resize(length + 1, 0);
    char* data = m_buffer.Data();
    if (length != 0)
    {
        std::memcpy(data, text, length);
    }
    data[length] = 0;
}

AsciiString::AsciiString(const char* string, u32 length) : m_hash(0)
{
    SetEmpty();
    SetText(string, length);
}

// The moved-from string is made empty again rather than left without storage, because the other
// methods count on at least the terminator being there.
AsciiString::AsciiString(AsciiString&& other) noexcept
    : m_buffer(std::move(other.m_buffer)), m_hash(other.m_hash)
{
    other.SetEmpty();
}

AsciiString& AsciiString::operator=(AsciiString&& other) noexcept
{
    // Without this test a move onto itself would end in SetEmpty and wipe the text.
    if (this != &other)
    {
        m_buffer = std::move(other.m_buffer);
        m_hash = other.m_hash;
        other.SetEmpty();
    }
    return *this;
}

// An empty string still owns one byte, its terminator. A hash of 0 stands both for "empty" and for
// "not computed yet".
void AsciiString::SetEmpty()
{
    m_buffer.Resize(1, 0);
    m_buffer.Data()[0] = 0;
    m_hash = 0;
}

// True when data points into this string's own storage, the terminator included. The addresses are
// compared as integers because ordering pointers into unrelated blocks has no specified result in
// C++.
bool AsciiString::Aliases(const char* data) const
{
    const std::uintptr_t begin = reinterpret_cast<std::uintptr_t>(m_buffer.Data());
    const std::uintptr_t address = reinterpret_cast<std::uintptr_t>(data);
    return address >= begin && address < begin + m_buffer.Count();
}

void AsciiString::Set(const char* text)
{
    if (text == nullptr)
    {
        SetText("", 0);
        return;
    }
    SetText(text, u32(std::strlen(text)));
}

// Copies exactly length bytes, so zero bytes inside the text are kept. The source may be a part of
// this very string.
void AsciiString::SetText(const char* string, u32 length)
{
    DEBUG_ASSERT(string != NULL);
    if (string == nullptr)
    {
        SetLength(0);
        m_hash = 0;
        return;
    }
    if (Aliases(string))
    {
        // Resizing may move or free the bytes being copied: take them out first.
        AsciiString copy(string, length);
        *this = std::move(copy);
        return;
    }
    // SetLength also sees to the terminator, so only the characters themselves are copied after
    // it.
    SetLength(length);
    std::memcpy(m_buffer.Data(), string, length);
    // Needed even after SetLength, which returns early and keeps the old hash when the new text is
    // as long as the old one.
    m_hash = 0;
}

// Sets the number of characters and puts the terminator behind them. Characters gained by growing
// are the caller's to fill, as SetText, AppendBytes and Justify do right after the call.
void AsciiString::SetLength(u32 length)
{
    const u32 count = length + 1;
    if (count == m_buffer.Count())
    {
        return;
    }
    m_buffer.Resize(count, length);
    m_buffer.Data()[length] = 0;
    m_hash = 0;
}

// The hash is dropped because the caller may write through the pointer. Finish writing before the
// hash is asked for again, since later writes would not clear the cached value, and fetch the
// pointer anew after anything that resizes the string.
char* AsciiString::GetBuffer()
{
    m_hash = 0;
    return m_buffer.Data();
}

void AsciiString::SetChar(u32 index, char c)
{
    char& slot = m_buffer[index]; // reports an index past the terminator
    // The terminator's slot is never written: storing zero there is a silent no-op, and any other
    // character is reported and dropped.
    if (index >= Length())
    {
        if (index == Length() && c != 0)
        {
            DEBUG_ASSERT_MSG(index < Length(), "SetChar would overwrite the terminator");
        }
        return;
    }
    slot = c;
    m_hash = 0;
}

// Fills the cached hash. Empty text keeps 0 without calling the hash function, and the Equals
// overloads for plain text pass 0 for an empty text to match.
u32 AsciiString::ComputeHash() const
{
    if (!IsEmpty())
    {
        m_hash = HashStringNoCaseToZero(c_str(), Length());
    }
    return m_hash;
}

void AsciiString::AppendBytes(const char* data, u32 length)
{
    if (length == 0)
    {
        return;
    }
    // Growing the buffer could move the bytes that data points to, as when a string is appended to
    // itself. The copy has its own storage, so the nested call does not come back into this
    // branch.
    if (Aliases(data))
    {
        const AsciiString copy(data, length);
        AppendBytes(copy.c_str(), length);
        return;
    }
    const u32 oldLength = Length();
    m_hash = 0;
    SetLength(oldLength + length);
    std::memcpy(m_buffer.Data() + oldLength, data, length);
}

void AsciiString::Append(char c)
{
    // c is a by-value parameter, so its address lies outside the buffer even when the caller
    // passed one of this string's own characters.
    AppendBytes(&c, 1);
}

void AsciiString::Append(const char* text)
{
    if (text == nullptr || text[0] == 0)
    {
        return;
    }
    AppendBytes(text, u32(std::strlen(text)));
}

void AsciiString::Append(const AsciiString& other)
{
    if (other.IsEmpty())
    {
        return;
    }
    AppendData(other.c_str(), other.Length());
}

// Unlike AppendBytes, this ignores a null pointer and any data whose first byte is zero. Zero
// bytes further in are copied like the rest.
void AsciiString::AppendData(const char* data, u32 length)
{
    if (length == 0 || data == nullptr || data[0] == 0)
    {
        return;
    }
    AppendBytes(data, length);
}

void AsciiString::Append(bool value)
{
    Append(value ? "true" : "false");
}

void AsciiString::Append(u32 value)
{
    // The temporary NumberText lives until the end of the full expression, so its text stays valid
    // during the append.
    Append(NumberText(value).c_str());
}

AsciiString AsciiString::AppendUInt(const AsciiString& s, u32 value)
{
    AsciiString result(s);
    result.Append(value);
    return result;
}

void AsciiString::Append(int value)
{
    Append(NumberText(value).c_str());
}

void AsciiString::Append(float value)
{
    Append(NumberText(value).c_str());
}

AsciiString AsciiString::operator+(const AsciiString& other) const
{
    AsciiString result(*this);
    result.Append(other);
    return result;
}

AsciiString AsciiString::operator+(const char* text) const
{
    AsciiString result(*this);
    result.Append(text);
    return result;
}

// hash must be made the way Hash() makes it, or equal texts are reported as different. Length and
// hash rule out most mismatches before any byte is read.
bool AsciiString::EqualsData(const char* data, u32 length, u32 hash) const
{
    if (length != Length() || hash != Hash())
    {
        return false;
    }
    return std::memcmp(c_str(), data, length) == 0;
}

// The hash test can come first only because the hash ignores case: texts that differ just in A to
// Z must share one hash.
bool AsciiString::EqualsDataNoCase(const char* data, u32 length, u32 hash) const
{
    if (length != Length() || hash != Hash())
    {
        return false;
    }
    const char* mine = c_str();
    for (u32 i = 0; i < length; ++i)
    {
        if (FoldLower(mine[i]) != FoldLower(data[i]))
        {
            return false;
        }
    }
    return true;
}

bool AsciiString::Equals(const AsciiString& other) const
{
    return EqualsData(other.c_str(), other.Length(), other.Hash());
}

bool AsciiString::Equals(const char* text) const
{
    text = OrEmpty(text);
    const u32 length = u32(std::strlen(text));
    return EqualsData(text, length, length != 0 ? HashStringNoCase(text) : 0);
}

bool AsciiString::EqualsNoCase(const AsciiString& other) const
{
    return EqualsDataNoCase(other.c_str(), other.Length(), other.Hash());
}

bool AsciiString::EqualsNoCase(const char* text) const
{
    text = OrEmpty(text);
    const u32 length = u32(std::strlen(text));
    return EqualsDataNoCase(text, length, length != 0 ? HashStringNoCase(text) : 0);
}

// Orders by length, then by hash, and by bytes only when both agree. This is a consistent order
// for sorting and lookup but not an alphabetical one: "b" comes before "aa" because 1 < 2.
int AsciiString::Compare(const AsciiString& other) const
{
    if (Length() != other.Length())
    {
        return Length() < other.Length() ? -1 : 1;
    }
    const u32 mine = Hash();
    const u32 theirs = other.Hash();
    if (mine != theirs)
    {
        return mine < theirs ? -1 : 1;
    }
    return Clamp(std::memcmp(c_str(), other.c_str(), Length()));
}

int AsciiString::CompareNoCase(const AsciiString& other) const
{
    if (Length() != other.Length())
    {
        return Length() < other.Length() ? -1 : 1;
    }
    const u32 mine = Hash();
    const u32 theirs = other.Hash();
    if (mine != theirs)
    {
        return mine < theirs ? -1 : 1;
    }
    // Both strings end with a zero at the same index, so the walk stops inside both.
    const char* a = c_str();
    const char* b = other.c_str();
    for (;; ++a, ++b)
    {
        // Bytes are compared as signed here, so 0xE9 counts as -23 and sorts before the letters,
        // whereas memcmp in Compare takes it as 233.
        const int ca = s8(FoldLower(*a));
        const int cb = s8(FoldLower(*b));
        if (ca != cb)
        {
            return Clamp(ca - cb);
        }
        if (ca == 0)
        {
            return 0;
        }
    }
}

// n is the number of characters that must match. If text ends before n, its terminator takes part
// in the comparison, so "abc" does not start with "ab" for n = 3. With n = 0 the result is true.
bool AsciiString::StartsWith(const char* text, u32 n) const
{
    return Length() >= n && std::strncmp(c_str(), OrEmpty(text), n) == 0;
}

bool AsciiString::StartsWithNoCase(const char* text, u32 n) const
{
    return Length() >= n && CompareFoldedN(c_str(), OrEmpty(text), n) == 0;
}

bool AsciiString::EndsWith(const char* text, u32 n) const
{
    // The length test must come first: it keeps the unsigned subtraction from wrapping. For
    // "hello" and n = 2 the comparison starts at index 3.
    return Length() >= n && std::strncmp(c_str() + (Length() - n), OrEmpty(text), n) == 0;
}

bool AsciiString::EndsWithNoCase(const char* text, u32 n) const
{
    return Length() >= n && CompareFoldedN(c_str() + (Length() - n), OrEmpty(text), n) == 0;
}

int AsciiString::Find(char c) const
{
    const char* s = c_str();
    const u32 length = Length();
    for (u32 i = 0; i < length; ++i)
    {
        if (s[i] == c)
        {
            return int(i);
        }
        // The search ends at the first zero byte inside the text, while FindLast looks through the
        // whole length.
        if (s[i] == 0)
        {
            break;
        }
    }
    return -1;
}

int AsciiString::FindLast(char c) const
{
    const char* s = c_str();
    // i runs one above the index it tests, so the unsigned counter can stop at 0 without wrapping.
    // An empty string skips the loop.
    for (u32 i = Length(); i > 0; --i)
    {
        if (s[i - 1] == c)
        {
            return int(i - 1);
        }
    }
    return -1;
}

// iEnd is exclusive and -1 means the end of the string: on "hello", (1, 3) gives "el". A range
// outside the text is reported by the asserts and yields an empty string.
AsciiString AsciiString::Substring(int iStart, int iEnd) const
{
    if (iEnd == -1)
    {
        iEnd = int(Length());
    }
    DEBUG_ASSERT(iStart >= 0 && iEnd >= iStart);
    DEBUG_ASSERT(u32(iEnd) <= this->Length());
    if (iStart < 0 || iEnd < iStart || u32(iEnd) > Length())
    {
        return AsciiString();
    }
    return AsciiString(c_str() + iStart, u32(iEnd - iStart));
}

AsciiString AsciiString::ToLower() const
{
    AsciiString result(*this);
    // The pointer stays valid through the loop because nothing in it resizes result.
    char* s = result.GetBuffer();
    for (u32 i = 0; i < result.Length(); ++i)
    {
        s[i] = FoldLower(s[i]);
    }
    return result;
}

AsciiString AsciiString::ToUpper() const
{
    AsciiString result(*this);
    char* s = result.GetBuffer();
    for (u32 i = 0; i < result.Length(); ++i)
    {
        s[i] = FoldUpper(s[i]);
    }
    return result;
}

// Strips only spaces and tabs; line breaks at either end stay.
AsciiString AsciiString::Trim() const
{
    const char* s = c_str();
    const u32 length = Length();
    u32 first = 0;
    while (first < length && (s[first] == ' ' || s[first] == '\t'))
    {
        ++first;
    }
    // Leaving here for blank or empty text guarantees the backward loop a character to stop at,
    // and keeps length - 1 from wrapping.
    if (first == length)
    {
        return AsciiString();
    }
    u32 last = length - 1;
    while (s[last] == ' ' || s[last] == '\t')
    {
        --last;
    }
    // For "  ab " first is 2 and last is 3, so 3 + 1 - 2 = 2 characters are taken.
    return AsciiString(s + first, last + 1 - first);
}

AsciiString AsciiString::Replace(char from, char to) const
{
    AsciiString result(*this);
    char* s = result.GetBuffer();
    for (u32 i = 0; i < result.Length(); ++i)
    {
        if (s[i] == from)
        {
            s[i] = to;
        }
    }
    return result;
}

AsciiString AsciiString::Remove(char c) const
{
    AsciiString result(*this);
    if (c == 0)
    {
        return result;
    }
    char* s = result.GetBuffer();
    u32 kept = 0;
    for (u32 i = 0; i < result.Length(); ++i)
    {
        if (s[i] != c)
        {
            // Compacts in place: kept never passes i, so no unread character is overwritten.
            // Removing 'a' from "banana" leaves "bnn" in front with kept at 3, and SetLength then
            // cuts off the rest.
            s[kept++] = s[i];
        }
    }
    result.SetLength(kept);
    return result;
}

// The result has exactly width characters, padded with spaces or cut. With width 5 on the right,
// "abc" becomes "  abc"; with width 4, "abcdef" becomes "cdef" on the right and "abcd" on the
// left.
AsciiString AsciiString::Justify(u32 width, int justifyStyle) const
{
    if (width == 0)
    {
        return AsciiString();
    }
    AsciiString result;
    result.SetLength(width);
    char* out = result.GetBuffer();
    std::memset(out, ' ', width);
    const u32 length = Length();
    const u32 n = length < width ? length : width;
    switch (justifyStyle)
    {
    case kJustifyLeft:
        std::memcpy(out, c_str(), n);
        break;
    case kJustifyRight:
        // A shorter text ends at the right edge; a longer one keeps its last width characters.
        std::memcpy(out + (width - n), c_str() + (length - n), n);
        break;
    default:
        // An unknown style is reported and then handled as left-justified.
        DEBUG_PANIC("The justifyStyle is unrecognized. %d", justifyStyle);
        std::memcpy(out, c_str(), n);
        break;
    }
    return result;
}

AsciiString AsciiString::PrefixLines(const AsciiString& prefix, int mode) const
{
    const bool atStart = mode == kPrefixAllLines || mode == kPrefixFirstLine;
    const bool afterNewline = mode == kPrefixAllLines || mode == kPrefixAfterNewline;

    // The builder needs a non-zero first capacity; an empty text still gets its first-line prefix.
    AsciiStringBuilder builder(IsEmpty() ? 1 : Length());
    if (atStart)
    {
        builder.Append(prefix);
    }
    const char* s = c_str();
    const u32 length = Length();
    u32 runStart = 0;
    for (u32 i = 0; i < length; ++i)
    {
        if (s[i] == '\n')
        {
            // The newline closes its run; the prefix follows it.
            builder.AppendData(s + runStart, i + 1 - runStart);
            runStart = i + 1;
            // The prefix is added even when the newline is the last character: "a\n" with prefix
            // "> " on all lines gives "> a\n> ".
            if (afterNewline)
            {
                builder.Append(prefix);
            }
        }
    }
    // Whatever follows the last newline, or the whole text if it has none, is still pending here.
    builder.AppendData(s + runStart, length - runStart);
    return builder.ToAsciiString();
}

void FormatAppend(FormatSink& sink, const AsciiString& text)
{
    sink.Append(text.c_str(), text.Length());
}

void AsciiStringFormatSink::Append(const char* text, size_t length)
{
    // AppendBytes rather than AppendData, so formatted text that begins with a zero byte is not
    // dropped.
    m_target.AppendBytes(text, u32(length));
}

void AsciiStringFormatSink::AppendChar(char c)
{
    m_target.Append(c);
}
} // namespace Vellum
