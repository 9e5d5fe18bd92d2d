// One SKU layout of the UI project as the editor receives it in the project information: name, viewport and
// the SKU consulted when this one lacks a value. Stream form: name, width, height, fallback (big-endian).
#pragma once

#include "engine/file/datastreamreader.h"
#include "engine/file/datastreamwriter.h"
#include "engine/types/asciistring.h"

namespace Vellum::QuillUI::Comms
{
struct MessageSkuDefinition
{
    AsciiString name;
    s32 viewportWidth = 0;
    s32 viewportHeight = 0;
    AsciiString fallback; // "~default" when the configuration names none

    bool operator==(const MessageSkuDefinition& other) const = default;
};

DataStreamReader& operator>>(DataStreamReader& reader, MessageSkuDefinition& definition);
DataStreamWriter& operator<<(DataStreamWriter& writer, const MessageSkuDefinition& definition);
} // namespace Vellum::QuillUI::Comms
