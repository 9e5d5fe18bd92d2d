// Two packet values back to back: a per-SKU value (u32 SKU index, value) or a property-map element
// (name string, entry).
#pragma once

#include "engine/userinterface/serialization/serializedpacketvalue.h"

namespace Vellum::QuillUI::Serialization
{
template <typename A, typename B> struct SerializedPacketPair
{
    A first = ZeroPacketValue<A>();
    B second = ZeroPacketValue<B>();
};

template <typename A, typename B> struct PacketMinStreamSize<SerializedPacketPair<A, B>>
{
    static constexpr u32 value = PacketMinStreamSize<A>::value + PacketMinStreamSize<B>::value;
};

template <typename A, typename B>
DataStreamReader& operator>>(DataStreamReader& reader, SerializedPacketPair<A, B>& pair)
{
    reader >> pair.first;
    reader >> pair.second;
    return reader;
}

template <typename A, typename B>
DataStreamWriter& operator<<(DataStreamWriter& writer, const SerializedPacketPair<A, B>& pair)
{
    writer << pair.first;
    writer << pair.second;
    return writer;
}
} // namespace Vellum::QuillUI::Serialization
