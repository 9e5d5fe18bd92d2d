// The header of a binary screen file: its signature, the build version of the data format that wrote it
// and the screen's change index.
#pragma once

#include "engine/file/datastreamreader.h"
#include "engine/file/datastreamwriter.h"
#include "engine/types/basictypes.h"

namespace Vellum::QuillUI::Serialization
{
struct SerializedScreenFileHeader
{
    static constexpr u32 SignatureValue = 0x55495346;      // "UISF"
    static constexpr u32 CurrentBuildVersion = 0x01010301; // the data format this build reads and writes

    u32 signature = SignatureValue;
    u32 buildVersion = CurrentBuildVersion;
    u32 fileChangeIndex = 0; // the screen definition's change index; carried, not interpreted

    // Reports, as a Panic, an asset written by a newer or an older build than current (compared unsigned);
    // nothing when they are equal. Reading goes on either way.
    static void CheckBuildVersion(u32 assetVersion, u32 currentVersion);
};

// Reports a wrong signature and goes on, then checks the build version against the current one.
DataStreamReader& operator>>(DataStreamReader& reader, SerializedScreenFileHeader& packet);
DataStreamWriter& operator<<(DataStreamWriter& writer, const SerializedScreenFileHeader& packet);
} // namespace Vellum::QuillUI::Serialization
