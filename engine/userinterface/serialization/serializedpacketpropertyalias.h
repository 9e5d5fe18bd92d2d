// The packet form of one alias of a template's property definition: the child id path and the child's
// property that the alias forwards to, for the UI editor's template upload.
#pragma once

#include "engine/userinterface/propertydefinition.h"
#include "engine/userinterface/serialization/serializedpacketarray.h"

#include <vector>

namespace Vellum::QuillUI::Serialization
{
struct SerializedPacketPropertyAlias
{
    static constexpr u32 SignatureValue = 0x53504144;

    u32 signature = SignatureValue;
    SerializedPacketString childId; // empty when the alias names no child
    SerializedPacketString propertyName;

    SerializedPacketPropertyAlias() = default;
    explicit SerializedPacketPropertyAlias(const PropertyAliasDefinition& alias)
        : childId(alias.m_childId), propertyName(alias.m_propertyName)
    {
    }
};

template <> struct PacketMinStreamSize<SerializedPacketPropertyAlias>
{
    static constexpr u32 value = 12;
};

// One alias packet per alias, in order; no aliases give an array without a block.
SerializedPacketArray<SerializedPacketPropertyAlias>
ToAliasPackets(const std::vector<PropertyAliasDefinition>& aliases);

// u32 0x53504144, the child id, the property name. The reader refuses another first word (stream failed).
DataStreamReader& operator>>(DataStreamReader& reader, SerializedPacketPropertyAlias& packet);
DataStreamWriter& operator<<(DataStreamWriter& writer, const SerializedPacketPropertyAlias& packet);
} // namespace Vellum::QuillUI::Serialization
