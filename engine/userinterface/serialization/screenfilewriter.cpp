// Writing screen files to memory and through the file layer.
#include "engine/userinterface/serialization/screenfilewriter.h"

#include "engine/file/file.h"

namespace Vellum::QuillUI::Serialization
{
// Builds the whole screen in memory before any file is opened: WriteToFile calls WriteToBuffer and
// takes an empty vector as the sign that serializing failed.
std::vector<u8> ScreenFileWriter::WriteToBuffer(const SerializedScreenFile& screenFile)
{
    DataStreamWriter writer(4096, kEndianMarkerBig);
    writer << screenFile;
    if (writer.WriteError() || writer.GetData() == nullptr)
    {
        return {};
    }
    return std::vector<u8>(writer.GetData(), writer.GetData() + writer.GetSize());
}

bool ScreenFileWriter::WriteToFile(const SerializedScreenFile& screenFile, const char* path)
{
    const std::vector<u8> bytes = WriteToBuffer(screenFile);
    File out(path, File::WRITE | File::CREATE | File::TRUNCATE);
    // The chain stops at its first failure, so an empty buffer never opens the path. Close counts
    // as well, so an error on closing makes the result false.
    const bool written =
        !bytes.empty() && out.Open() && out.Write(bytes.data(), u32(bytes.size())) && out.Close();
    if (!written)
    {
        DEBUG_LOG("ScreenFileWriter::WriteToFile> Sorry, could not write the screen file '%s'.",
                  path != nullptr ? path : "");
    }
    return written;
}
} // namespace Vellum::QuillUI::Serialization
