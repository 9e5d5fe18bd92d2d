// A small hash table from non-zero 64-bit keys to plain values, in open addressing with linear probing: a
// look-up is a multiply, a shift and a few compares in one array, with no allocation and no node to chase.
// For per-thread caches that answer the same keys again and again (glyph metrics, glyph images).
//
//   ProbeTable<float> advances;
//   advances.Insert(u64(code) + 1, 12.5f);     // 0 is no key: offset keys that may be 0
//   float advance = 0.0f;
//   if (advances.Find(u64(code) + 1, advance)) { ... }
#pragma once

#include "engine/types/basictypes.h"

#include <cstddef>
#include <vector>

namespace Vellum
{
// Keys are never 0 (0 marks an empty slot); the table is a power of two kept at most half full. One thread
// at a time.
template <typename Value> class ProbeTable
{
public:
    bool Find(u64 key, Value& value) const
    {
        if (m_keys.empty())
        {
            return false;
        }
        const size_t mask = m_keys.size() - 1;
        for (size_t slot = Slot(key, mask);; slot = (slot + 1) & mask)
        {
            if (m_keys[slot] == key)
            {
                value = m_values[slot];
                return true;
            }
            if (m_keys[slot] == 0)
            {
                return false;
            }
        }
    }

    // Adds key, or gives a key already there the new value.
    void Insert(u64 key, const Value& value)
    {
        if ((m_count + 1) * 2 > m_keys.size())
        {
            Grow();
        }
        const size_t mask = m_keys.size() - 1;
        size_t slot = Slot(key, mask);
        while (m_keys[slot] != 0 && m_keys[slot] != key)
        {
            slot = (slot + 1) & mask;
        }
        m_count += m_keys[slot] == 0 ? 1 : 0;
        m_keys[slot] = key;
        m_values[slot] = value;
    }

    size_t GetCount() const { return m_count; }

    void Clear()
    {
        m_keys.clear();
        m_values.clear();
        m_count = 0;
    }

private:
    static size_t Slot(u64 key, size_t mask) { return size_t((key * 0x9E3779B97F4A7C15ull) >> 40) & mask; }

    void Grow()
    {
        std::vector<u64> keys;
        std::vector<Value> values;
        keys.swap(m_keys);
        values.swap(m_values);
        const size_t capacity = keys.empty() ? 64 : keys.size() * 2;
        m_keys.assign(capacity, 0);
        m_values.assign(capacity, Value());
        m_count = 0;
        for (size_t i = 0; i < keys.size(); ++i)
        {
            if (keys[i] != 0)
            {
                Insert(keys[i], values[i]);
            }
        }
    }

    std::vector<u64> m_keys;
    std::vector<Value> m_values;
    size_t m_count = 0;
};
} // namespace Vellum
