// The arithmetic the heap and pool tests share: sizes rounded to a granule, and a block's bytes by address.
#pragma once

#include "engine/types/basictypes.h"

#include <cstdint>
#include <cstring>

namespace VellumTest
{
constexpr Vellum::u32 RoundUp(Vellum::u32 value, Vellum::u32 granule)
{
    return (value + granule - 1) / granule * granule;
}

inline std::uintptr_t Address(const void* pointer)
{
    return reinterpret_cast<std::uintptr_t>(pointer);
}

// Writes a 32-bit word at any alignment.
inline void WriteWord(void* at, Vellum::u32 word)
{
    std::memcpy(at, &word, 4);
}
} // namespace VellumTest
