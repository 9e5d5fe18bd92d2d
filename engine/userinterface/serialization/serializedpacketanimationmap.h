// The animation map of a component packet: a header word, a body holding one entry per animation name, and a
// footer word, three records that always follow each other.
#pragma once

#include "engine/userinterface/serialization/serializedpacketskuanimationmap.h"

namespace Vellum::QuillUI::Serialization
{
struct SerializedPacketAnimationMapHeader
{
    static constexpr u32 SignatureValue = 0x5549414D; // "UIAM"
    u32 signature = SignatureValue;
};

struct SerializedPacketAnimationMapBody
{
    static constexpr u32 SignatureValue = 0x55494142; // "UIAB"
    u32 signature = SignatureValue;
    SerializedPacketArray<SerializedPacketSkuAnimationMap> animations;
};

struct SerializedPacketAnimationMapFooter
{
    static constexpr u32 SignatureValue = 0x55494D45; // "UIME"
    u32 signature = SignatureValue;
};

// The three in a row, as a component body holds them and as a SKU animation map builder makes them.
struct SerializedPacketAnimationMap
{
    SerializedPacketAnimationMapHeader header;
    SerializedPacketAnimationMapBody body;
    SerializedPacketAnimationMapFooter footer;
};

// Each reader reports a wrong signature and goes on with the next field; writers write the constants.
DataStreamReader& operator>>(DataStreamReader& reader, SerializedPacketAnimationMapHeader& packet);
DataStreamWriter& operator<<(DataStreamWriter& writer, const SerializedPacketAnimationMapHeader& packet);
DataStreamReader& operator>>(DataStreamReader& reader, SerializedPacketAnimationMapBody& packet);
DataStreamWriter& operator<<(DataStreamWriter& writer, const SerializedPacketAnimationMapBody& packet);
DataStreamReader& operator>>(DataStreamReader& reader, SerializedPacketAnimationMapFooter& packet);
DataStreamWriter& operator<<(DataStreamWriter& writer, const SerializedPacketAnimationMapFooter& packet);
DataStreamReader& operator>>(DataStreamReader& reader, SerializedPacketAnimationMap& packet);
DataStreamWriter& operator<<(DataStreamWriter& writer, const SerializedPacketAnimationMap& packet);
} // namespace Vellum::QuillUI::Serialization
