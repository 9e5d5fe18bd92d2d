// The nesting limit of both XML forms: the text pre-scan measured against TinyXML's own parser (markup that
// hides or fakes tags, and random markup), deep text and binary documents refused before they are parsed,
// and the converter tool reporting a deep input instead of crashing.
#include "engine/tinyxml/xmlfile.h"
#include "engine/tinyxml/xmlnesting.h"
#include "tests/engine/file/toolrunner.h"
#include "tests/engine/tinyxml/xmltestdocuments.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <random>
#include <string>
#include <vector>

using namespace Vellum;
using VellumTest::ReportCapture;

namespace
{
// The deepest element level of a document TinyXML built (it keeps what it built before an error).
u32 TreeDepth(const TiXmlNode* node)
{
    u32 deepest = 0;
    for (const TiXmlNode* child = node->FirstChild(); child != nullptr; child = child->NextSibling())
    {
        if (child->ToElement() != nullptr)
        {
            deepest = std::max(deepest, 1 + TreeDepth(child));
        }
    }
    return deepest;
}

struct Depths
{
    u32 parser; // levels TinyXML's parser entered
    u32 scan;   // levels the pre-scan reports
    bool parsed;
};

// Both measured on the copy the loader hands to TinyXML, without the limit in between.
Depths Measure(const std::string& input, TiXmlEncoding encoding = TIXML_DEFAULT_ENCODING)
{
    std::vector<char> copy(input.size() + kXmlTextPadding);
    const u32 length = XmlPrepareText(input.data(), u32(input.size()), copy.data());
    TiXmlDocument document;
    document.Parse(copy.data(), nullptr, encoding);
    const XmlNesting nesting = XmlMeasureNesting(copy.data(), length, encoding, 1u << 20);
    return Depths{TreeDepth(&document), nesting.depth, !document.Error()};
}

// depth elements, each opened on a line of its own.
std::string Nested(u32 depth)
{
    std::string text;
    text.reserve(size_t(depth) * 8);
    for (u32 i = 0; i < depth; ++i)
    {
        text += "<a>\n";
    }
    for (u32 i = 0; i < depth; ++i)
    {
        text += "</a>";
    }
    return text;
}

void PutU32(std::vector<u8>& out, u32 value)
{
    for (int i = 0; i < 4; ++i)
    {
        out.push_back(u8(value >> (8 * i)));
    }
}

// A valid binary document of depth elements named "a", each the only child of the one before.
std::vector<u8> NestedBinary(u32 depth)
{
    std::vector<u8> out = {'b', 'x', 'm', 'l', 1, 0, u8(depth + 1), u8((depth + 1) >> 8)};
    PutU32(out, 2); // the string table: "a"
    out.push_back('a');
    out.push_back(0);
    PutU32(out, 1); // one top-level node
    for (u32 level = 1; level <= depth; ++level)
    {
        out.push_back(1); // an element
        PutU32(out, 0);   // its name, "a"
        PutU32(out, 0);   // no attributes
        PutU32(out, level < depth ? 1 : 0);
    }
    return out;
}
} // namespace

TEST(XmlNesting, PreScanCountsTheLevelsTinyXmlEntersWhateverHidesOrFakesATag)
{
    struct Case
    {
        const char* name;
        std::string text;
        u32 parser;
        u32 scan;
    };
    const Case cases[] = {
        {"quoted '>' and '/>'", "<a><b x=\"/>\" y='>'><c/></b></a>", 3, 3},
        {"tags in a comment", "<a><!-- <b><c> --><d/></a>", 2, 2},
        {"tags in CDATA", "<a><![CDATA[<b><c>]]><d/></a>", 2, 2},
        {"a processing instruction ends at its first '>'",
         "<?xml version=\"1.0\"?><!DOCTYPE a><a><?pi <x>?><b/></a>", 2, 2},
        {"'>' quoted in the declaration", "<?xml version=\"1>0\" encoding='UTF-8'?><a><b/></a>", 2, 2},
        {"unquoted values and white space in tags", "<a x=1 ><b\ny = '2'\n/></a>", 2, 2},
        {"an end tag at the top level is skipped", "</x><a><b/></a>", 2, 2},
        {"a numeric entity steps over a comment opener", "<a>&#x<!--x41;<b><c/></b>--></a>", 3, 3},
        {"a UTF-8 sequence swallows a '<'", "\xEF\xBB\xBF<a>\xF0<!--<b><c/></b>--></a>", 3, 3},
        {"a UTF-8 sequence swallows a closing quote",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?><a x=\"\xC3\"><!--\"><b><c/></b></a>", 3, 3},
        {"the same quote closes in another encoding",
         "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a x=\"\xC3\"><!--\"><b><c/></b></a>", 1, 1},
        // TinyXML stops at the wrong end tag; the scan goes on and counts more, never less.
        {"a mismatched end tag", "<a><b></a><c><d/></c>", 2, 3},
    };
    for (const Case& c : cases)
    {
        const Depths depths = Measure(c.text);
        EXPECT_EQ(depths.parser, c.parser) << c.name;
        EXPECT_EQ(depths.scan, c.scan) << c.name;
    }
}

TEST(XmlNesting, PreScanIsNeverBelowTinyXmlOnRandomMarkup)
{
    // Pieces of markup that make TinyXML and a careless scanner part ways, joined at random.
    const char* const pieces[] = {
        "<a",
        "<bb",
        ">",
        "/>",
        "</a>",
        "</bb>",
        " ",
        "\n",
        "=",
        "\"",
        "'",
        "&",
        "&#",
        "&#x",
        "&amp;",
        ";",
        "1",
        "x",
        "#",
        "<!--",
        "-->",
        "<![CDATA[",
        "]]>",
        "<!DOCTYPE",
        "<?xml",
        "<?pi",
        "?>",
        " version=\"1.0\"",
        " encoding=\"UTF-8\"",
        " encoding=\"latin1\"",
        " encoding=",
        "\xEF\xBB\xBF",
        "\xC3",
        "\xE2",
        "\xF0",
        "\xA9",
        "\xEF",
        "\xFF",
        "<",
        "<_",
        "t",
    };
    const TiXmlEncoding encodings[] = {TIXML_ENCODING_UNKNOWN, TIXML_ENCODING_UTF8, TIXML_ENCODING_LEGACY};
    std::mt19937 random(20240611);
    int parsedCount = 0;
    for (int i = 0; i < 30000; ++i)
    {
        std::string text;
        int attribute = 0;
        const int pieceCount = 1 + int(random() % 40);
        for (int k = 0; k < pieceCount; ++k)
        {
            if (random() % 8 == 0)
            {
                // Attribute names never repeat: TinyXML silently stops at a repeated one.
                text += " n" + std::to_string(attribute++) + "=";
            }
            else
            {
                text += pieces[random() % std::size(pieces)];
            }
        }
        const TiXmlEncoding encoding = encodings[i % 3];
        const Depths depths = Measure(text, encoding);
        ASSERT_GE(depths.scan, depths.parser) << "encoding " << encoding << ": " << text;
        if (depths.parsed)
        {
            ++parsedCount;
            ASSERT_EQ(depths.scan, depths.parser) << "encoding " << encoding << ": " << text;
        }
    }
    EXPECT_GT(parsedCount, 1000); // the pieces make enough documents that TinyXML accepts
}

TEST(XmlNesting, TextNestedDeeperThanTheLimitIsRefusedBeforeParsing)
{
    {
        const std::string limit = Nested(kXmlMaxDepth);
        TiXmlDocument document;
        EXPECT_TRUE(XmlLoadFromMemory(document, limit.data(), u32(limit.size()))) << document.ErrorDesc();
    }
    // One level too many, and 200,000 levels (1.4 MB), which overflow TinyXML's recursion when parsed.
    for (const u32 depth : {kXmlMaxDepth + 1, 200000u})
    {
        const std::string text = Nested(depth);
        ReportCapture capture;
        TiXmlDocument document;
        EXPECT_FALSE(XmlLoadFromMemory(document, text.data(), u32(text.size()))) << depth;
        EXPECT_EQ(document.ErrorId(), TiXmlBase::TIXML_ERROR_PARSING_ELEMENT) << depth;
        EXPECT_EQ(document.FirstChild(), nullptr) << depth; // nothing was parsed
        EXPECT_TRUE(
            capture.HasMessage("XmlParsePreparedText> Refused: elements nested deeper than 1024 levels "
                               "(line 1025)"))
            << capture.Output();
    }
}

TEST(XmlNesting, BinaryDocumentNestedDeeperThanTheLimitIsRefusedBeforeReading)
{
    {
        const std::vector<u8> limit = NestedBinary(kXmlMaxDepth);
        TiXmlDocument document;
        EXPECT_TRUE(XmlLoadFromMemory(document, limit.data(), u32(limit.size()))) << document.ErrorDesc();
    }
    // 65,534 levels (852 KB) would make printing the document indent its way past 24 GB.
    for (const u32 depth : {kXmlMaxDepth + 1, 65534u})
    {
        const std::vector<u8> binary = NestedBinary(depth);
        ReportCapture capture;
        TiXmlDocument document;
        EXPECT_FALSE(XmlLoadFromMemory(document, binary.data(), u32(binary.size()))) << depth;
        EXPECT_EQ(document.ErrorId(), TiXmlBase::TIXML_ERROR_PARSING_ELEMENT) << depth;
        EXPECT_EQ(document.FirstChild(), nullptr) << depth;
        EXPECT_TRUE(capture.HasMessage("TiXmlBinaryReader> Refused: elements nested " +
                                       std::to_string(depth) + " levels deep, more than 1024"))
            << capture.Output();
    }
}

TEST(XmlNesting, ConverterReportsADeepTextInsteadOfCrashing)
{
    VellumTest::ToolRunner tool("xml2bxml");
    if (!tool.Found())
    {
        GTEST_SKIP() << "xml2bxml is not built";
    }
    tool.WriteFile("deep.xml", Nested(200000));
    const auto result = tool.Run("deep.xml deep.bxml");
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find("xml2bxml: deep.xml: Error parsing Element."), std::string::npos) << result.err;
    EXPECT_NE(result.out.find("nested deeper than 1024 levels (line 1025)"), std::string::npos) << result.out;
}
