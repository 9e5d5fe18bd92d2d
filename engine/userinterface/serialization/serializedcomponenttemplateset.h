// Everything one template upload sends the UI editor: a string table, every component template (a base
// always before the templates built on it) and component packets. The template upload adds no strings and
// no components, so those two arrays travel empty.
//
// Stream form: u32 0x53435446, then the strings, templates and components arrays (each a u32 count and its
// elements).
#pragma once

#include "engine/userinterface/serialization/serializedpacketcomponent.h"
#include "engine/userinterface/serialization/serializedpacketcomponenttemplate.h"

namespace Vellum::QuillUI::Serialization
{
struct SerializedComponentTemplateSet
{
    static constexpr u32 SignatureValue = 0x53435446;

    u32 signature = SignatureValue;
    SerializedPacketArray<SerializedPacketString> strings;
    SerializedPacketArray<SerializedPacketComponentTemplate> templates;
    SerializedPacketArray<SerializedPacketComponent> components;
};

// A wrong signature fails the stream and reads nothing more; a damaged array leaves the set partly read with
// the stream failed (test ReadError).
DataStreamReader& operator>>(DataStreamReader& reader, SerializedComponentTemplateSet& packet);
DataStreamWriter& operator<<(DataStreamWriter& writer, const SerializedComponentTemplateSet& packet);
} // namespace Vellum::QuillUI::Serialization
