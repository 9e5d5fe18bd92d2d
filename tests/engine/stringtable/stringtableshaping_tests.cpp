// String tables of right-to-left languages: a body loaded with shaping holds its texts in drawing order with
// ICU's joined letter forms, counted again; other bodies and refused texts stay as stored.
#include "engine/stringtable/stringtable.h"
#include "engine/stringtable/stringtablebuilder.h"
#include "tests/engine/file/memorymount.h"
#include "tests/support/arabicshapingreference.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

using namespace Vellum;
using VellumTest::CodePoints;
using VellumTest::IcuShapedVisual;
using VellumTest::MemoryMount;
using VellumTest::ReportCapture;

#define MARHABA "\xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7" // U+0645 U+0631 U+062D U+0628 U+0627, "hello"
#define SALAM "\xD8\xB3\xD9\x84\xD8\xA7\xD9\x85"           // U+0633 U+0644 U+0627 U+0645, "peace"

namespace
{
class StringTableShapingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        StringTableBuilder builder;
        std::string error;
        ASSERT_TRUE(builder.AddLanguage("english_us", error)) << error;
        ASSERT_TRUE(builder.AddLanguage("arabic", error)) << error;
        struct Texts
        {
            const char* key;
            const char* english;
            const char* arabic;
        };
        const Texts texts[] = {
            {"greeting", "Hello", MARHABA " " SALAM},
            {"score", "Score: 10", MARHABA " 10"},
            {"name", "Pulpstrike", "Pulpstrike"},
            {"broken", "Broken", MARHABA "\xC0\x80"},
        };
        for (const Texts& t : texts)
        {
            ASSERT_TRUE(builder.AddKey(t.key, "", error)) << error;
            ASSERT_TRUE(builder.SetText(t.key, "english_us", t.english, error)) << error;
            ASSERT_TRUE(builder.SetText(t.key, "arabic", t.arabic, error)) << error;
        }
        std::vector<u8> header;
        std::map<std::string, std::vector<u8>> bodies;
        ASSERT_TRUE(builder.Build(header, bodies, error)) << error;
        m_mount.Add("stringtables/game_header.str", header);
        m_mount.Add("stringtables/game_english_us.str", bodies.at("english_us"));
        m_mount.Add("stringtables/game_arabic.str", bodies.at("arabic"));
        ASSERT_TRUE(m_table.LoadHeader("stringtables/game_header.str"));
    }

    std::string Text(const char* key) const
    {
        const StringTableEntry* entry = m_table.GetString(key);
        return entry != nullptr ? std::string(entry->text) : std::string("<null>");
    }

    MemoryMount m_mount;
    StringTable m_table;
};
} // namespace

TEST_F(StringTableShapingTest, ArabicBodyIsShapedIntoDrawingOrderAndRecounted)
{
    ReportCapture capture;
    ASSERT_TRUE(m_table.LoadLanguage("stringtables/game_arabic.str", StringTableShaping::RightToLeft));

    const std::string greeting = IcuShapedVisual(MARHABA " " SALAM);
    EXPECT_EQ(CodePoints(Text("greeting")), CodePoints(greeting));
    EXPECT_EQ(CodePoints(Text("score")), CodePoints("10 " + IcuShapedVisual(MARHABA)));
    EXPECT_EQ(Text("name"), "Pulpstrike");

    // Lam and alef joined into one ligature: one code point fewer than stored, counted again.
    const StringTableEntry* entry = m_table.GetString("greeting");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->characterCount, 9u);
    EXPECT_EQ(entry->byteSize, greeting.size() + 1);

    // The shaper refuses malformed text: it is logged and the stored text stays.
    EXPECT_EQ(Text("broken"), MARHABA "\xC0\x80");
    EXPECT_TRUE(capture.MessageContains("ArabicStringShaper::Shape>"));
    EXPECT_EQ(m_table.GetString("broken")->byteSize, 13u);
}

TEST_F(StringTableShapingTest, UnshapedLoadsAndLanguageSwitchesKeepTheStoredTexts)
{
    ASSERT_TRUE(m_table.LoadLanguage("stringtables/game_arabic.str"));
    EXPECT_EQ(Text("greeting"), MARHABA " " SALAM);
    EXPECT_EQ(m_table.GetString("greeting")->characterCount, 10u);

    ASSERT_TRUE(m_table.LoadLanguage("stringtables/game_arabic.str", StringTableShaping::RightToLeft));
    EXPECT_NE(Text("greeting"), MARHABA " " SALAM);
    // Switching to a left-to-right language drops the shaped texts with the body they belonged to.
    ASSERT_TRUE(m_table.LoadLanguage("stringtables/game_english_us.str"));
    EXPECT_EQ(Text("greeting"), "Hello");
    ASSERT_TRUE(m_table.LoadLanguage("stringtables/game_arabic.str", StringTableShaping::RightToLeft));
    m_table.Clear();
    EXPECT_EQ(m_table.GetString("greeting"), nullptr);
}

TEST(StringTable, ArabicIsTheRightToLeftLanguage)
{
    EXPECT_TRUE(StringTable::IsRightToLeftLanguage("arabic"));
    EXPECT_TRUE(StringTable::IsRightToLeftLanguage("ar"));
    for (const char* language : {"english_us", "en", "Arabic", "", "arabicx"})
    {
        EXPECT_FALSE(StringTable::IsRightToLeftLanguage(language)) << language;
    }
    EXPECT_FALSE(StringTable::IsRightToLeftLanguage(nullptr));
}
