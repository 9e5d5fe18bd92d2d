// Test helpers for the XML layer: parsing text into documents, the binary form of a document, and a deep
// comparison of two documents node by node.
#pragma once

#include "engine/tinyxml/bxmlwriter.h"
#include "engine/tinyxml/xmlfile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace VellumTest
{
// A document exercising every node kind the binary form keeps.
inline const char* const kSampleXml =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n"
    "<!-- game data -->\n"
    "<!DOCTYPE fruit>\n"
    "<fruits count=\"3\" zeta=\"last\" alpha=\"first\">\n"
    "  <fruit name=\"apple\" colour=\"red\" points=\"10\"/>\n"
    "  <fruit name=\"pineapple\" colour=\"yellow\" points=\"30\">Sweet &amp; sour</fruit>\n"
    "  <fruit name=\"p\xC3\xA9\x63he\">\n"
    "    <note>mixed<b>bold</b>tail</note>\n"
    "    <empty/>\n"
    "    <![CDATA[<raw> & text]]>\n"
    "  </fruit>\n"
    "</fruits>\n";

inline bool ParseText(TiXmlDocument& document, const std::string& text)
{
    return Vellum::XmlLoadFromMemory(document, text.data(), Vellum::u32(text.size()));
}

inline std::vector<Vellum::u8> ToBinary(const TiXmlDocument& document)
{
    std::vector<Vellum::u8> bytes;
    Vellum::WriteBinaryXml(document, bytes);
    return bytes;
}

// Same node kinds, values, attributes (in order) and children, recursively. CDATA marks are not compared:
// the binary form does not keep them.
inline void ExpectSameTree(const TiXmlNode* a, const TiXmlNode* b, const std::string& path = "/")
{
    ASSERT_NE(a, nullptr) << path;
    ASSERT_NE(b, nullptr) << path;
    ASSERT_EQ(a->Type(), b->Type()) << path;
    if (a->ToDocument() == nullptr) // a document's value is its file name
    {
        EXPECT_EQ(a->ValueStr(), b->ValueStr()) << path;
    }
    if (a->ToElement() != nullptr)
    {
        const TiXmlAttribute* x = a->ToElement()->FirstAttribute();
        const TiXmlAttribute* y = b->ToElement()->FirstAttribute();
        for (; x != nullptr && y != nullptr; x = x->Next(), y = y->Next())
        {
            EXPECT_EQ(x->NameTStr(), y->NameTStr()) << path;
            EXPECT_EQ(x->ValueStr(), y->ValueStr()) << path;
        }
        EXPECT_EQ(x == nullptr, y == nullptr) << path << ": attribute count";
    }
    if (a->ToDeclaration() != nullptr)
    {
        EXPECT_STREQ(a->ToDeclaration()->Version(), b->ToDeclaration()->Version()) << path;
        EXPECT_STREQ(a->ToDeclaration()->Encoding(), b->ToDeclaration()->Encoding()) << path;
        EXPECT_STREQ(a->ToDeclaration()->Standalone(), b->ToDeclaration()->Standalone()) << path;
    }
    const TiXmlNode* x = a->FirstChild();
    const TiXmlNode* y = b->FirstChild();
    int index = 0;
    for (; x != nullptr && y != nullptr; x = x->NextSibling(), y = y->NextSibling(), ++index)
    {
        ExpectSameTree(x, y, path + a->ValueStr() + "[" + std::to_string(index) + "]/");
    }
    EXPECT_EQ(x == nullptr, y == nullptr) << path << ": child count";
}
} // namespace VellumTest
