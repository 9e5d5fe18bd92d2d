// Alias packets of property definitions and their stream form.
#include "engine/userinterface/serialization/serializedpacketpropertyalias.h"

#include "engine/userinterface/serialization/serializedpacketsignature.h"

namespace Vellum::QuillUI::Serialization
{
SerializedPacketArray<SerializedPacketPropertyAlias>
ToAliasPackets(const std::vector<PropertyAliasDefinition>& aliases)
{
    SerializedPacketArray<SerializedPacketPropertyAlias> packets(u32(aliases.size()));
    for (u32 i = 0; i < packets.count; ++i)
    {
        packets[i] = SerializedPacketPropertyAlias(aliases[i]);
    }
    return packets;
}

DataStreamReader& operator>>(DataStreamReader& reader, SerializedPacketPropertyAlias& packet)
{
    if (ReadPacketSignature(reader, packet.signature, SerializedPacketPropertyAlias::SignatureValue,
                            "SerializedPacketPropertyAlias"))
    {
        reader >> packet.childId >> packet.propertyName;
    }
    return reader;
}

DataStreamWriter& operator<<(DataStreamWriter& writer, const SerializedPacketPropertyAlias& packet)
{
    return writer << SerializedPacketPropertyAlias::SignatureValue << packet.childId << packet.propertyName;
}
} // namespace Vellum::QuillUI::Serialization
