// An insertion-ordered table of packets found by name without regard to letter case: the string tables of
// the serializers, the animations of a component by name, the SKU definitions. Turned into a packet array
// in insertion order when the run is over.
#pragma once

#include "engine/userinterface/serialization/serializedpacketarray.h"
#include "engine/userinterface/uistringvaluemap.h"

#include <type_traits>
#include <vector>

namespace Vellum::QuillUI::Serialization
{
// Sets the name member of a packet that a table has just added (the string itself for a string table).
inline void SetPacketName(SerializedPacketString& packet, const AsciiString& name)
{
    packet.Set(name.c_str(), name.Length());
}

// Keys are the lower-cased names (A to Z only), so names differing only in case are one entry, and the
// packet keeps the spelling of the first Add. Positions are never reused or moved until Clear. Elements are
// owned by value. T needs a SetPacketName(T&, const AsciiString&) found beside it.
template <typename T> class KeyedPacketTable
{
public:
    // The position of the name, or -1.
    int Find(const AsciiString& name) const
    {
        const auto found = positions.Find(name.ToLower());
        return found != positions.end() ? found->second : -1;
    }

    bool Contains(const AsciiString& name) const { return Find(name) >= 0; }

    // The existing position (added false) or the position of a new default element (added true).
    int FindOrAdd(const AsciiString& name, bool& added)
    {
        const AsciiString key = name.ToLower();
        const auto found = positions.Find(key);
        if (found != positions.end())
        {
            added = false;
            return found->second;
        }
        const int position = int(items.size());
        items.emplace_back();
        positions[key] = position;
        added = true;
        return position;
    }

    // FindOrAdd, naming a new element as given. A string table returns the position, any other table the
    // element (valid until the next addition).
    decltype(auto) Add(const AsciiString& name, bool& added)
    {
        const int position = FindOrAdd(name, added);
        if (added)
        {
            SetPacketName(items[size_t(position)], name);
        }
        if constexpr (std::is_same_v<T, SerializedPacketString>)
        {
            return position;
        }
        else
        {
            return static_cast<T&>(items[size_t(position)]);
        }
    }

    // The element of the name, added when missing.
    T& Get(const AsciiString& name)
    {
        bool added = false;
        const int position = FindOrAdd(name, added);
        if (added)
        {
            SetPacketName(items[size_t(position)], name);
        }
        return items[size_t(position)];
    }

    // The element at a position that this table returned (0 to Size() - 1). Any other position is
    // reported and gives a spare default element outside the table.
    T& Get(int position)
    {
        const bool valid = position >= 0 && size_t(position) < items.size();
        DEBUG_ASSERT(valid);
        if (!valid)
        {
            static T s_spare;
            s_spare = T();
            return s_spare;
        }
        return items[size_t(position)];
    }
    const T& Get(int position) const { return const_cast<KeyedPacketTable*>(this)->Get(position); }

    int Size() const { return int(items.size()); }
    void Reserve(int n) { items.reserve(size_t(n > 0 ? n : 0)); }

    // A copy of every element in position order; an empty table gives an array without a block.
    SerializedPacketArray<T> ToArray() const
    {
        SerializedPacketArray<T> array(u32(items.size()));
        for (u32 i = 0; i < array.count; ++i)
        {
            array[i] = items[i];
        }
        return array;
    }

    void Clear()
    {
        items.clear();
        positions.Clear();
    }

private:
    std::vector<T> items;
    UIStringValueMap<int> positions;
};
} // namespace Vellum::QuillUI::Serialization
