// The packet form of one SKU definition (name and a number) and of the set of them, collected by name in a
// KeyedPacketTable.
#pragma once

#include "engine/userinterface/serialization/keyedpackettable.h"

namespace Vellum::QuillUI::Serialization
{
struct SerializedPacketSkuDefinition
{
    static constexpr u32 SignatureValue = 0xC05D0001;

    u32 signature = SignatureValue;
    SerializedPacketString name;
    s32 value = -1;
};

template <> struct PacketMinStreamSize<SerializedPacketSkuDefinition>
{
    static constexpr u32 value = 12;
};

inline void SetPacketName(SerializedPacketSkuDefinition& packet, const AsciiString& name)
{
    packet.name.Set(name.c_str(), name.Length());
}

struct SerializedPacketSkuDefinitionSet
{
    static constexpr u32 SignatureValue = 0x534B5544; // "SKUD"

    u32 signature = SignatureValue;
    SerializedPacketArray<SerializedPacketSkuDefinition> definitions;

    // A set holding a copy of every definition of the table, in table order.
    static SerializedPacketSkuDefinitionSet FromTable(const KeyedPacketTable<SerializedPacketSkuDefinition>& table);
};

// Readers report a wrong signature and go on with the next field; writers write the constants.
DataStreamReader& operator>>(DataStreamReader& reader, SerializedPacketSkuDefinition& packet);
DataStreamWriter& operator<<(DataStreamWriter& writer, const SerializedPacketSkuDefinition& packet);
DataStreamReader& operator>>(DataStreamReader& reader, SerializedPacketSkuDefinitionSet& packet);
DataStreamWriter& operator<<(DataStreamWriter& writer, const SerializedPacketSkuDefinitionSet& packet);
} // namespace Vellum::QuillUI::Serialization
