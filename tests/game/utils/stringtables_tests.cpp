// The game's string table loaded from the build's own files for the player's language, and its look-ups.
#include "engine/userinterface/userinterfacemanager.h"
#include "game/gamework.h"
#include "game/utils/stringtables.h"
#include "tests/engine/userinterface/uidatafiles.h"
#include "tests/game/builddatamount.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

using namespace Pulpstrike;

namespace
{
class GameStringTableTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(PulpstrikeTest::BuildDataMount::Has("stringtables/PulpstrikeMoxyInGales_header.str"))
            << "the build's string tables are missing from " << PulpstrikeTest::BuildDataMount::Folder()
            << " (bash scripts/build makes them)";
    }
    void TearDown() override
    {
        UnloadStringTables();
        gameWork.language = 0;
    }

    PulpstrikeTest::BuildDataMount mount{"stringtabletests"};
    VellumTest::ReportCapture log;
};
} // namespace

TEST_F(GameStringTableTest, TheLanguagesTableFallsBackToUsEnglish)
{
    struct Case
    {
        int language;
        const char* name;
        bool fallsBack;
    };
    for (const Case c : {Case{0, "english_us", false}, Case{25, "english_us", false},
                         Case{19, "arabic", true}, Case{2, "french", true}})
    {
        log.Clear();
        gameWork.language = Vellum::u8(c.language);
        LoadStringTables();
        EXPECT_TRUE(AreStringTablesLoaded());
        EXPECT_STREQ(GetLocalisedString("TITLE_GAME"), "Pulpstrike") << c.name;
        EXPECT_EQ(log.MessageContains("falling back to 'english_us'"), c.fallsBack) << c.name;
        EXPECT_EQ(log.Assertions(), 0u) << c.name;
        // The UI resolves its texts from the same table, under the language asked for.
        Vellum::UserInterfaceManager* ui = Vellum::UserInterfaceManager::GetInstance();
        EXPECT_EQ(ui->GetDefaultStringTable(), &gameWork.stringTables);
        EXPECT_STREQ(ui->GetLanguageSuffix().c_str(), c.name);
        EXPECT_STREQ(ui->GetFallbackLanguageSuffix().c_str(), "english_us");
    }
}

TEST_F(GameStringTableTest, AMissingKeyIsReportedAndStandsForItself)
{
    LoadStringTables();
    const char* key = "NO_SUCH_KEY";
    EXPECT_EQ(GetLocalisedString(key), key);
    EXPECT_TRUE(log.HasMessage("Couldn't find the string entry for \"NO_SUCH_KEY\""));
    EXPECT_STREQ(GetLocalisedString(nullptr), "");
}

TEST_F(GameStringTableTest, UnloadingTwiceUnloadsOnceAndLeavesOnlyKeys)
{
    LoadStringTables();
    UnloadStringTables();
    UnloadStringTables();
    EXPECT_FALSE(AreStringTablesLoaded());
    EXPECT_EQ(log.Assertions(), 0u);
    EXPECT_EQ(Vellum::UserInterfaceManager::GetInstance()->GetDefaultStringTable(), nullptr);
    EXPECT_STREQ(GetLocalisedString("TITLE_GAME"), "TITLE_GAME");
}

TEST_F(GameStringTableTest, WithoutTheFilesTheGameRunsOnKeys)
{
    // Empty files ahead of the build's data.
    VellumTest::UIDataFiles files;
    files.Put("stringtables/PulpstrikeMoxyInGales_header.str", "");
    files.Put("stringtables/PulpstrikeMoxyInGales_english_us.str", "");
    LoadStringTables();
    EXPECT_TRUE(log.HasCondition("backupLoadSuccess"));
    EXPECT_TRUE(log.HasMessage(
        "Failed loading backup stringtable 'stringtables/PulpstrikeMoxyInGales_english_us.str'."));
    EXPECT_STREQ(GetLocalisedString("TITLE_GAME"), "TITLE_GAME");
}
