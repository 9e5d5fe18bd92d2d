// The report texts of the checks a received editor message must pass.
#include "engine/comms/editormessages/messagecheck.h"

namespace Vellum::QuillEditorMessages
{
// Maps the outcome of a check to a fixed text for reports, by one switch over the enumerators with
// a fallback after it. The texts are string literals, so the pointer stays valid for the whole run
// and must not be freed.
const char* GetMessageCheckText(MessageCheck check)
{
    // Without a default label, a compiler can warn when a new enumerator has no text here.
    switch (check)
    {
    case MessageCheck::Passed:
        return "";
    case MessageCheck::MessageSignature:
        return "Unrecognized message format: the header signature is not QEPM.";
    case MessageCheck::MessageHeaderLength:
        return "The message header length is below 20 or exceeds the supplied memory size.";
    case MessageCheck::BodySize:
        return "The body size, specified in the header, exceeds the supplied memory size.";
    case MessageCheck::BodySignature:
        return "Unrecognized message body format: the body signature is not QEMB.";
    case MessageCheck::BodyHeaderLength:
        return "The message body header length is below 12 or exceeds the body size.";
    case MessageCheck::ComponentCount:
        return "The message body announces more values than its bytes can hold.";
    case MessageCheck::ComponentSignature:
        return "Unrecognized message value format: the value signature is not QEMC.";
    case MessageCheck::ComponentHeader:
        // Serves both cases the value reader returns it for: fewer than 16 bytes left, and stated
        // lengths that are too short or do not fit.
        return "Remaining size in buffer is insufficient.";
    case MessageCheck::StringTerminator:
        return "A STRING value does not end in its zero byte.";
    case MessageCheck::MissingValue:
        return "index < header.componentCount";
    case MessageCheck::ValueKind:
        return "A value is not of the kind or width the message needs.";
    case MessageCheck::DataSize:
        return "A byte count differs from the size of its DATA value.";
    case MessageCheck::ListCount:
        return "A text list's count differs from the texts that follow it.";
    case MessageCheck::ListRecord:
        return "DataStreamReader(std::vector): Unexpected end of stream!";
    case MessageCheck::ValueRange:
        return "A value is out of the range its event carries.";
    // Not a check but the end marker of the enum; it is listed to keep the switch complete.
    case MessageCheck::Count:
        break;
    }
    // Reached for Count and for numbers that match no enumerator.
    return "unknown check";
}
} // namespace Vellum::QuillEditorMessages
