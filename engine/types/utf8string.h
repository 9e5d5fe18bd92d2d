// Read-only views of zero-terminated UTF-8 text: a proxy that knows the byte length and code-point count,
// an iterator that walks the text one code point at a time, and the decoder behind both.
#pragma once

#include "engine/types/basictypes.h"

namespace Vellum
{
constexpr u32 kUnicodeReplacement = 0xFFFD;
constexpr u32 kUnicodeLast = 0x10FFFF; // the largest Unicode code point

// Decodes the code point at cursor and moves cursor past the bytes it consumed. Returns 0 at the terminator
// (the cursor does not move) and also when the terminator interrupts a sequence (the cursor stays on that
// zero byte). Malformed input never stops a walk: a stray continuation byte, 0xFE or 0xFF, a sequence cut
// by a non-continuation byte (the cursor stays on that byte), an overlong form, a three-byte surrogate or
// U+FFFE / U+FFFF all yield U+FFFD. Values above U+10FFFF (four-byte forms from U+110000, and every five-
// or six-byte form) are not Unicode and yield U+FFFD too; their bytes are consumed. The decoder never reads
// past the terminator.
u32 DecodeUtf8(const char*& cursor);

// Writes the code point at buffer[index] in the six-byte form of UTF-8 (one to six bytes, lead bytes 0xC0,
// 0xE0, 0xF0, 0xF8 and 0xFC) and advances index by the bytes written; a code point with the top bit set
// writes nothing. The buffer must have room for six bytes at index; no terminator is written.
void EncodeUtf8(char* buffer, u32& index, u32 codePoint);

// Does not own or copy the text: the text must stay alive and unchanged while a proxy or an iterator
// refers to it. A null text has count 0 and length 0.
class Utf8StringProxy
{
public:
    explicit Utf8StringProxy(const char* text);
    Utf8StringProxy(const Utf8StringProxy& other);
    virtual ~Utf8StringProxy() = default;

    virtual const char* GetText() const;
    // Views another text and counts it.
    virtual void Set(const char* text);
    // Shares the other proxy's text pointer, count and length.
    virtual Utf8StringProxy& operator=(const Utf8StringProxy& other);

    // Code points the decoder yields before the end; an incomplete sequence at the very end is not counted.
    u32 GetCodePointCount() const { return m_codePointCount; }
    // Bytes before the terminator.
    u32 GetByteLength() const { return m_byteLength; }

private:
    const char* m_text;
    u32 m_codePointCount;
    u32 m_byteLength;
};

// Walks forward only. States: on a code point, at the end (position on the terminator, code point 0), or
// without text (null position). A sequence cut by the terminator is the end, as the decoder says. Misuse
// (advancing a null text or past the end) is reported and the iterator stays where it is.
class Utf8StringIterator
{
public:
    // Positioned on the proxy's first code point.
    explicit Utf8StringIterator(const Utf8StringProxy& proxy);
    // Counts text through a temporary proxy, then positions on its first code point. Implicit, so a plain
    // text can be passed wherever an iterator is taken by value.
    Utf8StringIterator(const char* text);

    // Moves forward by count code points (none for count <= 0).
    void Advance(int count = 1);
    // A copy moved forward by count code points.
    Utf8StringIterator Advanced(int count) const;

    // First byte of the current code point; the terminator at the end, null without text.
    const char* GetPosition() const { return m_current; }
    // First byte of the code point after the current one.
    const char* GetNextPosition() const { return m_next; }
    // The current code point; 0 at the end.
    u32 GetCodePoint() const { return m_codePoint; }
    bool IsAtEnd() const { return m_current == nullptr || *m_current == 0; }

private:
    void Position(const Utf8StringProxy& proxy);

    const char* m_current;
    const char* m_next;
    u32 m_codePoint;
};
} // namespace Vellum
