// Stream form of a component packet's header.
#include "engine/userinterface/serialization/serializedpacketcomponentheader.h"

#include "engine/debug/debugreport.h"
#include "engine/userinterface/serialization/serializedpacketvalue.h"

namespace Vellum::QuillUI::Serialization
{
DataStreamReader& operator>>(DataStreamReader& reader, SerializedPacketComponentHeader& packet)
{
    reader >> packet.header;
    DEBUG_ASSERT(packet.header == SerializedPacketComponentHeader::HeaderValue);
    reader >> packet.reserved >> packet.isTemplateChild >> packet.packetIndex;
    return reader;
}

DataStreamWriter& operator<<(DataStreamWriter& writer, const SerializedPacketComponentHeader& packet)
{
    writer << SerializedPacketComponentHeader::HeaderValue;
    writer << packet.reserved << packet.isTemplateChild << packet.packetIndex;
    return writer;
}
} // namespace Vellum::QuillUI::Serialization
