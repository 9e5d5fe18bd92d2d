// The binary XML reader: one pass over the block, nodes built straight from the shared string table.
#include "engine/tinyxml/bxmlreader.h"

#include "engine/debug/debugreport.h"
#include "engine/tinyxml/xmlnesting.h"

#include <cstring>
#include <memory>

namespace Vellum
{
// Rebuilds a TinyXML document from a binary block holding a header, a shared string table and node
// records in document order. The reader function resets the document and hands the block to a
// builder, whose Run checks the header and table, then calls ReadNode once per record. Nesting is
// kept on an explicit stack instead of by recursion: ReadNode descends by changing the current
// parent and remaining count, and Run climbs back when a count reaches zero. A failed read records
// an error in the document and returns null.
bool IsBinaryXml(const void* bytes, u32 length)
{
    return bytes != nullptr && length >= 5 && IsBinaryXml(bytes);
}

// Compares without knowing the length, so a non-null pointer must have kBinaryXmlMagicSize
// readable bytes behind it.
bool IsBinaryXml(const void* bytes)
{
    return bytes != nullptr && std::memcmp(bytes, "bxml", kBinaryXmlMagicSize) == 0;
}

namespace
{
enum BinaryXmlNodeType : u8
{
    kNodeElement = 1,
    kNodeComment = 2,
    kNodeUnknown = 3,
    kNodeText = 4,
    kNodeDeclaration = 5,
};

// One level of the tree being rebuilt: the sibling records still to read and the node that receives them.
struct Level
{
    u32 remaining;
    TiXmlNode* parent;
};

// A bounded cursor over the block; every read checks the bytes that remain.
class BinaryXmlCursor
{
public:
    BinaryXmlCursor(const u8* position, const u8* end) : m_position(position), m_end(end) {}

    bool ReadU8(u8& value)
    {
        if (m_end - m_position < 1)
        {
            return false;
        }
        value = *m_position++;
        return true;
    }

    bool ReadU16(u16& value)
    {
        if (m_end - m_position < 2)
        {
            return false;
        }
        // Assembled byte by byte, low byte first, so neither host byte order nor alignment
        // matters: 34 12 (hex) gives 0x1234.
        value = u16(m_position[0] | (m_position[1] << 8));
        m_position += 2;
        return true;
    }

    bool ReadU32(u32& value)
    {
        if (m_end - m_position < 4)
        {
            return false;
        }
        // Each byte is widened before the shift; as a promoted int, a top byte of 0x80 or more
        // shifted by 24 would not fit.
        value = u32(m_position[0]) | (u32(m_position[1]) << 8) | (u32(m_position[2]) << 16) |
                (u32(m_position[3]) << 24);
        m_position += 4;
        return true;
    }

    bool Skip(u32 n)
    {
        if (u64(m_end - m_position) < n)
        {
            return false;
        }
        m_position += n;
        return true;
    }

    const u8* Position() const { return m_position; }

private:
    const u8* m_position;
    const u8* m_end;
};

// What went wrong, mapped onto TinyXML's error codes.
enum class Fault
{
    None,
    Truncated,
    Malformed,
};

class BinaryXmlBuilder
{
public:
    BinaryXmlBuilder(TiXmlDocument* document, const u8* begin, const u8* end)
        : m_document(document), m_cursor(begin, end), m_table(nullptr), m_tableSize(0)
    {
    }

    const char* Run();

private:
    // Gives a pointer into the table, not a copy. With an empty table every offset is refused.
    bool ReadString(const char*& text)
    {
        u32 offset = 0;
        if (!m_cursor.ReadU32(offset))
        {
            return Fail(Fault::Truncated);
        }
        // The table's last byte is a terminator (checked once), so any offset inside it names a whole string.
        if (offset >= m_tableSize)
        {
            return Fail(Fault::Malformed);
        }
        text = m_table + offset;
        return true;
    }

    bool Fail(Fault fault)
    {
        // The first error wins, so a caller may report Truncated after ReadString has already
        // recorded Malformed. The result is false in every case, which lets callers return it
        // directly.
        if (m_document->Error())
        {
            return false;
        }
        m_document->SetError(fault == Fault::Truncated ? TiXmlBase::TIXML_ERROR_EMBEDDED_NULL
                                                       : TiXmlBase::TIXML_ERROR,
                             nullptr, nullptr, TIXML_ENCODING_UNKNOWN);
        return false;
    }

    bool ReadNode(TiXmlNode*& current, u32& remaining, Level* stack, u32& stackCount, u32 maxDepth);

    TiXmlDocument* m_document;
    BinaryXmlCursor m_cursor;
    const char* m_table;
    u32 m_tableSize;
};

bool BinaryXmlBuilder::ReadNode(TiXmlNode*& current, u32& remaining, Level* stack, u32& stackCount,
                                u32 maxDepth)
{
    u8 type = 0;
    if (!m_cursor.ReadU8(type))
    {
        return Fail(Fault::Truncated);
    }
    switch (type)
    {
    case kNodeElement:
    {
        const char* name = nullptr;
        u32 attributeCount = 0;
        if (!ReadString(name) || !m_cursor.ReadU32(attributeCount))
        {
            return Fail(Fault::Truncated);
        }
        TiXmlElement* element = new TiXmlElement(name);
        // Linked before its attributes are read, so the tree owns the element if a later read
        // fails.
        current->LinkEndChild(element);
        // The count is not checked up front: each pass consumes eight bytes, so an inflated one
        // runs into the end of the block.
        for (u32 i = 0; i < attributeCount; ++i)
        {
            const char* attributeName = nullptr;
            const char* attributeValue = nullptr;
            if (!ReadString(attributeName) || !ReadString(attributeValue))
            {
                return false;
            }
            if (*attributeName == 0)
            {
                // No XML attribute is nameless, and TinyXML's attribute set cannot hold one beside others.
                return Fail(Fault::Malformed);
            }
            element->SetAttribute(attributeName, attributeValue);
        }
        // The stack has maxDepth entries and every element takes one, even without children, so
        // this test must come before the push below.
        if (stackCount >= maxDepth)
        {
            m_document->SetError(TiXmlBase::TIXML_ERROR_PARSING_ELEMENT, name, nullptr,
                                 TIXML_ENCODING_UNKNOWN);
            return false;
        }
        u32 childCount = 0;
        if (!m_cursor.ReadU32(childCount))
        {
            return Fail(Fault::Truncated);
        }
        // Run has already counted this element off, so the saved number is the siblings still to
        // come after it.
        stack[stackCount++] = Level{remaining, current};
        current = element;
        remaining = childCount;
        return true;
    }
    case kNodeComment:
    case kNodeUnknown:
    case kNodeText:
    {
        const char* text = nullptr;
        if (!ReadString(text))
        {
            return false;
        }
        TiXmlNode* node = nullptr;
        if (type == kNodeComment)
        {
            node = new TiXmlComment(text);
        }
        else if (type == kNodeUnknown)
        {
            node = new TiXmlUnknown();
            node->SetValue(text);
        }
        else
        {
            node = new TiXmlText(text);
        }
        current->LinkEndChild(node);
        return true;
    }
    case kNodeDeclaration:
    {
        const char* version = nullptr;
        const char* encoding = nullptr;
        const char* standalone = nullptr;
        if (!ReadString(version) || !ReadString(encoding) || !ReadString(standalone))
        {
            return false;
        }
        current->LinkEndChild(new TiXmlDeclaration(version, encoding, standalone));
        return true;
    }
    default:
        // A record of unknown type has no known length, so reading cannot resume after it.
        return Fail(Fault::Malformed);
    }
}

const char* BinaryXmlBuilder::Run()
{
    // Copied out through the cursor because the comparison that follows checks no length.
    u8 magic[kBinaryXmlMagicSize] = {};
    for (u8& byte : magic)
    {
        if (!m_cursor.ReadU8(byte))
        {
            Fail(Fault::Truncated);
            return nullptr;
        }
    }
    if (!IsBinaryXml(magic))
    {
        Fail(Fault::Malformed);
        return nullptr;
    }
    u16 version = 0;
    if (!m_cursor.ReadU16(version))
    {
        Fail(Fault::Truncated);
        return nullptr;
    }
    if (version != kBinaryXmlVersion)
    {
        m_document->SetError(TiXmlBase::TIXML_ERROR_OPENING_FILE, nullptr, nullptr, TIXML_ENCODING_UNKNOWN);
        return nullptr;
    }
    u16 maxDepth = 0;
    u32 tableSize = 0;
    if (!m_cursor.ReadU16(maxDepth) || !m_cursor.ReadU32(tableSize))
    {
        Fail(Fault::Truncated);
        return nullptr;
    }
    if (maxDepth == 0)
    {
        // Not even the document's own level fits.
        Fail(Fault::Malformed);
        return nullptr;
    }
    if (maxDepth > kXmlMaxDepth + 1)
    {
        // The header counts the document as a level of its own.
        DEBUG_LOG("TiXmlBinaryReader> Refused: elements nested %u levels deep, more than %u", maxDepth - 1,
                  kXmlMaxDepth);
        m_document->SetError(TiXmlBase::TIXML_ERROR_PARSING_ELEMENT, nullptr, nullptr,
                             TIXML_ENCODING_UNKNOWN);
        return nullptr;
    }
    m_table = reinterpret_cast<const char*>(m_cursor.Position());
    m_tableSize = tableSize;
    // Until this succeeds the table's extent is unproven, so m_table must not be read earlier.
    if (!m_cursor.Skip(tableSize))
    {
        Fail(Fault::Truncated);
        return nullptr;
    }
    if (tableSize > 0 && m_table[tableSize - 1] != 0)
    {
        Fail(Fault::Malformed);
        return nullptr;
    }
    u32 topCount = 0;
    if (!m_cursor.ReadU32(topCount))
    {
        Fail(Fault::Truncated);
        return nullptr;
    }

    // The saved levels of the element being read; released on every exit.
    std::unique_ptr<Level[]> stack(new Level[maxDepth]);
    u32 stackCount = 0;
    TiXmlNode* current = m_document;
    u32 remaining = topCount;
    for (;;)
    {
        // A loop, because one last child can finish several ancestors at once. For one root with
        // two texts, the count goes 1 to 0, the root saves 0 and sets 2, the texts bring it to 0,
        // and the pop restores 0 with the stack empty, which ends the read. Zero top-level nodes
        // end it at once.
        while (remaining == 0)
        {
            if (stackCount == 0)
            {
                // The position just past the last record; bytes after it are not examined.
                return reinterpret_cast<const char*>(m_cursor.Position());
            }
            const Level saved = stack[--stackCount];
            current = saved.parent;
            remaining = saved.remaining;
        }
        --remaining;
        // Nodes linked before the failure remain in the document.
        if (!ReadNode(current, remaining, stack.get(), stackCount, maxDepth))
        {
            return nullptr;
        }
    }
}
} // namespace

const char* TiXmlBinaryReader(TiXmlDocument* document, const char* bytes, u32 length)
{
    DEBUG_ASSERT(document != nullptr);
    if (document == nullptr)
    {
        return nullptr;
    }
    document->Clear();
    // Fail keeps an error that is already set, so one left from earlier use would hide the new
    // one.
    document->ClearError();
    if (bytes == nullptr)
    {
        // A null block is read as an empty one and ends as truncated.
        length = 0;
    }
    const u8* begin = reinterpret_cast<const u8*>(bytes);
    BinaryXmlBuilder builder(document, begin, begin + length);
    return builder.Run();
}
} // namespace Vellum
