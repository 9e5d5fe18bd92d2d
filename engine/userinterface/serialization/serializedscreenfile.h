// A binary screen file ".uiscreen" in memory: a header with the build version, a body with the string tables
// and the component packets, and a footer word. Streams of screen files are big-endian (kEndianMarkerBig).
//
// Stream form: "UISF", build version, change index; "UISB", version text, SKU names, component type names,
// property categories (arrays of packet strings), "COMP", the component packets; "UISE".
#pragma once

#include "engine/userinterface/serialization/serializedpacketcomponent.h"

namespace Vellum::QuillUI::Serialization
{
struct SerializedScreenFileHeader
{
    static constexpr u32 SignatureValue = 0x55495346;       // "UISF"
    static constexpr u32 CurrentBuildVersion = 0x01010301; // the data format this build reads and writes

    u32 signature = SignatureValue;
    u32 buildVersion = CurrentBuildVersion;
    u32 fileChangeIndex = 0; // the screen definition's change index; carried, not interpreted

    // Reports, as a Panic, an asset written by a newer or an older build than current (compared unsigned);
    // nothing when they are equal. Reading goes on either way.
    static void CheckBuildVersion(u32 assetVersion, u32 currentVersion);
};

// Owns the packets its components array points to: destroying the body deletes them.
struct SerializedScreenFileBody
{
    static constexpr u32 SignatureValue = 0x55495342;               // "UISB"
    static constexpr u32 SeparatorFirstComponentValue = 0x434F4D50; // "COMP"

    u32 signature = SignatureValue;
    SerializedPacketString version;
    SerializedPacketArray<SerializedPacketString> skuNames;
    SerializedPacketArray<SerializedPacketString> componentTypeNames;
    SerializedPacketArray<SerializedPacketString> propertyCategories;
    u32 separatorFirstComponent = SeparatorFirstComponentValue;
    SerializedPacketArray<SerializedPacketComponent*> components;

    SerializedScreenFileBody() = default;
    ~SerializedScreenFileBody();
    SerializedScreenFileBody(const SerializedScreenFileBody&) = delete;
    SerializedScreenFileBody& operator=(const SerializedScreenFileBody&) = delete;
};

struct SerializedScreenFileFooter
{
    static constexpr u32 SignatureValue = 0x55495345; // "UISE"

    u32 signature = SignatureValue;
};

struct SerializedScreenFile
{
    SerializedScreenFileHeader header;
    SerializedScreenFileBody body;
    SerializedScreenFileFooter footer;
};

// Readers report a wrong signature or separator and go on with the next field; the header reader also
// checks the build version. The body reader deletes the packets it held before. Writers write the constants.
DataStreamReader& operator>>(DataStreamReader& reader, SerializedScreenFileHeader& packet);
DataStreamWriter& operator<<(DataStreamWriter& writer, const SerializedScreenFileHeader& packet);
DataStreamReader& operator>>(DataStreamReader& reader, SerializedScreenFileBody& packet);
DataStreamWriter& operator<<(DataStreamWriter& writer, const SerializedScreenFileBody& packet);
DataStreamReader& operator>>(DataStreamReader& reader, SerializedScreenFileFooter& packet);
DataStreamWriter& operator<<(DataStreamWriter& writer, const SerializedScreenFileFooter& packet);
DataStreamReader& operator>>(DataStreamReader& reader, SerializedScreenFile& packet);
DataStreamWriter& operator<<(DataStreamWriter& writer, const SerializedScreenFile& packet);
} // namespace Vellum::QuillUI::Serialization
