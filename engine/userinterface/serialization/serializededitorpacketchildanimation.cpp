// Stream form of the editor's child animation summary.
#include "engine/userinterface/serialization/serializededitorpacketchildanimation.h"

#include "engine/debug/debugreport.h"

namespace Vellum::QuillUI::Serialization
{
// Streams a child animation's name and time span. With an empty name it takes 16 bytes, four
// words: signature, string size, start and end.
DataStreamReader& operator>>(DataStreamReader& reader, SerializedEditorPacketChildAnimation& packet)
{
    reader >> packet.signature;
    DEBUG_ASSERT(packet.signature == SerializedEditorPacketChildAnimation::SignatureValue);
    reader >> packet.name >> packet.startTimeMs >> packet.endTimeMs;
    return reader;
}

DataStreamWriter& operator<<(DataStreamWriter& writer, const SerializedEditorPacketChildAnimation& packet)
{
    // The editor animation packet writes the same word, so the signature check cannot tell these
    // two packets apart.
    writer << SerializedEditorPacketChildAnimation::SignatureValue;
    writer << packet.name << packet.startTimeMs << packet.endTimeMs;
    return writer;
}
} // namespace Vellum::QuillUI::Serialization
