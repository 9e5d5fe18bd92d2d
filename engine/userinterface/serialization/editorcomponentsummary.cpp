// Stream form of the editor's component summary.
#include "engine/userinterface/serialization/editorcomponentsummary.h"

namespace Vellum::QuillUI::Serialization
{
// Takes the fields in exactly the order operator<< puts them. With no signature between them, a
// field added, dropped or moved on one side only would shift every later value unnoticed.
DataStreamReader& operator>>(DataStreamReader& reader, EditorComponentSummary& packet)
{
    reader >> packet.id >> packet.typeName >> packet.path;
    reader >> packet.enabled >> packet.editorVisible >> packet.fromTemplate >> packet.reserved >>
        packet.extra;
    return reader;
}

DataStreamWriter& operator<<(DataStreamWriter& writer, const EditorComponentSummary& packet)
{
    writer << packet.id << packet.typeName << packet.path;
    // The reserved and extra fields are sent too, since the reader above consumes them.
    writer << packet.enabled << packet.editorVisible << packet.fromTemplate << packet.reserved
           << packet.extra;
    return writer;
}
} // namespace Vellum::QuillUI::Serialization
