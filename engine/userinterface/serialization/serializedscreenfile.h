// A binary screen file ".uiscreen" in memory: a header with the build version, a body with the string tables
// and the component packets, and a footer word. Streams of screen files are big-endian (kEndianMarkerBig).
//
// Stream form: "UISF", build version, change index; "UISB", version text, SKU names, component type names,
// property categories (arrays of packet strings), "COMP", the component packets; "UISE".
#pragma once

#include "engine/userinterface/serialization/serializedscreenfilebody.h"
#include "engine/userinterface/serialization/serializedscreenfilefooter.h"
#include "engine/userinterface/serialization/serializedscreenfileheader.h"

namespace Vellum::QuillUI::Serialization
{
struct SerializedScreenFile
{
    SerializedScreenFileHeader header;
    SerializedScreenFileBody body;
    SerializedScreenFileFooter footer;
};

// Header, body and footer in that order, with the checks of each.
DataStreamReader& operator>>(DataStreamReader& reader, SerializedScreenFile& packet);
DataStreamWriter& operator<<(DataStreamWriter& writer, const SerializedScreenFile& packet);
} // namespace Vellum::QuillUI::Serialization
