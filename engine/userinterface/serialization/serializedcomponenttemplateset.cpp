// The template upload's set and its stream form.
#include "engine/userinterface/serialization/serializedcomponenttemplateset.h"

namespace Vellum::QuillUI::Serialization
{
// Reads and writes a template set as one signature word and three counted arrays. Nothing in the
// stream names the arrays, so both operators must keep the same order.
DataStreamReader& operator>>(DataStreamReader& reader, SerializedComponentTemplateSet& packet)
{
    // When this returns false the three arrays keep what they held before the call.
    if (ReadPacketSignature(reader, packet.signature, SerializedComponentTemplateSet::SignatureValue,
                            "SerializedComponentTemplateSet"))
    {
        reader >> packet.strings >> packet.templates >> packet.components;
    }
    return reader;
}

DataStreamWriter& operator<<(DataStreamWriter& writer, const SerializedComponentTemplateSet& packet)
{
    return writer << SerializedComponentTemplateSet::SignatureValue << packet.strings << packet.templates
                  << packet.components;
}
} // namespace Vellum::QuillUI::Serialization
