// A table from AsciiString names to values of one type, for the UI's name-keyed tables (property values,
// keyframe tracks, animations by name). Lookups by exact name are hashed; iteration visits entries in the
// order they were inserted, so dumps, packets and XML written from a table never vary between runs.
#pragma once

#include "engine/types/asciistring.h"

#include <list>
#include <unordered_map>
#include <utility>

namespace Vellum
{
// Keys are placed by AsciiString::GetHash (case-insensitive) and matched by AsciiString::Equals
// (case-sensitive): names that differ only in letter case are two keys. The table owns its keys and values.
// Positions stay valid until their entry is erased.
template <typename T> class UIStringValueMap
{
public:
    using value_type = std::pair<const AsciiString, T>;
    using iterator = typename std::list<value_type>::iterator;
    using const_iterator = typename std::list<value_type>::const_iterator;

    UIStringValueMap() = default;
    UIStringValueMap(const UIStringValueMap& other) : m_entries(other.m_entries) { RebuildIndex(); }
    UIStringValueMap& operator=(const UIStringValueMap& other)
    {
        if (this != &other)
        {
            // Built aside and moved in: entries with a const key cannot be assigned one by one.
            UIStringValueMap copy(other);
            *this = std::move(copy);
        }
        return *this;
    }
    // Moving keeps the positions of the moved entries valid in the new table.
    UIStringValueMap(UIStringValueMap&& other) noexcept = default;
    UIStringValueMap& operator=(UIStringValueMap&& other) noexcept = default;

    // The entry of exactly this name, or end().
    iterator Find(const AsciiString& name)
    {
        const u32 hash = name.GetHash();
        if (m_index.empty())
        {
            // A small table: walk it, comparing the cached hashes first.
            for (iterator it = m_entries.begin(); it != m_entries.end(); ++it)
            {
                if (it->first.GetHash() == hash && it->first.Equals(name))
                {
                    return it;
                }
            }
            return m_entries.end();
        }
        const auto range = m_index.equal_range(hash);
        for (auto it = range.first; it != range.second; ++it)
        {
            if (it->second->first.Equals(name))
            {
                return it->second;
            }
        }
        return m_entries.end();
    }
    const_iterator Find(const AsciiString& name) const
    {
        return const_cast<UIStringValueMap*>(this)->Find(name);
    }

    // The value of the name, inserted default-constructed at the end of the order when missing.
    T& operator[](const AsciiString& name)
    {
        const iterator found = Find(name);
        if (found != m_entries.end())
        {
            return found->second;
        }
        m_entries.emplace_back(std::piecewise_construct, std::forward_as_tuple(name),
                               std::forward_as_tuple());
        const iterator added = std::prev(m_entries.end());
        if (!m_index.empty())
        {
            m_index.emplace(added->first.GetHash(), added);
        }
        else if (m_entries.size() > kIndexedFrom)
        {
            RebuildIndex();
        }
        return added->second;
    }

    // Removes the entry at position (which must be a valid entry of this table); returns the next position.
    iterator Erase(iterator position)
    {
        if (m_index.empty())
        {
            return m_entries.erase(position);
        }
        const auto range = m_index.equal_range(position->first.GetHash());
        for (auto it = range.first; it != range.second; ++it)
        {
            if (it->second == position)
            {
                m_index.erase(it);
                break;
            }
        }
        return m_entries.erase(position);
    }
    // Removes the entry of exactly this name; returns whether there was one.
    bool Erase(const AsciiString& name)
    {
        const iterator found = Find(name);
        if (found == m_entries.end())
        {
            return false;
        }
        Erase(found);
        return true;
    }
    void Clear()
    {
        m_index.clear();
        m_entries.clear();
    }

    u32 Size() const { return u32(m_entries.size()); }
    bool IsEmpty() const { return m_entries.empty(); }

    iterator begin() { return m_entries.begin(); }
    iterator end() { return m_entries.end(); }
    const_iterator begin() const { return m_entries.begin(); }
    const_iterator end() const { return m_entries.end(); }

private:
    // Tables up to this many entries keep no hash index (most hold a few SKUs or properties); a larger one
    // indexes every entry, and keeps its index once built.
    static constexpr size_t kIndexedFrom = 8;

    void RebuildIndex()
    {
        m_index.clear();
        if (m_entries.size() <= kIndexedFrom)
        {
            return;
        }
        for (iterator it = m_entries.begin(); it != m_entries.end(); ++it)
        {
            m_index.emplace(it->first.GetHash(), it);
        }
    }

    std::list<value_type> m_entries;                // insertion order
    std::unordered_multimap<u32, iterator> m_index; // name hash to entry
};
} // namespace Vellum
