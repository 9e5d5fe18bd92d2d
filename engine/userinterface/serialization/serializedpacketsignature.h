// The fixed words that open and close the editor's template records: read, compared with the word the writer
// always writes, and refused when they differ, so that a damaged upload stops at the first wrong frame.
#pragma once

#include "engine/debug/debugreport.h"
#include "engine/userinterface/serialization/serializedpacketstring.h"

namespace Vellum::QuillUI::Serialization
{
// Reads word; a value other than expected (on a stream that has not failed yet) logs "<what>: bad word
// 0x<word>, expected 0x<expected>." and fails the stream. Returns whether the stream is still good.
inline bool ReadPacketSignature(DataStreamReader& reader, u32& word, u32 expected, const char* what)
{
    reader >> word;
    if (reader.ReadError())
    {
        return false;
    }
    if (word != expected)
    {
        DEBUG_LOG("%s: bad word 0x%08X, expected 0x%08X.", what, word, expected);
        FailPacketRead(reader);
        return false;
    }
    return true;
}
} // namespace Vellum::QuillUI::Serialization
