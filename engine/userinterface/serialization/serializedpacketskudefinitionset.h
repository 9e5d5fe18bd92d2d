// The packet form of a set of SKU definitions, made from the table that collected them by name.
#pragma once

#include "engine/userinterface/serialization/serializedpacketskudefinition.h"

namespace Vellum::QuillUI::Serialization
{
struct SerializedPacketSkuDefinitionSet
{
    static constexpr u32 SignatureValue = 0x534B5544; // "SKUD"

    u32 signature = SignatureValue;
    SerializedPacketArray<SerializedPacketSkuDefinition> definitions;

    // A set holding a copy of every definition of the table, in table order.
    static SerializedPacketSkuDefinitionSet
    FromTable(const KeyedPacketTable<SerializedPacketSkuDefinition>& table);
};

// Reports a wrong signature and goes on with the definitions; the writer writes the constant.
DataStreamReader& operator>>(DataStreamReader& reader, SerializedPacketSkuDefinitionSet& packet);
DataStreamWriter& operator<<(DataStreamWriter& writer, const SerializedPacketSkuDefinitionSet& packet);
} // namespace Vellum::QuillUI::Serialization
