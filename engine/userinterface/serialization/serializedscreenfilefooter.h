// The footer word that ends a binary screen file.
#pragma once

#include "engine/file/datastreamreader.h"
#include "engine/file/datastreamwriter.h"
#include "engine/types/basictypes.h"

namespace Vellum::QuillUI::Serialization
{
struct SerializedScreenFileFooter
{
    static constexpr u32 SignatureValue = 0x55495345; // "UISE"

    u32 signature = SignatureValue;
};

// Reports a wrong signature; the writer writes the constant.
DataStreamReader& operator>>(DataStreamReader& reader, SerializedScreenFileFooter& packet);
DataStreamWriter& operator<<(DataStreamWriter& writer, const SerializedScreenFileFooter& packet);
} // namespace Vellum::QuillUI::Serialization
