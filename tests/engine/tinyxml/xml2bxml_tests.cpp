// The xml2bxml tool end to end: help, usage errors, and a converted document that the engine loads as the
// same document as its text.
#include "engine/tinyxml/bxmlreader.h"
#include "tests/engine/file/toolrunner.h"
#include "tests/engine/tinyxml/xmltestdocuments.h"

#include <gtest/gtest.h>

using namespace Vellum;
using VellumTest::ToolRunner;

TEST(XmlToBinaryTool, HelpAndUsageErrors)
{
    ToolRunner tool("xml2bxml");
    if (!tool.Found())
    {
        GTEST_SKIP() << "xml2bxml is not built";
    }
    const auto help = tool.Run("-h");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("Usage: xml2bxml"), std::string::npos);
    EXPECT_EQ(tool.Run("only-one.xml").status, 2);
    EXPECT_EQ(tool.Run("--what a b").status, 2);
    tool.WriteFile("bad.xml", "<a>\n<b>\n</a>");
    const auto bad = tool.Run("bad.xml bad.bxml");
    EXPECT_EQ(bad.status, 1);
    EXPECT_NE(bad.err.find("xml2bxml: bad.xml:"), std::string::npos) << bad.err;
}

TEST(XmlToBinaryTool, ConvertedDocumentLoadsAsTheText)
{
    ToolRunner tool("xml2bxml");
    if (!tool.Found())
    {
        GTEST_SKIP() << "xml2bxml is not built";
    }
    tool.WriteFile("data.xml", VellumTest::kSampleXml);
    ASSERT_EQ(tool.Run("data.xml data.bxml").status, 0);
    const std::string binary = tool.ReadFile("data.bxml");
    ASSERT_TRUE(IsBinaryXml(binary.data(), u32(binary.size())));

    TiXmlDocument fromText;
    TiXmlDocument fromBinary;
    ASSERT_TRUE(VellumTest::ParseText(fromText, VellumTest::kSampleXml));
    ASSERT_TRUE(XmlLoadFromMemory(fromBinary, binary.data(), u32(binary.size())));
    VellumTest::ExpectSameTree(&fromText, &fromBinary);

    // And back to text, which parses to the same document again.
    ASSERT_EQ(tool.Run("--to-text data.bxml again.xml").status, 0);
    TiXmlDocument again;
    ASSERT_TRUE(VellumTest::ParseText(again, tool.ReadFile("again.xml")));
    VellumTest::ExpectSameTree(&fromBinary, &again);
}
