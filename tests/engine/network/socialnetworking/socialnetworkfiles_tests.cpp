// The social layer's files on disk: the saved provider state written and read back, its permissions and
// form, damaged copies of both files, and the shipped provider settings file.
#include "engine/network/socialnetworking/socialnetworkmanager.h"
#include "engine/tinyxml/xmlfile.h"
#include "tests/engine/network/socialnetworking/socialnetworktesting.h"
#include "tests/game/builddatamount.h"
#include "tests/support/fakesocialprovider.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <sys/stat.h>
#include <vector>

using Vellum::SocialNetworkManager;
using VellumTest::FakeSocialProvider;
using VellumTest::LogLines;

namespace
{
using Lines = std::vector<std::string>;

// The ids are placed so that each part can be checked alone: a.2 and WEEKLY stand only in blocks
// for a product, a.1 and CLASSIC_SCORES also have ids of the provider's own, and the provider
// section names "one" but not "two".
const char* const kSettings =
    "<socialNetworkProviderSettings>"
    "<achievements><achievement id=\"a.1\" name=\"First\" range=\"3\" secret=\"1\"/>"
    "<specificAchievements product=\"SD\" platform=\"win32\"><achievement id=\"a.2\" description=\"d\"/>"
    "</specificAchievements></achievements>"
    "<leaderboards><leaderboard id=\"CLASSIC_SCORES\" displayText=\"Classic\" visible=\"1\"/>"
    "<specificLeaderboards product=\"SD,HD\"><leaderboard id=\"WEEKLY\"/></specificLeaderboards></leaderboards>"
    "<providers><provider id=\"one\"><providerSettings><providerSetting id=\"k\" value=\"v\"/></providerSettings>"
    "<providerAchievements><providerAchievement id=\"a.1\" providerID=\"svc.1\"/></providerAchievements>"
    "<providerLeaderboards><providerLeaderboard id=\"CLASSIC_SCORES\" providerID=\"svc.c\"/>"
    "</providerLeaderboards></provider></providers>"
    "</socialNetworkProviderSettings>";

// The test framework builds a new fixture for each test, so files and log lines do not carry over
// from one test to the next.
class SocialFilesTest : public ::testing::Test
{
protected:
    VellumTest::SocialFiles files;
    VellumTest::ReportCapture log;
};
} // namespace

TEST_F(SocialFilesTest, TwoProvidersStateIsSavedInRegistrationOrderForTheUserOnlyAndReadBack)
{
    FakeSocialProvider one(2, "one");
    FakeSocialProvider two(64, "two");
    // Only the first provider gets a state to save; the second keeps its default, so the file must
    // also cope with a provider that has nothing to store.
    one.stateToSave = "token-1";
    SocialNetworkManager manager;
    manager.RegisterProvider(&one);
    manager.RegisterProvider(&two);
    const std::string path = files.Path("sndata.xml");
    ASSERT_TRUE(manager.SaveProviderState(path.c_str()));
    const std::string text = files.Get("sndata.xml");
    // Searching backwards from position 0 can match at the start only, so a result of 0 means the
    // text begins with this element.
    EXPECT_EQ(text.rfind("<providerSavedSettings version=\"1.0.0.0\">", 0), 0u) << "no declaration: " << text;
    const std::string opening = "<providerSave providerID=\"";
    Lines ids;
    // Collects the provider ids in file order. The search text holds the space and the attribute
    // name, so the root element, whose name begins the same way, does not match. From
    // providerID="two" the part between the quotes, two, is kept.
    for (size_t at = text.find(opening); at != std::string::npos; at = text.find(opening, at + 1))
    {
        const size_t start = at + opening.size();
        ids.push_back(text.substr(start, text.find('"', start) - start));
    }
    EXPECT_EQ(ids, (Lines{"one", "two"}));
    struct stat info = {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    // The mask keeps the permission bits and drops the file type. 0600 lets the owner read and
    // write and gives group and others nothing, which matters because the state can hold a token.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    // Saving again keeps the permissions even of a file someone opened up.
    ::chmod(path.c_str(), 0644);
    // Opening an existing file does not change its mode, so a save that relied on the mode given
    // at creation would leave 0644 here.
    ASSERT_TRUE(manager.SaveProviderState(path.c_str()));
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    const std::string settings = files.Put("settings.xml", kSettings);
    // Cleared so that the first line examined below is the first one of the load and not one left
    // by the saves.
    log.Clear();
    manager.LoadSettings(settings.c_str(), path.c_str(), "SD", nullptr);
    // Each provider is handed the state stored under its own id, and once only.
    EXPECT_EQ(one.savedStates, Lines{"token-1"});
    EXPECT_EQ(two.savedStates, Lines{"-"}) << "an empty element of its own";
    EXPECT_EQ(LogLines(log).front(), "Found a provider save node");
    // A fatal check, because the next lines call through the pointer.
    ASSERT_NE(one.GetAward("a.1"), nullptr);
    EXPECT_STREQ(one.GetAward("a.1")->GetProviderID(), "svc.1");
    EXPECT_STREQ(one.GetBoard("CLASSIC_SCORES")->GetProviderID(), "svc.c");
    EXPECT_STREQ(one.GetProviderSetting("k"), "v");
    // The settings have no entry for "two", and the missing value reads as an empty string and not
    // as null.
    EXPECT_STREQ(two.GetProviderSetting("k"), "");
    EXPECT_NE(one.GetAward("a.2"), nullptr);
    // A leaderboard proxy without a bound board answers an empty id, so a preferred provider is
    // needed before WEEKLY can be read back.
    manager.SetPreferredProvider(2);
    EXPECT_STREQ(manager.GetLeaderboard("WEEKLY")->GetId(), "WEEKLY");
    EXPECT_TRUE(manager.GetAchievement("a.1")->IsSecret());
    manager.Shutdown();
}

TEST_F(SocialFilesTest, ReadingTakesTheFirstMatchingElementOfAnyVersionAndSkipsOnesWithoutAnId)
{
    // Each entry tests one rule. The version 9 is not refused, the element without a providerID is
    // skipped, ONE does not match one because case counts, and of the two exact matches the first
    // is taken.
    const std::string path = files.Put("sndata.xml", "<providerSavedSettings version=\"9\">"
                                                     "<providerSave state=\"no id\"/>"
                                                     "<providerSave providerID=\"ONE\" state=\"case\"/>"
                                                     "<providerSave providerID=\"one\" state=\"first\"/>"
                                                     "<providerSave providerID=\"one\" state=\"second\"/>"
                                                     "</providerSavedSettings>");
    const std::string settings = files.Put("settings.xml", kSettings);
    FakeSocialProvider one(2, "one");
    FakeSocialProvider absent(4, "absent");
    SocialNetworkManager manager;
    manager.RegisterProvider(&one);
    manager.RegisterProvider(&absent);
    manager.LoadSettings(settings.c_str(), path.c_str(), "SD", nullptr);
    EXPECT_EQ(one.savedStates, Lines{"first"});
    // A provider without an element is still told, with an empty string. The "-" of the test above
    // stands for an element that exists but holds no state.
    EXPECT_EQ(absent.savedStates, Lines{""});

    // No provider: nothing looked up. No saved state yet (a first start) is one quiet line, not an error; a
    // saved state that does not parse is one.
    SocialNetworkManager empty;
    log.Clear();
    empty.LoadSettings(settings.c_str(), path.c_str(), "SD", nullptr);
    EXPECT_TRUE(LogLines(log).empty());
    empty.LoadSettings(settings.c_str(), files.Path("none.xml").c_str(), "SD", nullptr);
    EXPECT_EQ(LogLines(log),
              Lines{"SocialNetworkManager::LoadSettings> No saved provider state yet (" + files.Path("none.xml") + ")."});
    log.Clear();
    const std::string damaged = files.Put("damaged.xml", "<providerSavedSettings");
    empty.LoadSettings(settings.c_str(), damaged.c_str(), "SD", nullptr);
    ASSERT_FALSE(LogLines(log).empty());
    // Only the start of the line is compared, since the rest is the parser's own reason.
    EXPECT_EQ(LogLines(log).back().rfind("Error parsing file: " + damaged + ", Reason: ", 0), 0u) << LogLines(log).back();

    // A destination that cannot be opened is reported and nothing is left behind.
    log.Clear();
    const std::string blocked = files.Path("missing-folder/file/sndata.xml");
    // Putting a regular file where the path needs a folder makes the open fail whatever rights the
    // test runs with.
    files.Put("missing-folder/file", "a file where a folder should be");
    EXPECT_FALSE(manager.SaveProviderState(blocked.c_str()));
    EXPECT_EQ(log.Panics(), 1u);
    EXPECT_TRUE(log.MessageContains("Failed to save the xml document: Couldn't open destination file"));
    manager.Shutdown();
}

TEST_F(SocialFilesTest, EveryTruncationAndRandomDamageOfBothFilesLoadsWithoutACrash)
{
    // Saves a real file first, so the damaged copies below start from the text the manager itself
    // writes.
    FakeSocialProvider reference(2, "one");
    reference.stateToSave = "token";
    std::string saved;
    {
        SocialNetworkManager writer;
        writer.RegisterProvider(&reference);
        ASSERT_TRUE(writer.SaveProviderState(files.Path("reference.xml").c_str()));
        saved = files.Get("reference.xml");
        writer.Shutdown();
    }
    const std::string settings = kSettings;
    // A fixed seed gives the same sequence on each run, so a case that fails can be repeated.
    std::mt19937 random(49);
    const std::string hostile = "<>\"'&=/ \x80\xff\xc3\0";
    // Takes a copy of the text and makes 1 to 4 edits: overwriting a character, erasing up to 8,
    // or inserting one. The lambda shares the generator by reference, so successive calls give
    // different damage.
    auto damage = [&](std::string text) {
        const int edits = 1 + int(random() % 4);
        // An erase can empty the text. The loop must then stop, because the remainder by a size of
        // zero below would be undefined.
        for (int i = 0; i < edits && !text.empty(); ++i)
        {
            const size_t at = random() % text.size();
            switch (random() % 3)
            {
            case 0: text[at] = hostile[random() % hostile.size()]; break;
            // The count may run past the end; erase then stops at the end of the string.
            case 1: text.erase(at, 1 + random() % 8); break;
            default: text.insert(at, 1, hostile[random() % hostile.size()]); break;
            }
        }
        return text;
    };
    std::vector<std::pair<std::string, std::string>> cases; // (settings, saved state)
    // Cuts the settings at each length from 0, an empty file, up to one character short of the
    // whole. The saved state stays intact, so a failure points at the settings; the next loop does
    // the reverse.
    for (size_t length = 0; length < settings.size(); ++length)
    {
        cases.emplace_back(settings.substr(0, length), saved);
    }
    for (size_t length = 0; length < saved.size(); ++length)
    {
        cases.emplace_back(settings, saved.substr(0, length));
    }
    for (int i = 0; i < 300; ++i)
    {
        // Here both files are damaged together, which the two loops above do not try.
        cases.emplace_back(damage(settings), damage(saved));
    }
    for (const auto& [settingsText, savedText] : cases)
    {
        const std::string settingsPath = files.Put("settings.xml", settingsText);
        const std::string savedPath = files.Put("sndata.xml", savedText);
        // The provider and the manager are new for each case, so what one damaged file left behind
        // cannot hide or cause a failure in the next.
        FakeSocialProvider provider(2, "one");
        SocialNetworkManager manager;
        manager.RegisterProvider(&provider);
        manager.SetPreferredProvider(2);
        {
            // Reports are expected from damaged input, so the load gets a capture of its own. It
            // ends before the checks that follow.
            VellumTest::ReportCapture quiet;
            manager.LoadSettings(settingsPath.c_str(), savedPath.c_str(), "SD", nullptr);
        }
        // Every answer stays usable, whatever survived.
        ASSERT_NE(manager.GetLeaderboard("CLASSIC_SCORES"), nullptr);
        // Calling through the proxy goes further than the null check: the settings may have lost
        // this board, and posting must then still be harmless.
        manager.GetLeaderboard("CLASSIC_SCORES")->PostScore(1);
        ASSERT_NE(manager.GetAchievement("a.1"), nullptr);
        manager.GetAchievement("a.1")->ForceUnlock();
        manager.Shutdown();
    }
}

TEST(ShippedSocialSettings, LoadWithoutAReportAndListEveryBoardAndEverySocialId)
{
    // Stops at once and names the folder, as without the data the checks below would fail for a
    // reason that is hard to see.
    ASSERT_TRUE(PulpstrikeTest::BuildDataMount::Has("xml/socialNetworks.xml"))
        << "the build's data is missing from " << PulpstrikeTest::BuildDataMount::Folder();
    PulpstrikeTest::BuildDataMount mount("socialsettingstests");
    VellumTest::ReportCapture log;
    FakeSocialProvider provider(2, "shipped");
    SocialNetworkManager manager;
    manager.RegisterProvider(&provider);
    // No saved-state path is given, and that must not be reported either, since the next line
    // wants an empty log.
    manager.LoadSettings("xml/socialNetworks.xml", nullptr, "SD", nullptr);
    EXPECT_EQ(log.Reports().size(), 0u) << log.Interleaved();
    manager.SetPreferredProvider(2);
    for (const char* board : {"CLASSIC_SCORES", "NEW_MODE_SCORES", "TOTAL_FRUIT_KILLED", "CLASSIC_WEEKLY_SCORES",
                              "NEW_MODE_WEEKLY_SCORES"})
    {
        // An id that is not listed gets the shared catch-all proxy, so a different pointer proves
        // that the settings list this board.
        EXPECT_NE(manager.GetLeaderboard(board), manager.GetLeaderboard("")) << board;
        ASSERT_NE(provider.GetBoard(board), nullptr) << board;
        EXPECT_STRNE(provider.GetBoard(board)->GetDisplayText(), "") << board;
    }
    // The achievement list is optional in the build's data; without it this part is skipped and
    // the test still passes.
    if (PulpstrikeTest::BuildDataMount::Has("xml/achievementList.xml"))
    {
        TiXmlDocument list;
        ASSERT_TRUE(Vellum::XmlLoadFile(list, "xml/achievementList.xml"));
        int listed = 0;
        for (const TiXmlElement* entry = list.RootElement()->FirstChildElement("achievement"); entry != nullptr;
             entry = entry->NextSiblingElement("achievement"))
        {
            const char* socialId = entry->Attribute("social_id");
            // An achievement without a social id is allowed and is left out of the count.
            if (socialId != nullptr)
            {
                ++listed;
                EXPECT_NE(manager.GetAchievement(socialId), manager.GetAchievement("")) << socialId;
            }
        }
        // Without this a list in which no entry has a social id would pass with nothing compared.
        EXPECT_GT(listed, 0);
    }
    manager.Shutdown();
}
