// One editor-link message: a flat stream of elements ("{", "}", texts and raw data) in a small text-framed
// encoding. A message is either written (elements appended to a ChunkBuffer the link can take over without
// copying) or read (received bytes parsed in place in one zero-terminated block).
//
// Encoding, element by element:
//   "{" begin group, "}" end group;
//   a plain text: its bytes and ",";
//   a text holding any of "(){},": "(" its byte length ")" its bytes ",";
//   raw data of n bytes: "(d" n ")" the bytes ",".
// Writers put no "," after "}"; readers skip one there.
#pragma once

#include "engine/comms/chunkbuffer.h"
#include "engine/types/basictypes.h"

namespace Vellum
{
class AsciiString;

class PipeMessage
{
public:
    enum ElementType : s32
    {
        BEGIN_GROUP = 0,
        END_GROUP = 1,
        STRING = 2,
        END_OF_DATA = 3, // the reader reached the end of the bytes
        NO_ELEMENT = 4,  // nothing read yet
    };

    // Write mode, empty.
    PipeMessage();
    // Read mode over n bytes the caller fills through GetReadData (zero byte after them).
    explicit PipeMessage(u32 n);
    // Read mode over a copy of the zero-terminated text (null reads as empty).
    explicit PipeMessage(const char* text);
    // A read-mode source shares its block with the copy. A message being written is moved, never copied:
    // copying one is reported and gives an empty write-mode message.
    PipeMessage(const PipeMessage& other);
    PipeMessage& operator=(const PipeMessage& other);
    // Moves take the content of either mode; the source is left an empty write-mode message.
    PipeMessage(PipeMessage&& other) noexcept;
    PipeMessage& operator=(PipeMessage&& other) noexcept;
    ~PipeMessage();

    // Writing (write mode only; on a read-mode message the misuse is reported and the call goes on).
    PipeMessage& BeginGroup();
    PipeMessage& EndGroup();
    // A text element, with a length prefix only when the text holds one of "(){},".
    PipeMessage& WriteString(const char* text);
    PipeMessage& WriteString(const AsciiString& text);
    // A raw-data element of n bytes of any value.
    PipeMessage& WriteData(const void* bytes, u32 n);
    ChunkBuffer& GetBuffer() { return m_buffer; }
    const ChunkBuffer& GetBuffer() const { return m_buffer; }

    // Reading (read mode only). The next element's text, zero-terminated in place (a raw element's bytes are
    // GetLastElementLength bytes at the address); an empty text for "{" and "}"; null at the end, and on
    // every later call. Never reads outside the message bytes, whatever they hold.
    const char* ReadElement();
    ElementType GetLastElementType() const { return m_lastType; }
    // The byte length of the last text read when it had a length prefix (the bytes actually there when the
    // prefix claims more), -1 for a plain one.
    s32 GetLastElementLength() const { return m_lastLength; }

    bool IsReading() const { return m_reading; }
    // Read mode: the message bytes (GetReadSize of them, then a zero byte) for the creator to fill.
    u8* GetReadData();
    u32 GetReadSize() const;

private:
    struct ReadBlock;
    void ReleaseBlock();
    bool CheckWriting() const;
    static bool NeedsLengthPrefix(const char* text);

    ReadBlock* m_readData = nullptr; // shared between read-mode copies
    ChunkBuffer m_buffer;
    bool m_reading = false;
    u32 m_readPosition = 0;
    ElementType m_lastType = NO_ELEMENT;
    s32 m_lastLength = -1;
};
} // namespace Vellum
