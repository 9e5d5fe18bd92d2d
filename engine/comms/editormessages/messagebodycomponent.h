// One typed value of an editor message: a 16-byte header (signature "QEMC", header length, data size, kind)
// followed by the value's bytes exactly as they travel, numbers big-endian. The message classes build these
// from plain values when sending and read them back by index when a message arrives. Main thread only.
#pragma once

#include "engine/comms/editormessages/messagecheck.h"
#include "engine/containers/bool32.h"
#include "engine/types/asciistring.h"
#include "engine/types/basictypes.h"

namespace Vellum
{
class DataStreamWriter;
} // namespace Vellum

namespace Vellum::QuillEditorMessages
{
constexpr u32 MessageBodyComponentHeaderSignature = 0x51454D43u; // "QEMC" on the wire
constexpr u32 kMessageBodyComponentHeaderLength = 16;

enum MessageBodyComponentType : u32
{
    COMPONENT_TYPE_U32 = 16,
    COMPONENT_TYPE_S32 = 17,
    COMPONENT_TYPE_DEC32 = 18,
    COMPONENT_TYPE_STRING = 19,
    COMPONENT_TYPE_DATA = 20,
    COMPONENT_TYPE_U64 = 21,
};

// The wire header in host byte order.
struct MessageBodyComponentHeader
{
    u32 signature = MessageBodyComponentHeaderSignature;
    u32 headerLength = kMessageBodyComponentHeaderLength;
    u32 dataSize = 0;
    u32 type = 0;
};

class MessageBodyComponent
{
public:
    // Kind 0 and no bytes: a place in a list before it is read.
    MessageBodyComponent() = default;
    explicit MessageBodyComponent(u32 value);
    explicit MessageBodyComponent(s32 value);
    explicit MessageBodyComponent(float value);
    explicit MessageBodyComponent(Bool32 value); // a U32 of 0 or 1
    explicit MessageBodyComponent(u64 value);
    // STRING: the characters and a zero byte; an empty text has no bytes at all.
    explicit MessageBodyComponent(const AsciiString& text);
    // STRING from length characters (no terminator needed); a null text or length 0 is the empty string.
    MessageBodyComponent(const char* text, u32 length);
    // Any kind from size bytes copied unchanged (DATA in practice).
    MessageBodyComponent(u32 type, u32 dataSize, const void* data);
    MessageBodyComponent(const MessageBodyComponent& other);
    MessageBodyComponent(MessageBodyComponent&& other) noexcept;
    ~MessageBodyComponent();

    // Copies the other body's kind, size and bytes; assigning a body to itself reports a Panic and changes
    // nothing.
    MessageBodyComponent& operator=(const MessageBodyComponent& other);
    MessageBodyComponent& operator=(MessageBodyComponent&& other) noexcept;

    // Clear, then keeps type and a private copy of dataSize bytes of data.
    void Set(u32 type, u32 dataSize, const void* data);
    // Frees the bytes: kind DATA, size 0.
    void Clear();

    const MessageBodyComponentHeader& GetHeader() const { return m_header; }
    u32 GetType() const { return m_header.type; }
    const u8* GetData() const { return m_data; } // null when empty
    u32 GetDataSize() const { return m_header.dataSize; }
    u32 GetTotalSize() const { return m_header.headerLength + m_header.dataSize; }

    // Whether the body is of the kind and, for numbers, holds at least the kind's width. A received message
    // is decoded only after every value it needs passed this test.
    bool Holds(MessageBodyComponentType type) const;

    // The typed getters. A body of another kind, or a number shorter than its width, is reported as an
    // assertion and yields 0 (false, the empty text) instead of the bytes decoded as the wrong kind.
    u32 GetU32() const;
    s32 GetS32() const;
    float GetDec32() const;
    u64 GetU64() const;
    bool GetBool32() const; // a U32, true for any value but 0
    // The characters as a zero-terminated text; "" for an empty string (never null).
    const char* GetString() const;

    // Decodes one body that begins at data with available bytes supplied. The value is taken only when the
    // signature is "QEMC", the header is at least 16 bytes, header and data lie within available and a
    // STRING ends in its zero byte; otherwise result is left cleared and the failed check is returned.
    static MessageCheck Read(const u8* data, u32 available, MessageBodyComponent& result);
    // Appends the header's four words (big-endian on an editor stream), zeros up to a longer received header
    // length, and the bytes: GetTotalSize bytes in all.
    void Write(DataStreamWriter& writer) const;

private:
    // The first width bytes as a big-endian number; 0 (and a report) on a mismatch.
    u64 ReadNumber(MessageBodyComponentType type, u32 width, const char* condition) const;
    void SetNumber(MessageBodyComponentType type, u64 value, u32 width);

    MessageBodyComponentHeader m_header;
    u8* m_data = nullptr; // owned, m_header.dataSize bytes
};
} // namespace Vellum::QuillEditorMessages
