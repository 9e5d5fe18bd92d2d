// The counted array inside UI packets: a block of capacity constructed elements of which the first count are
// in use; the stream form is a u32 count followed by the elements in use.
#pragma once

#include "engine/debug/debugreport.h"
#include "engine/file/datastreamreader.h"
#include "engine/file/datastreamwriter.h"
#include "engine/types/basictypes.h"
#include "engine/userinterface/serialization/packetblockarena.h"
#include "engine/userinterface/serialization/serializedpacketpair.h"
#include "engine/userinterface/serialization/serializedpacketstring.h"
#include "engine/userinterface/serialization/serializedpacketvalue.h"

#include <new>
#include <type_traits>

namespace Vellum::QuillUI::Serialization
{
// Element types whose own constructors set every member, so an array makes them without clearing them
// first: clearing a packet string would write its whole 256-byte buffer for a name of a few bytes, and a
// screen's read makes tens of thousands of them.
template <typename T> struct PacketConstructsWhole : std::false_type
{
};
template <> struct PacketConstructsWhole<SerializedPacketString> : std::true_type
{
};
template <typename A, typename B> struct PacketConstructsWhole<SerializedPacketPair<A, B>> : std::true_type
{
};

// Owns its block and all capacity elements. For an array of pointers the block holds the pointers only:
// clearing it frees the block, never what the pointers point to (their owner deletes them).
//
// An array made while a PacketBlockArena scope is open (a screen file's read) takes its block from that
// arena: clearing it destroys the elements and leaves the memory to the arena. Moving the array moves that
// state with the block.
//
// A builder that does not know the final number of elements reserves: constructs the array with a count n,
// sets count to 0 and raises it by one for each element it fills. Elements between count and capacity keep
// their initial state and are neither reachable nor written.
template <typename T> struct SerializedPacketArray
{
    u32 count = 0;
    u32 capacity = 0;
    T* data = nullptr;
    bool inArena = false; // the block belongs to a PacketBlockArena

    SerializedPacketArray() = default;
    // n elements in their initial state (0 for numbers, false, empty strings, default records; vectors
    // zeroed).
    explicit SerializedPacketArray(u32 n) { Allocate(n); }
    // Copies the source's count elements (not its reserved ones).
    SerializedPacketArray(const SerializedPacketArray& other) { *this = other; }
    // Takes the other array's block (Move); the other array is left empty.
    SerializedPacketArray(SerializedPacketArray&& other) noexcept { Move(other); }
    ~SerializedPacketArray() { Clear(); }

    // Assigning an array to itself is reported as a Panic and changes nothing. Otherwise a block of the
    // other array's count elements, assigned one by one (deep for strings and records).
    SerializedPacketArray& operator=(const SerializedPacketArray& other)
    {
        if (this == &other)
        {
            DEBUG_PANIC("Should not assign to self.");
            return *this;
        }
        Clear();
        Allocate(other.count);
        for (u32 i = 0; i < other.count; ++i)
        {
            data[i] = other[i];
        }
        return *this;
    }
    SerializedPacketArray& operator=(SerializedPacketArray&& other) noexcept
    {
        if (this != &other)
        {
            Move(other);
        }
        return *this;
    }

    // Destroys every element and frees the block (an arena's block is left to the arena); count and capacity
    // become 0.
    void Clear()
    {
        if (inArena)
        {
            for (u32 i = 0; i < capacity; ++i)
            {
                data[i].~T();
            }
        }
        else
        {
            delete[] data;
        }
        data = nullptr;
        count = 0;
        capacity = 0;
        inArena = false;
    }

    // Takes count, capacity and the block of other without copying an element; other is left empty.
    void Move(SerializedPacketArray& other)
    {
        if (this == &other)
        {
            return;
        }
        Clear();
        count = other.count;
        capacity = other.capacity;
        data = other.data;
        inArena = other.inArena;
        other.count = 0;
        other.capacity = 0;
        other.data = nullptr;
        other.inArena = false;
    }

    // The element at idx, which must be below count and capacity. A bad index is reported and yields a
    // spare element outside the block (reset to its initial state), so nothing outside the block is touched.
    const T& operator[](u32 idx) const
    {
        DEBUG_ASSERT(idx < count && idx < capacity);
        if (idx < count && idx < capacity)
        {
            return data[idx];
        }
        return Spare();
    }
    T& operator[](u32 idx)
    {
        DEBUG_ASSERT(idx < count && idx < capacity);
        if (idx < count && idx < capacity)
        {
            return data[idx];
        }
        return Spare();
    }

    u32 Count() const { return count; }

private:
    void Allocate(u32 n)
    {
        count = n;
        capacity = n;
        if (n == 0)
        {
            data = nullptr;
            return;
        }
        if (PacketBlockArena* arena = PacketBlockArena::Current())
        {
            data = static_cast<T*>(arena->Allocate(sizeof(T) * size_t(n), alignof(T)));
            for (u32 i = 0; i < n; ++i)
            {
                if constexpr (PacketConstructsWhole<T>::value)
                    ::new (static_cast<void*>(data + i)) T;
                else
                    ::new (static_cast<void*>(data + i)) T();
            }
            inArena = true;
        }
        else
        {
            data = new T[n];
        }
        if constexpr (std::is_trivially_copyable_v<T>)
        {
            for (u32 i = 0; i < n; ++i)
            {
                data[i] = ZeroPacketValue<T>();
            }
        }
    }

    static T& Spare()
    {
        static T s_spare;
        s_spare = ZeroPacketValue<T>();
        return s_spare;
    }
};

// Clears the array, reads the count and then each element. A count that the bytes left cannot hold (every
// element takes at least PacketMinStreamSize<T> bytes) sets the read error and leaves the array empty, so a
// damaged count never asks for a huge block. When the elements run out, the rest keep their initial state.
template <typename T> DataStreamReader& operator>>(DataStreamReader& reader, SerializedPacketArray<T>& packet)
{
    packet.Clear();
    u32 count = 0;
    reader >> count;
    if (count == 0)
    {
        return reader;
    }
    if (count > reader.GetRemaining() / PacketMinStreamSize<T>::value)
    {
        FailPacketRead(reader);
        return reader;
    }
    SerializedPacketArray<T> read(count);
    for (u32 i = 0; i < count && !reader.ReadError(); ++i)
    {
        reader >> read.data[i];
    }
    packet.Move(read);
    return reader;
}

// u32 count, then the elements in use; capacity is not written.
template <typename T>
DataStreamWriter& operator<<(DataStreamWriter& writer, const SerializedPacketArray<T>& packet)
{
    writer << packet.count;
    for (u32 i = 0; i < packet.count; ++i)
    {
        writer << packet.data[i];
    }
    return writer;
}
} // namespace Vellum::QuillUI::Serialization
