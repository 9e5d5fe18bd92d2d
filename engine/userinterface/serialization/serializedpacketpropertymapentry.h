// The packet form of one property's values in a property map: its category, its value, its per-SKU values
// and the choices an editor offers for it.
#pragma once

#include "engine/userinterface/serialization/serializedpacketarray.h"

namespace Vellum::QuillUI::Serialization
{
template <typename T> struct SerializedPacketPropertyMapEntry
{
    static constexpr u32 HeaderValue = 0x0007DEE1;

    u32 header = HeaderValue;
    s32 categoryIndex = -1; // index in the file's propertyCategories, -1 for none
    T value = ZeroPacketValue<T>();
    SerializedPacketArray<SerializedPacketPair<u32, T>> skuValues; // SKU name index and that SKU's value
    SerializedPacketArray<T> choices;

    SerializedPacketPropertyMapEntry() = default;
    SerializedPacketPropertyMapEntry(const SerializedPacketPropertyMapEntry& other) { *this = other; }
    SerializedPacketPropertyMapEntry(SerializedPacketPropertyMapEntry&& other) noexcept = default;
    SerializedPacketPropertyMapEntry& operator=(SerializedPacketPropertyMapEntry&& other) noexcept = default;

    // Copies category, value, per-SKU values and choices (deeply) and keeps this entry's header word.
    // Assigning an entry to itself is reported as a Panic and changes nothing.
    SerializedPacketPropertyMapEntry& operator=(const SerializedPacketPropertyMapEntry& other)
    {
        if (this == &other)
        {
            DEBUG_PANIC("Should not assign to self.");
            return *this;
        }
        categoryIndex = other.categoryIndex;
        value = other.value;
        skuValues = other.skuValues;
        choices = other.choices;
        return *this;
    }
};

template <typename T> struct PacketMinStreamSize<SerializedPacketPropertyMapEntry<T>>
{
    static constexpr u32 value = 16 + PacketMinStreamSize<T>::value;
};

// A wrong header word is reported and reading goes on with the next field.
template <typename T>
DataStreamReader& operator>>(DataStreamReader& reader, SerializedPacketPropertyMapEntry<T>& packet)
{
    reader >> packet.header;
    DEBUG_ASSERT(packet.header == SerializedPacketPropertyMapEntry<T>::HeaderValue);
    reader >> packet.categoryIndex;
    reader >> packet.value;
    reader >> packet.skuValues >> packet.choices;
    return reader;
}

template <typename T>
DataStreamWriter& operator<<(DataStreamWriter& writer, const SerializedPacketPropertyMapEntry<T>& packet)
{
    writer << SerializedPacketPropertyMapEntry<T>::HeaderValue;
    writer << packet.categoryIndex;
    writer << packet.value;
    writer << packet.skuValues << packet.choices;
    return writer;
}
} // namespace Vellum::QuillUI::Serialization
