// Stream form of a component packet's footer.
#include "engine/userinterface/serialization/serializedpacketcomponentfooter.h"

#include "engine/debug/debugreport.h"

namespace Vellum::QuillUI::Serialization
{
DataStreamReader& operator>>(DataStreamReader& reader, SerializedPacketComponentFooter& packet)
{
    reader >> packet.footer;
    DEBUG_ASSERT(packet.footer == SerializedPacketComponentFooter::FooterValue);
    return reader;
}

DataStreamWriter& operator<<(DataStreamWriter& writer, const SerializedPacketComponentFooter&)
{
    return writer << SerializedPacketComponentFooter::FooterValue;
}
} // namespace Vellum::QuillUI::Serialization
