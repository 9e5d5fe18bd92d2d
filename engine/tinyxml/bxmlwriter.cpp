// The binary XML writer: a visitor that lays out the node stream, then the shared string table.
#include "engine/tinyxml/bxmlwriter.h"

#include "engine/debug/debugreport.h"
#include "engine/tinyxml/bxmlreader.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <unordered_map>

namespace Vellum
{
namespace
{
// Node types as TinyXML numbers them.
constexpr u8 kNodeElement = 1;
constexpr u8 kNodeComment = 2;
constexpr u8 kNodeUnknown = 3;
constexpr u8 kNodeText = 4;
constexpr u8 kNodeDeclaration = 5;

// Tails up to this length are found through a map; longer strings are compared directly against the
// strings placed before them (there are few of those in game data).
constexpr size_t kIndexedTailLength = 64;

// Shifts pick the bytes out lowest first, so the result is little-endian on any host and out needs
// no alignment: 300 (0x12C) is stored as 2C 01 00 00.
void PutU32(u8* out, u32 value)
{
    out[0] = u8(value);
    out[1] = u8(value >> 8);
    out[2] = u8(value >> 16);
    out[3] = u8(value >> 24);
}

// Counts direct children only; deeper nodes are counted in the record of their own parent.
u32 CountChildren(const TiXmlNode& node)
{
    u32 count = 0;
    for (const TiXmlNode* child = node.FirstChild(); child != nullptr; child = child->NextSibling())
    {
        ++count;
    }
    return count;
}

// user must point to a std::vector<u8>, as WriteBinaryXml passes it; the cast cannot check this.
void AppendToVector(const void* data, u32 size, void* user)
{
    std::vector<u8>& out = *static_cast<std::vector<u8>*>(user);
    const u8* bytes = static_cast<const u8*>(data);
    out.insert(out.end(), bytes, bytes + size);
}
} // namespace

// Called for the document and for each element, and undone by the matching VisitExit, which lowers
// only m_currDepth. For a document holding <a><b/></a> the depth goes 1, 2, 3 and the maximum
// stays 3.
void BinaryXmlVisitor::Enter()
{
    ++m_currDepth;
    m_maxDepth = std::max(m_maxDepth, m_currDepth);
}

// The position is taken as an index before the resize, since growing the vector can move its
// storage.
void BinaryXmlVisitor::AppendU32(u32 value)
{
    const size_t at = m_nodes.size();
    m_nodes.resize(at + 4);
    PutU32(m_nodes.data() + at, value);
}

// The slot's position is recorded before its four zero bytes are appended. Offsets are known only
// once all strings have been collected, so TiXmlBinaryWriter fills the slots afterwards. A null
// text is stored as an empty string.
void BinaryXmlVisitor::AppendString(const char* text)
{
    m_references.push_back(StringReference{u32(m_nodes.size()), text != nullptr ? text : ""});
    AppendU32(0);
}

bool BinaryXmlVisitor::VisitEnter(const TiXmlDocument& document)
{
    const u32 currDepth = m_currDepth;
    DEBUG_ASSERT(currDepth == 0);
    Enter();
    // The document has no type byte and no name: the stream opens directly with the number of
    // top-level nodes.
    AppendU32(CountChildren(document));
    return true;
}

bool BinaryXmlVisitor::VisitExit(const TiXmlDocument&)
{
    --m_currDepth;
    const u32 currDepth = m_currDepth;
    DEBUG_ASSERT(currDepth == 0);
    return true;
}

bool BinaryXmlVisitor::VisitEnter(const TiXmlElement& element, const TiXmlAttribute* firstAttribute)
{
    Enter();
    AppendU8(kNodeElement);
    AppendString(element.Value());
    u32 attributeCount = 0;
    // The count stands before the name and value pairs, so the list is walked once to count and
    // once to write. An element with one attribute takes 1 + 4 + 4 + 8 + 4 = 21 bytes.
    for (const TiXmlAttribute* attribute = firstAttribute; attribute != nullptr;
         attribute = attribute->Next())
    {
        ++attributeCount;
    }
    AppendU32(attributeCount);
    for (const TiXmlAttribute* attribute = firstAttribute; attribute != nullptr;
         attribute = attribute->Next())
    {
        AppendString(attribute->Name());
        AppendString(attribute->Value());
    }
    // Children follow this count as TinyXML visits them. Returning false instead would make it
    // skip them, and the count would no longer match the stream.
    AppendU32(CountChildren(element));
    return true;
}

// Writes nothing: the child count already tells where the element ends.
bool BinaryXmlVisitor::VisitExit(const TiXmlElement&)
{
    --m_currDepth;
    return true;
}

bool BinaryXmlVisitor::Visit(const TiXmlDeclaration& declaration)
{
    AppendU8(kNodeDeclaration);
    AppendString(declaration.Version());
    AppendString(declaration.Encoding());
    AppendString(declaration.Standalone());
    return true;
}

bool BinaryXmlVisitor::Visit(const TiXmlText& text)
{
    AppendU8(kNodeText); // a CDATA mark is not kept
    AppendString(text.Value());
    return true;
}

bool BinaryXmlVisitor::Visit(const TiXmlComment& comment)
{
    AppendU8(kNodeComment);
    AppendString(comment.Value());
    return true;
}

bool BinaryXmlVisitor::Visit(const TiXmlUnknown& unknown)
{
    AppendU8(kNodeUnknown);
    AppendString(unknown.Value());
    return true;
}

// Longest strings are placed first, so a string that can contain another as its tail is already in
// the table when the shorter one comes up. For "name" and "filename" the table is "filename" with
// its terminator, and the offsets are 4 and 0.
void BuildBinaryXmlStringTable(const std::vector<const char*>& strings, std::vector<char>& table,
                               std::vector<u32>& offsets)
{
    // Distinct strings, in the order the table takes them.
    std::unordered_map<std::string_view, u32> offsetOf;
    std::vector<std::string_view> ordered;
    for (const char* text : strings)
    {
        const std::string_view view(text != nullptr ? text : "");
        // The 0 is a placeholder until the string is placed. Keys are views into the callers'
        // texts, which must stay alive and unchanged until the function returns.
        if (offsetOf.emplace(view, 0).second)
        {
            ordered.push_back(view);
        }
    }
    std::sort(ordered.begin(), ordered.end(),
              [](std::string_view a, std::string_view b)
              {
                  if (a.size() != b.size())
                  {
                      return a.size() > b.size();
                  }
                  // Different strings of equal length cannot be tails of each other; byte order
                  // merely makes the table independent of the input order.
                  return std::memcmp(a.data(), b.data(), a.size()) < 0;
              });

    table.clear();
    // Every tail (up to kIndexedTailLength) of every string placed so far, with the offset it has inside the
    // last such string.
    std::unordered_map<std::string_view, u32> tails;
    for (size_t i = 0; i < ordered.size(); ++i)
    {
        const std::string_view text = ordered[i];
        bool shared = false;
        u32 offset = 0;
        if (text.size() <= kIndexedTailLength)
        {
            const auto found = tails.find(text);
            if (found != tails.end())
            {
                shared = true;
                offset = found->second;
            }
        }
        else
        {
            // Runs from i - 1 down to 0, so the nearest earlier string wins, just as later entries
            // win in the map.
            for (size_t j = i; j-- > 0;)
            {
                const std::string_view earlier = ordered[j];
                if (earlier.size() >= text.size() &&
                    earlier.compare(earlier.size() - text.size(), text.size(), text) == 0)
                {
                    shared = true;
                    // The earlier string may itself lie inside another one; its offset is final by
                    // now either way. With it at 10, 100 characters long, a text of 70 gets 10 +
                    // 30 = 40.
                    offset = offsetOf[earlier] + u32(earlier.size() - text.size());
                    break;
                }
            }
        }
        if (!shared)
        {
            offset = u32(table.size());
            table.insert(table.end(), text.begin(), text.end());
            table.push_back('\0');
        }
        offsetOf[text] = offset;
        // A string of 100 characters is indexed from position 36 on, which gives tails of 64
        // characters down to none.
        const size_t firstTail = text.size() > kIndexedTailLength ? text.size() - kIndexedTailLength : 0;
        // The bound includes text.size(): that empty tail is the terminator, so an empty string,
        // sorted last, takes a byte of its own only when no other string exists.
        for (size_t k = firstTail; k <= text.size(); ++k)
        {
            tails[text.substr(k)] = offset + u32(k);
        }
    }

    offsets.clear();
    offsets.reserve(strings.size());
    for (const char* text : strings)
    {
        offsets.push_back(offsetOf[std::string_view(text != nullptr ? text : "")]);
    }
}

bool TiXmlBinaryWriter(const TiXmlDocument* document, BinaryXmlOutputFunction output, void* user)
{
    DEBUG_ASSERT(document != nullptr);
    DEBUG_ASSERT(output != nullptr);
    if (document == nullptr || output == nullptr)
    {
        return false;
    }
    BinaryXmlVisitor visitor;
    document->Accept(&visitor);

    const std::vector<BinaryXmlVisitor::StringReference>& references = visitor.GetStringReferences();
    std::vector<const char*> strings;
    strings.reserve(references.size());
    for (const BinaryXmlVisitor::StringReference& reference : references)
    {
        strings.push_back(reference.text);
    }
    std::vector<char> table;
    std::vector<u32> offsets;
    BuildBinaryXmlStringTable(strings, table, offsets);

    std::vector<u8>& nodes = visitor.GetNodeStream();
    // strings was filled in the order of references, so offsets[i] belongs to the slot of
    // references[i].
    for (size_t i = 0; i < references.size(); ++i)
    {
        PutU32(nodes.data() + references[i].position, offsets[i]);
    }

    u8 header[kBinaryXmlHeaderSize];
    std::memcpy(header, "bxml", kBinaryXmlMagicSize);
    header[4] = u8(kBinaryXmlVersion);
    header[5] = u8(kBinaryXmlVersion >> 8);
    const u16 maxDepth = u16(visitor.GetMaxDepth());
    header[6] = u8(maxDepth);
    header[7] = u8(maxDepth >> 8);
    // The table size also places the node stream, which starts at byte 12 plus this value.
    PutU32(header + 8, u32(table.size()));

    // The order of the calls is the layout of the form. A document without children gives an empty
    // table and a node stream of four zero bytes, 16 bytes in all.
    output(header, kBinaryXmlHeaderSize, user);
    output(table.data(), u32(table.size()), user);
    output(nodes.data(), u32(nodes.size()), user);
    return true;
}

bool WriteBinaryXml(const TiXmlDocument& document, std::vector<u8>& out)
{
    // AppendToVector only adds to the end, so old contents have to go first.
    out.clear();
    return TiXmlBinaryWriter(&document, AppendToVector, &out);
}
} // namespace Vellum
