// One node of a binary resource file (meshes, models, animations): a block of raw data that its loader
// reads field by field, and the child nodes that the data refers to by number.
#pragma once

#include "engine/types/asciistring.h"
#include "engine/types/basictypes.h"

#include <vector>

namespace Vellum
{
class DataReader;

// Node layout, all numbers u32 little-endian: a header word (ignored), the child count K, K times a child
// size S and S bytes holding the child node, a count M of words to skip, M words, the data size D and D
// bytes of data. Inside the data a child is referred to by its number counted from 1 (0: none).
//
// A node is read whole or not at all: when a size or count runs past the bytes that are there (or children
// nest deeper than kMaxDepth), the node is left empty, IsValid() is false and an error is logged. Reads from
// the data never go past its end: a short read yields zeros and sets ReadError().
class ResourceData
{
public:
    static constexpr u32 kMaxDepth = 256; // nesting of child nodes accepted in one file

    ResourceData() = default;
    // Opens the path through the file systems (mode 0, any mount); the folder is the path's parent folder.
    // A file that does not open leaves the node empty (valid, no data, no children) and reports nothing.
    explicit ResourceData(const char* path);
    // Reads a node from the source; children inherit the folder.
    ResourceData(DataReader& reader, const AsciiString& folder);

    // Copies the next n bytes of the data and advances; n = 0 does nothing. Past the end: dest is zeroed,
    // the read position moves to the end and ReadError() is set.
    void ReadBytes(void* dest, u32 n);
    // Values in host order.
    u8 ReadU8();
    u16 ReadU16();
    u32 ReadU32();
    // u16 length, then that many bytes of text (no terminator in the data). Empty when they are not there.
    AsciiString ReadString();
    // Reads a u32 child number (little-endian): the child with that number (from 1), its read position reset
    // to 0, or null for 0 or a number above the child count. The child belongs to this node.
    ResourceData* ReadChild();

    AsciiString GetFolder() const { return m_folder; }
    u32 GetReadPosition() const { return m_readPosition; }
    u32 GetDataSize() const { return u32(m_data.size()); }
    u32 GetChildCount() const { return u32(m_children.size()); }
    const std::vector<u8>& GetData() const { return m_data; }
    bool IsValid() const { return m_valid; }
    bool ReadError() const { return m_readError; }

private:
    bool ReadNode(DataReader& reader, u32 depth);
    void MakeEmpty();

    u32 m_readPosition = 0;
    AsciiString m_folder;
    std::vector<u8> m_data;
    std::vector<ResourceData> m_children;
    bool m_valid = true;
    bool m_readError = false;
};
} // namespace Vellum
