// Stream form of the screen file's header and the build-version check.
#include "engine/userinterface/serialization/serializedscreenfileheader.h"

#include "engine/debug/debugreport.h"

#include <cstdio>
#include <string>

namespace Vellum::QuillUI::Serialization
{
namespace
{
// The engine's printf conversion prints every integer in decimal: versions read as hex are made here.
std::string HexText(u32 value)
{
    // Streams the screen file header and compares its build version with the one this build uses.
    // The reader takes all three words first and checks the version last, while the writer does no
    // check. The helper here only formats versions for the two messages.
    char text[16];
    // A u32 needs at most eight hex digits and a terminator, which fit in 16 bytes. There is no
    // prefix or padding: 0x01010301 becomes "1010301".
    std::snprintf(text, sizeof(text), "%x", value);
    return text;
}
} // namespace

void SerializedScreenFileHeader::CheckBuildVersion(u32 assetVersion, u32 currentVersion)
{
    if (currentVersion < assetVersion)
    {
        DEBUG_PANIC(
            "Current build version %s is older than the asset build version %s. The older parsing code "
            "may not know how to handle the newer data format.",
            HexText(currentVersion).c_str(), HexText(assetVersion).c_str());
    }
    else if (currentVersion > assetVersion)
    {
        DEBUG_PANIC("Current build version %s is newer than the asset build %s version. Please re-build the "
                    "assets with the specified version.",
                    HexText(currentVersion).c_str(), HexText(assetVersion).c_str());
    }
}

DataStreamReader& operator>>(DataStreamReader& reader, SerializedScreenFileHeader& packet)
{
    reader >> packet.signature;
    DEBUG_ASSERT(packet.signature == SerializedScreenFileHeader::SignatureValue);
    reader >> packet.buildVersion >> packet.fileChangeIndex;
    // The change index is already consumed here, so the stream stands at the body whatever the
    // check reports.
    SerializedScreenFileHeader::CheckBuildVersion(packet.buildVersion,
                                                  SerializedScreenFileHeader::CurrentBuildVersion);
    return reader;
}

DataStreamWriter& operator<<(DataStreamWriter& writer, const SerializedScreenFileHeader& packet)
{
    // The version comes from the packet, not from CurrentBuildVersion, so a header read from
    // another build keeps that build's number when written.
    return writer << SerializedScreenFileHeader::SignatureValue << packet.buildVersion
                  << packet.fileChangeIndex;
}
} // namespace Vellum::QuillUI::Serialization
