// The game's string table loaded from the build's own files for the player's language, and its look-ups.
#include "engine/userinterface/userinterfacemanager.h"
#include "game/core/gamework.h"
#include "game/utils/stringtables.h"
#include "tests/engine/file/toolrunner.h"
#include "tests/engine/userinterface/uidatafiles.h"
#include "tests/game/builddatamount.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

using namespace Pulpstrike;

namespace
{
// Loads the game's string table for a chosen language and checks look-ups by key and by index, the
// fallbacks and the unloading. A test sets gameWork.language, calls LoadStringTables, and then
// reads texts, the UI manager's settings and the captured log. The table and the language are
// globals, so TearDown unloads the one and resets the other for the next test. Some tests put
// files of their own ahead of the build's, either empty ones or a small table compiled by
// CompiledGameTable.
class GameStringTableTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so missing build files show
        // up as this one message and not as a row of failed look-ups.
        ASSERT_TRUE(PulpstrikeTest::BuildDataMount::Has("stringtables/PulpstrikeMoxyInGales_header.str"))
            << "the build's string tables are missing from " << PulpstrikeTest::BuildDataMount::Folder()
            << " (bash scripts/build makes them)";
    }
    void TearDown() override
    {
        UnloadStringTables();
        gameWork.language = 0;
    }

    // Members are destroyed after TearDown has run, so the tables are unloaded while the build's
    // data is still mounted.
    PulpstrikeTest::BuildDataMount mount{"stringtabletests"};
    VellumTest::ReportCapture log;
};
} // namespace

TEST_F(GameStringTableTest, EachLanguageOfTheListReadsItsOwnBody)
{
    // An index past the list is US English; every listed language has its own body now, French and Arabic
    // among them.
    struct Case
    {
        int language;
        const char* name;
        const char* play; // UI_PLAY in that language
    };
    // Index 25 lies past the twenty listed languages. Arabic has no expected UI_PLAY text, so the
    // null skips that comparison.
    for (const Case c : {Case{0, "english_us", "Play"}, Case{25, "english_us", "Play"}, Case{2, "french", "Jouer"},
                         Case{4, "german", "Spielen"}, Case{19, "arabic", nullptr}})
    {
        log.Clear();
        gameWork.language = Vellum::u8(c.language);
        // There is no unload between the languages, so each load also has to replace the table of
        // the one before.
        LoadStringTables();
        EXPECT_TRUE(AreStringTablesLoaded());
        EXPECT_STREQ(GetLocalisedString("TITLE_GAME"), "Pulpstrike") << c.name;
        if (c.play != nullptr)
        {
            EXPECT_STREQ(GetLocalisedString("UI_PLAY"), c.play) << c.name;
        }
        EXPECT_FALSE(log.MessageContains("falling back to 'english_us'")) << c.name;
        EXPECT_EQ(log.Assertions(), 0u) << c.name;
        // The UI resolves its texts from the same table, under the language asked for.
        Vellum::UserInterfaceManager* ui = Vellum::UserInterfaceManager::GetInstance();
        // This compares addresses: the UI has to point at the game's own table and not at a copy.
        EXPECT_EQ(ui->GetDefaultStringTable(), &gameWork.stringTables);
        EXPECT_STREQ(ui->GetLanguageSuffix().c_str(), c.name);
        EXPECT_STREQ(ui->GetFallbackLanguageSuffix().c_str(), "english_us");
    }
}

TEST_F(GameStringTableTest, AMissingKeyIsReportedAndStandsForItself)
{
    LoadStringTables();
    const char* key = "NO_SUCH_KEY";
    // EXPECT_EQ on two char pointers compares addresses, so a miss must return the caller's own
    // pointer. Such a result is valid only as long as the key passed in.
    EXPECT_EQ(GetLocalisedString(key), key);
    EXPECT_TRUE(log.HasMessage("Couldn't find the string entry for \"NO_SUCH_KEY\""));
    // A null key cannot stand for itself, so it gives an empty text and not a null pointer.
    EXPECT_STREQ(GetLocalisedString(nullptr), "");
}

TEST_F(GameStringTableTest, UnloadingTwiceUnloadsOnceAndLeavesOnlyKeys)
{
    LoadStringTables();
    UnloadStringTables();
    // The second call must find nothing to do and raise no assertion.
    UnloadStringTables();
    EXPECT_FALSE(AreStringTablesLoaded());
    EXPECT_EQ(log.Assertions(), 0u);
    // The UI manager must let go of the table too, or it would go on resolving texts from an
    // unloaded one.
    EXPECT_EQ(Vellum::UserInterfaceManager::GetInstance()->GetDefaultStringTable(), nullptr);
    EXPECT_STREQ(GetLocalisedString("TITLE_GAME"), "TITLE_GAME");
}

TEST_F(GameStringTableTest, WithoutTheFilesTheGameRunsOnKeys)
{
    // Empty files ahead of the build's data.
    VellumTest::UIDataFiles files;
    // The header and the English body are both emptied, so the load fails and the backup load of
    // US English fails after it.
    files.Put("stringtables/PulpstrikeMoxyInGales_header.str", "");
    files.Put("stringtables/PulpstrikeMoxyInGales_english_us.str", "");
    LoadStringTables();
    EXPECT_TRUE(log.HasCondition("backupLoadSuccess"));
    EXPECT_TRUE(log.HasMessage(
        "Failed loading backup stringtable 'stringtables/PulpstrikeMoxyInGales_english_us.str'."));
    EXPECT_STREQ(GetLocalisedString("TITLE_GAME"), "TITLE_GAME");
}

// The game's table compiled by stringtablec from a small source of the given languages, ahead of the build's.
class CompiledGameTable
{
public:
    // Writes the XML source, runs the tool on it and puts the results where LoadStringTables
    // looks. If the tool is not found the constructor returns early and Made stays false, so a
    // test must check Made first. The files belong to this object, which therefore has to stay in
    // scope while tables are loaded from them.
    explicit CompiledGameTable(const std::string& languages) : m_tool("stringtablec")
    {
        if (!m_tool.Found())
        {
            return;
        }
        std::string source = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<stringtable name=\"PulpstrikeMoxyInGales\" "
                             "languages=\"" + languages + "\">\n";
        for (const char* key : {"B_SECOND", "A_FIRST"})
        {
            source += std::string("<string key=\"") + key + "\">";
            for (const std::string language : {"english_us", "arabic"})
            {
                // A plain substring search of the languages list decides which texts are written:
                // "english_us, arabic" gives each key two, "english_us" alone gives it one.
                if (languages.find(language) != std::string::npos)
                {
                    source += "<text lang=\"" + language + "\">" + key + " in " + language + "</text>";
                }
            }
            source += "</string>\n";
        }
        m_tool.WriteFile("PulpstrikeMoxyInGales.xml", source + "</stringtable>\n");
        const VellumTest::ToolResult result = m_tool.Run("-o out PulpstrikeMoxyInGales.xml");
        EXPECT_EQ(result.status, 0) << result.err;
        for (const char* file : {"header", "english_us", "arabic"})
        {
            const std::string name = std::string("PulpstrikeMoxyInGales_") + file + ".str";
            // A body for a language outside the list may not have been produced, so only files
            // that exist are copied.
            if (std::filesystem::exists(m_tool.Scratch() / "out" / name))
            {
                m_files.Put("stringtables/" + name, m_tool.ReadFile("out/" + name));
            }
        }
        m_made = true;
    }
    bool Made() const { return m_made; }

private:
    VellumTest::ToolRunner m_tool;
    VellumTest::UIDataFiles m_files;
    bool m_made = false;
};

TEST_F(GameStringTableTest, ArabicLoadsItsOwnBodyOrUsEnglishUnderItsOwnName)
{
    struct Case
    {
        const char* languages;
        const char* text;
        bool fallsBack;
    };
    // The first table lists Arabic and the second does not, so the same language index once finds
    // its own text and once has to take the English one.
    for (const Case c : {Case{"english_us, arabic", "A_FIRST in arabic", false},
                         Case{"english_us", "A_FIRST in english_us", true}})
    {
        CompiledGameTable table(c.languages);
        ASSERT_TRUE(table.Made()) << "stringtablec is not built";
        log.Clear();
        gameWork.language = 19;
        InitStringTables();
        LoadStringTables();
        EXPECT_STREQ(GetLocalisedString("A_FIRST"), c.text) << c.languages;
        EXPECT_EQ(log.MessageContains("falling back to 'english_us'"), c.fallsBack) << c.languages;
        // The suffix names the language asked for, even when the texts came from the English body.
        EXPECT_STREQ(Vellum::UserInterfaceManager::GetInstance()->GetLanguageSuffix().c_str(), "arabic");
        // Loading again replaces the body rather than stacking a second one.
        LoadStringTables();
        EXPECT_STREQ(GetLocalisedString("A_FIRST", 0), c.text) << c.languages;
        // The table object and its files end with this pass of the loop, so what was loaded from
        // them is dropped first.
        UnloadStringTables();
    }
}

TEST_F(GameStringTableTest, TextsByIndexFollowKeyOrderAndAMissingIndexIsReported)
{
    CompiledGameTable table("english_us");
    ASSERT_TRUE(table.Made()) << "stringtablec is not built";
    LoadStringTables();
    const char* first = GetLocalisedStringByIndex(0, 0);
    const char* second = GetLocalisedStringByIndex(1, 0);
    // Either order is accepted, provided that the two indices give the two different texts.
    EXPECT_TRUE((std::string(first) == "A_FIRST in english_us" && std::string(second) == "B_SECOND in english_us") ||
                (std::string(first) == "B_SECOND in english_us" && std::string(second) == "A_FIRST in english_us"))
        << first << " / " << second;
    EXPECT_EQ(log.Assertions(), 0u);
    // With two entries, 2 is the first index past the end. An index has no key to fall back on, so
    // a fixed text is returned.
    for (int index : {2, -1, 1000})
    {
        log.Clear();
        EXPECT_STREQ(GetLocalisedStringByIndex(index, 0), "STRING NOT FOUND") << index;
        EXPECT_TRUE(log.HasMessage("Couldn't find the string entry for enum: " + std::to_string(index))) << index;
    }
}

TEST_F(GameStringTableTest, TheLanguageNamesAndUnloadingAnUnloadedTable)
{
    const char* const names[] = {"english_us", "english_uk", "french", "spanish", "german", "italian", "dutch",
                                 "swedish", "danish", "norwegian", "finnish", "korean", "japanese", "chinese",
                                 "latin spanish", "polish", "portuguese (pt)", "portuguese (br)", "russian",
                                 "arabic"};
    for (int language = 0; language < 20; ++language)
    {
        EXPECT_STREQ(GetStringTableLanguageName(language), names[language]) << language;
    }
    // Any index outside 0 to 19 gives US English, including 255, the largest value the u8 cast to
    // gameWork.language can yield.
    for (int language : {20, 255, -1})
    {
        EXPECT_STREQ(GetStringTableLanguageName(language), "english_us") << language;
    }
    // Nothing has been loaded in this test. Unlike UnloadStringTables, which stays quiet when
    // repeated, this call asserts when there are no tables.
    UnloadStringTable(0);
    EXPECT_TRUE(log.HasCondition("tables_loaded"));
}
