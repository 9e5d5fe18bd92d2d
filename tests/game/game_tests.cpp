// The game object: its language table and command line, the orientation refusal, the old-device rule, the
// splash clock, the factory's choice and the social settings.
#include "engine/startup/applicationevents.h"
#include "game/core/gamework.h"
#include "game/game.h"
#include "game/gamefactory.h"
#include "game/gametask/framedriver.h"
#include "tests/engine/file/tempfolder.h"
#include "tests/game/core/gameworktesting.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

using Pulpstrike::Game;
using Pulpstrike::gameWork;

namespace
{
// A game object for one test; the frame driver and gameWork are put back around it.
class GameTest : public PulpstrikeTest::GameWorkTest
{
protected:
    // The base goes up first and comes down last, so the frame driver is reset both times while
    // the base's setup is in force.
    void SetUp() override
    {
        GameWorkTest::SetUp();
        Pulpstrike::ResetFrameDriver();
    }
    void TearDown() override
    {
        Pulpstrike::ResetFrameDriver();
        GameWorkTest::TearDown();
    }

    // SelectLanguage on a command line (the program's name first).
    void SelectLanguage(std::vector<std::string> arguments)
    {
        // Inserted before any pointer is taken, since growing the vector would move the strings
        // that argv points into.
        arguments.insert(arguments.begin(), "pulpstrike");
        std::vector<char*> argv;
        for (std::string& argument : arguments)
        {
            argv.push_back(argument.data());
        }
        // Ends argv the way main receives it; the count passed below leaves this null out.
        argv.push_back(nullptr);
        // Puts the code back to "en", so a row that changes nothing shows "en" and not the code of
        // the row before.
        game.SetLanguage("en");
        game.SelectLanguage(Vellum::s32(arguments.size()), argv.data());
    }

    // Declared before the game, so it already captures while the game is constructed and still
    // does while it is destroyed.
    VellumTest::ReportCapture capture;
    Game game;
};
} // namespace

TEST(GameLanguage, CodesMapExactlyToTheGamesLanguageIndex)
{
    // Codes match whole and with their case: "en-GB" gives 1 but "en-gb" gives 0, and "fr-FR"
    // isn't shortened to "fr". Index 0 is both English and the answer for an unknown, empty or
    // null code.
    const struct
    {
        const char* code;
        int index;
    } cases[] = {
        {"fr", 2},   {"es", 3},  {"de", 4},  {"it", 5},  {"ko", 11}, {"ja", 12}, {"zh", 13},      {"zh-Hant", 13},
        {"spa", 14}, {"pl", 15}, {"pt", 16}, {"br", 17}, {"ru", 18}, {"ar", 19}, {"en", 0},       {"ZH", 0},
        {"zh-Hans", 13}, {"en-GB", 1}, {"nl", 6}, {"sv", 7}, {"da", 8}, {"no", 9}, {"fi", 10}, {"en-gb", 0},
        {"De", 0}, {"", 0},  {"fr-FR", 0}, {nullptr, 0},
    };
    for (const auto& c : cases)
    {
        // A null code is swapped for text because streaming a null char pointer is undefined.
        EXPECT_EQ(Pulpstrike::LanguageIndexFromCode(c.code), c.index) << (c.code != nullptr ? c.code : "(null)");
    }
}

TEST_F(GameTest, DashLangAsTheFirstArgumentSetsTheCodeAndItsIndexOnAFastDevice)
{
    // The option counts only in first place: behind "/UT-Disable" it is ignored and the language
    // stays "en". Arguments after the code don't matter.
    const struct
    {
        std::vector<std::string> arguments;
        const char* code;
        int index;
    } cases[] = {
        {{"-lang", "de"}, "de", 4},
        {{"-langXY", "de"}, "de", 4}, // only five characters are compared
        {{"-lang"}, "en", 0},         // no code: nothing changes
        {{"/UT-Disable", "-lang", "fr"}, "en", 0},
        {{"-lang", "zh-Hant", "extra"}, "zh-Hant", 13},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.arguments[0]);
        SelectLanguage(c.arguments);
        EXPECT_STREQ(game.GetLanguage(), c.code);
        EXPECT_EQ(gameWork.language, c.index);
        // Holds in every row, including those that leave the language alone.
        EXPECT_TRUE(game.IsFastDevice());
        EXPECT_STREQ(game.GetDeviceName(), "PC");
    }
    // The capture spans the whole table, so one row logging this line is enough.
    EXPECT_TRUE(capture.MessageContains("Localizing to en."));
}

TEST_F(GameTest, RefusesEveryOrientationButTwoAndThreeAndStopsListeningWhenGone)
{
    // The event belongs to a single shared object, so every living Game listens to the same one,
    // the fixture's included.
    Vellum::Event2<int, bool*>& query = Vellum::ApplicationEvents::GetInstance().onRequestPermission;
    for (int orientation : {0, 1, 2, 3, 4})
    {
        // Starts as true, so a false afterwards can only come from a listener refusing the
        // orientation.
        bool allowed = true;
        query.Invoke(orientation, &allowed);
        EXPECT_EQ(allowed, orientation == 2 || orientation == 3) << orientation;
    }
    {
        // Two games listen inside this block, and an orientation refused by both stays refused.
        Game second;
        bool allowed = true;
        query.Invoke(1, &allowed);
        EXPECT_FALSE(allowed);
    }
    // The second game's listener left with it; asking again reaches only the live game.
    bool allowed = true;
    // A listener left behind would be called here on a destroyed game.
    query.Invoke(2, &allowed);
    EXPECT_TRUE(allowed);
}

TEST_F(GameTest, OnlyTheOldestHandheldsCountAsOldDevices)
{
    // The iPhone 1G and 3G and the first iPod Touch are old whatever the system version. For the
    // iPod Touch 2G the version decides: 3.1 is old, 4.2 is not, and an unknown one is not.
    const struct
    {
        const char* model;
        const char* os;
        bool old;
    } cases[] = {
        {"iPhone 1G", nullptr, true},     {"iPhone 3G", "4.0", true},        {"iPod Touch 1G", "2.1", true},
        {"iPod Touch 2G", "3.1", true},   {"iPod Touch 2G", "4.2", false},  {"iPod Touch 2G", nullptr, false},
        {"iPhone 3GS", "3.0", false},     {nullptr, "1.0", false},
    };
    for (const auto& c : cases)
    {
        // A new game for each row, so no model or version carries over from the row before.
        Game device;
        device.SetDeviceModel(c.model, c.os);
        EXPECT_EQ(device.IsOldDevice(), c.old) << (c.model != nullptr ? c.model : "(null)");
        // A null model or version reads back as an empty string, never as null.
        EXPECT_STREQ(device.GetDeviceModelText(), c.model != nullptr ? c.model : "");
        EXPECT_STREQ(device.GetOsVersionText(), c.os != nullptr ? c.os : "");
    }
}

TEST_F(GameTest, TheSplashClockFallsAtTwiceTheFrameTimeAndStopsAtZero)
{
    EXPECT_FLOAT_EQ(game.GetSplashTime(), 1.5f);
    for (int frame = 1; frame <= 7; ++frame)
    {
        // Each frame takes 2 x 0.1 = 0.2 s off, so seven frames take 1.4 s of the 1.5 s.
        game.Update(0.1f);
    }
    EXPECT_NEAR(game.GetSplashTime(), 0.1f, 1e-5f) << "seven frames of 0.1 s leave 0.1 s";
    game.Update(0.1f);
    // Compared exactly: the eighth frame would reach about -0.1 s, and the clock is held at zero.
    EXPECT_EQ(game.GetSplashTime(), 0.0f) << "gone after the eighth";
    game.Update(-1.0f);
    EXPECT_EQ(game.GetSplashTime(), 0.0f) << "it only falls";
}

TEST_F(GameTest, ALongLoadingFrameTakesNoMoreThanATenthOfASecondOffTheSplash)
{
    // The frame counts as 0.1 s at most and is then doubled, so 1.5 - 0.2 = 1.3 s remain.
    // Unlimited, 2.5 s would take off 5 s and end the splash at once.
    game.Update(2.5f); // the frame that brings the game task up on a busy machine
    EXPECT_NEAR(game.GetSplashTime(), 1.3f, 1e-5f);
    // A negative time counts as none; doubled and subtracted as it stands, it would raise the
    // clock to 3.3 s.
    game.Update(-1.0f);
    EXPECT_NEAR(game.GetSplashTime(), 1.3f, 1e-5f) << "a clock going back adds nothing";
}

TEST_F(GameTest, ItsVersionIsTheProjectsAndItsAnswersAreTheGames)
{
    EXPECT_STREQ(game.GetVersion(), "1.6.3");
    EXPECT_FLOAT_EQ(game.GetScaleFactor(), 2.0f);
    EXPECT_STREQ(game.GetTitle(), "Pulp Strike");
    EXPECT_STREQ(game.GetExtraText(), "FIX!");
    // Compares addresses: GetGame must return the fixture's own object, not an equal one.
    EXPECT_EQ(Pulpstrike::GetGame(), &game);
    // The local user is ready without being signed in to the social service.
    EXPECT_TRUE(Pulpstrike::IsLocalUserReady());
    EXPECT_FALSE(Pulpstrike::IsSignedInToSocial());
}

TEST(GameFactoryChoice, TheExampleAnswersOnlyItsThreeOptions)
{
    // An option may stand anywhere, as "-demo2d" does in second place, but must match whole:
    // "-uidemogallery" is refused, unlike "-langXY", which passes for "-lang".
    const struct
    {
        std::vector<std::string> arguments;
        bool example;
    } cases[] = {
        {{}, false},
        {{"-uidemo", "gallery"}, true},
        {{"/UT-Disable", "-demo2d"}, true},
        {{"-example"}, true},
        {{"-lang", "de"}, false},
        {{"-uidemogallery"}, false},
    };
    for (const auto& c : cases)
    {
        std::vector<std::string> arguments = c.arguments;
        arguments.insert(arguments.begin(), "pulpstrike");
        std::vector<char*> argv;
        for (std::string& argument : arguments)
        {
            argv.push_back(argument.data());
        }
        // This argv has no null at its end, so the search must stop at the count it is given.
        EXPECT_EQ(Pulpstrike::WantsExampleApplication(int(argv.size()), argv.data()), c.example)
            << (c.arguments.empty() ? "(none)" : c.arguments[0]);
    }
}

namespace
{
// The social settings with the environment and configuration home of the test.
class SocialSettingsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Every variable is saved before the first one is changed, so TearDown can put back what
        // the process started with.
        Keep("PULPSTRIKE_SOCIAL_KEY");
        Keep("PULPSTRIKE_SOCIAL_SECRET");
        Keep("XDG_CONFIG_HOME");
        Keep("PULPSTRIKE_PROVIDER4_USER");
        Keep("PULPSTRIKE_PROVIDER4_PASSWORD");
        unsetenv("PULPSTRIKE_SOCIAL_KEY");
        unsetenv("PULPSTRIKE_SOCIAL_SECRET");
        unsetenv("PULPSTRIKE_PROVIDER4_USER");
        unsetenv("PULPSTRIKE_PROVIDER4_PASSWORD");
        // Points the configuration home at the test's own folder, which keeps the user's real
        // social.conf out of the results.
        setenv("XDG_CONFIG_HOME", config.Path().c_str(), 1);
    }
    void TearDown() override
    {
        for (const auto& [name, value] : kept)
        {
            // A variable that was unset is removed again, not set to an empty string, because a
            // program can tell the two apart.
            if (value.has_value())
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
    }
    void Keep(const char* name)
    {
        // The value is copied into a string at once, since a later setenv or unsetenv may
        // invalidate the pointer from getenv.
        const char* value = std::getenv(name);
        kept.emplace_back(name, value != nullptr ? std::optional<std::string>(value) : std::nullopt);
    }
    void WriteConfig(const std::string& text)
    {
        // Opening a file for writing doesn't create its folders, so they are made first; folders
        // that already exist are no error.
        std::filesystem::create_directories(config.Path("Larkspire/Pulpstrike"));
        // The temporary stream closes at the end of this statement, so the text is on file before
        // a test calls Reload.
        std::ofstream(config.Path("Larkspire/Pulpstrike/social.conf")) << text;
    }

    VellumTest::TempFolder config;
    std::vector<std::pair<std::string, std::optional<std::string>>> kept;
    // Constructed before SetUp changes the environment. The tests question it only afterwards, and
    // call Reload after each change to the file or a variable.
    Pulpstrike::SocialSettings settings;
};
} // namespace

TEST_F(SocialSettingsTest, UnsetGivesNullTheFileGivesItsValuesAndTheEnvironmentWins)
{
    // With neither a variable nor a file the answer is null, which callers must check before using
    // it as text.
    EXPECT_EQ(settings.GetKey(), nullptr);
    EXPECT_EQ(settings.GetSecret(), nullptr);

    // Trailing blanks and a Windows line end are not part of a value.
    WriteConfig("# social provider\n  key=fileKey123 \r\nsecret=fileSecret\n");
    // The comment line is skipped and the blanks before "key" are ignored too.
    settings.Reload();
    EXPECT_STREQ(settings.GetKey(), "fileKey123");
    EXPECT_STREQ(settings.GetSecret(), "fileSecret");

    // Only the secret is set here, so the key still comes from the file: the environment wins for
    // each value by itself, not for the whole set.
    setenv("PULPSTRIKE_SOCIAL_SECRET", "envSecret", 1);
    settings.Reload();
    EXPECT_STREQ(settings.GetKey(), "fileKey123");
    EXPECT_STREQ(settings.GetSecret(), "envSecret");
}

TEST_F(SocialSettingsTest, TheProviderFourLoginIsEmptyByDefaultThenFromTheFileOrTheEnvironment)
{
    EXPECT_EQ(settings.GetProvider4User(), nullptr);
    EXPECT_EQ(settings.GetProvider4Password(), nullptr);
    // A "#" inside a value belongs to it; it doesn't start a comment there.
    WriteConfig("user=fileUser\npassword=p@ss w0rd#1\n");
    settings.Reload();
    EXPECT_STREQ(settings.GetProvider4User(), "fileUser");
    EXPECT_STREQ(settings.GetProvider4Password(), "p@ss w0rd#1") << "inner blanks and symbols are kept";
    // Replaces the user alone; the password keeps coming from the file after the reload.
    setenv("PULPSTRIKE_PROVIDER4_USER", "envUser", 1);
    settings.Reload();
    EXPECT_STREQ(settings.GetProvider4User(), "envUser");
    EXPECT_STREQ(settings.GetProvider4Password(), "p@ss w0rd#1");
}
