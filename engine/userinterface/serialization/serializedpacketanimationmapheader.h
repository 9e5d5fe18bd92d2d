// The signature word that opens a component's animation map.
#pragma once

#include "engine/file/datastreamreader.h"
#include "engine/file/datastreamwriter.h"
#include "engine/types/basictypes.h"

namespace Vellum::QuillUI::Serialization
{
struct SerializedPacketAnimationMapHeader
{
    static constexpr u32 SignatureValue = 0x5549414D; // "UIAM"
    u32 signature = SignatureValue;
};

// Reports a wrong signature and goes on; the writer writes the constant.
DataStreamReader& operator>>(DataStreamReader& reader, SerializedPacketAnimationMapHeader& packet);
DataStreamWriter& operator<<(DataStreamWriter& writer, const SerializedPacketAnimationMapHeader& packet);
} // namespace Vellum::QuillUI::Serialization
