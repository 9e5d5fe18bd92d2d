// Number texts through snprintf.
#include "engine/types/numbertext.h"

#include <cstdio>

namespace Vellum
{
NumberText::NumberText(u32 value)
{
    std::snprintf(m_text, sizeof(m_text), "%u", value);
}

NumberText::NumberText(int value)
{
    // The sign needs room too: -2147483648 takes 11 characters.
    std::snprintf(m_text, sizeof(m_text), "%d", value);
}

NumberText::NumberText(float value)
{
    // Rounds to six decimals: 0.5f gives 0.500000, 1e-7f gives 0.000000.
    std::snprintf(m_text, sizeof(m_text), "%f", double(value));
}
} // namespace Vellum
