// String tables: files compiled by the builder, lookups by key and index, the hash that ties bodies to
// headers, the reported refusals, and damaged files.
#include "engine/file/file.h"
#include "engine/stringtable/stringtable.h"
#include "engine/stringtable/stringtablebuilder.h"
#include "engine/tinyxml/xmlfile.h"
#include "tests/engine/file/memorymount.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

using namespace Vellum;
using VellumTest::MemoryMount;
using VellumTest::ReportCapture;

namespace
{
// One header and one body for each language, keyed by language name. All come from a single Build,
// so they carry the same hash and load together.
struct CompiledTable
{
    std::vector<u8> header;
    std::map<std::string, std::vector<u8>> bodies;
};

// Texts are matched to languages by position: texts[i] is the text in languages[i], so a key must
// not have more texts than there are languages. A key with fewer makes Build fail. The checks are
// EXPECT because a gtest ASSERT cannot be used in a function that returns a value.
CompiledTable Compile(const std::vector<std::string>& languages,
                      const std::vector<std::pair<std::string, std::vector<std::string>>>& keys)
{
    StringTableBuilder builder;
    std::string error;
    for (const std::string& language : languages)
    {
        EXPECT_TRUE(builder.AddLanguage(language, error)) << error;
    }
    for (const auto& [key, texts] : keys)
    {
        EXPECT_TRUE(builder.AddKey(key, "", error)) << error;
        for (size_t i = 0; i < texts.size(); ++i)
        {
            EXPECT_TRUE(builder.SetText(key, languages[i], texts[i], error)) << error;
        }
    }
    CompiledTable table;
    EXPECT_TRUE(builder.Build(table.header, table.bodies, error)) << error;
    return table;
}

// Keys given out of order, texts with multi-byte characters.
CompiledTable MenuTable()
{
    // The c of "école" is written \x63 because a hex escape takes in every hex digit that follows;
    // a plain c after \xA9 would be read as part of it.
    return Compile({"english", "french"}, {{"b", {"Bee", "Abeille"}},
                                           {"a", {"Apple", "Pomme"}},
                                           {"ab", {"Abbey", "Abbaye \xC3\xA0 l'\xC3\xA9\x63ole"}}});
}

// Writes the lowest byte first whatever the host's byte order, so 0x7FFFFFFF becomes FF FF FF 7F.
// The caller must keep at + 3 inside the vector.
void PutLE32(std::vector<u8>& bytes, size_t at, u32 value)
{
    for (int i = 0; i < 4; ++i)
    {
        bytes[at + i] = u8(value >> (8 * i));
    }
}

// Each byte is widened to u32 before the shift; otherwise it would be promoted to int, and a top
// byte of 0x80 or more would be shifted into the sign bit.
u32 GetLE32(const std::vector<u8>& bytes, size_t at)
{
    return u32(bytes[at]) | (u32(bytes[at + 1]) << 8) | (u32(bytes[at + 2]) << 16) |
           (u32(bytes[at + 3]) << 24);
}

// A failed lookup becomes a visible mismatch in the test output instead of a null dereference.
std::string Text(const StringTableEntry* entry)
{
    return entry != nullptr ? std::string(entry->text) : std::string("<null>");
}

// Mounts two unrelated tables in memory. "menu" serves the lookups and language switches; "other"
// has a different hash, so mixing its files with those of "menu" must be refused.
class StringTableTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const CompiledTable menu = MenuTable();
        m_mount.Add("stringtables/menu_header.str", menu.header);
        m_mount.Add("stringtables/menu_english.str", menu.bodies.at("english"));
        m_mount.Add("stringtables/menu_french.str", menu.bodies.at("french"));
        const CompiledTable other = Compile({"english"}, {{"other", {"Other"}}});
        m_mount.Add("stringtables/other_header.str", other.header);
        m_mount.Add("stringtables/other_english.str", other.bodies.at("english"));
    }

    MemoryMount m_mount;
};
} // namespace

TEST_F(StringTableTest, FindsEveryKeyAndNothingElse)
{
    StringTable table;
    ASSERT_TRUE(table.LoadHeader("stringtables/menu_header.str"));
    ASSERT_TRUE(table.LoadLanguage("stringtables/menu_english.str"));
    EXPECT_EQ(table.GetKeyCount(), 3u);
    // Stored sorted as unsigned bytes: a, ab, b.
    EXPECT_STREQ(table.GetKey(0)->key.text, "a");
    EXPECT_STREQ(table.GetKey(1)->key.text, "ab");
    EXPECT_STREQ(table.GetKey(2)->key.text, "b");
    EXPECT_EQ(Text(table.GetString("a")), "Apple");
    EXPECT_EQ(Text(table.GetString("ab")), "Abbey");
    EXPECT_EQ(Text(table.GetString("b")), "Bee");
    // Each key tries a different way to miss: "aa" falls between two stored keys, "" sorts before
    // the first and "c" after the last, "B" differs only in case, and "abc" extends a stored key.
    for (const char* absent : {"aa", "", "B", "abc", "c"})
    {
        EXPECT_EQ(table.FindKey(absent), nullptr) << absent;
        EXPECT_EQ(table.GetString(absent), nullptr) << absent;
    }
    EXPECT_EQ(table.GetString(nullptr), nullptr);
}

TEST_F(StringTableTest, LanguageSwitchKeepsKeysAndCountsCharacters)
{
    StringTable table;
    ASSERT_TRUE(table.LoadHeader("stringtables/menu_header.str"));
    ASSERT_TRUE(table.LoadLanguage("stringtables/menu_english.str"));
    // The second body replaces the first while the header stays loaded, so the keys need no second
    // load.
    ASSERT_TRUE(table.LoadLanguage("stringtables/menu_french.str"));
    const StringTableEntry* entry = table.GetString("ab");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(Text(entry), "Abbaye \xC3\xA0 l'\xC3\xA9\x63ole");
    // Characters are code points: "Abbaye", a space, "à", a space and "l'école" make 6 + 1 + 1 + 1
    // + 7 = 16. Two of them take two bytes each, and the terminator is counted too, so the byte
    // size is 16 + 2 + 1 = 19.
    EXPECT_EQ(entry->characterCount, 16u);
    EXPECT_EQ(entry->byteSize, 19u);
    // The index follows the sorted keys and not the order they were added: 0 is "a", 2 is "b".
    EXPECT_EQ(Text(table.GetStringByIndex(0)), "Pomme");
    EXPECT_EQ(Text(table.GetStringByIndex(2)), "Abeille");
    ReportCapture capture;
    // The two index lookups differ past the end: this one returns null without an assertion, while
    // GetKey asserts its range and then returns null.
    EXPECT_EQ(table.GetStringByIndex(3), nullptr);
    EXPECT_EQ(capture.Assertions(), 0u);
    EXPECT_EQ(table.GetKey(3), nullptr);
    EXPECT_TRUE(capture.HasCondition("idx < m_count"));
}

TEST_F(StringTableTest, BodyMayComeFirstAndTheHeaderMustThenMatchIt)
{
    StringTable table;
    ASSERT_TRUE(table.LoadLanguage("stringtables/menu_french.str"));
    EXPECT_EQ(table.GetString("a"), nullptr); // no keys yet
    ReportCapture capture;
    EXPECT_FALSE(table.LoadHeader("stringtables/other_header.str"));
    EXPECT_TRUE(
        capture.HasMessage("Tried to load a string table header/language pair with missmatching hashes!"));
    // The refused header must leave the body in place, or the right header would find no text to
    // pair with.
    EXPECT_TRUE(table.LoadHeader("stringtables/menu_header.str"));
    EXPECT_EQ(Text(table.GetString("a")), "Pomme");
}

TEST_F(StringTableTest, BodyWithAnotherHashIsRefusedAndThePreviousTextsStay)
{
    StringTable table;
    ASSERT_TRUE(table.LoadHeader("stringtables/menu_header.str"));
    ASSERT_TRUE(table.LoadLanguage("stringtables/menu_english.str"));
    ReportCapture capture;
    EXPECT_FALSE(table.LoadLanguage("stringtables/other_english.str"));
    // A mismatch counts as a panic, unlike a damaged file, which is only logged.
    EXPECT_EQ(capture.Panics(), 1u);
    EXPECT_TRUE(
        capture.HasMessage("Tried to load a string table header/language pair with missmatching hashes!"));
    EXPECT_EQ(Text(table.GetString("b")), "Bee");

    // Clear drops both halves and the hash they were tied to, so files of a different table are
    // accepted afterwards.
    table.Clear();
    EXPECT_EQ(table.GetString("b"), nullptr);
    EXPECT_TRUE(table.LoadHeader("stringtables/other_header.str"));
    EXPECT_TRUE(table.LoadLanguage("stringtables/other_english.str"));
    EXPECT_EQ(Text(table.GetString("other")), "Other");
}

TEST_F(StringTableTest, WrongVersionIsReportedAndLoadsNothing)
{
    std::vector<u8> header = MenuTable().header;
    // The version is the first field of the file. The builder writes 1, so 2 stands for a format
    // the loader does not know.
    PutLE32(header, 0, 2);
    m_mount.Add("stringtables/v2_header.str", header);
    StringTable table;
    ReportCapture capture;
    EXPECT_FALSE(table.LoadHeader("stringtables/v2_header.str"));
    EXPECT_TRUE(capture.HasMessage("Tried to load a string table with an incompatible version number"));
    EXPECT_EQ(table.GetKeyCount(), 0u);
    // The hash of a refused file must not stay behind, since a later load would be compared with
    // it.
    const u8 zero[kStringTableHashSize] = {};
    EXPECT_EQ(std::memcmp(table.GetHash(), zero, sizeof(zero)), 0);
}

TEST_F(StringTableTest, MissingFileFailsWithoutAReport)
{
    StringTable table;
    ReportCapture capture;
    // A missing file is an ordinary failure that the caller learns from the result alone. A null
    // name, below, is a caller's mistake and is asserted.
    EXPECT_FALSE(table.LoadHeader("stringtables/none_header.str"));
    EXPECT_FALSE(table.LoadLanguage("stringtables/none_english.str"));
    EXPECT_TRUE(capture.Reports().empty());
    // LoadHeader also accepts a File, so the cast states that the file name overload is meant.
    EXPECT_FALSE(table.LoadHeader(static_cast<const char*>(nullptr)));
    EXPECT_TRUE(capture.HasCondition("filename != NULL"));
}

TEST_F(StringTableTest, EveryTruncationOfAHeaderOrBodyFailsCleanly)
{
    const CompiledTable menu = MenuTable();
    for (const std::vector<u8>* file : {&menu.header, &menu.bodies.at("english")})
    {
        // The address tells which of the two files is being cut, and so which loader has to refuse
        // it.
        const bool isHeader = file == &menu.header;
        // Runs from the empty file to one byte short of the whole. The full length is left out
        // because it would load.
        for (size_t length = 0; length < file->size(); ++length)
        {
            m_mount.Add("stringtables/cut.str", file->data(), length);
            StringTable table;
            ReportCapture capture;
            EXPECT_FALSE(isHeader ? table.LoadHeader("stringtables/cut.str")
                                  : table.LoadLanguage("stringtables/cut.str"))
                << length;
            // Exactly one log for each cut: the failure is neither silent nor reported again on
            // the way out.
            EXPECT_EQ(capture.Logs(), 1u) << length;
            // Both counts are unsigned, so their sum is 0 only if neither keys nor texts were
            // kept.
            EXPECT_EQ(table.GetKeyCount() + table.GetLanguageCount(), 0u) << length;
        }
    }
}

TEST_F(StringTableTest, DamagedFieldsLeaveTheTargetTableEmpty)
{
    const std::vector<u8> valid = MenuTable().header;
    // The section size is at byte 68 and the key count at 72, so the first key starts at 76. A key
    // is three entries of 12 bytes (key, comment, source text) and then its body index. Within an
    // entry the offset is at 0, the character count at 4 and the byte size at 8.
    const size_t firstEntry = kStringTableFileHeaderSize + 4;
    struct Case
    {
        const char* name;
        std::function<void(std::vector<u8>&)> damage;
    };
    // Every case edits bytes from 68 on, behind the version and the hash, so the refusal must come
    // from the range checks. A section size of 3 cannot even hold the four-byte count. A byte size
    // of 1 for the key "a" covers the letter but not its terminator.
    const Case cases[] = {
        {"section size beyond the file", [](std::vector<u8>& b) { PutLE32(b, 68, 0x7FFFFFFF); }},
        {"section size below the count", [](std::vector<u8>& b) { PutLE32(b, 68, 3); }},
        {"count beyond the section", [](std::vector<u8>& b) { PutLE32(b, 72, 0x10000000); }},
        {"offset beyond the strings", [&](std::vector<u8>& b) { PutLE32(b, firstEntry, 0xFFFFFF00u); }},
        {"byte size beyond the strings", [&](std::vector<u8>& b) { PutLE32(b, firstEntry + 8, 1000); }},
        {"byte size 0", [&](std::vector<u8>& b) { PutLE32(b, firstEntry + 8, 0); }},
        {"size that misses the terminator", [&](std::vector<u8>& b) { PutLE32(b, firstEntry + 8, 1); }},
        {"unread entry out of range", [&](std::vector<u8>& b) { PutLE32(b, firstEntry + 12, 0xFFFFFFF0u); }},
        {"unread entry past the strings", [&](std::vector<u8>& b) { PutLE32(b, firstEntry + 20, 1000); }},
    };
    for (const Case& c : cases)
    {
        // A fresh copy for each case keeps the damage of one from hiding that of the next.
        std::vector<u8> bytes = valid;
        c.damage(bytes);
        m_mount.Add("stringtables/damaged.str", bytes);
        StringTable table;
        // The matching body goes in first, so that the last check of the loop can show that a
        // failed header load leaves it alone.
        ASSERT_TRUE(table.LoadLanguage("stringtables/menu_english.str"));
        ReportCapture capture;
        EXPECT_FALSE(table.LoadHeader("stringtables/damaged.str")) << c.name;
        EXPECT_EQ(capture.Logs(), 1u) << c.name;
        // No panic means that the header was refused for its damage and not for a hash mismatch.
        EXPECT_EQ(capture.Panics(), 0u) << c.name;
        EXPECT_EQ(table.GetKeyCount(), 0u) << c.name;
        EXPECT_EQ(table.GetLanguageCount(), 3u) << c.name; // the other table is untouched
    }
}

TEST_F(StringTableTest, UnreadTextsOfAKeyNeedOnlyLieInsideTheStringData)
{
    const std::vector<u8> valid = MenuTable().header;
    // The first key's comment and source-text entries, and the size of the string data behind the keys.
    const size_t comment = kStringTableFileHeaderSize + 4 + kStringTableFileEntrySize;
    const size_t sourceText = comment + kStringTableFileEntrySize;
    // The section holds the count, the keys and then the strings, so taking off the first two
    // leaves the strings. For a one-key table with 7 bytes of strings that is 51 - 4 - 40 = 7.
    const u32 dataSize = GetLE32(valid, 68) - 4 - GetLE32(valid, 72) * kStringTableFileKeySize;
    struct Case
    {
        const char* name;
        size_t entry;
        u32 offset;
        u32 byteSize;
    };
    // An entry is accepted while offset plus size does not pass the end of the string data. The
    // third and fourth cases sit exactly on that limit, from either side: dataSize + 0 and 0 +
    // dataSize.
    const Case cases[] = {
        {"comment of 0 bytes", comment, 0, 0},
        {"source text without its terminator", sourceText, 0, 2},
        {"0 bytes at the end of the string data", comment, dataSize, 0},
        {"the whole string data", sourceText, 0, dataSize},
    };
    for (const Case& c : cases)
    {
        std::vector<u8> bytes = valid;
        PutLE32(bytes, c.entry, c.offset);
        // The character count between offset and size, at 4, stays as the builder wrote it.
        PutLE32(bytes, c.entry + 8, c.byteSize);
        m_mount.Add("stringtables/lenient_header.str", bytes);
        StringTable table;
        ReportCapture capture;
        ASSERT_TRUE(table.LoadHeader("stringtables/lenient_header.str")) << c.name;
        ASSERT_TRUE(table.LoadLanguage("stringtables/menu_english.str")) << c.name;
        EXPECT_TRUE(capture.Reports().empty()) << c.name;
        EXPECT_EQ(Text(table.GetString("a")), "Apple") << c.name;
        const StringTableEntry& loaded =
            c.entry == comment ? table.GetKey(0)->comment : table.GetKey(0)->sourceText;
        EXPECT_EQ(loaded.byteSize, c.byteSize) << c.name;
        // A reader may still treat the text as a C string, so a zero must come before the table's
        // memory ends. For the entry at the very end the bound is 0, which needs a zero right
        // behind the string data.
        EXPECT_LE(std::strlen(loaded.text), dataSize - c.offset) << c.name; // ends inside the table
    }
}

TEST_F(StringTableTest, BodyIndexBeyondTheBodyGivesNull)
{
    std::vector<u8> header = MenuTable().header;
    // The body has entries 0 to 2, so 7 points past them. The header loads all the same, as it may
    // come before any body and has nothing to check the index against.
    PutLE32(header, kStringTableFileHeaderSize + 4 + 36, 7); // the first key's body index
    m_mount.Add("stringtables/far_header.str", header);
    StringTable table;
    ASSERT_TRUE(table.LoadHeader("stringtables/far_header.str"));
    ASSERT_TRUE(table.LoadLanguage("stringtables/menu_english.str"));
    // The index is checked at lookup: the one key with the bad index gives null, and its
    // neighbours still find their texts.
    EXPECT_EQ(table.GetString("a"), nullptr);
    EXPECT_EQ(table.GetStringByIndex(0), nullptr);
    EXPECT_EQ(Text(table.GetString("b")), "Bee");
}

TEST_F(StringTableTest, LoadsFromAFileTheCallerOpened)
{
    // Uses the overload that takes an open File, so the caller does the opening and the table only
    // reads.
    File file("stringtables/menu_header.str");
    ASSERT_TRUE(file.Open());
    StringTable table;
    EXPECT_TRUE(table.LoadHeader(file));
    EXPECT_EQ(table.GetKeyCount(), 3u);
}

// ---- the compiler
// -----------------------------------------------------------------------------------------

TEST(StringTableBuilder, HeaderAndBodyFilesHaveTheDocumentedLayout)
{
    const CompiledTable table = Compile({"english"}, {{"k", {"v\xC3\xA9"}}});
    const std::vector<u8>& header = table.header;
    // Strings: "k", the empty comment and the source text, each with its terminator.
    ASSERT_EQ(header.size(), kStringTableFileHeaderSize + 4 + kStringTableFileKeySize + 7);
    EXPECT_EQ(header[0], 1);
    // Only the low byte of the field is compared, which is enough while the sum, here 4 + 40 + 7 =
    // 51, stays below 256.
    EXPECT_EQ(header[68], 4 + kStringTableFileKeySize + 7); // section size
    EXPECT_EQ(header[72], 1);                               // one key
    const std::vector<u8>& body = table.bodies.at("english");
    ASSERT_EQ(body.size(), kStringTableFileHeaderSize + 4 + kStringTableFileEntrySize + 4);
    EXPECT_EQ(std::memcmp(body.data() + 4, header.data() + 4, kStringTableHashSize), 0); // same hash
    // The first body entry starts at 76, after the 72-byte file header and the four-byte count.
    // Its character count is at 4 and its byte size at 8, as in the header's entries.
    EXPECT_EQ(body[76 + 4], 2);                                                          // two code points
    EXPECT_EQ(body[76 + 8], 4); // three bytes and the zero
}

TEST(StringTableBuilder, XmlSourceErrorsNameTheProblem)
{
    struct Case
    {
        const char* source;
        const char* error;
    };
    const Case cases[] = {
        {"<table/>", "the document's root element must be <stringtable>"},
        {"<stringtable languages=\"en\">\n<string key=\"a\"><text "
         "lang=\"fr\">x</text></string></stringtable>",
         "line 2: key 'a' has a text in language 'fr', which is not among the languages"},
        {"<stringtable>\n<string key=\"a\"/>\n<string key=\"a\"/></stringtable>",
         "line 3: key 'a' is defined twice"},
        {"<stringtable>\n<string/></stringtable>", "line 2: <string> without a key attribute"},
        {"<stringtable>\n<str key=\"a\"/></stringtable>",
         "line 2: unexpected element <str>, expected <string>"},
        {"<stringtable><string key=\"a\">\n<text lang=\"en\">x</text><text "
         "lang=\"en\">y</text></string></stringtable>",
         "line 2: key 'a' has two texts in language 'en'"},
        {"<stringtable><string key=\"a\"><text>x</text></string></stringtable>",
         "line 1: text for key 'a' has no language"},
    };
    for (const Case& c : cases)
    {
        TiXmlDocument document;
        // Every source is well-formed XML, so the error compared below comes from the builder and
        // not from the parser.
        ASSERT_TRUE(XmlLoadFromMemory(document, c.source, u32(std::strlen(c.source)))) << c.source;
        // A new builder for each source, as a key 'a' kept from an earlier one would count as
        // defined twice.
        StringTableBuilder builder;
        std::string error;
        EXPECT_FALSE(builder.AddFromXml(document, error)) << c.source;
        EXPECT_EQ(error, c.error);
    }

    StringTableBuilder builder;
    TiXmlDocument document;
    // Without a languages attribute the languages are gathered from the texts, here en and then
    // fr. When 'a' is read, fr is not known yet, so the gap cannot be reported at that point.
    const char* partial = "<stringtable><string key=\"a\"><text lang=\"en\">x</text></string>"
                          "<string key=\"b\"><text lang=\"fr\">y</text></string></stringtable>";
    ASSERT_TRUE(XmlLoadFromMemory(document, partial, u32(std::strlen(partial))));
    std::string error;
    ASSERT_TRUE(builder.AddFromXml(document, error)) << error;
    std::vector<u8> header;
    std::map<std::string, std::vector<u8>> bodies;
    // Completeness is checked here, once all keys and languages are known. 'b' lacks en as well,
    // but the error names only the first key with a gap.
    EXPECT_FALSE(builder.Build(header, bodies, error));
    EXPECT_EQ(error, "key 'a' has no text in language 'fr'");
}
