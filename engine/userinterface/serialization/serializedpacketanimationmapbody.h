// The body of a component's animation map: one SKU animation map per animation name.
#pragma once

#include "engine/userinterface/serialization/serializedpacketskuanimationmap.h"

namespace Vellum::QuillUI::Serialization
{
struct SerializedPacketAnimationMapBody
{
    static constexpr u32 SignatureValue = 0x55494142; // "UIAB"
    u32 signature = SignatureValue;
    SerializedPacketArray<SerializedPacketSkuAnimationMap> animations;
};

// Reports a wrong signature and goes on with the animations; the writer writes the constant.
DataStreamReader& operator>>(DataStreamReader& reader, SerializedPacketAnimationMapBody& packet);
DataStreamWriter& operator<<(DataStreamWriter& writer, const SerializedPacketAnimationMapBody& packet);
} // namespace Vellum::QuillUI::Serialization
