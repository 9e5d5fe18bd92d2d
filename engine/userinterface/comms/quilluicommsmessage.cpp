// Writing an editor message object as header and body.
#include "engine/userinterface/comms/quilluicommsmessage.h"

#include "engine/comms/editormessages/message.h"
#include "engine/file/datastreamwriter.h"

#include <ctime>

namespace Vellum
{
void QuillUICommsMessage::Serialize(DataStreamWriter& writer) const
{
    Frame(writer, timeStamp, messageId, [this](QuillEditorMessages::MessageStreamWriter& out) { WriteValues(out); });
}

void QuillUICommsMessage::GetComponents(std::vector<QuillEditorMessages::MessageBodyComponent>& components) const
{
    DataStreamWriter writer(4096, kEndianMarkerBig);
    Serialize(writer);
    QuillEditorMessages::Message message;
    QuillEditorMessages::Message::Read(writer.GetData(), writer.GetSize(), message);
    const std::vector<QuillEditorMessages::MessageBodyComponent>& values = message.GetBody().GetComponents();
    components.insert(components.end(), values.begin(), values.end());
}

u32 QuillUICommsMessage::CurrentTimeStamp()
{
    return u32(u64(std::time(nullptr)));
}
} // namespace Vellum
