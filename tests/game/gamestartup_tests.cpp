// Start-up's fonts and values: the CJK branch on the real collection font, the one font of Russian and Arabic,
// the Latin pair from the font manager's cache with the fallback link, the content check's list of the fonts
// each language is drawn with, the report of a font that does not load, and the reset values.
#include "engine/font/fontcacheobjectttf.h"
#include "engine/font/fontinterface.h"
#include "engine/texture/textureatlasformat.h"
#include "engine/userinterface/userinterfacemanager.h"
#include "game/core/gamework.h"
#include "game/core/screencache.h"
#include "game/gamestartup.h"
#include "game/modes/bonusmanager.h"
#include "game/save/savedata.h"
#include "game/utils/stringtables.h"
#include "game/sound/gamesound.h"
#include "game/sound/vomanager.h"
#include "tests/engine/display/pbufferdisplay.h"
#include "tests/game/core/gameworktesting.h"
#include "tests/game/save/savetesting.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>

using Pulpstrike::gameWork;

namespace
{
// LoadFonts takes its choice from gameWork.language, so each test sets the language first and then
// loads. The fonts land in gameWork and the override path in the user interface manager, both
// global, which is why TearDown clears them even after a test that released its own.
class StartupFonts : public PulpstrikeTest::GameWorkTest
{
protected:
    void SetUp() override
    {
        GameWorkTest::SetUp();
        VellumTest::MountBuildFolder();
        Vellum::FontInterface::GetInstance().Init(1.0f, 1.0f, Vellum::s32(Vellum::kTextureAtlasRGBA8), false);
    }
    void TearDown() override
    {
        // gameWork lets go of its fonts while the manager that owns the cached ones is still
        // running; the other order would leave it holding fonts of a manager already shut down.
        Pulpstrike::ReleaseFonts();
        Vellum::FontInterface::GetInstance().Shutdown();
        // LoadFonts sets this path for some languages, and it would otherwise carry over into the
        // next test's screens.
        Vellum::UserInterfaceManager::GetInstance()->SetFontOverridePath("");
        GameWorkTest::TearDown();
    }

    // Looks at the font's direct fallbacks only, not at the fallbacks of those.
    static bool FallsBackTo(const Vellum::FontCacheObjectTTF* font, const Vellum::FontCacheObjectTTF* fallback)
    {
        const auto& list = font->GetFallbacks();
        return std::find(list.begin(), list.end(), fallback) != list.end();
    }

    VellumTest::ReportCapture capture;
};
} // namespace

TEST_F(StartupFonts, KoreanJapaneseAndChineseUseTheCjkFontForBothAndTheUiFollows)
{
    // The three languages run one after another in the same process, so each round also shows that
    // a load works after the release before it.
    for (int language : {11, 12, 13})
    {
        SCOPED_TRACE(language);
        gameWork.language = Vellum::u8(language);
        Pulpstrike::LoadFonts();
        ASSERT_NE(gameWork.bronic, nullptr);
        ASSERT_NE(gameWork.gangOfFourBigFont, nullptr);
        EXPECT_NE(gameWork.bronic, gameWork.gangOfFourBigFont) << "two font objects on one file";
        EXPECT_TRUE(gameWork.bronic->IsLoaded()) << "face 0 of the collection";
        EXPECT_TRUE(gameWork.gangOfFourBigFont->IsLoaded());
        EXPECT_STREQ(gameWork.bronic->GetPath(), Pulpstrike::kCjkFontPath);
        EXPECT_TRUE(FallsBackTo(gameWork.bronic, gameWork.gangOfFourBigFont));
        EXPECT_EQ(Vellum::UserInterfaceManager::GetInstance()->GetFontOverridePath(), Pulpstrike::kCjkFontPath);
        // The game made these two: releasing them deletes them (a leak would be reported at exit).
        Pulpstrike::ReleaseFonts();
        EXPECT_EQ(gameWork.bronic, nullptr);
    }
    // Checked once after the loop, so it covers the loads and releases of all three languages.
    EXPECT_EQ(capture.Assertions(), 0u) << capture.Interleaved();
}

TEST_F(StartupFonts, OtherLanguagesTakeTheLatinPairFromTheCacheWithTheFallbackLink)
{
    gameWork.language = 4;
    Pulpstrike::LoadFonts();
    ASSERT_NE(gameWork.bronic, nullptr);
    // Asking the manager for a path it has already loaded gives back the cached object. Equal
    // pointers therefore show that gameWork holds the manager's own font, unlike the CJK pair,
    // which the game creates.
    EXPECT_EQ(gameWork.bronic, Vellum::FontInterface::GetInstance().LoadFont(Pulpstrike::kGameFontPath));
    EXPECT_EQ(gameWork.gangOfFourBigFont, Vellum::FontInterface::GetInstance().LoadFont(Pulpstrike::kBigFontPath));
    EXPECT_TRUE(gameWork.bronic->IsLoaded());
    EXPECT_TRUE(gameWork.gangOfFourBigFont->IsLoaded());
    EXPECT_TRUE(FallsBackTo(gameWork.bronic, gameWork.gangOfFourBigFont));
    EXPECT_EQ(capture.Assertions(), 0u) << capture.Interleaved();
    // The cache's fonts stay the manager's: releasing only forgets them.
    Vellum::FontCacheObjectTTF* cached = gameWork.bronic;
    Pulpstrike::ReleaseFonts();
    // Getting the same pointer back shows that the font is still in the cache. It was copied
    // before the release because that clears gameWork.bronic.
    EXPECT_EQ(Vellum::FontInterface::GetInstance().LoadFont(Pulpstrike::kGameFontPath), cached);
}

TEST_F(StartupFonts, RussianAndArabicDrawEverythingInTheFontThatHasTheirLetters)
{
    for (int language : {18, 19})
    {
        SCOPED_TRACE(language);
        gameWork.language = Vellum::u8(language);
        Pulpstrike::LoadFonts();
        Vellum::FontCacheObjectTTF* cyrillicAndArabic =
            Vellum::FontInterface::GetInstance().LoadFont(Pulpstrike::kBigFontPath);
        EXPECT_EQ(gameWork.bronic, cyrillicAndArabic);
        EXPECT_EQ(gameWork.gangOfFourBigFont, cyrillicAndArabic);
        // Both pointers name one object here, so the link that joins the Latin pair would make the
        // font its own fallback, and a lookup of a missing letter could go round in a circle.
        EXPECT_FALSE(FallsBackTo(gameWork.bronic, gameWork.bronic)) << "a font never falls back on itself";
        EXPECT_EQ(Vellum::UserInterfaceManager::GetInstance()->GetFontOverridePath(), Pulpstrike::kBigFontPath);
        Pulpstrike::ReleaseFonts();
    }
    // A Latin language after them keeps each screen's own font again.
    gameWork.language = 2;
    Pulpstrike::LoadFonts();
    // Language 19 had set the override to the big font. If it stayed, every screen would go on
    // being drawn in that font whatever it asks for.
    EXPECT_TRUE(Vellum::UserInterfaceManager::GetInstance()->GetFontOverridePath().IsEmpty());
    EXPECT_EQ(capture.Assertions(), 0u) << capture.Interleaved();
}

// No fixture is needed: the functions that choose a path, a file and a scale take the language
// number and work without the font manager.
TEST(StartupFontChoice, TheContentChecksFontListIsWhatTheStartUpPicksForEveryLanguage)
{
    std::ifstream list(std::string(VELLUM_SOURCE_DIR) + "/tests/data/languagefonts.txt");
    ASSERT_TRUE(list.is_open());
    std::map<std::string, std::string> listed;
    for (std::string line; std::getline(list, line);)
    {
        const size_t tab = line.find('\t');
        // Empty lines, lines starting with # and lines without a tab are passed over. The text
        // before the first tab is the language name, and all that follows it is compared as one
        // string.
        if (!line.empty() && line[0] != '#' && tab != std::string::npos)
        {
            listed[line.substr(0, tab)] = line.substr(tab + 1);
        }
    }
    for (int language = 0; language < 20; ++language)
    {
        // Null means that the language has no font of its own and takes the Latin pair; otherwise
        // its one font stands in both places.
        const char* own = Pulpstrike::GetLanguageFontPath(language);
        std::ostringstream expected;
        expected << (own != nullptr ? own : Pulpstrike::kGameFontPath) << " "
                 << (own != nullptr ? own : Pulpstrike::kBigFontPath) << " "
                 << Pulpstrike::GetLanguageHudFontFile(language) << " " << std::fixed;
        // Together with std::fixed this writes the scale with one decimal, so a scale of 1 has to
        // stand in the list as "1.0", not "1".
        expected.precision(1);
        expected << Pulpstrike::GetLanguageTextScale(language);
        const std::string name = Pulpstrike::GetStringTableLanguageName(language);
        // Indexing adds an empty entry for a name the list lacks, so a missing language fails here
        // against an empty string.
        EXPECT_EQ(listed[name], expected.str()) << name;
    }
    // Each of the 20 names is in the map by now, listed or added by the loop, so a larger size
    // means that the list names a language the game does not have.
    EXPECT_EQ(listed.size(), 20u);
}

TEST_F(StartupFonts, AFontThatDoesNotLoadIsReportedUnderItsNameAndStartUpGoesOn)
{
    // Without the font manager no font loads.
    Vellum::FontInterface::GetInstance().Shutdown();
    // Language 0 takes the Latin pair, so both fonts are asked for and both failures are expected
    // in the report.
    gameWork.language = 0;
    Pulpstrike::LoadFonts();
    EXPECT_TRUE(capture.HasCondition("gameWork.gangOfFourBigFont->m_loaded")) << capture.Interleaved();
    EXPECT_TRUE(capture.HasCondition("gameWork.bronic->m_loaded"));
    // A failed load still leaves a font object in gameWork, so a null check does not detect it;
    // only IsLoaded tells.
    ASSERT_NE(gameWork.bronic, nullptr);
    EXPECT_FALSE(gameWork.bronic->IsLoaded());
}

TEST(StartupValues, ResetGameWorkSetsTheStartValuesWithANewScreenCache)
{
    PulpstrikeTest::ResetTestedGameWork();
    // These three are moved away from their start values first, so that the checks below cannot
    // pass on what was there before.
    gameWork.roundOver = false;
    gameWork.bombSize = 0.0f;
    gameWork.coins = 9;
    Pulpstrike::ResetGameWork();
    EXPECT_EQ(gameWork.taskIndex, 2);
    EXPECT_TRUE(gameWork.roundOver);
    EXPECT_TRUE(gameWork.freshSave);
    EXPECT_FLOAT_EQ(gameWork.bombSize, 50.0f);
    EXPECT_EQ(gameWork.coins, 0);
    EXPECT_EQ(gameWork.mainScreen, nullptr);
    EXPECT_NE(gameWork.screenCache, nullptr);
    // The reset made this cache with no owner but the global pointer, so the test deletes it
    // before gameWork is reset again.
    delete gameWork.screenCache;
    gameWork.screenCache = nullptr;
    PulpstrikeTest::ResetTestedGameWork();
}

namespace
{
// InitGameObjects over a scratch save folder; what it creates is deleted again afterwards.
class StartupGameObjects : public PulpstrikeTest::SaveFolderTest
{
protected:
    void TearDown() override
    {
        delete gameWork.gameSound;
        gameWork.gameSound = nullptr;
        delete gameWork.voManager;
        gameWork.voManager = nullptr;
        // A test that stops before clearing the pointer may leave it on the fixture's own save
        // member, which was not made with new and must not be deleted.
        if (gameWork.saveData != &save)
        {
            delete gameWork.saveData;
        }
        gameWork.saveData = nullptr;
        delete gameWork.screenCache;
        gameWork.screenCache = nullptr;
        Vellum::FontInterface::GetInstance().Shutdown();
        SaveFolderTest::TearDown();
    }
};
} // namespace

TEST_F(StartupGameObjects, AFirstRunHasEveryOptionOnModeZeroAndOneSession)
{
    // Cleared so that a non-null pointer afterwards can only be the save that InitGameObjects
    // made.
    gameWork.saveData = nullptr;
    Pulpstrike::InitGameObjects();
    ASSERT_NE(gameWork.saveData, nullptr);
    EXPECT_NE(gameWork.gameSound, nullptr);
    EXPECT_NE(gameWork.voManager, nullptr);
    EXPECT_TRUE(gameWork.soundOn);
    EXPECT_TRUE(gameWork.musicOn);
    EXPECT_TRUE(gameWork.voOn);
    EXPECT_EQ(gameWork.gameMode, 0);
    EXPECT_TRUE(gameWork.freshSave);
    // The start counts itself, so a first run already reads 1.
    EXPECT_EQ(gameWork.saveData->GetStat("sessions"), 1);
    EXPECT_EQ(gameWork.criticalChance, gameWork.saveData->critical_chance);
    EXPECT_TRUE(Pulpstrike::BonusManager::GetInstance().IsLoaded());
}

TEST_F(StartupGameObjects, TheSavedOptionsAndModeAreReadAndTheOffKeysTakenOutOfTheGamesStatistics)
{
    // Sound and voice-over are stored as off and music is not mentioned, so an option without an
    // entry has to come out on.
    PutSave("<save_file><total type=\"soundOff\" score=\"1\"/><total type=\"voOff\" score=\"1\"/>"
            "<total u=\"true\" type=\"sessions\" score=\"6\"/><state mode=\"NEW_MODE\"/></save_file>");
    gameWork.saveData = nullptr;
    Pulpstrike::InitGameObjects();
    ASSERT_NE(gameWork.saveData, nullptr);
    EXPECT_FALSE(gameWork.soundOn);
    EXPECT_TRUE(gameWork.musicOn);
    EXPECT_FALSE(gameWork.voOn);
    // The mode is saved by name; NEW_MODE gives 1, which differs from the 0 of a first run.
    EXPECT_EQ(gameWork.gameMode, 1);
    // Once read, the choice lives in gameWork.soundOn and voOn, and the key is back at 0 among the
    // statistics.
    EXPECT_EQ(gameWork.saveData->GetStat("soundOff"), 0);
    EXPECT_EQ(gameWork.saveData->GetStat("voOff"), 0);
    // The 6 sessions in the save and this start.
    EXPECT_EQ(gameWork.saveData->GetStat("sessions"), 7);
}
