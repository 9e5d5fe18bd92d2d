// The packet form of one named animation of a component with its variants, one per SKU that has one.
#pragma once

#include "engine/userinterface/serialization/serializedpacketanimation.h"

namespace Vellum::QuillUI::Serialization
{
struct SerializedPacketSkuAnimationMap
{
    static constexpr u32 SignatureValue = 0x5553414D; // "USAM"

    u32 signature = SignatureValue;
    SerializedPacketString name; // the name the component plays the animation under
    SerializedPacketArray<SerializedPacketAnimation> variants;
};

template <> struct PacketMinStreamSize<SerializedPacketSkuAnimationMap>
{
    static constexpr u32 value = 12;
};

// A wrong signature is reported and reading goes on with the next field.
DataStreamReader& operator>>(DataStreamReader& reader, SerializedPacketSkuAnimationMap& packet);
DataStreamWriter& operator<<(DataStreamWriter& writer, const SerializedPacketSkuAnimationMap& packet);
} // namespace Vellum::QuillUI::Serialization
