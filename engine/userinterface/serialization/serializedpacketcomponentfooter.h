// The footer word that ends a component packet.
#pragma once

#include "engine/file/datastreamreader.h"
#include "engine/file/datastreamwriter.h"
#include "engine/types/basictypes.h"

namespace Vellum::QuillUI::Serialization
{
struct SerializedPacketComponentFooter
{
    static constexpr u32 FooterValue = 0xCF980001;

    u32 footer = FooterValue;
};

// Reports a wrong footer word and goes on; the writer writes the constant.
DataStreamReader& operator>>(DataStreamReader& reader, SerializedPacketComponentFooter& packet);
DataStreamWriter& operator<<(DataStreamWriter& writer, const SerializedPacketComponentFooter& packet);
} // namespace Vellum::QuillUI::Serialization
