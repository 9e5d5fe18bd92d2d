// The binary XML form: layout of the header, string table and node stream, round trips through TinyXML
// documents, the reader's depth limit and its error texts, and damaged blocks.
#include "engine/tinyxml/bxmlreader.h"
#include "engine/tinyxml/bxmlwriter.h"
#include "engine/tinyxml/xmlfile.h"
#include "tests/engine/tinyxml/xmltestdocuments.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

using namespace Vellum;
using VellumTest::ExpectSameTree;
using VellumTest::ParseText;
using VellumTest::ReportCapture;
using VellumTest::ToBinary;

namespace
{
// Lowest byte first, whatever the host's byte order: 0x01020304 becomes 04 03 02 01.
std::vector<u8> Le32(u32 value)
{
    return {u8(value), u8(value >> 8), u8(value >> 16), u8(value >> 24)};
}

std::vector<u8> Concat(std::initializer_list<std::vector<u8>> parts)
{
    std::vector<u8> out;
    for (const std::vector<u8>& part : parts)
    {
        out.insert(out.end(), part.begin(), part.end());
    }
    return out;
}

// Reads a block and tells whether it was accepted; the document keeps what was built.
bool ReadBinary(TiXmlDocument& document, const std::vector<u8>& bytes, size_t length)
{
    // The reader returns the position after the last byte it used, or null on failure. The length
    // is separate from the vector, so a caller can offer less than it holds.
    return TiXmlBinaryReader(&document, reinterpret_cast<const char*>(bytes.data()), u32(length)) != nullptr;
}

// The binary form keeps CDATA text as plain text: the text document as the binary one reads back.
void ForgetCdata(TiXmlNode* node)
{
    if (TiXmlText* text = node->ToText())
    {
        text->SetCDATA(false);
    }
    for (TiXmlNode* child = node->FirstChild(); child != nullptr; child = child->NextSibling())
    {
        ForgetCdata(child);
    }
}

// A depth of 2 gives <level0><level1></level1></level0>, and a depth of 0 gives an empty text.
std::string NestedElements(int depth)
{
    std::string text;
    for (int i = 0; i < depth; ++i)
    {
        text += "<level" + std::to_string(i) + ">";
    }
    // The test comes before the decrement takes effect in the body, so i runs from depth - 1 down
    // to 0 and the innermost element closes first.
    for (int i = depth; i-- > 0;)
    {
        text += "</level" + std::to_string(i) + ">";
    }
    return text;
}
} // namespace

TEST(BinaryXml, MagicNeedsFourBytesAndAtLeastFiveInTheBlock)
{
    // The magic alone is refused: something must follow it, so a length of 4 fails and 5 passes.
    EXPECT_FALSE(IsBinaryXml("bxml", 4));
    EXPECT_TRUE(IsBinaryXml("bxml\x01", 5));
    EXPECT_FALSE(IsBinaryXml("bxmL\x01", 5));
    EXPECT_FALSE(IsBinaryXml(nullptr, 12));
    // Without a length, the same four characters that were refused above are accepted.
    EXPECT_TRUE(IsBinaryXml("bxml"));
}

TEST(BinaryXml, TextToBinaryAndBackGivesTheSameDocument)
{
    const std::string samples[] = {
        VellumTest::kSampleXml,
        "<a/>",
        "<root><x a=\"1\"/><x a=\"1\"/><x a=\"11\" b=\"\"/></root>",
        "<!-- only a comment -->",
        "<?xml version=\"1.0\" standalone=\"yes\"?><a>text with spaces &lt;escaped&gt;</a><b/>",
        NestedElements(40),
    };
    for (const std::string& text : samples)
    {
        TiXmlDocument fromText;
        ASSERT_TRUE(ParseText(fromText, text)) << text;
        const std::vector<u8> binary = ToBinary(fromText);
        ASSERT_TRUE(IsBinaryXml(binary.data(), u32(binary.size())));

        TiXmlDocument fromBinary;
        const char* end =
            TiXmlBinaryReader(&fromBinary, reinterpret_cast<const char*>(binary.data()), u32(binary.size()));
        ASSERT_NE(end, nullptr) << text << ": " << fromBinary.ErrorDesc();
        // The reader must stop exactly at the end of the block, with no bytes left over.
        EXPECT_EQ(end, reinterpret_cast<const char*>(binary.data() + binary.size())) << text;
        ExpectSameTree(&fromText, &fromBinary);
        // The flag does not survive the binary form, and it changes how TinyXML prints a text (a
        // CDATA section instead of entities), so it is cleared before the printed forms are
        // compared.
        ForgetCdata(&fromText);
        EXPECT_EQ(XmlPrintToString(fromText), XmlPrintToString(fromBinary)) << text;
        // Writing the rebuilt document gives the same bytes again.
        EXPECT_EQ(ToBinary(fromBinary), binary) << text;
    }
}

TEST(BinaryXml, DeclarationOnlyDocumentHasTheDocumentedLayout)
{
    TiXmlDocument document;
    // The document takes ownership of the linked node and deletes it.
    document.LinkEndChild(new TiXmlDeclaration("1.0", "UTF-8", ""));
    // After the 12-byte header and the table come the child count 1, the type byte 5 and three
    // string offsets. UTF-8 with its terminator fills bytes 0 to 5, so 1.0 starts at 6 and its
    // terminator, which doubles as the empty string, is at 9.
    const std::vector<u8> expected = Concat({
        {'b', 'x', 'm', 'l', 1, 0, 1, 0},
        Le32(10),                                       // header: version 1, maximum depth 1, table 10
        {'U', 'T', 'F', '-', '8', 0, '1', '.', '0', 0}, // longest first; "" shares the last terminator
        Le32(1),
        {5},
        Le32(6),
        Le32(0),
        Le32(9), // one declaration: version, encoding, standalone
    });
    EXPECT_EQ(ToBinary(document), expected);
}

TEST(BinaryXml, StringTableStoresEachStringOnceAndSharesTails)
{
    std::vector<char> table;
    std::vector<u32> offsets;
    BuildBinaryXmlStringTable({"name", "filename", "name"}, table, offsets);
    // The length is passed explicitly so that the terminator is part of the comparison; the table
    // is 8 characters plus that byte.
    EXPECT_EQ(std::string(table.begin(), table.end()), std::string("filename\0", 9));
    // Offsets follow the order of the input, duplicates included. The string name is the tail of
    // filename, starting at its fifth character, hence 4 both times.
    EXPECT_EQ(offsets, (std::vector<u32>{4, 0, 4}));

    // Equal lengths are placed in unsigned byte order; of several longer strings ending the same way, the
    // last one placed provides the offset.
    BuildBinaryXmlStringTable({"xb",
                               "\xE9"
                               "b",
                               "ab", "b"},
                              table, offsets);
    // The three two-letter strings land at 0, 3 and 6. Compared as signed characters, 0xE9 would
    // be negative and come first. The literal is split after the escape because a hex escape would
    // swallow the following b as one more digit.
    EXPECT_EQ(std::string(table.begin(), table.end()), std::string("ab\0xb\0\xE9"
                                                                   "b\0",
                                                                   9));
    // The single b could be found at 1, 4 or 7, and the last one placed wins. Both vectors still
    // held the first result, so the call also has to replace their contents.
    EXPECT_EQ(offsets, (std::vector<u32>{3, 6, 0, 7}));

    TiXmlDocument document;
    ASSERT_TRUE(ParseText(document, "<name filename=\"name\"/>"));
    const std::vector<u8> binary = ToBinary(document);
    // Byte 8 is the lowest byte of the table size, after the magic and the two 16-bit fields for
    // version and depth.
    EXPECT_EQ(binary[8], 9u); // "filename\0" holds both
}

TEST(BinaryXml, AttributesKeepTheirOrderAndChildlessElementsCountZero)
{
    TiXmlDocument document;
    ASSERT_TRUE(ParseText(document, "<e z=\"1\" a=\"2\" m=\"3\"/>"));
    const std::vector<u8> binary = ToBinary(document);
    // The node stream ends with the element's child count.
    EXPECT_EQ(std::vector<u8>(binary.end() - 4, binary.end()), Le32(0));

    TiXmlDocument back;
    ASSERT_TRUE(ReadBinary(back, binary, binary.size()));
    std::string order;
    for (const TiXmlAttribute* a = back.RootElement()->FirstAttribute(); a != nullptr; a = a->Next())
    {
        order += a->Name();
    }
    // The order of the source is kept; sorting would have given amz.
    EXPECT_EQ(order, "zam");
}

TEST(BinaryXml, CdataReadsBackAsPlainTextWithTheSameContent)
{
    TiXmlDocument document;
    ASSERT_TRUE(ParseText(document, "<a><![CDATA[x < y && z]]></a>"));
    // Without this check the later one would also pass for a document that never had CDATA.
    ASSERT_TRUE(document.RootElement()->FirstChild()->ToText()->CDATA());
    TiXmlDocument back;
    ASSERT_TRUE(ReadBinary(back, ToBinary(document), ToBinary(document).size()));
    const TiXmlText* text = back.RootElement()->FirstChild()->ToText();
    ASSERT_NE(text, nullptr);
    EXPECT_FALSE(text->CDATA());
    EXPECT_STREQ(text->Value(), "x < y && z");
}

TEST(BinaryXml, MaximumDepthBoundsTheNestingTheReaderAccepts)
{
    TiXmlDocument document;
    ASSERT_TRUE(ParseText(document, NestedElements(10)));
    std::vector<u8> binary = ToBinary(document);
    // Bytes 6 and 7 hold the maximum depth, lowest byte first. The writer stores 11 for ten nested
    // elements, one more than the reader needs, as the accepted limit of 10 below shows.
    EXPECT_EQ(binary[6] | (binary[7] << 8), 11);

    binary[6] = 10;
    TiXmlDocument accepted;
    EXPECT_TRUE(ReadBinary(accepted, binary, binary.size())) << accepted.ErrorDesc();

    // One less than the nesting: the tenth element is where reading stops.
    binary[6] = 9;
    TiXmlDocument refused;
    EXPECT_FALSE(ReadBinary(refused, binary, binary.size()));
    EXPECT_TRUE(refused.Error());
    EXPECT_STREQ(refused.ErrorDesc(), "Error parsing Element.");
    EXPECT_EQ(refused.ErrorId(), TiXmlBase::TIXML_ERROR_PARSING_ELEMENT);
    // The nodes built so far stay: nine levels and the innermost element that did not fit.
    int depth = 0;
    for (const TiXmlElement* e = refused.RootElement(); e != nullptr; e = e->FirstChildElement())
    {
        ++depth;
    }
    EXPECT_EQ(depth, 10);
}

TEST(BinaryXml, ReaderErrorsUseTinyXmlTexts)
{
    TiXmlDocument sample;
    ASSERT_TRUE(ParseText(sample, "<a b=\"c\"/>"));
    const std::vector<u8> valid = ToBinary(sample);
    // The table is so small that its size fits in the lowest byte: a, b and c with their
    // terminators take 6.
    const u32 tableSize = valid[8];
    // Skips the header, the table and the document's child count to reach the first node's type
    // byte, here 12 + 6 + 4 = 22. From there the name offset is at +1, the attribute count at +5
    // and the first attribute's name offset at +9.
    const size_t typeAt = 12 + tableSize + 4;
    struct Case
    {
        const char* name;
        std::function<void(std::vector<u8>&)> damage;
        const char* error;
    };
    // An offset equal to the table size, 6, is the first one out of range. An attribute name
    // offset of 1 hits the terminator of a and so reads as an empty name. Setting byte 9 adds 256
    // to the table size, far more than the block holds. The last four bytes are the element's
    // child count, so 1 there promises a record that does not follow.
    const Case cases[] = {
        {"version 2", [](std::vector<u8>& b) { b[4] = 2; }, "Failed to open file"},
        {"maximum depth 0", [](std::vector<u8>& b) { b[6] = 0; }, "Error"},
        {"unknown node type", [&](std::vector<u8>& b) { b[typeAt] = 9; }, "Error"},
        {"string offset past the table", [&](std::vector<u8>& b) { b[typeAt + 1] = u8(tableSize); }, "Error"},
        {"attribute without a name", [&](std::vector<u8>& b) { b[typeAt + 9] = 1; },
         "Error"}, // "a"'s terminator
        {"table without its last terminator", [&](std::vector<u8>& b) { b[12 + tableSize - 1] = 'x'; },
         "Error"},
        {"table larger than the block", [](std::vector<u8>& b) { b[9] = 1; },
         "Error null (0) or unexpected EOF found in input stream."},
        {"more children than records", [&](std::vector<u8>& b) { b[b.size() - 4] = 1; },
         "Error null (0) or unexpected EOF found in input stream."},
    };
    for (const Case& c : cases)
    {
        // Damage is applied to a fresh copy, so the cases do not add up.
        std::vector<u8> bytes = valid;
        c.damage(bytes);
        TiXmlDocument document;
        EXPECT_FALSE(ReadBinary(document, bytes, bytes.size())) << c.name;
        EXPECT_TRUE(document.Error()) << c.name;
        EXPECT_STREQ(document.ErrorDesc(), c.error) << c.name;
    }

    std::vector<u8> version2 = valid;
    version2[4] = 2;
    TiXmlDocument document;
    // The document starts with content, to show that even a refused version leaves none of it
    // behind.
    ASSERT_TRUE(ParseText(document, "<old/>"));
    EXPECT_FALSE(ReadBinary(document, version2, version2.size()));
    EXPECT_EQ(document.FirstChild(), nullptr); // cleared, and nothing read
}

TEST(BinaryXml, EveryTruncationOfAValidBlockFailsCleanly)
{
    TiXmlDocument sample;
    ASSERT_TRUE(ParseText(sample, VellumTest::kSampleXml));
    const std::vector<u8> binary = ToBinary(sample);
    ReportCapture capture;
    // The loop stops one short of the full size, which is loaded separately below. Lengths up to 4
    // are too short for IsBinaryXml to accept, and at 0 the data pointer may be null; these must
    // end in an error too.
    for (size_t length = 0; length < binary.size(); ++length)
    {
        // A copy of exactly length bytes, so that reading past it is caught by the address sanitizer.
        const std::vector<u8> cut(binary.begin(), binary.begin() + length);
        TiXmlDocument document;
        EXPECT_FALSE(XmlLoadFromMemory(document, cut.data(), u32(cut.size()))) << length;
        EXPECT_TRUE(document.Error()) << length;
    }
    TiXmlDocument whole;
    EXPECT_TRUE(XmlLoadFromMemory(whole, binary.data(), u32(binary.size())));
}

TEST(BinaryXml, DamagedBytesNeverCrashTheReader)
{
    TiXmlDocument sample;
    ASSERT_TRUE(ParseText(sample, VellumTest::kSampleXml));
    const std::vector<u8> binary = ToBinary(sample);
    // A fixed seed gives the same sequence on every run, so a failing round can be repeated by its
    // number.
    std::mt19937 random(12345);
    for (int round = 0; round < 2000; ++round)
    {
        std::vector<u8> bytes = binary;
        const int flips = 1 + int(random() % 4);
        for (int i = 0; i < flips; ++i)
        {
            // Positions start at 4, which leaves the magic intact and puts the damage in the
            // fields behind it. The new byte may happen to equal the old one.
            bytes[4 + random() % (bytes.size() - 4)] = u8(random());
        }
        TiXmlDocument document;
        const char* end =
            TiXmlBinaryReader(&document, reinterpret_cast<const char*>(bytes.data()), u32(bytes.size()));
        // Some damage still leaves a readable block, so either outcome is allowed. What must hold
        // is that a null result and the document's error state go together.
        EXPECT_EQ(end == nullptr, document.Error()) << round;
        if (end != nullptr)
        {
            EXPECT_LE(end, reinterpret_cast<const char*>(bytes.data() + bytes.size()));
        }
    }
}

TEST(BinaryXml, WriterHandsOutHeaderTableAndNodesInThreeCalls)
{
    TiXmlDocument document;
    ASSERT_TRUE(ParseText(document, "<a/>"));
    std::vector<u32> sizes;
    // The vector travels through the user pointer, so the lambda needs no captures.
    auto record = [](const void*, u32 size, void* user)
    { static_cast<std::vector<u32>*>(user)->push_back(size); };
    EXPECT_TRUE(TiXmlBinaryWriter(&document, record, &sizes));
    // The table is a and its terminator, 2 bytes. The nodes take 17: the document's child count,
    // then the element's type byte, name offset, attribute count and child count.
    EXPECT_EQ(sizes, (std::vector<u32>{kBinaryXmlHeaderSize, 2, 4 + 1 + 4 + 4 + 4}));

    ReportCapture capture;
    // A null document is reported by one assertion and a false result.
    EXPECT_FALSE(TiXmlBinaryWriter(nullptr, record, &sizes));
    EXPECT_EQ(capture.Assertions(), 1u);
}
