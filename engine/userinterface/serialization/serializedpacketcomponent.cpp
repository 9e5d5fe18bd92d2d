// Stream forms of the component packet, its header and footer, and of packet pointers in arrays.
#include "engine/userinterface/serialization/serializedpacketcomponent.h"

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

DataStreamReader& operator>>(DataStreamReader& reader, SerializedPacketComponentFooter& packet)
{
    reader >> packet.footer;
    DEBUG_ASSERT(packet.footer == SerializedPacketComponentFooter::FooterValue);
    return reader;
}

DataStreamWriter& operator<<(DataStreamWriter& writer, const SerializedPacketComponentFooter&)
{
    return writer << SerializedPacketComponentFooter::FooterValue;
}

DataStreamReader& operator>>(DataStreamReader& reader, SerializedPacketComponent& packet)
{
    return reader >> packet.header >> packet.body >> packet.footer;
}

DataStreamWriter& operator<<(DataStreamWriter& writer, const SerializedPacketComponent& packet)
{
    return writer << packet.header << packet.body << packet.footer;
}

DataStreamReader& operator>>(DataStreamReader& reader, SerializedPacketComponent*& packet)
{
    packet = new SerializedPacketComponent();
    return reader >> *packet;
}

DataStreamWriter& operator<<(DataStreamWriter& writer, const SerializedPacketComponent* packet)
{
    if (packet == nullptr)
    {
        return writer << SerializedPacketComponent();
    }
    return writer << *packet;
}

void DeleteComponentPackets(SerializedPacketArray<SerializedPacketComponent*>& components)
{
    for (u32 i = 0; i < components.capacity; ++i)
    {
        delete components.data[i];
        components.data[i] = nullptr;
    }
    components.Clear();
}
} // namespace Vellum::QuillUI::Serialization
