// Stream form of the animation map's header.
#include "engine/userinterface/serialization/serializedpacketanimationmapheader.h"

#include "engine/debug/debugreport.h"

namespace Vellum::QuillUI::Serialization
{
// Streams the opening word of an animation map, so that a reader out of step is reported before
// the body's array count is read.
DataStreamReader& operator>>(DataStreamReader& reader, SerializedPacketAnimationMapHeader& packet)
{
    reader >> packet.signature;
    DEBUG_ASSERT(packet.signature == SerializedPacketAnimationMapHeader::SignatureValue);
    return reader;
}

DataStreamWriter& operator<<(DataStreamWriter& writer, const SerializedPacketAnimationMapHeader&)
{
    // Writes the constant, whatever signature an earlier read left in the record.
    return writer << SerializedPacketAnimationMapHeader::SignatureValue;
}
} // namespace Vellum::QuillUI::Serialization
