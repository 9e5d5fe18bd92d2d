// The lookup2 name, data and path hashes.
#include "engine/types/stringhash.h"

#include "engine/debug/debugreport.h"

#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

#if defined(__SSE2__)
// Names up to this length take the folded copy below: a 64-byte buffer holds every step of them, padding
// included.
constexpr u32 kFoldedCopyLength = 59;

// lookup2 over bytes already mapped, zero from length up to the end of its last twelve-byte step: that step
// is read in place, as the padded copy of Lookup2 would hold it.
inline u32 Lookup2Padded(const unsigned char* k, u32 length)
{
    u32 a = 0x9E3779B9u;
    u32 b = 0x9E3779B9u;
    u32 c = kHashInitialValue;
    u32 n = length;
    while (n >= 12)
    {
        a += LoadWord(k);
        b += LoadWord(k + 4);
        c += LoadWord(k + 8);
        Mix(a, b, c);
        k += 12;
        n -= 12;
    }
    a += LoadWord(k);
    b += LoadWord(k + 4);
    c += length + (LoadWord(k + 8) << 8);
    Mix(a, b, c);
    return c;
}

// Copies 1 to 64 bytes in pieces that may overlap but never reach past length, so the bytes after it keep
// what they held.
inline void CopyShort(unsigned char* out, const char* text, u32 length)
{
    if (length >= 16)
    {
        u32 at = 0;
        for (; at + 16 < length; at += 16)
        {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + at),
                             _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + at)));
        }
        at = length - 16;
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + at),
                         _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + at)));
        return;
    }
    u64 eight = 0;
    u32 four = 0;
    if (length >= 8)
    {
        std::memcpy(&eight, text, 8);
        std::memcpy(out, &eight, 8);
        std::memcpy(&eight, text + length - 8, 8);
        std::memcpy(out + length - 8, &eight, 8);
    }
    else if (length >= 4)
    {
        std::memcpy(&four, text, 4);
        std::memcpy(out, &four, 4);
        std::memcpy(&four, text + length - 4, 4);
        std::memcpy(out + length - 4, &four, 4);
    }
    else
    {
        out[0] = u8(text[0]);
        out[length / 2] = u8(text[length / 2]);
        out[length - 1] = u8(text[length - 1]);
    }
}

// HashStringNoCase of a text of 1 to kFoldedCopyLength bytes, sixteen bytes folded at a time into a zeroed
// copy; false when a byte lies at or above 0x80, whose sign extension the folded words cannot carry. With
// toZero set the text ends at its first zero byte within length, and length becomes that end.
inline bool HashFoldedCopy(const char* text, u32& length, bool toZero, u32& hash)
{
    alignas(16) unsigned char folded[64];
    const __m128i zero = _mm_setzero_si128();
    for (int i = 0; i < 4; ++i)
    {
        _mm_store_si128(reinterpret_cast<__m128i*>(folded) + i, zero);
    }
    CopyShort(folded, text, length);
    const __m128i beforeA = _mm_set1_epi8('A' - 1);
    const __m128i afterZ = _mm_set1_epi8('Z' + 1);
    const __m128i caseBit = _mm_set1_epi8(0x20);
    int high = 0;
    u64 zeros = 0;
    for (u32 at = 0; at < length; at += 16)
    {
        __m128i* slot = reinterpret_cast<__m128i*>(folded + at);
        const __m128i bytes = _mm_load_si128(slot);
        // Bytes of 0x80 and above compare as negative, so they are neither folded nor taken for letters.
        const __m128i upper = _mm_and_si128(_mm_cmpgt_epi8(bytes, beforeA), _mm_cmplt_epi8(bytes, afterZ));
        _mm_store_si128(slot, _mm_or_si128(bytes, _mm_and_si128(upper, caseBit)));
        high |= _mm_movemask_epi8(bytes);
        zeros |= u64(u32(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, zero)))) << at;
    }
    // The copy's padding is zero too: only zeros inside the text end it early.
    zeros &= (u64(1) << length) - 1;
    if (high != 0 || (toZero && zeros != 0))
    {
        if (toZero && zeros != 0)
        {
            length = u32(__builtin_ctzll(zeros));
        }
        return false;
    }
    hash = Lookup2Padded(folded, length);
    return true;
}
#endif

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
    u32 c = 0;
#if defined(__SSE2__)
    if (length != 0 && length <= kFoldedCopyLength && HashFoldedCopy(string, length, false, c))
    {
        DEBUG_ASSERT(c);
        return c;
    }
#endif
    c = Lookup2(reinterpret_cast<const unsigned char*>(string), length,
                [](unsigned char byte) { return SignExtend(FoldAscii(byte)); }, FoldWords());
    DEBUG_ASSERT(c);
    return c;
}

u32 HashStringNoCaseToZero(const char* text, u32 length)
{
    if (text == nullptr || text[0] == 0)
    {
        return HashStringNoCase(text, 0);
    }
#if defined(__SSE2__)
    u32 c = 0;
    if (length != 0 && length <= kFoldedCopyLength)
    {
        u32 end = length;
        if (HashFoldedCopy(text, end, true, c))
        {
            return c;
        }
        return HashStringNoCase(text, end);
    }
#endif
    return HashStringNoCase(text, u32(strnlen(text, length)));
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
