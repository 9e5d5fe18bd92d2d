// Why a received editor message was refused. The framing and the message decoding never report on their own:
// they return the first check that failed, and the comms base counts it, reports it (rate-limited) and drops
// the whole message.
#pragma once

#include "engine/types/basictypes.h"

namespace Vellum::QuillEditorMessages
{
enum class MessageCheck : u32
{
    Passed = 0,
    MessageSignature,    // the payload does not begin with "QEPM"
    MessageHeaderLength, // the message header is shorter than 20 bytes or longer than the payload
    BodySize,            // the body size in the header exceeds the bytes after the header
    BodySignature,       // the body does not begin with "QEMB"
    BodyHeaderLength,    // the body header is shorter than 12 bytes or longer than the body
    ComponentCount,      // more values announced than the body's bytes could hold at 16 bytes each
    ComponentSignature,  // a value does not begin with "QEMC"
    ComponentHeader,     // a value's header is shorter than 16 bytes, or header and data exceed the bytes left
    StringTerminator,    // a STRING value does not end in its zero byte
    MissingValue,        // fewer values than the message id needs
    ValueKind,           // a value of another kind than the id needs, or a number shorter than its width
    DataSize,            // a separate byte count differs from its DATA value's size
    ListCount,           // a text list's count differs from the STRING values after it
    ListRecord,          // a list or record inside a DATA value runs past its bytes
    ValueRange,          // a number outside what its event can carry (a keyframe index of 2^31 or more)
    Count
};

// The condition text of a check, for reports ("" for Passed).
const char* GetMessageCheckText(MessageCheck check);
} // namespace Vellum::QuillEditorMessages
