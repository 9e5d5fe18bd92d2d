// The XML layer over the engine's files: one document from text, binary, file or memory; line ends; the
// logged and reported failures; saving; and the attribute helpers.
#include "engine/file/file.h"
#include "engine/tinyxml/xmlattributes.h"
#include "engine/tinyxml/xmldocument.h"
#include "engine/tinyxml/xmlfile.h"
#include "engine/types/asciistring.h"
#include "tests/engine/file/memorymount.h"
#include "tests/engine/tinyxml/xmltestdocuments.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

using namespace Vellum;
using VellumTest::ExpectSameTree;
using VellumTest::MemoryMount;
using VellumTest::ParseText;
using VellumTest::ReportCapture;
using VellumTest::ToBinary;

namespace
{
// Two pages of which the second can be neither read nor written: bytes placed against it fault on the
// first access past their end.
class GuardedPages
{
public:
    GuardedPages()
    {
        m_pageSize = size_t(sysconf(_SC_PAGESIZE));
        void* base =
            mmap(nullptr, 2 * m_pageSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        m_base = base != MAP_FAILED ? static_cast<char*>(base) : nullptr;
        if (m_base == nullptr || mprotect(m_base + m_pageSize, m_pageSize, PROT_NONE) != 0)
        {
            std::abort();
        }
    }
    ~GuardedPages() { munmap(m_base, 2 * m_pageSize); }
    GuardedPages(const GuardedPages&) = delete;
    GuardedPages& operator=(const GuardedPages&) = delete;

    // Room for count bytes (at most a page) that end where the guard page begins.
    char* EndingAtGuard(size_t count) { return m_base + m_pageSize - count; }

private:
    size_t m_pageSize = 0;
    char* m_base = nullptr;
};
} // namespace

TEST(XmlFile, DocumentLoadsTheSameFromTextBinaryFileAndMemory)
{
    // Without CDATA, which the binary form does not mark.
    const std::string text =
        "<?xml version=\"1.0\" ?>\r\n<data version=\"2\">\r\n  <item id=\"1\" name=\"a\"/>\r\n"
        "  <item id=\"2\">two words</item>\r\n  <!-- note -->\r\n</data>\r\n";
    TiXmlDocument reference;
    ASSERT_TRUE(ParseText(reference, text));
    const std::vector<u8> binary = ToBinary(reference);

    MemoryMount mount;
    mount.Add("xml/data.xml", text);
    mount.Add("xml/data.bxml", binary);

    TiXmlDocument byName;
    EXPECT_TRUE(XmlLoadFile(byName, "xml/data.xml"));
    EXPECT_EQ(byName.ValueStr(), "xml/data.xml");
    ExpectSameTree(&reference, &byName);

    XmlDocument binaryByName("xml/data.bxml");
    EXPECT_TRUE(binaryByName.LoadFile());
    ExpectSameTree(&reference, &binaryByName);
    EXPECT_EQ(binaryByName.ValueStr(), "xml/data.bxml");

    File file("XML\\Data.xml"); // names match across case and separator kinds
    TiXmlDocument byFile;
    EXPECT_TRUE(XmlLoadFile(byFile, &file));
    EXPECT_FALSE(file.IsLoaded()); // the data is released again
    ExpectSameTree(&reference, &byFile);

    XmlDocument fromMemory;
    EXPECT_TRUE(fromMemory.LoadFromMemory(binary.data(), u32(binary.size())));
    ExpectSameTree(&reference, &fromMemory);
}

TEST(XmlFile, LoadFailuresAreLoggedWithTheNameAndTinyXmlReason)
{
    MemoryMount mount;
    mount.Add("xml/empty.xml", "");
    mount.Add("xml/broken.xml", "<a>\n<b>\n</a>\n");
    struct Case
    {
        const char* name;
        const char* reason;
    };
    const Case cases[] = {
        {"xml/missing.xml", "Failed to open file"},
        {"xml/empty.xml", "Error document empty."},
        {"xml/broken.xml", "Error reading end tag."},
    };
    for (const Case& c : cases)
    {
        ReportCapture capture;
        TiXmlDocument document;
        ASSERT_TRUE(ParseText(document, "<previous/>"));
        EXPECT_FALSE(XmlLoadFile(document, c.name)) << c.name;
        EXPECT_TRUE(document.Error()) << c.name;
        EXPECT_STREQ(document.ErrorDesc(), c.reason) << c.name;
        EXPECT_TRUE(
            capture.HasMessage(std::string("Error parsing file: ") + c.name + ", Reason: " + c.reason))
            << capture.Output();
        EXPECT_EQ(document.ValueStr(), c.name);
    }
}

TEST(XmlFile, FourBytesOfMagicAreParsedAsTextAndFail)
{
    ReportCapture capture;
    TiXmlDocument document;
    EXPECT_FALSE(XmlLoadFromMemory(document, "bxml", 4));
    EXPECT_TRUE(document.Error());
    EXPECT_NE(document.ErrorId(),
              TiXmlBase::TIXML_ERROR_OPENING_FILE); // not taken for a binary version error
}

TEST(XmlFile, LineEndsAreNormalisedBeforeParsing)
{
    struct Case
    {
        std::string input;
        std::string text;
    };
    const Case cases[] = {
        {"a\r\nb\r\n", "a\nb\n"},
        {"a\rb\r", "a\nb\n"},
        {"a\n\rb", "a\n\nb"},
        {"a\r\r\nb", "a\n\nb"},
        {std::string("a\0b", 3), "a"},
        {"\r", "\n"},
        {"", ""},
    };
    for (const Case& c : cases)
    {
        std::vector<char> out(c.input.size() + kXmlTextPadding, 'x');
        const u32 length = XmlPrepareText(c.input.data(), u32(c.input.size()), out.data());
        EXPECT_EQ(std::string(out.data(), length), c.text);
        EXPECT_EQ(std::string(out.data() + length, kXmlTextPadding), std::string(kXmlTextPadding, '\0'));
    }
}

TEST(XmlFile, TextEndingInsideAMultiByteSequenceFailsWithoutReadingPastTheCopy)
{
    // UTF-8 is active through a byte-order mark or the declaration; each text ends in a sequence's lead
    // byte, which TinyXML steps over whole.
    const std::string inputs[] = {
        "\xEF\xBB\xBF<an-element-with-a-long-name>\xC3",
        "\xEF\xBB\xBF<a>text\xF0",
        "\xEF\xBB\xBF<a>&\xF4",
        "<?xml version=\"1.0\" encoding=\"UTF-8\" ?><a b=\"\xF0",
    };
    // In a child process: a read past the copy faults on the guard page and fails the test there.
    EXPECT_EXIT(
        {
            GuardedPages pages;
            for (const std::string& input : inputs)
            {
                // The loader's copy, prepared as the loader prepares it, ends where the guard page begins.
                char* copy = pages.EndingAtGuard(input.size() + kXmlTextPadding);
                const u32 length = XmlPrepareText(input.data(), u32(input.size()), copy);
                TiXmlDocument document;
                if (XmlParsePreparedText(document, copy, length, TIXML_DEFAULT_ENCODING) || !document.Error())
                {
                    std::exit(1);
                }
                // The caller's bytes may end at the guard too: the loader reads only length of them.
                char* bytes = pages.EndingAtGuard(input.size());
                std::memcpy(bytes, input.data(), input.size());
                if (XmlLoadFromMemory(document, bytes, u32(input.size())) || !document.Error())
                {
                    std::exit(2);
                }
            }
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(XmlFile, WindowsAndMacLineEndsGiveTheSameDocumentAndErrorRows)
{
    const std::string lineFeeds = "<a>\n<b x=\"1\">\ntext\n</b>\n</a>\n";
    std::string windows;
    std::string mac;
    for (char c : lineFeeds)
    {
        windows += c == '\n' ? std::string("\r\n") : std::string(1, c);
        mac += c == '\n' ? '\r' : c;
    }
    TiXmlDocument fromLineFeeds;
    TiXmlDocument fromWindows;
    TiXmlDocument fromMac;
    ASSERT_TRUE(ParseText(fromLineFeeds, lineFeeds));
    ASSERT_TRUE(ParseText(fromWindows, windows));
    ASSERT_TRUE(ParseText(fromMac, mac));
    ExpectSameTree(&fromLineFeeds, &fromWindows);
    ExpectSameTree(&fromLineFeeds, &fromMac);

    // The same error on line 4 in every form.
    for (const std::string& eol : {std::string("\n"), std::string("\r\n"), std::string("\r")})
    {
        const std::string broken = "<a>" + eol + "<b>" + eol + "</b>" + eol + "<c></d>" + eol + "</a>";
        ReportCapture capture;
        TiXmlDocument document;
        EXPECT_FALSE(ParseText(document, broken));
        EXPECT_EQ(document.ErrorRow(), 4);
        EXPECT_TRUE(capture.HasMessage("Error occurred parsing line 4")) << capture.Output();
    }
}

TEST(XmlFile, TextStopsAtTheFirstZeroByte)
{
    const std::string text("<a/>\0<unclosed", 14);
    TiXmlDocument document;
    EXPECT_TRUE(XmlLoadFromMemory(document, text.data(), u32(text.size())));
    EXPECT_EQ(document.RootElement()->ValueStr(), "a");
    EXPECT_EQ(document.RootElement()->NextSibling(), nullptr);
}

TEST(XmlFile, SavedDocumentIsTinyXmlTextAndLoadsBack)
{
    MemoryMount mount;
    TiXmlDocument document;
    ASSERT_TRUE(ParseText(document, VellumTest::kSampleXml));
    EXPECT_TRUE(XmlSaveFile(document, "save/out.xml"));
    const std::string saved = mount.Contents("save/out.xml");
    EXPECT_EQ(saved, XmlPrintToString(document));
    EXPECT_EQ(saved.substr(0, 40), "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n");

    XmlDocument back("save/out.xml");
    ASSERT_TRUE(back.LoadFile());
    ExpectSameTree(&document, &back);
    EXPECT_TRUE(back.SaveFile()); // under its own name
    EXPECT_EQ(mount.Contents("save/out.xml"), saved);
}

namespace
{
// TinyXML's own print of the document, as TinyXML writes it into a C stream.
std::string PrintedByTinyXml(const TiXmlDocument& document)
{
    char* buffer = nullptr;
    size_t size = 0;
    FILE* stream = open_memstream(&buffer, &size);
    document.Print(stream, 0);
    std::fclose(stream);
    std::string text(buffer, size);
    std::free(buffer);
    return text;
}

// A random tree under parent: elements of up to four attributes, texts drawn from values that need no
// escaping and values that do; with mixed set, now and then a text, a comment or an unknown node too.
void Grow(TiXmlNode* parent, int depth, unsigned& seed, bool mixed)
{
    static const char* const kValues[] = {"12", "-3.500000", "", "fruit_9", "a b", "x/y,z", "a&b", "say \"hi\"",
                                          "it's", "<tag>", "tab\there", "caf\xC3\xA9", "~"};
    const auto next = [&seed](unsigned n) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % n;
    };
    const unsigned children = depth >= 4 ? 0 : next(4);
    for (unsigned c = 0; c < children; ++c)
    {
        if (mixed && next(8) == 0)
        {
            const unsigned kind = next(3);
            parent->LinkEndChild(kind == 0   ? static_cast<TiXmlNode*>(new TiXmlText(kValues[next(13)]))
                                 : kind == 1 ? static_cast<TiXmlNode*>(new TiXmlComment(" note "))
                                             : static_cast<TiXmlNode*>(new TiXmlElement("plain")));
            continue;
        }
        TiXmlElement* element = new TiXmlElement(next(5) == 0 ? "wave_counts_CLASSIC" : "e");
        for (unsigned a = next(5); a > 0; --a)
        {
            element->SetAttribute(("a" + std::to_string(a)).c_str(), kValues[next(mixed ? 13 : 6)]);
        }
        parent->LinkEndChild(element);
        Grow(element, depth + 1, seed, mixed);
    }
}
} // namespace

TEST(XmlFile, PrintedTextIsTinyXmlsOwnForEveryTree)
{
    // Trees of plain elements are printed by the engine itself, everything else by TinyXML: both must give
    // TinyXML's bytes. Empty documents, several top-level elements and a declaration are among them.
    unsigned seed = 7;
    for (int round = 0; round < 300; ++round)
    {
        TiXmlDocument document;
        if (round % 50 == 7)
        {
            document.LinkEndChild(new TiXmlDeclaration("1.0", "UTF-8", ""));
        }
        for (int top = round % 3; top > 0; --top)
        {
            TiXmlElement* root = new TiXmlElement("save_file");
            root->SetAttribute("version", "1.0.0");
            document.LinkEndChild(root);
            Grow(root, 0, seed, round % 2 == 1);
        }
        EXPECT_EQ(XmlPrintToString(document), PrintedByTinyXml(document)) << "round " << round;
    }
}

TEST(XmlFile, SaveThatCannotOpenItsFileReportsAPanicAndWritesNothing)
{
    // No mount accepts the file.
    TiXmlDocument document;
    ASSERT_TRUE(ParseText(document, "<a/>"));
    ReportCapture capture;
    EXPECT_FALSE(XmlSaveFile(document, "nowhere/out.xml"));
    EXPECT_EQ(capture.Panics(), 1u);
    EXPECT_TRUE(capture.HasMessage(
        "Failed to save the xml document: Couldn't open destination file \"nowhere/out.xml\""));
    EXPECT_FALSE(XmlSaveFile(document, static_cast<File*>(nullptr)));
}

TEST(XmlAttributes, SixtyFourBitValuesAreWrittenInDecimalAndReadBack)
{
    TiXmlElement element("e");
    XmlSetAttributeS64(element, "min", std::numeric_limits<s64>::min());
    XmlSetAttributeU64(element, "max", std::numeric_limits<u64>::max());
    EXPECT_STREQ(element.Attribute("min"), "-9223372036854775808");
    EXPECT_STREQ(element.Attribute("max"), "18446744073709551615");
    s64 low = 0;
    u64 high = 0;
    EXPECT_EQ(XmlQueryAttribute(element, "min", &low), TIXML_SUCCESS);
    EXPECT_EQ(XmlQueryAttribute(element, "max", &high), TIXML_SUCCESS);
    EXPECT_EQ(low, std::numeric_limits<s64>::min());
    EXPECT_EQ(high, std::numeric_limits<u64>::max());
}

TEST(XmlAttributes, TypedQueriesReturnTinyXmlCodes)
{
    TiXmlElement element("e");
    element.SetAttribute("count", "42");
    element.SetAttribute("big", "4294967296");
    element.SetAttribute("scale", "0.25");
    element.SetAttribute("word", "abc");
    u32 count = 7;
    EXPECT_EQ(XmlQueryAttribute(element, "count", &count), TIXML_SUCCESS);
    EXPECT_EQ(count, 42u);
    EXPECT_EQ(XmlQueryAttribute(element, "big", &count), TIXML_WRONG_TYPE); // does not fit 32 bits
    EXPECT_EQ(XmlQueryAttribute(element, "word", &count), TIXML_WRONG_TYPE);
    EXPECT_EQ(XmlQueryAttribute(element, "absent", &count), TIXML_NO_ATTRIBUTE);
    EXPECT_EQ(count, 42u);
    float scale = 0;
    EXPECT_EQ(XmlQueryAttribute(element, "scale", &scale), TIXML_SUCCESS);
    EXPECT_EQ(scale, 0.25f);

    ReportCapture capture;
    AsciiString text;
    std::string standard;
    EXPECT_EQ(XmlQueryAttribute(element, "word", &text), TIXML_WRONG_TYPE);
    EXPECT_EQ(XmlQueryAttribute(element, "word", &standard), TIXML_WRONG_TYPE);
    EXPECT_EQ(capture.Panics(), 2u);
    EXPECT_TRUE(capture.HasMessage("Don't query for a string.  Just get the value!"));
}
