// Writing an editor message object as header and body.
#include "engine/userinterface/comms/quilluicommsmessage.h"

#include "engine/comms/editormessages/message.h"

#include <ctime>

namespace Vellum
{
void QuillUICommsMessage::Serialize(DataStreamWriter& writer) const
{
    std::vector<QuillEditorMessages::MessageBodyComponent> components;
    GetComponents(components);
    const QuillEditorMessages::Message message(timeStamp, messageId,
                                               QuillEditorMessages::MessageBody(std::move(components)));
    message.Write(writer);
}

u32 QuillUICommsMessage::CurrentTimeStamp()
{
    return u32(u64(std::time(nullptr)));
}
} // namespace Vellum
