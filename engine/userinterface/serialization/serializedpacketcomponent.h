// The packet form of one UI component: a header (packet index, template-child flag), the body and a footer
// word. A screen file holds one per component.
#pragma once

#include "engine/userinterface/serialization/serializedpacketcomponentbody.h"
#include "engine/userinterface/serialization/serializedpacketcomponentfooter.h"
#include "engine/userinterface/serialization/serializedpacketcomponentheader.h"

namespace Vellum::QuillUI::Serialization
{
struct SerializedPacketComponent
{
    SerializedPacketComponentHeader header;
    SerializedPacketComponentBody body;
    SerializedPacketComponentFooter footer;
};

// The stream size of a packet with empty strings and no entries, animations or events.
template <> struct PacketMinStreamSize<SerializedPacketComponent*>
{
    static constexpr u32 value = 260;
};
template <> struct PacketMinStreamSize<SerializedPacketComponent>
{
    static constexpr u32 value = 260;
};

// Header, body and footer in that order, with the checks of each.
DataStreamReader& operator>>(DataStreamReader& reader, SerializedPacketComponent& packet);
DataStreamWriter& operator<<(DataStreamWriter& writer, const SerializedPacketComponent& packet);

// Element forms of an array of packet pointers. The reader creates a new packet (owned by the caller, even
// when the stream fails) and reads it; the writer writes the packet pointed to (a default packet for null).
DataStreamReader& operator>>(DataStreamReader& reader, SerializedPacketComponent*& packet);
DataStreamWriter& operator<<(DataStreamWriter& writer, const SerializedPacketComponent* packet);

// Deletes every non-null packet of the array, then clears it.
void DeleteComponentPackets(SerializedPacketArray<SerializedPacketComponent*>& components);
} // namespace Vellum::QuillUI::Serialization
