// A two-way table between the values of an enumeration and their names, with a fixed answer for values
// and names it does not hold. Names match exactly (case-sensitive).
#pragma once

#include "engine/types/asciistring.h"

#include <map>
#include <unordered_map>

namespace Vellum
{
template <typename E> class EnumNameMap
{
public:
    // The invalid pair is stored like any other: GetName(invalidValue) is invalidName and back.
    EnumNameMap(const AsciiString& invalidName, E invalidValue)
        : m_invalidName(invalidName), m_invalidValue(invalidValue)
    {
        Add(invalidValue, invalidName);
    }

    // Stores the pair both ways. A value or name added before loses its earlier pairing entirely, so the
    // two directions always agree.
    void Add(E value, const AsciiString& name)
    {
        const auto byValue = m_names.find(value);
        if (byValue != m_names.end())
        {
            m_values.erase(byValue->second);
        }
        const auto byName = m_values.find(name);
        if (byName != m_values.end())
        {
            m_names.erase(byName->second);
        }
        m_names[value] = name;
        m_values[name] = value;
    }

    // The stored name, or the invalid name; the reference lives as long as this table is unchanged.
    const AsciiString& GetName(E value) const
    {
        const auto found = m_names.find(value);
        return found != m_names.end() ? found->second : m_invalidName;
    }

    // The value stored under exactly this name, or the invalid value.
    E GetValue(const AsciiString& name) const
    {
        const auto found = m_values.find(name);
        return found != m_values.end() ? found->second : m_invalidValue;
    }

    // Pairs in ascending value order.
    const std::map<E, AsciiString>& GetNames() const { return m_names; }

private:
    std::map<E, AsciiString> m_names;
    std::unordered_map<AsciiString, E, AsciiStringHash, AsciiStringEqual> m_values;
    AsciiString m_invalidName;
    E m_invalidValue;
};
} // namespace Vellum
