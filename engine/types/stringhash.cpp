// The lookup2 name, data and path hashes.
#include "engine/types/stringhash.h"

#include "engine/debug/debugreport.h"

#include <cstring>

namespace Vellum
{
namespace
{
constexpr u32 kHashInitialValue = 2053;

// The rounds of the mix read as the three-column table they are.
// clang-format off
inline void Mix(u32& a, u32& b, u32& c)
{
    a -= b; a -= c; a ^= (c >> 13);
    b -= c; b -= a; b ^= (a << 8);
    c -= a; c -= b; c ^= (b >> 13);
    a -= b; a -= c; a ^= (c >> 12);
    b -= c; b -= a; b ^= (a << 16);
    c -= a; c -= b; c ^= (b >> 5);
    a -= b; a -= c; a ^= (c >> 3);
    b -= c; b -= a; b ^= (a << 10);
    c -= a; c -= b; c ^= (b >> 15);
}
// clang-format on

// Four bytes as the little-endian word whose bytes they are.
inline u32 LoadWord(const unsigned char* k)
{
    return u32(k[0]) | u32(k[1]) << 8 | u32(k[2]) << 16 | u32(k[3]) << 24;
}

// The three sums lookup2 adds for twelve bytes: map(k[4i]) + (map(k[4i+1]) << 8) + (map(k[4i+2]) << 16) +
// (map(k[4i+3]) << 24). Map turns each byte into the 32-bit value that is shifted and added; MapWords, given
// three words of bytes, maps every byte of them at once and says whether it could (for bytes below 0x80 no
// mapped value reaches 0x80, so no shifted value overlaps the next and each sum is the word of mapped bytes).
template <typename Map, typename MapWords>
inline void MapBlock(const unsigned char* k, u32 (&sums)[3], Map map, MapWords mapWords)
{
    sums[0] = LoadWord(k);
    sums[1] = LoadWord(k + 4);
    sums[2] = LoadWord(k + 8);
    if (mapWords(sums))
    {
        return;
    }
    for (int i = 0; i < 3; ++i)
    {
        const unsigned char* w = k + 4 * i;
        sums[i] = map(w[0]) + (map(w[1]) << 8) + (map(w[2]) << 16) + (map(w[3]) << 24);
    }
}

// Bob Jenkins' lookup2, twelve bytes a step. The last step's bytes are read from a copy padded with zeros,
// which every map keeps at 0; its third sum lands one byte up, above the length in c's low byte.
template <typename Map, typename MapWords> u32 Lookup2(const unsigned char* k, u32 length, Map map, MapWords mapWords)
{
    u32 a = 0x9E3779B9u;
    u32 b = 0x9E3779B9u;
    u32 c = kHashInitialValue;
    u32 n = length;
    u32 sums[3];
    while (n >= 12)
    {
        MapBlock(k, sums, map, mapWords);
        a += sums[0];
        b += sums[1];
        c += sums[2];
        Mix(a, b, c);
        k += 12;
        n -= 12;
    }
    unsigned char last[12] = {};
    std::memcpy(last, k, n);
    MapBlock(last, sums, map, mapWords);
    a += sums[0];
    b += sums[1];
    c += length + (sums[2] << 8);
    Mix(a, b, c);
    return c;
}

inline u32 SignExtend(int byte)
{
    return u32(s32(s8(u8(byte))));
}

inline int FoldAscii(int byte)
{
    return (byte >= 'A' && byte <= 'Z') ? (byte | 0x20) : byte;
}

// FoldAscii on each byte of a word whose bytes all lie below 0x80: a byte's top bit after adding 0x3F says
// it is 'A' or above, after adding 0x25 that it is above 'Z'; no sum carries into the next byte.
inline u32 FoldAsciiWord(u32 word)
{
    const u32 upper = (word + 0x3F3F3F3Fu) & ~(word + 0x25252525u) & 0x80808080u;
    return word | (upper >> 2);
}

// dsstofile on each byte of such a word: folded, and each backslash (0x5C) turned into '/' (0x2F).
inline u32 FileFoldWord(u32 word)
{
    const u32 backslashes = (~((word ^ 0x5C5C5C5Cu) + 0x7F7F7F7Fu) & 0x80808080u) >> 7;
    return (FoldAsciiWord(word) & ~(backslashes * 0xFFu)) | backslashes * 0x2Fu;
}

// The word maps of the three hashes, as function objects so that each inlines into its hash. Bytes at or
// above 0x80 are sign-extended by the folding maps, which the word forms cannot do: those leave them to the
// byte map.
template <u32 (*FoldWord)(u32)> struct FoldedWords
{
    bool operator()(u32 (&words)[3]) const
    {
        if (((words[0] | words[1] | words[2]) & 0x80808080u) != 0)
        {
            return false;
        }
        for (u32& word : words)
        {
            word = FoldWord(word);
        }
        return true;
    }
};
using FoldWords = FoldedWords<FoldAsciiWord>;
using FileFoldWords = FoldedWords<FileFoldWord>;

struct KeepWords
{
    bool operator()(u32 (&)[3]) const { return true; }
};
} // namespace

int dsstofile(int character)
{
    if (character >= 'A' && character <= 'Z')
    {
        return character | 0x20;
    }
    return character == '\\' ? '/' : character;
}

u32 HashStringNoCase(const char* string, u32 length)
{
    DEBUG_ASSERT(string);
    if (string == nullptr || string[0] == 0)
    {
        return 0;
    }
    const u32 c = Lookup2(reinterpret_cast<const unsigned char*>(string), length,
                          [](unsigned char byte) { return SignExtend(FoldAscii(byte)); }, FoldWords());
    DEBUG_ASSERT(c);
    return c;
}

u32 HashStringNoCase(const char* text)
{
    if (text == nullptr)
    {
        return HashStringNoCase(text, 0);
    }
    return HashStringNoCase(text, u32(std::strlen(text)));
}

u32 HashData(const void* data, u32 length)
{
    DEBUG_ASSERT(data);
    if (data == nullptr)
    {
        return 0;
    }
    const u32 c = Lookup2(static_cast<const unsigned char*>(data), length,
                          [](unsigned char byte) { return u32(byte); }, KeepWords());
    DEBUG_ASSERT(c);
    return c;
}

AsciiString FoldFileName(const char* path)
{
    AsciiString folded(path);
    char* text = folded.GetBuffer();
    for (u32 i = 0; i < folded.Length(); ++i)
    {
        text[i] = char(dsstofile(static_cast<unsigned char>(text[i])));
    }
    return folded;
}

u32 HashFileName(const char* k)
{
    DEBUG_ASSERT(k);
    if (k == nullptr)
    {
        return 0;
    }
    DEBUG_ASSERT(*k);
    DEBUG_ASSERT(dsstofile('G') == 'g');
    const u32 c = Lookup2(reinterpret_cast<const unsigned char*>(k), u32(std::strlen(k)),
                          [](unsigned char byte) { return SignExtend(dsstofile(byte)); }, FileFoldWords());
    DEBUG_ASSERT(c);
    return c;
}
} // namespace Vellum
