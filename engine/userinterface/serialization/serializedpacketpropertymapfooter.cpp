// Stream form of the property map's footer.
#include "engine/userinterface/serialization/serializedpacketpropertymapfooter.h"

#include "engine/debug/debugreport.h"

namespace Vellum::QuillUI::Serialization
{
DataStreamReader& operator>>(DataStreamReader& reader, SerializedPacketPropertyMapFooter& packet)
{
    reader >> packet.footer;
    DEBUG_ASSERT(packet.footer == SerializedPacketPropertyMapFooter::SignatureValue);
    return reader;
}

DataStreamWriter& operator<<(DataStreamWriter& writer, const SerializedPacketPropertyMapFooter&)
{
    return writer << SerializedPacketPropertyMapFooter::SignatureValue;
}
} // namespace Vellum::QuillUI::Serialization
