// Stream form of a whole animation map.
#include "engine/userinterface/serialization/serializedpacketanimationmap.h"

namespace Vellum::QuillUI::Serialization
{
// Streams an animation map by chaining its three records, each of which checks its own signature;
// a mismatch in the header does not keep the body from being read.
DataStreamReader& operator>>(DataStreamReader& reader, SerializedPacketAnimationMap& packet)
{
    return reader >> packet.header >> packet.body >> packet.footer;
}

DataStreamWriter& operator<<(DataStreamWriter& writer, const SerializedPacketAnimationMap& packet)
{
    return writer << packet.header << packet.body << packet.footer;
}
} // namespace Vellum::QuillUI::Serialization
