// Immutable<T>: a value handle to one shared, reference-counted, unchangeable T. Copies share the holder, so
// names that are copied around (effect property names, vertex element names) cost one pointer each and two
// copies of one name compare equal without looking at the text.
#pragma once

#include "engine/debug/debugreport.h"
#include "engine/types/referencecounter.h"

#include <utility>

namespace Vellum
{
template <typename T> class Immutable
{
public:
    // An empty handle: reading its value is reported.
    Immutable() = default;
    // A new holder with its own copy of value.
    Immutable(T value) : m_ref(MakeSmartPtr(new Holder(std::move(value)))) {}

    bool IsSet() const { return m_ref.Get() != nullptr; }

    // The value. An empty handle is reported and gives a default-constructed T.
    const T& Get() const
    {
        DEBUG_ASSERT_MSG((m_ref), "Immutable type isn't initialised!");
        if (!m_ref)
        {
            static const T s_unset{};
            return s_unset;
        }
        return m_ref->value;
    }
    const T& operator*() const { return Get(); }
    const T* operator->() const { return &Get(); }

    // True when both handles share one holder (also when both are empty); no value is compared.
    bool SharesHolderWith(const Immutable& other) const { return m_ref.Get() == other.m_ref.Get(); }

    // Equal when both share one holder, or else both are set and their values are equal. An empty handle
    // equals only another empty one, and nothing is reported.
    bool operator==(const Immutable& other) const
    {
        if (SharesHolderWith(other))
        {
            return true;
        }
        return IsSet() && other.IsSet() && m_ref->value == other.m_ref->value;
    }
    bool operator!=(const Immutable& other) const { return !(*this == other); }

    // Handles on this value's holder, for diagnostics.
    s32 GetShareCount() const { return m_ref ? m_ref->GetReferenceCount() : 0; }

private:
    struct Holder : public ReferenceCountedBase
    {
        explicit Holder(T initial) : value(std::move(initial)) {}
        const T value;
    };

    SmartPtr<Holder> m_ref;
};
} // namespace Vellum
