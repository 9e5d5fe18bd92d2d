// Stream form of the screen file's footer.
#include "engine/userinterface/serialization/serializedscreenfilefooter.h"

#include "engine/debug/debugreport.h"

namespace Vellum::QuillUI::Serialization
{
// Reads and checks the single word that closes a screen file, and writes it back from the
// constant.
DataStreamReader& operator>>(DataStreamReader& reader, SerializedScreenFileFooter& packet)
{
    reader >> packet.signature;
    DEBUG_ASSERT(packet.signature == SerializedScreenFileFooter::SignatureValue);
    return reader;
}

DataStreamWriter& operator<<(DataStreamWriter& writer, const SerializedScreenFileFooter&)
{
    // The packet is left unnamed because its member is not consulted, even if a read stored
    // another word there.
    return writer << SerializedScreenFileFooter::SignatureValue;
}
} // namespace Vellum::QuillUI::Serialization
