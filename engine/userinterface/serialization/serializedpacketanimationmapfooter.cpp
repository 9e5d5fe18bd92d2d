// Stream form of the animation map's footer.
#include "engine/userinterface/serialization/serializedpacketanimationmapfooter.h"

#include "engine/debug/debugreport.h"

namespace Vellum::QuillUI::Serialization
{
// Streams the closing word of an animation map, which carries no data and only shows that the body
// before it ended where expected.
DataStreamReader& operator>>(DataStreamReader& reader, SerializedPacketAnimationMapFooter& packet)
{
    reader >> packet.signature;
    DEBUG_ASSERT(packet.signature == SerializedPacketAnimationMapFooter::SignatureValue);
    return reader;
}

DataStreamWriter& operator<<(DataStreamWriter& writer, const SerializedPacketAnimationMapFooter&)
{
    // The record is left unnamed because its stored signature is not written.
    return writer << SerializedPacketAnimationMapFooter::SignatureValue;
}
} // namespace Vellum::QuillUI::Serialization
