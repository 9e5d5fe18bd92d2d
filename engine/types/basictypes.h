// The engine's fixed-width number names, used wherever a value's width is part of a file, hash or message.
#pragma once

#include <cstddef>
#include <cstdint>

namespace Vellum
{
using s8 = std::int8_t;
using u8 = std::uint8_t;
using s16 = std::int16_t;
using u16 = std::uint16_t;
using s32 = std::int32_t;
using u32 = std::uint32_t;
using s64 = std::int64_t;
using u64 = std::uint64_t;
using dec32 = float;
using dec64 = double;
} // namespace Vellum

// Inclusive range test: low <= value <= high. A macro so that range assertions read "BETWEEN(...)" in their
// reports.
#define BETWEEN(value, low, high) ((value) >= (low) && (value) <= (high))
