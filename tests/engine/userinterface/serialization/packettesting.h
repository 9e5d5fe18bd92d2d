// Helpers for the packet tests: bytes written from hex text, records written to big-endian bytes and read
// back from them.
#pragma once

#include "engine/file/datastreamreader.h"
#include "engine/file/datastreamwriter.h"

#include <cctype>
#include <string>
#include <vector>

namespace PacketTest
{
using Bytes = std::vector<Vellum::u8>;

// "00000004 61626300" -> those bytes; blanks are ignored.
inline Bytes Hex(const std::string& text)
{
    Bytes bytes;
    std::string digits;
    for (char c : text)
    {
        if (std::isxdigit(static_cast<unsigned char>(c)))
        {
            digits += c;
        }
    }
    for (size_t i = 0; i + 1 < digits.size(); i += 2)
    {
        bytes.push_back(Vellum::u8(std::stoul(digits.substr(i, 2), nullptr, 16)));
    }
    return bytes;
}

// The bytes as upper-case hex pairs without separators, for readable comparisons.
inline std::string ToHex(const Bytes& bytes)
{
    static const char* const s_digits = "0123456789ABCDEF";
    std::string text;
    for (Vellum::u8 b : bytes)
    {
        text += s_digits[b >> 4];
        text += s_digits[b & 15];
    }
    return text;
}

template <typename R> Bytes Write(const R& record)
{
    Vellum::DataStreamWriter writer(0, Vellum::kEndianMarkerBig);
    writer << record;
    return Bytes(writer.GetData(), writer.GetData() + writer.GetSize());
}

// Reads a record from big-endian bytes; readError tells whether the stream ran out or was refused.
template <typename R>
void Read(const Bytes& bytes, R& record, bool* readError = nullptr, Vellum::u32* consumed = nullptr)
{
    Vellum::DataStreamReader reader(bytes.data(), Vellum::u32(bytes.size()), Vellum::kEndianMarkerBig);
    reader >> record;
    if (readError != nullptr)
    {
        *readError = reader.ReadError();
    }
    if (consumed != nullptr)
    {
        *consumed = reader.GetPosition();
    }
}

inline Bytes Concat(std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (const Bytes& part : parts)
    {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}
} // namespace PacketTest
