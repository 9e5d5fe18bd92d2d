// The packet form of a component's properties of one type: a header naming the property type, a body of
// (name, entry) elements and a footer word.
#pragma once

#include "engine/userinterface/serialization/serializedpacketpropertymapentry.h"

namespace Vellum::QuillUI::Serialization
{
struct SerializedPacketPropertyMapHeader
{
    static constexpr u32 HeaderValue = 0x0007AAA1;

    u32 header = HeaderValue;
    u32 reserved = 0;     // written as 0, not interpreted
    u32 propertyType = 0; // the UIPropertyType of the map, 1 to 8; set by the writer that prepares the map
};

template <typename T> struct SerializedPacketPropertyMapBody
{
    static constexpr u32 BodyValue = 0x0007BBB1;

    u32 body = BodyValue;
    // The property's name as stored, then its entry; in the writer's order.
    SerializedPacketArray<SerializedPacketPair<SerializedPacketString, SerializedPacketPropertyMapEntry<T>>> entries;
};

struct SerializedPacketPropertyMapFooter
{
    static constexpr u32 SignatureValue = 0x0007FFF1;

    u32 footer = SignatureValue;
};

template <typename T> struct SerializedPacketPropertyMap
{
    SerializedPacketPropertyMapHeader header;
    SerializedPacketPropertyMapBody<T> body;
    SerializedPacketPropertyMapFooter footer;
};

// The header is read without any check (its first word is written as the constant).
DataStreamReader& operator>>(DataStreamReader& reader, SerializedPacketPropertyMapHeader& packet);
DataStreamWriter& operator<<(DataStreamWriter& writer, const SerializedPacketPropertyMapHeader& packet);
// A wrong footer word is reported and reading goes on.
DataStreamReader& operator>>(DataStreamReader& reader, SerializedPacketPropertyMapFooter& packet);
DataStreamWriter& operator<<(DataStreamWriter& writer, const SerializedPacketPropertyMapFooter& packet);

// A wrong body word is reported and reading goes on with the entries.
template <typename T>
DataStreamReader& operator>>(DataStreamReader& reader, SerializedPacketPropertyMapBody<T>& packet)
{
    reader >> packet.body;
    DEBUG_ASSERT(packet.body == Vellum::QuillUI::Serialization::SerializedPacketPropertyMapBody<T>::BodyValue);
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

template <typename T> DataStreamReader& operator>>(DataStreamReader& reader, SerializedPacketPropertyMap<T>& packet)
{
    return reader >> packet.header >> packet.body >> packet.footer;
}

template <typename T>
DataStreamWriter& operator<<(DataStreamWriter& writer, const SerializedPacketPropertyMap<T>& packet)
{
    return writer << packet.header << packet.body << packet.footer;
}
} // namespace Vellum::QuillUI::Serialization
