// A vector image attribute value that may be unset, so that rendering inherits it from the enclosing group.
#pragma once

#include "engine/debug/debugreport.h"

namespace Vellum::VectorImageDOM::Utility
{
template <typename T> struct Optional
{
    T value;
    bool isSet = false;

    // Unset, holding initial (what an unset read returns).
    explicit Optional(const T& initial) : value(initial) {}

    void Set(const T& v)
    {
        value = v;
        isSet = true;
    }
    bool IsSet() const { return isSet; }
    // Reading an unset value is a programming error: reported, and the construction value is returned.
    const T& Get() const
    {
        DEBUG_ASSERT(isSet == true);
        return value;
    }
};
} // namespace Vellum::VectorImageDOM::Utility
