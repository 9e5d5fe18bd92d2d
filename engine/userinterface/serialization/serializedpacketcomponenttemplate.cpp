// Template packets: naming and their stream form.
#include "engine/userinterface/serialization/serializedpacketcomponenttemplate.h"

namespace Vellum::QuillUI::Serialization
{
void SetPacketName(SerializedPacketComponentTemplate& packet, const AsciiString& name)
{
    packet.name = SerializedPacketString(name);
}

DataStreamReader& operator>>(DataStreamReader& reader, SerializedPacketComponentTemplate& packet)
{
    if (!ReadPacketSignature(reader, packet.header, SerializedPacketComponentTemplate::HeaderValue,
                             "SerializedPacketComponentTemplate header") ||
        !ReadPacketSignature(reader, packet.body, SerializedPacketComponentTemplate::BodyValue,
                             "SerializedPacketComponentTemplate body"))
    {
        return reader;
    }
    reader >> packet.baseTemplateIndex >> packet.name >> packet.secondString;
    if (!ReadPacketSignature(reader, packet.bodyToMapsSeparator,
                             SerializedPacketComponentTemplate::BodyToMapsSeparatorValue,
                             "SerializedPacketComponentTemplate separator"))
    {
        return reader;
    }
    reader >> packet.categories;
    reader >> packet.boolDefinitions >> packet.stringDefinitions >> packet.vector3Definitions >>
        packet.vector2Definitions >> packet.floatDefinitions >> packet.rotationDefinitions >>
        packet.intDefinitions >> packet.colourDefinitions;
    ReadPacketSignature(reader, packet.footer, SerializedPacketComponentTemplate::FooterValue,
                        "SerializedPacketComponentTemplate footer");
    return reader;
}

DataStreamWriter& operator<<(DataStreamWriter& writer, const SerializedPacketComponentTemplate& packet)
{
    writer << SerializedPacketComponentTemplate::HeaderValue << SerializedPacketComponentTemplate::BodyValue
           << packet.baseTemplateIndex << packet.name << packet.secondString
           << SerializedPacketComponentTemplate::BodyToMapsSeparatorValue << packet.categories;
    writer << packet.boolDefinitions << packet.stringDefinitions << packet.vector3Definitions
           << packet.vector2Definitions << packet.floatDefinitions << packet.rotationDefinitions
           << packet.intDefinitions << packet.colourDefinitions;
    return writer << SerializedPacketComponentTemplate::FooterValue;
}
} // namespace Vellum::QuillUI::Serialization
