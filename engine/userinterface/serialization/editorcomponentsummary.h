// The short description of one component that the UI editor receives when it uploads the scene (one message
// per component, root first) and in its selection messages. Lives for one message only.
#pragma once

#include "engine/userinterface/serialization/serializedpacketstring.h"
#include "engine/userinterface/serialization/serializedpacketvalue.h"

namespace Vellum::QuillUI::Serialization
{
struct EditorComponentSummary
{
    SerializedPacketString id;
    SerializedPacketString typeName;
    SerializedPacketString path; // from the UI root
    Bool32 enabled;              // own "enabled" and the parent's effective state
    Bool32 editorVisible;
    Bool32 fromTemplate;
    Bool32 reserved; // always false
    s32 extra = 0;   // written as 0; the editor does not read it yet
};

// No signature and no checks of its own.
DataStreamReader& operator>>(DataStreamReader& reader, EditorComponentSummary& packet);
DataStreamWriter& operator<<(DataStreamWriter& writer, const EditorComponentSummary& packet);
} // namespace Vellum::QuillUI::Serialization
