// Writes a SerializedScreenFile as a binary screen file, the mirror of ScreenFileLoader: big-endian, every
// signature as its constant, the packets in array order.
#pragma once

#include "engine/userinterface/serialization/serializedscreenfile.h"

#include <vector>

namespace Vellum::QuillUI::Serialization
{
class ScreenFileWriter
{
public:
    // The file's bytes.
    static std::vector<u8> WriteToBuffer(const SerializedScreenFile& screenFile);
    // Writes the file through the file layer (a path as File takes it); the old contents are only replaced
    // when the whole file was written. False, with a log line, when it could not be.
    static bool WriteToFile(const SerializedScreenFile& screenFile, const char* path);
};
} // namespace Vellum::QuillUI::Serialization
