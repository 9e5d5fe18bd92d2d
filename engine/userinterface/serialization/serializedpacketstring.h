// The character string inside every UI packet: short texts live in a 256-byte inline buffer, longer ones in
// an owned heap block; the stream form is a u32 size followed by the stored block.
#pragma once

#include "engine/file/datastreamreader.h"
#include "engine/file/datastreamwriter.h"
#include "engine/types/asciistring.h"
#include "engine/types/basictypes.h"

namespace Vellum::QuillUI::Serialization
{
// size is 0 for an empty string (no block, not inline); otherwise the bytes of the stored block: the
// characters and one zero byte, rounded up to a multiple of 4 from 256 bytes on. Up to 254 characters the
// block is inlineBuffer. Padding bytes of a heap block are zero. The heap block belongs to the string.
struct SerializedPacketString
{
    static constexpr u32 kInlineSize = 256;

    u32 size = 0;
    char* data = nullptr;
    bool isInline = false;
    // Only the stored block's bytes are ever read, so the buffer is not cleared.
    char inlineBuffer[kInlineSize];

    SerializedPacketString() = default;
    // Deep copy up to the source's first zero byte.
    SerializedPacketString(const SerializedPacketString& other);
    // Takes the other string's storage (Take); the other string is left empty.
    SerializedPacketString(SerializedPacketString&& other) noexcept;
    SerializedPacketString(const AsciiString& text);
    // A null text gives the empty string.
    SerializedPacketString(const char* text);
    ~SerializedPacketString();

    // Assigning a string to itself is reported as a Panic and changes nothing.
    SerializedPacketString& operator=(const SerializedPacketString& other);
    SerializedPacketString& operator=(SerializedPacketString&& other) noexcept;
    // A null text empties the string.
    SerializedPacketString& operator=(const char* text);

    // Stores the first length bytes of text (which need not be zero-terminated) and a zero byte after them;
    // a length of 0 empties the string.
    void Set(const char* text, u32 length);
    // Takes size, block and inline state from other without copying a heap block; other is left empty.
    void Take(SerializedPacketString& other);
    // Frees the heap block; the string becomes empty.
    void Clear();

    // The stored block, null for an empty string.
    const char* GetData() const { return data; }
    // The bytes before the first zero byte of the block (never looks past size bytes); 0 with no block.
    u32 GetLength() const;
    // The characters up to the first zero byte.
    AsciiString ToAsciiString() const;
};

// u32 size, then the block. A size larger than the bytes left sets the read error and leaves the string
// empty. A block is kept exactly as read (its size is not rounded again).
DataStreamReader& operator>>(DataStreamReader& reader, SerializedPacketString& packet);
DataStreamWriter& operator<<(DataStreamWriter& writer, const SerializedPacketString& packet);

// Sets the read error of a stream whose data cannot be valid (a count or size beyond the bytes left) and
// moves it to its end, so every later read yields zero.
void FailPacketRead(DataStreamReader& reader);
} // namespace Vellum::QuillUI::Serialization
