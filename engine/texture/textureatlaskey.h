// The 12-byte key under which a texture atlas stores an image: chosen by the caller (a glyph's font, size and
// code point, or the hash of a UI entry's name), compared over all 12 bytes and hashed by its first word.
#pragma once

#include "engine/types/basictypes.h"

#include <cstddef>
#include <cstring>

namespace Vellum
{
class AsciiString;

// A plain value. The all-zero key means "no image": the atlas never stores it and refuses it in Add and Find.
struct TextureAtlasRecHashType
{
    static constexpr u32 HASH_SIZE = 12; // bytes

    alignas(4) u8 bytes[HASH_SIZE] = {};

    // The key of a UI atlas entry: AsciiString::GetHash of the entry's name (case-insensitive) as the first
    // 32-bit word in host order, the other eight bytes zero. atlasc keys its entries this way.
    static TextureAtlasRecHashType FromName(const AsciiString& name);
    // The key whose first word is value and whose other bytes are zero.
    static TextureAtlasRecHashType FromWord(u32 value)
    {
        TextureAtlasRecHashType key;
        std::memcpy(key.bytes, &value, sizeof(value));
        return key;
    }

    // Word 0 to 2 in host order; word 0 is the key's hash value.
    u32 GetWord(u32 index) const
    {
        u32 word = 0;
        std::memcpy(&word, bytes + 4 * index, sizeof(word));
        return word;
    }
    u32 GetHashValue() const { return GetWord(0); }
    bool IsZero() const { return (GetWord(0) | GetWord(1) | GetWord(2)) == 0; }

    bool operator==(const TextureAtlasRecHashType& other) const
    {
        return GetWord(0) == other.GetWord(0) && GetWord(1) == other.GetWord(1) &&
               GetWord(2) == other.GetWord(2);
    }
};

// Hash-table support: a key is placed by its first word.
struct TextureAtlasKeyHasher
{
    size_t operator()(const TextureAtlasRecHashType& key) const { return key.GetHashValue(); }
};
} // namespace Vellum
