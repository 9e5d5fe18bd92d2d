// Stream form of the editor's animation packet.
#include "engine/userinterface/serialization/serializededitorpacketanimation.h"

namespace Vellum::QuillUI::Serialization
{
// Streams the editor's animation variant in two steps, first its own fields and then the track set
// it inherits, in the same order both ways.
DataStreamReader& operator>>(DataStreamReader& reader, SerializedEditorPacketAnimation& packet)
{
    reader >> packet.signature;
    DEBUG_ASSERT(packet.signature == SerializedEditorPacketAnimation::SignatureValue);
    reader >> packet.name >> packet.skuName >> packet.loop >> packet.nextAnimation >> packet.hasGhostFrame;
    // The cast picks the base struct's operator. Without it the call would resolve to this same
    // function and recurse without end.
    reader >> static_cast<SerializedPacketAnimationTracks&>(packet);
    return reader;
}

DataStreamWriter& operator<<(DataStreamWriter& writer, const SerializedEditorPacketAnimation& packet)
{
    writer << SerializedEditorPacketAnimation::SignatureValue;
    writer << packet.name << packet.skuName << packet.loop << packet.nextAnimation << packet.hasGhostFrame;
    // Cast to the base for the same reason as in the reader.
    writer << static_cast<const SerializedPacketAnimationTracks&>(packet);
    return writer;
}
} // namespace Vellum::QuillUI::Serialization
