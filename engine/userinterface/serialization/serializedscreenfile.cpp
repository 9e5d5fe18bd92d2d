// Stream form of a whole screen file.
#include "engine/userinterface/serialization/serializedscreenfile.h"

namespace Vellum::QuillUI::Serialization
{
// Chains the stream operators of header, body and footer; both directions need the same order, or
// a signature would be read from another part's bytes.
DataStreamReader& operator>>(DataStreamReader& reader, SerializedScreenFile& packet)
{
    return reader >> packet.header >> packet.body >> packet.footer;
}

DataStreamWriter& operator<<(DataStreamWriter& writer, const SerializedScreenFile& packet)
{
    return writer << packet.header << packet.body << packet.footer;
}
} // namespace Vellum::QuillUI::Serialization
