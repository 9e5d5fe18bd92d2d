// A growable text buffer for building long texts piece by piece (growth by half), turned into an
// AsciiString once at the end.
#pragma once

#include "engine/types/basictypes.h"

namespace Vellum
{
class AsciiString;

// Owns a tracked heap buffer that always holds the characters followed by a zero byte. When an append does
// not fit, the buffer grows to needed * 3 / 2 + 1 bytes (needed counting the terminator). Not copyable.
class AsciiStringBuilder
{
public:
    // dataCapacity is the first buffer size in bytes, terminator included; 0 is reported and a one-byte
    // buffer is used instead.
    explicit AsciiStringBuilder(u32 dataCapacity);
    ~AsciiStringBuilder();
    AsciiStringBuilder(const AsciiStringBuilder&) = delete;
    AsciiStringBuilder& operator=(const AsciiStringBuilder&) = delete;

    void Append(const char* text); // nothing for null
    void Append(const AsciiString& s);
    void Append(const AsciiStringBuilder& other);
    // length bytes, zero bytes included; data may point into this builder.
    void AppendData(const char* data, u32 length);
    void Append(char c);
    void Append(bool value);  // "true" or "false"
    void Append(u32 value);   // "%u"
    void Append(int value);   // "%i"
    void Append(float value); // "%f"

    // Length 0, capacity kept.
    void Clear();
    // A new string of exactly Length() bytes.
    AsciiString ToAsciiString() const;

    // Valid until the next append; zero-terminated.
    const char* Data() const { return m_data; }
    u32 Length() const { return m_length; }
    u32 Capacity() const { return m_capacity; }

private:
    void Reserve(u64 needed);

    u32 m_capacity;
    u32 m_length;
    char* m_data;
};
} // namespace Vellum
