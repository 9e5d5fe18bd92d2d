// Stream forms of the property map's header and footer (the same records for every property type).
#include "engine/userinterface/serialization/serializedpacketpropertymap.h"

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

DataStreamReader& operator>>(DataStreamReader& reader, SerializedPacketPropertyMapFooter& packet)
{
    reader >> packet.footer;
    DEBUG_ASSERT(packet.footer == SerializedPacketPropertyMapFooter::SignatureValue);
    return reader;
}

DataStreamWriter& operator<<(DataStreamWriter& writer, const SerializedPacketPropertyMapFooter&)
{
    return writer << SerializedPacketPropertyMapFooter::SignatureValue;
}
} // namespace Vellum::QuillUI::Serialization
