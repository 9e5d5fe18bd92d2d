// Writes a TinyXML document in the engine's binary XML ("bxml") form: every distinct string stored once
// (tails of longer strings shared) and the nodes in document order referring to them by offset.
#pragma once

#include "engine/types/basictypes.h"

#include <string>
#include <tinyxml.h>
#include <vector>

namespace Vellum
{
// Receives the form in pieces: data is valid only during the call; user is the writer's user value.
using BinaryXmlOutputFunction = void (*)(const void* data, u32 size, void* user);

// Walks a document and builds the node stream, leaving a zero u32 slot wherever a string offset goes and
// remembering the slot's position with its string. Used once per document.
class BinaryXmlVisitor : public TiXmlVisitor
{
public:
    struct StringReference
    {
        u32 position;     // byte offset of the slot in the node stream
        const char* text; // points into the visited document, which must outlive the visitor's use
    };

    bool VisitEnter(const TiXmlDocument& document) override;
    bool VisitExit(const TiXmlDocument& document) override;
    bool VisitEnter(const TiXmlElement& element, const TiXmlAttribute* firstAttribute) override;
    bool VisitExit(const TiXmlElement& element) override;
    bool Visit(const TiXmlDeclaration& declaration) override;
    bool Visit(const TiXmlText& text) override;
    bool Visit(const TiXmlComment& comment) override;
    bool Visit(const TiXmlUnknown& unknown) override;

    // One more than the deepest element nesting (the document is the first level).
    u32 GetMaxDepth() const { return m_maxDepth; }
    std::vector<u8>& GetNodeStream() { return m_nodes; }
    const std::vector<StringReference>& GetStringReferences() const { return m_references; }

private:
    void Enter();
    void AppendU8(u8 value) { m_nodes.push_back(value); }
    void AppendU32(u32 value);
    void AppendString(const char* text);

    u32 m_currDepth = 0;
    u32 m_maxDepth = 0;
    std::vector<u8> m_nodes;
    std::vector<StringReference> m_references;
};

// Builds the string table for a set of strings: each distinct string once with its terminator, ordered by
// decreasing length (equal lengths by unsigned byte order); a string that is the tail of one placed before
// it gets an offset inside that string instead (the last such string in the order wins). Fills offsets
// with one entry per input string, in input order.
void BuildBinaryXmlStringTable(const std::vector<const char*>& strings, std::vector<char>& table,
                               std::vector<u32>& offsets);

// Calls output three times: the 12-byte header, the string table, the node stream. A null document or
// output is reported and returns false; otherwise true.
bool TiXmlBinaryWriter(const TiXmlDocument* document, BinaryXmlOutputFunction output, void* user);

// The whole form in one byte vector (replacing its contents).
bool WriteBinaryXml(const TiXmlDocument& document, std::vector<u8>& out);
} // namespace Vellum
