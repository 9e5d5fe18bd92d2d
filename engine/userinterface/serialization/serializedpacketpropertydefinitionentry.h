// One element of a template packet's per-type definition arrays: the property's name and its definition.
#pragma once

#include "engine/userinterface/serialization/serializedpacketpropertydefinition.h"

namespace Vellum::QuillUI::Serialization
{
template <typename P> struct SerializedPacketPropertyDefinitionEntry
{
    SerializedPacketString name;
    SerializedPacketPropertyDefinition<P> definition;
};

template <typename P> struct PacketMinStreamSize<SerializedPacketPropertyDefinitionEntry<P>>
{
    static constexpr u32 value = 4 + PacketMinStreamSize<SerializedPacketPropertyDefinition<P>>::value;
};

template <typename P>
DataStreamReader& operator>>(DataStreamReader& reader, SerializedPacketPropertyDefinitionEntry<P>& packet)
{
    return reader >> packet.name >> packet.definition;
}

template <typename P>
DataStreamWriter& operator<<(DataStreamWriter& writer,
                             const SerializedPacketPropertyDefinitionEntry<P>& packet)
{
    return writer << packet.name << packet.definition;
}
} // namespace Vellum::QuillUI::Serialization
