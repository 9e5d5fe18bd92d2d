// The signature word that closes a component's animation map.
#pragma once

#include "engine/file/datastreamreader.h"
#include "engine/file/datastreamwriter.h"
#include "engine/types/basictypes.h"

namespace Vellum::QuillUI::Serialization
{
struct SerializedPacketAnimationMapFooter
{
    static constexpr u32 SignatureValue = 0x55494D45; // "UIME"
    u32 signature = SignatureValue;
};

// Reports a wrong signature and goes on; the writer writes the constant.
DataStreamReader& operator>>(DataStreamReader& reader, SerializedPacketAnimationMapFooter& packet);
DataStreamWriter& operator<<(DataStreamWriter& writer, const SerializedPacketAnimationMapFooter& packet);
} // namespace Vellum::QuillUI::Serialization
