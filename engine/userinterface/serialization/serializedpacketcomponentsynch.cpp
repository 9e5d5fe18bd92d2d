// Stream form of the component synchronisation packet.
#include "engine/userinterface/serialization/serializedpacketcomponentsynch.h"

namespace Vellum::QuillUI::Serialization
{
DataStreamReader& operator>>(DataStreamReader& reader, SerializedPacketComponentSynch& packet)
{
    reader >> packet.header;
    if (packet.header != SerializedPacketComponentSynch::HeaderValue)
    {
        DEBUG_PANIC("SerializedPacketComponentSynch Header appears corrupt.");
        FailPacketRead(reader);
        return reader;
    }
    reader >> packet.version;
    if (packet.version != SerializedPacketComponentSynch::VersionValue)
    {
        DEBUG_PANIC("SerializedPacketComponentSynch Version mismatch.");
        FailPacketRead(reader);
        return reader;
    }
    reader >> packet.id >> packet.path;
    reader >> packet.boolProperties >> packet.stringProperties >> packet.vector3Properties >>
        packet.vector2Properties;
    reader >> packet.floatProperties >> packet.rotationProperties >> packet.intProperties >>
        packet.colourProperties;
    reader >> packet.animations >> packet.childAnimations >> packet.events;
    return reader;
}

DataStreamWriter& operator<<(DataStreamWriter& writer, const SerializedPacketComponentSynch& packet)
{
    writer << SerializedPacketComponentSynch::HeaderValue << SerializedPacketComponentSynch::VersionValue;
    writer << packet.id << packet.path;
    writer << packet.boolProperties << packet.stringProperties << packet.vector3Properties
           << packet.vector2Properties;
    writer << packet.floatProperties << packet.rotationProperties << packet.intProperties
           << packet.colourProperties;
    writer << packet.animations << packet.childAnimations << packet.events;
    return writer;
}
} // namespace Vellum::QuillUI::Serialization
