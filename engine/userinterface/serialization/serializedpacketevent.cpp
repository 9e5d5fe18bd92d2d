// Stream form of an event packet.
#include "engine/userinterface/serialization/serializedpacketevent.h"

namespace Vellum::QuillUI::Serialization
{
DataStreamReader& operator>>(DataStreamReader& reader, SerializedPacketEvent& packet)
{
    reader >> packet.signature;
    DEBUG_ASSERT(packet.signature == SerializedPacketEvent::SignatureValue);
    reader >> packet.name >> packet.commands;
    reader >> packet.footer;
    DEBUG_ASSERT(packet.footer == SerializedPacketEvent::FooterValue);
    return reader;
}

DataStreamWriter& operator<<(DataStreamWriter& writer, const SerializedPacketEvent& packet)
{
    writer << SerializedPacketEvent::SignatureValue;
    writer << packet.name << packet.commands;
    writer << SerializedPacketEvent::FooterValue;
    return writer;
}
} // namespace Vellum::QuillUI::Serialization
