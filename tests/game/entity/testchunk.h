// Test level chunks for the entity managers: a chunk named by the caller, of an interned type name, with key
// 0x1234, an angle, and the box from (0, 0, 0) to (10, 20, 0).
#pragma once

#include "engine/types/stringhash.h"
#include "game/entity/levelchunk.h"

#include <cstring>
#include <vector>

namespace EntityTest
{
constexpr Vellum::u32 kChunkKey = 0x1234;

inline std::vector<Vellum::u8> MakeChunk(const char* name, const char* typeName, float angle = 0.0f)
{
    using Pulpstrike::LevelChunk;
    std::vector<Vellum::u8> chunk(LevelChunk::kSize, 0);
    std::memcpy(chunk.data() + LevelChunk::kNameOffset, name, std::strlen(name));
    const Vellum::u32 type = Vellum::HashStringNoCase(typeName);
    const float box[6] = {0.0f, 0.0f, 0.0f, 10.0f, 20.0f, 0.0f};
    std::memcpy(chunk.data() + LevelChunk::kKeyOffset, &kChunkKey, 4);
    std::memcpy(chunk.data() + LevelChunk::kTypeNameOffset, &type, 4);
    std::memcpy(chunk.data() + LevelChunk::kAngleOffset, &angle, 4);
    std::memcpy(chunk.data() + LevelChunk::kBoxMinOffset, box, sizeof(box));
    return chunk;
}
} // namespace EntityTest
