// The packet form of one UI component: a header (packet index, template-child flag), the body and a footer
// word. A screen file holds one per component.
#pragma once

#include "engine/userinterface/serialization/serializedpacketcomponentbody.h"

namespace Vellum::QuillUI::Serialization
{
struct SerializedPacketComponentHeader
{
    static constexpr u32 HeaderValue = 0x55494348; // "UICH"

    u32 header = HeaderValue;
    u32 reserved = 0;       // written as 0, not interpreted
    Bool32 isTemplateChild; // made by its definition's template rather than listed in the screen
    s32 packetIndex = 0;    // position of this packet in the list of packets being written
};

struct SerializedPacketComponentFooter
{
    static constexpr u32 FooterValue = 0xCF980001;

    u32 footer = FooterValue;
};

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

// Each reader reports a wrong signature word and goes on with the next field; writers write the constants.
DataStreamReader& operator>>(DataStreamReader& reader, SerializedPacketComponentHeader& packet);
DataStreamWriter& operator<<(DataStreamWriter& writer, const SerializedPacketComponentHeader& packet);
DataStreamReader& operator>>(DataStreamReader& reader, SerializedPacketComponentFooter& packet);
DataStreamWriter& operator<<(DataStreamWriter& writer, const SerializedPacketComponentFooter& packet);
DataStreamReader& operator>>(DataStreamReader& reader, SerializedPacketComponent& packet);
DataStreamWriter& operator<<(DataStreamWriter& writer, const SerializedPacketComponent& packet);

// Element forms of an array of packet pointers. The reader creates a new packet (owned by the caller, even
// when the stream fails) and reads it; the writer writes the packet pointed to (a default packet for null).
DataStreamReader& operator>>(DataStreamReader& reader, SerializedPacketComponent*& packet);
DataStreamWriter& operator<<(DataStreamWriter& writer, const SerializedPacketComponent* packet);

// Deletes every non-null packet of the array, then clears it.
void DeleteComponentPackets(SerializedPacketArray<SerializedPacketComponent*>& components);
} // namespace Vellum::QuillUI::Serialization
