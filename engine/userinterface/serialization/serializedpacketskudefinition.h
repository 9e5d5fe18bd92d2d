// The packet form of one SKU definition, a name and a number, collected by name in a KeyedPacketTable.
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

// Reports a wrong signature and goes on with the next field; the writer writes the constant.
DataStreamReader& operator>>(DataStreamReader& reader, SerializedPacketSkuDefinition& packet);
DataStreamWriter& operator<<(DataStreamWriter& writer, const SerializedPacketSkuDefinition& packet);
} // namespace Vellum::QuillUI::Serialization
