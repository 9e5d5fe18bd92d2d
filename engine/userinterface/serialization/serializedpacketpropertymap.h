// The packet form of a component's properties of one type: a header naming the property type, a body of
// (name, entry) elements and a footer word.
#pragma once

#include "engine/userinterface/serialization/serializedpacketpropertymapbody.h"
#include "engine/userinterface/serialization/serializedpacketpropertymapfooter.h"
#include "engine/userinterface/serialization/serializedpacketpropertymapheader.h"

namespace Vellum::QuillUI::Serialization
{
template <typename T> struct SerializedPacketPropertyMap
{
    SerializedPacketPropertyMapHeader header;
    SerializedPacketPropertyMapBody<T> body;
    SerializedPacketPropertyMapFooter footer;
};

// Header, body and footer in that order, with the checks of each.
template <typename T>
DataStreamReader& operator>>(DataStreamReader& reader, SerializedPacketPropertyMap<T>& packet)
{
    return reader >> packet.header >> packet.body >> packet.footer;
}

template <typename T>
DataStreamWriter& operator<<(DataStreamWriter& writer, const SerializedPacketPropertyMap<T>& packet)
{
    return writer << packet.header << packet.body << packet.footer;
}
} // namespace Vellum::QuillUI::Serialization
