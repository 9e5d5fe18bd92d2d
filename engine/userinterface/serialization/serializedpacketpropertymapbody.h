// The body of a property map: the (name, entry) elements of a component's properties of one type.
#pragma once

#include "engine/userinterface/serialization/serializedpacketpropertymapentry.h"

namespace Vellum::QuillUI::Serialization
{
template <typename T> struct SerializedPacketPropertyMapBody
{
    static constexpr u32 BodyValue = 0x0007BBB1;

    u32 body = BodyValue;
    // The property's name as stored, then its entry; in the writer's order.
    SerializedPacketArray<SerializedPacketPair<SerializedPacketString, SerializedPacketPropertyMapEntry<T>>>
        entries;
};

// A wrong body word is reported and reading goes on with the entries.
template <typename T>
DataStreamReader& operator>>(DataStreamReader& reader, SerializedPacketPropertyMapBody<T>& packet)
{
    reader >> packet.body;
    DEBUG_ASSERT(packet.body ==
                 Vellum::QuillUI::Serialization::SerializedPacketPropertyMapBody<T>::BodyValue);
    reader >> packet.entries;
    return reader;
}

template <typename T>
DataStreamWriter& operator<<(DataStreamWriter& writer, const SerializedPacketPropertyMapBody<T>& packet)
{
    writer << SerializedPacketPropertyMapBody<T>::BodyValue;
    writer << packet.entries;
    return writer;
}

} // namespace Vellum::QuillUI::Serialization
