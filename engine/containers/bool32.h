// A boolean held in a full 32-bit word (0 or 1), for flags whose width is part of a component's layout.
#pragma once

#include "engine/types/basictypes.h"

class Bool32
{
public:
    constexpr Bool32() : m_value(0) {}
    constexpr Bool32(bool value) : m_value(value ? 1u : 0u) {}
    constexpr Bool32(const Bool32& other) = default;
    constexpr Bool32& operator=(const Bool32& other) = default;

    // Stores 1 for true, 0 for false; returns the stored value.
    constexpr bool operator=(bool value)
    {
        m_value = value ? 1u : 0u;
        return m_value != 0;
    }

    constexpr operator bool() const { return m_value != 0; }

    // The stored word: always 0 or 1.
    constexpr Vellum::u32 GetValue() const { return m_value; }

private:
    Vellum::u32 m_value;
};

static_assert(sizeof(Bool32) == 4, "a Bool32 is one 32-bit word");
