// Stream forms of the component packet and of packet pointers in arrays.
#include "engine/userinterface/serialization/serializedpacketcomponent.h"

namespace Vellum::QuillUI::Serialization
{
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
