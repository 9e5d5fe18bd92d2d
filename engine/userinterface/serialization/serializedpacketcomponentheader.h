// The header of a component packet: its signature, the template-child flag and the packet's index.
#pragma once

#include "engine/containers/bool32.h"
#include "engine/file/datastreamreader.h"
#include "engine/file/datastreamwriter.h"
#include "engine/types/basictypes.h"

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

// Reports a wrong signature and goes on; the writer writes the constant.
DataStreamReader& operator>>(DataStreamReader& reader, SerializedPacketComponentHeader& packet);
DataStreamWriter& operator<<(DataStreamWriter& writer, const SerializedPacketComponentHeader& packet);
} // namespace Vellum::QuillUI::Serialization
