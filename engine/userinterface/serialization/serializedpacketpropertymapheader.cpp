// Stream form of the property map's header.
#include "engine/userinterface/serialization/serializedpacketpropertymapheader.h"

namespace Vellum::QuillUI::Serialization
{
DataStreamReader& operator>>(DataStreamReader& reader, SerializedPacketPropertyMapHeader& packet)
{
    return reader >> packet.header >> packet.reserved >> packet.propertyType;
}

DataStreamWriter& operator<<(DataStreamWriter& writer, const SerializedPacketPropertyMapHeader& packet)
{
    return writer << SerializedPacketPropertyMapHeader::HeaderValue << packet.reserved << packet.propertyType;
}
} // namespace Vellum::QuillUI::Serialization
