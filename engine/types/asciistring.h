// The engine's 8-bit string: names, paths, ids and text values with value semantics, a cached
// case-insensitive hash for cheap equality and map lookups, and no heap traffic up to 31 characters.
#pragma once

#include "engine/containers/microbuffer.h"
#include "engine/types/basictypes.h"
#include "engine/types/stringformat.h"

#include <cstddef>
#include <functional>

namespace Vellum
{

// Characters live in a MicroBuffer with one terminating zero after them (count = Length() + 1), in place up
// to 31 characters and in an owned heap block beyond. Counted texts may hold zero bytes before the
// terminator. The hash is HashStringNoCase of the characters up to the first zero byte, computed on first
// use and cleared by every change; 0 means "not computed" (and is the empty string's hash).
//
// Ordering (Compare, operator<) is by length, then hash, then bytes: stable and fast, not alphabetical.
// A string belongs to one thread at a time: Hash() writes the cache even through a const string.
class AsciiString
{
public:
    static constexpr u32 kInPlaceCount = 32; // bytes held in place, terminator included

    static constexpr int kJustifyLeft = 0;
    static constexpr int kJustifyRight = 1;

    static constexpr int kPrefixAllLines = 0;     // at the start and after every newline
    static constexpr int kPrefixFirstLine = 1;    // at the start only
    static constexpr int kPrefixAfterNewline = 2; // after every newline only

    AsciiString();
    // Copy of a zero-terminated text; null gives the empty string.
    AsciiString(const char* text);
    // Copy of exactly length bytes (zero bytes included). A null string is reported and gives the empty
    // string.
    AsciiString(const char* string, u32 length);
    // Inline: strings are copied everywhere, and a short one is one fixed-size copy of its buffer.
    AsciiString(const AsciiString& other) : m_buffer(other.m_buffer), m_hash(other.m_hash) {}
    // Takes over the other string's storage; the other string is left empty.
    AsciiString(AsciiString&& other) noexcept;
    ~AsciiString() = default;

    AsciiString& operator=(const AsciiString& other)
    {
        if (this != &other)
        {
            m_buffer = other.m_buffer;
            m_hash = other.m_hash;
        }
        return *this;
    }
    AsciiString& operator=(AsciiString&& other) noexcept;
    AsciiString& operator=(const char* text)
    {
        Set(text);
        return *this;
    }

    // Replaces the text with a zero-terminated one; null gives the empty string.
    void Set(const char* text);
    // Replaces the text with exactly length bytes; a null string is reported and gives the empty string.
    void SetText(const char* string, u32 length);
    // Resizes to length characters, keeping the first min(old, new); new characters are unspecified until
    // written. The terminator is written at the new length; the hash is kept only if the length is unchanged.
    void SetLength(u32 length);

    u32 Length() const { return m_buffer.Count() - 1; }
    bool IsEmpty() const { return Length() == 0; }
    const char* c_str() const { return m_buffer.Data(); }
    // Writable characters for in-place edits of up to Length() bytes; clears the hash.
    char* GetBuffer();

    // The character at index; index Length() reads the terminator. Past that the read is reported and
    // yields 0.
    char operator[](u32 index) const { return m_buffer[index]; }
    // Stores c at index and clears the hash. An index past the text is reported and nothing is stored; the
    // terminator may only be overwritten with 0.
    void SetChar(u32 index, char c);

    // The cached hash inline; computed (and cached) on the first call after a change.
    u32 Hash() const { return m_hash != 0 ? m_hash : ComputeHash(); }
    u32 GetHash() const { return Hash(); }

    void Append(char c); // zero bytes included
    // Nothing for a null or empty text.
    void Append(const char* text);
    // The other string's Length() characters, through AppendData (so nothing when it starts with a zero).
    void Append(const AsciiString& other);
    // length bytes; nothing when length is 0, data is null or data's first byte is 0.
    void AppendData(const char* data, u32 length);
    void Append(bool value);  // "true" or "false"
    void Append(u32 value);   // "%u"
    void Append(int value);   // "%d"
    void Append(float value); // "%f"
    // A new string: s followed by value in unsigned decimal ("%u"); s is not changed.
    static AsciiString AppendUInt(const AsciiString& s, u32 value);

    AsciiString& operator+=(char c)
    {
        Append(c);
        return *this;
    }
    AsciiString& operator+=(const char* text)
    {
        Append(text);
        return *this;
    }
    AsciiString& operator+=(const AsciiString& other)
    {
        Append(other);
        return *this;
    }
    AsciiString& operator+=(u32 value)
    {
        Append(value);
        return *this;
    }

    AsciiString operator+(const AsciiString& other) const;
    AsciiString operator+(const char* text) const;

    // Exact (case-sensitive) equality; length and hash are tested before any byte.
    bool Equals(const AsciiString& other) const;
    bool Equals(const char* text) const; // null compares like ""
    // Equality with A to Z folded.
    bool EqualsNoCase(const AsciiString& other) const;
    bool EqualsNoCase(const char* text) const;
    // Against length counted bytes whose HashStringNoCase is hash: length and hash first, then the bytes.
    bool EqualsNoCase(const char* data, u32 length, u32 hash) const { return EqualsDataNoCase(data, length, hash); }
    bool operator==(const AsciiString& other) const { return Equals(other); }
    bool operator==(const char* text) const { return Equals(text); }

    // -1, 0 or 1 by length, then unsigned hash, then bytes (memcmp).
    int Compare(const AsciiString& other) const;
    // -1, 0 or 1 by length, then unsigned hash, then folded characters as signed bytes up to a zero byte.
    int CompareNoCase(const AsciiString& other) const;
    // The ordering of every sorted container keyed by AsciiString.
    bool operator<(const AsciiString& other) const { return Compare(other) < 0; }

    // True when Length() >= n and the first (last) n characters match the first n of text, as by strncmp
    // (or with A to Z folded). A null text compares like "".
    bool StartsWith(const char* text, u32 n) const;
    bool StartsWithNoCase(const char* text, u32 n) const;
    bool EndsWith(const char* text, u32 n) const;
    bool EndsWithNoCase(const char* text, u32 n) const;

    // Index of the first c, giving up after a zero byte; -1 when absent.
    int Find(char c) const;
    // Index of the last c in the first Length() characters; -1 when absent.
    int FindLast(char c) const;

    // Characters [iStart, iEnd); -1 for iEnd means Length(). A bad range is reported and gives "".
    AsciiString Substring(int iStart, int iEnd = -1) const;
    AsciiString ToLower() const;
    AsciiString ToUpper() const;
    // Without leading and trailing blanks and tabs.
    AsciiString Trim() const;
    AsciiString Replace(char from, char to) const;
    // Without any c; c = 0 gives an unchanged copy.
    AsciiString Remove(char c) const;
    // Exactly width characters: the text left- or right-aligned among blanks, cut to the width (a right
    // justified text keeps its last width characters). An unknown style is reported and acts as left.
    AsciiString Justify(u32 width, int justifyStyle) const;
    // Copy with prefix inserted at line starts, as chosen by mode (kPrefix...); other modes insert nothing.
    AsciiString PrefixLines(const AsciiString& prefix, int mode) const;

private:
    // HashStringNoCase of the text, stored in the cache; 0 for the empty string.
    u32 ComputeHash() const;
    friend class AsciiStringFormatSink;

    // Appends length raw bytes (no test of the first byte); data may point into this string.
    void AppendBytes(const char* data, u32 length);
    bool Aliases(const char* data) const;
    bool EqualsData(const char* data, u32 length, u32 hash) const;
    bool EqualsDataNoCase(const char* data, u32 length, u32 hash) const;
    void SetEmpty();

    // The hash sits in the buffer's tail padding: 40 bytes in all, not 48. Strings make up much of every
    // UI definition tree.
    [[no_unique_address]] MicroBuffer<char, kInPlaceCount> m_buffer;
    mutable u32 m_hash;
};

static_assert(sizeof(AsciiString) == 40, "the hash shares the character buffer's tail padding");

// Hash-map support: keys are placed by Hash() and compared within a bucket by Equals (case-sensitive), so
// names differing only in letter case are different keys.
struct AsciiStringHash
{
    size_t operator()(const AsciiString& s) const { return s.Hash(); }
};

struct AsciiStringEqual
{
    bool operator()(const AsciiString& a, const AsciiString& b) const { return a.Equals(b); }
};

// Formatter support: the string's Length() characters as a placeholder argument, and an AsciiString sink.
void FormatAppend(FormatSink& sink, const AsciiString& text);

class AsciiStringFormatSink final : public FormatSink
{
public:
    explicit AsciiStringFormatSink(AsciiString& target) : m_target(target) {}
    void Append(const char* text, size_t length) override;
    void AppendChar(char c) override;

private:
    AsciiString& m_target;
};

// Appends the formatted text to out and returns it.
template <typename... Args>
AsciiString& FormatString(AsciiString& out, const char* format, const Args&... args)
{
    static_assert(sizeof...(Args) <= kMaxFormatArgs, "at most twelve arguments");
    const FormatArg list[] = {MakeFormatArg(args)..., FormatArg{nullptr, nullptr}};
    AsciiStringFormatSink sink(out);
    FormatStringArgs(sink, format, list, int(sizeof...(Args)));
    return out;
}

// A new string holding the formatted text: StringFormat("TextureLoader({0},{1})", width, height).
template <typename... Args> AsciiString StringFormat(const char* format, const Args&... args)
{
    AsciiString out;
    FormatString(out, format, args...);
    return out;
}
} // namespace Vellum

template <> struct std::hash<Vellum::AsciiString>
{
    size_t operator()(const Vellum::AsciiString& s) const { return s.Hash(); }
};
