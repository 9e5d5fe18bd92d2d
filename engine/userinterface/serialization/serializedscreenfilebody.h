// The body of a binary screen file: the version text, the three string tables that the packets index into
// and the component packets, which it owns.
#pragma once

#include "engine/userinterface/serialization/serializedpacketcomponent.h"

namespace Vellum::QuillUI::Serialization
{
// Owns the packets its components array points to: destroying the body deletes them.
struct SerializedScreenFileBody
{
    static constexpr u32 SignatureValue = 0x55495342;               // "UISB"
    static constexpr u32 SeparatorFirstComponentValue = 0x434F4D50; // "COMP"

    u32 signature = SignatureValue;
    SerializedPacketString version;
    SerializedPacketArray<SerializedPacketString> skuNames;
    SerializedPacketArray<SerializedPacketString> componentTypeNames;
    SerializedPacketArray<SerializedPacketString> propertyCategories;
    u32 separatorFirstComponent = SeparatorFirstComponentValue;
    SerializedPacketArray<SerializedPacketComponent*> components;

    SerializedScreenFileBody() = default;
    ~SerializedScreenFileBody();
    SerializedScreenFileBody(const SerializedScreenFileBody&) = delete;
    SerializedScreenFileBody& operator=(const SerializedScreenFileBody&) = delete;
};

// Reports a wrong signature or separator and goes on with the next field; deletes the packets it held
// before reading new ones. The writer writes the constants.
DataStreamReader& operator>>(DataStreamReader& reader, SerializedScreenFileBody& packet);
DataStreamWriter& operator<<(DataStreamWriter& writer, const SerializedScreenFileBody& packet);
} // namespace Vellum::QuillUI::Serialization
