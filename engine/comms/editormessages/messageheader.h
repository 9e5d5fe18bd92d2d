// The fixed head of every editor message: signature "QEPM", header length, the sender's time stamp, the
// message id and the body's byte length, five u32 in this order (big-endian on the wire).
#pragma once

#include "engine/types/basictypes.h"

namespace Vellum::QuillEditorMessages
{
constexpr u32 MessageHeaderSignature = 0x5145504Du; // "QEPM" on the wire
constexpr u32 kMessageHeaderLength = 20;

struct MessageHeader
{
    u32 signature = MessageHeaderSignature;
    u32 headerLength = kMessageHeaderLength;
    u32 timeStamp = 0; // seconds since 1970 (low 32 bits of time()) when the sender built the message
    u32 messageId = 0; // 1 to 66 for the catalogue's messages
    u32 bodySize = 0;

    MessageHeader() = default;
    MessageHeader(u32 stamp, u32 id, u32 size) : timeStamp(stamp), messageId(id), bodySize(size) {}

    u32 GetMessageId() const { return messageId; }
};
} // namespace Vellum::QuillEditorMessages
