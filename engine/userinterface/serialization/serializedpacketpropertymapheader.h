// The header of a property map: its header word, a reserved word and the property type of the map.
#pragma once

#include "engine/file/datastreamreader.h"
#include "engine/file/datastreamwriter.h"
#include "engine/types/basictypes.h"

namespace Vellum::QuillUI::Serialization
{
struct SerializedPacketPropertyMapHeader
{
    static constexpr u32 HeaderValue = 0x0007AAA1;

    u32 header = HeaderValue;
    u32 reserved = 0;     // written as 0, not interpreted
    u32 propertyType = 0; // the UIPropertyType of the map, 1 to 8; set by the writer that prepares the map
};

// Read without any check (the first word is written as the constant).
DataStreamReader& operator>>(DataStreamReader& reader, SerializedPacketPropertyMapHeader& packet);
DataStreamWriter& operator<<(DataStreamWriter& writer, const SerializedPacketPropertyMapHeader& packet);
} // namespace Vellum::QuillUI::Serialization
