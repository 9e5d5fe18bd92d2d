// Reads a binary screen file into a SerializedScreenFile and keeps its string tables as AsciiString lists
// for the definition-tree builder. Calling order: construct, open the file, make a DataStreamReader over it
// with kEndianMarkerBig, Load, hand the loader to the builder, destroy the loader (which deletes the
// packets).
#pragma once

#include "engine/userinterface/serialization/compactanimationblock.h"
#include "engine/userinterface/serialization/packetblockarena.h"
#include "engine/userinterface/serialization/serializedscreenfile.h"

#include <vector>

namespace Vellum::QuillUI::Serialization
{
// The first fault of a file's component packets against its string tables and the tree order, or empty: a
// missing packet, a root with a parent or a parent that does not come before its child, a type-name index
// or a SKU index (of a per-SKU value or an animation variant) beyond its table.
AsciiString FindScreenFileFault(const SerializedScreenFile& file);

class ScreenFileLoader
{
public:
    // Packets: every record as a packet, for tools that look at or write the packets. ForBuilding: the
    // animation maps go to a compact block instead (GetAnimationBlock), which only the definition-tree
    // builder reads; the component packets then hold no animations. Both refuse the same files the same way.
    enum class Reading
    {
        Packets,
        ForBuilding
    };

    explicit ScreenFileLoader(Reading reading = Reading::Packets) : m_reading(reading) {}
    ScreenFileLoader(const ScreenFileLoader&) = delete;
    ScreenFileLoader& operator=(const ScreenFileLoader&) = delete;

    // Reads the whole file (signature and version reports on the way, as the records' readers make them),
    // then fills the three lists. Returns false, after one log line naming the fault, when the stream ran out
    // or held a count it could not, or when a packet's SKU index, type-name index or parent index is out of
    // range, a parent does not come before its child, or the first packet (the root) has a parent; the
    // component packets are then deleted, so nothing half-read is ever built. A file without components
    // loads (the builder refuses it).
    bool Load(DataStreamReader& reader);

    // The name at index of the SKU, component-type or category list; index must be below the list's size
    // (a bad index is reported and gives the empty string).
    const AsciiString& GetSkuName(u32 index) const;
    const AsciiString& GetComponentTypeName(u32 index) const;
    const AsciiString& GetPropertyCategory(u32 index) const;

    const std::vector<AsciiString>& GetSkuNames() const { return m_skuNames; }
    const std::vector<AsciiString>& GetComponentTypeNames() const { return m_componentTypeNames; }
    const std::vector<AsciiString>& GetPropertyCategories() const { return m_propertyCategories; }

    Reading GetReading() const { return m_reading; }
    // The animation maps of a file read ForBuilding (each component packet's compactAnimations says where).
    const CompactAnimationBlock& GetAnimationBlock() const { return m_animations; }

    const SerializedScreenFile& GetScreenFile() const { return m_screenFile; }
    // The file to change: from then on it counts as not checked.
    SerializedScreenFile& GetScreenFile()
    {
        m_checked = false;
        return m_screenFile;
    }
    // Whether Load accepted the file and nothing has been given the file to change since, so that the
    // builder need not look for FindScreenFileFault's faults again.
    bool IsChecked() const { return m_checked; }

private:

    // The packets' arrays take their blocks from here (one block of memory per screen rather than a heap
    // block per array); declared first, so it outlives the file.
    PacketBlockArena m_arena;
    Reading m_reading;
    bool m_checked = false;
    CompactAnimationBlock m_animations;
    SerializedScreenFile m_screenFile;
    std::vector<AsciiString> m_skuNames;
    std::vector<AsciiString> m_componentTypeNames;
    std::vector<AsciiString> m_propertyCategories;
};
} // namespace Vellum::QuillUI::Serialization
