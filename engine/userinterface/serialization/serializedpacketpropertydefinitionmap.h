// The frame in which a template packet carries its property definitions of one value type: the property
// map's header (both words 0 in a template upload), a body word with the entries, and the map's footer.
#pragma once

#include "engine/userinterface/serialization/serializedpacketpropertydefinitionentry.h"
#include "engine/userinterface/serialization/serializedpacketpropertymapfooter.h"
#include "engine/userinterface/serialization/serializedpacketpropertymapheader.h"

namespace Vellum::QuillUI::Serialization
{
template <typename P> struct SerializedPacketPropertyDefinitionMap
{
    static constexpr u32 BodyValue = 0x0007BBB1;

    SerializedPacketPropertyMapHeader header;
    u32 body = BodyValue;
    SerializedPacketArray<SerializedPacketPropertyDefinitionEntry<P>> entries;
    SerializedPacketPropertyMapFooter footer;
};

// Every frame word is checked: a wrong one fails the stream.
template <typename P>
DataStreamReader& operator>>(DataStreamReader& reader, SerializedPacketPropertyDefinitionMap<P>& packet)
{
    if (!ReadPacketSignature(reader, packet.header.header, SerializedPacketPropertyMapHeader::HeaderValue,
                             "SerializedPacketPropertyDefinitionMap header"))
    {
        return reader;
    }
    reader >> packet.header.reserved >> packet.header.propertyType;
    if (!ReadPacketSignature(reader, packet.body, SerializedPacketPropertyDefinitionMap<P>::BodyValue,
                             "SerializedPacketPropertyDefinitionMap body"))
    {
        return reader;
    }
    reader >> packet.entries;
    ReadPacketSignature(reader, packet.footer.footer, SerializedPacketPropertyMapFooter::SignatureValue,
                        "SerializedPacketPropertyDefinitionMap footer");
    return reader;
}

template <typename P>
DataStreamWriter& operator<<(DataStreamWriter& writer, const SerializedPacketPropertyDefinitionMap<P>& packet)
{
    return writer << packet.header << SerializedPacketPropertyDefinitionMap<P>::BodyValue << packet.entries
                  << packet.footer;
}
} // namespace Vellum::QuillUI::Serialization
