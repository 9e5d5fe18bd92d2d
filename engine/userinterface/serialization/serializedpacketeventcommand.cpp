// Stream form of an event command packet.
#include "engine/userinterface/serialization/serializedpacketeventcommand.h"

namespace Vellum::QuillUI::Serialization
{
DataStreamReader& operator>>(DataStreamReader& reader, SerializedPacketEventCommand& packet)
{
    reader >> packet.signature;
    DEBUG_ASSERT(packet.signature == SerializedPacketEventCommand::SignatureValue);
    reader >> packet.name >> packet.parameters >> packet.parameterExtras;
    reader >> packet.footer;
    DEBUG_ASSERT(packet.footer == SerializedPacketEventCommand::FooterValue);
    return reader;
}

DataStreamWriter& operator<<(DataStreamWriter& writer, const SerializedPacketEventCommand& packet)
{
    writer << SerializedPacketEventCommand::SignatureValue;
    writer << packet.name << packet.parameters << packet.parameterExtras;
    writer << SerializedPacketEventCommand::FooterValue;
    return writer;
}
} // namespace Vellum::QuillUI::Serialization
