// The footer word that closes a property map.
#pragma once

#include "engine/file/datastreamreader.h"
#include "engine/file/datastreamwriter.h"
#include "engine/types/basictypes.h"

namespace Vellum::QuillUI::Serialization
{
struct SerializedPacketPropertyMapFooter
{
    static constexpr u32 SignatureValue = 0x0007FFF1;

    u32 footer = SignatureValue;
};

// Reports a wrong footer word and goes on; the writer writes the constant.
DataStreamReader& operator>>(DataStreamReader& reader, SerializedPacketPropertyMapFooter& packet);
DataStreamWriter& operator<<(DataStreamWriter& writer, const SerializedPacketPropertyMapFooter& packet);
} // namespace Vellum::QuillUI::Serialization
