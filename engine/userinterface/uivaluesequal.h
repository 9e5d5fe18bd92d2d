// Equality of two UI property values as the definitions compare them: exact for numbers, vectors, angles,
// bools and colours (a NaN equals nothing); strings ignoring the case of A to Z.
#pragma once

#include "engine/userinterface/uipropertytype.h"

#include <type_traits>

namespace Vellum
{
template <typename T> bool ValuesEqual(const T& a, const T& b)
{
    if constexpr (std::is_same_v<T, AsciiString>)
    {
        return a.EqualsNoCase(b);
    }
    else
    {
        return a == b;
    }
}
} // namespace Vellum
