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

// Bob Jenkins' lookup2. Map turns each byte into the 32-bit value that is shifted and added.
template <typename Map> u32 Lookup2(const unsigned char* k, u32 length, Map map)
{
    u32 a = 0x9E3779B9u;
    u32 b = 0x9E3779B9u;
    u32 c = kHashInitialValue;
    u32 n = length;
    while (n >= 12)
    {
        a += map(k[0]) + (map(k[1]) << 8) + (map(k[2]) << 16) + (map(k[3]) << 24);
        b += map(k[4]) + (map(k[5]) << 8) + (map(k[6]) << 16) + (map(k[7]) << 24);
        c += map(k[8]) + (map(k[9]) << 8) + (map(k[10]) << 16) + (map(k[11]) << 24);
        Mix(a, b, c);
        k += 12;
        n -= 12;
    }
    c += length;
    // clang-format off
    switch (n)
    {
    case 11: c += map(k[10]) << 24; [[fallthrough]];
    case 10: c += map(k[9]) << 16; [[fallthrough]];
    case 9: c += map(k[8]) << 8; [[fallthrough]];
    case 8: b += map(k[7]) << 24; [[fallthrough]];
    case 7: b += map(k[6]) << 16; [[fallthrough]];
    case 6: b += map(k[5]) << 8; [[fallthrough]];
    case 5: b += map(k[4]); [[fallthrough]];
    case 4: a += map(k[3]) << 24; [[fallthrough]];
    case 3: a += map(k[2]) << 16; [[fallthrough]];
    case 2: a += map(k[1]) << 8; [[fallthrough]];
    case 1: a += map(k[0]); [[fallthrough]];
    default: break;
    }
    // clang-format on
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
                          [](unsigned char byte) { return SignExtend(FoldAscii(byte)); });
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
                          [](unsigned char byte) { return u32(byte); });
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
                          [](unsigned char byte) { return SignExtend(dsstofile(byte)); });
    DEBUG_ASSERT(c);
    return c;
}
} // namespace Vellum
