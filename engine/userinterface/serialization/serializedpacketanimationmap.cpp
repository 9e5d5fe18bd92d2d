// Stream forms of the animation map's header, body and footer.
#include "engine/userinterface/serialization/serializedpacketanimationmap.h"

namespace Vellum::QuillUI::Serialization
{
DataStreamReader& operator>>(DataStreamReader& reader, SerializedPacketAnimationMapHeader& packet)
{
    reader >> packet.signature;
    DEBUG_ASSERT(packet.signature == SerializedPacketAnimationMapHeader::SignatureValue);
    return reader;
}

DataStreamWriter& operator<<(DataStreamWriter& writer, const SerializedPacketAnimationMapHeader&)
{
    return writer << SerializedPacketAnimationMapHeader::SignatureValue;
}

DataStreamReader& operator>>(DataStreamReader& reader, SerializedPacketAnimationMapBody& packet)
{
    reader >> packet.signature;
    DEBUG_ASSERT(packet.signature == SerializedPacketAnimationMapBody::SignatureValue);
    reader >> packet.animations;
    return reader;
}

DataStreamWriter& operator<<(DataStreamWriter& writer, const SerializedPacketAnimationMapBody& packet)
{
    writer << SerializedPacketAnimationMapBody::SignatureValue;
    writer << packet.animations;
    return writer;
}

DataStreamReader& operator>>(DataStreamReader& reader, SerializedPacketAnimationMapFooter& packet)
{
    reader >> packet.signature;
    DEBUG_ASSERT(packet.signature == SerializedPacketAnimationMapFooter::SignatureValue);
    return reader;
}

DataStreamWriter& operator<<(DataStreamWriter& writer, const SerializedPacketAnimationMapFooter&)
{
    return writer << SerializedPacketAnimationMapFooter::SignatureValue;
}

DataStreamReader& operator>>(DataStreamReader& reader, SerializedPacketAnimationMap& packet)
{
    return reader >> packet.header >> packet.body >> packet.footer;
}

DataStreamWriter& operator<<(DataStreamWriter& writer, const SerializedPacketAnimationMap& packet)
{
    return writer << packet.header << packet.body << packet.footer;
}
} // namespace Vellum::QuillUI::Serialization
