// The provider base: its start state, capability bounds, the signed-in state through the virtual flag setter,
// shut-down's releases, the service-side id lookups and the event record; and the settings file as a
// provider reads it: filters, overrides, attribute defaults, the provider section and damaged records.
#include "engine/network/socialnetworking/isocialnetworkprovider.h"
#include "engine/network/socialnetworking/socialnetworkevent.h"
#include "engine/network/socialnetworking/socialnetworksettingsfilter.h"
#include "tests/engine/network/socialnetworking/socialnetworktesting.h"
#include "tests/support/fakesocialprovider.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using VellumTest::FakeSocialProvider;
using VellumTest::LogLines;

namespace
{
using Lines = std::vector<std::string>;

// Counts the flag-D writes that SetLoggedIn makes through the virtual table.
class FlagWatcher final : public FakeSocialProvider
{
public:
    // The name goes to the fake's constructor only; the writes list starts empty, so whatever it
    // holds later came from calls made after construction.
    FlagWatcher() : FakeSocialProvider(2, "watch") {}
    void SetFlagD(bool value) override
    {
        // Recorded before forwarding, and forwarded so that GetFlagD still reads the real state.
        // Direct calls from a test land here too, in the same order as those from SetLoggedIn.
        writes.push_back(value);
        FakeSocialProvider::SetFlagD(value);
    }
    std::vector<bool> writes;
};

// Wraps a body in the root element the loader requires; under a different root nothing is read, as
// the last test shows.
std::string Settings(const std::string& body)
{
    return "<socialNetworkProviderSettings>" + body + "</socialNetworkProviderSettings>";
}
} // namespace

TEST(SocialProvider, StartsWithNoCapabilityPlatformWin32AndFlagsCAndFOn)
{
    // Declared before the provider so that an assertion raised during its construction would also
    // count towards the zero checked below.
    VellumTest::ReportCapture log;
    FakeSocialProvider provider(2, "p");
    for (int i = 0; i < Vellum::SOCIAL_NETWORK_PROVIDER_CAPABILITY_COUNT; ++i)
    {
        EXPECT_FALSE(provider.HasCapability(i)) << i;
    }
    EXPECT_STREQ(provider.GetPlatform(), "win32");
    EXPECT_STREQ(provider.GetProduct(), "");
    EXPECT_TRUE(provider.GetFlagC() && provider.GetFlagF());
    EXPECT_FALSE(provider.GetFlagB() || provider.GetFlagD() || provider.GetFlagE() || provider.IsLoggedIn());
    // An id that was never set gives an empty string, not null, and asking for it raises no
    // assertion.
    EXPECT_STREQ(provider.GetProviderSetting("never"), "");
    EXPECT_EQ(log.Assertions(), 0u);

    // Outside 0..29 both report, read false and write nothing (the neighbours stay as they were).
    provider.SetCapability(29, true);
    // -1 and 30 sit directly beside the valid range, where an off-by-one bound would show; 1000 is
    // far outside it.
    for (int outside : {-1, 30, 1000})
    {
        provider.SetCapability(outside, true);
        EXPECT_FALSE(provider.HasCapability(outside)) << outside;
    }
    // Three values with one write and one read each make 3 * 2 = 6; setting 29 beforehand is in
    // range and adds none.
    EXPECT_EQ(log.Assertions(), 6u);
    EXPECT_TRUE(log.HasCondition("capability >= 0 && capability < SOCIAL_NETWORK_PROVIDER_CAPABILITY_COUNT"));
    // 29 was set before the loop and must survive it. 0 was never set, so a write to -1 that was
    // clamped to the low end would show here.
    EXPECT_TRUE(provider.HasCapability(29));
    EXPECT_FALSE(provider.HasCapability(0));
}

TEST(SocialProvider, SetLoggedInClearsFlagDThroughTheVirtualSetterEitherWay)
{
    FlagWatcher provider;
    // The flag is raised before each SetLoggedIn call; otherwise it would already be false and the
    // clearing could not be seen.
    provider.SetFlagD(true);
    provider.SetLoggedIn(true);
    EXPECT_FALSE(provider.GetFlagD());
    EXPECT_TRUE(provider.IsLoggedIn());
    provider.SetFlagD(true);
    provider.SetLoggedIn(false);
    EXPECT_FALSE(provider.GetFlagD());
    // Each true is the test's own direct call and each false comes from SetLoggedIn, one per call
    // whichever value it was given. Had it changed the flag without the virtual setter, the list
    // would hold only the two trues.
    EXPECT_EQ(provider.writes, (std::vector<bool>{true, false, true, false}));
}

TEST(SocialProvider, DefaultsAnswerNoneAndCallOnlyTheCallbacksTheySay)
{
    // Derives straight from the interface and overrides only what it needs to be instantiated, so
    // the answers below are the base's defaults and not the fake's.
    struct Plain final : Vellum::ISocialNetworkProvider
    {
        void Initialize() override {}
        Vellum::SocialNetworkProviderType GetType() override { return 1; }
        const char* GetProviderID() override { return "plain"; }
        void Login() override {}
        bool LaunchDashboard(int, int) override { return false; }
        Vellum::Achievement* CreateAchievement(const char*) override { return nullptr; }
        Vellum::Leaderboard* CreateLeaderboard(const char*) override { return nullptr; }
    } provider;
    // Writes down each callback in the order it arrives. The delegates hold the address of this
    // object, so it has to stay alive while they can be called.
    struct Calls
    {
        std::vector<std::string> heard;
        void Async(Vellum::SocialNetworkErrorType e, void* r)
        {
            heard.push_back("async " + std::to_string(e) + (r == nullptr ? " null" : " set"));
        }
        void User(Vellum::SocialNetworkErrorType, Vellum::ISocialNetworkUser*) { heard.push_back("user"); }
        void Request(Vellum::SocialNetworkErrorType, int) { heard.push_back("request"); }
        void Ready() { heard.push_back("ready"); }
    } calls;
    VellumTest::ReportCapture log;
    provider.RequestAsync(Vellum::SocialNetworkAsyncCallback(&calls, &Calls::Async));
    provider.CallWhenReady(Vellum::Delegate0<void>(&calls, &Calls::Ready));
    EXPECT_FALSE(provider.RequestForUser(nullptr, Vellum::SocialNetworkUserCallback(&calls, &Calls::User)));
    provider.RequestWithCallback(1, 2, Vellum::SocialNetworkRequestCallback(&calls, &Calls::Request));
    // The async request answers at once with error 1 and a null result, and the ready callback
    // also runs immediately. The user and request callbacks are never called: "user" or "request"
    // in this list would mean a default had started answering them.
    EXPECT_EQ(calls.heard, (Lines{"async 1 null", "ready"}));
    provider.PopulateAchievements();
    // The whole log is compared, so this also shows that the four requests before it logged
    // nothing.
    EXPECT_EQ(LogLines(log), Lines{"Populate Achievements is not supported by this provider"});
    // Since every operand must be false to pass, no call is short-circuited and all five defaults
    // really run.
    EXPECT_FALSE(provider.RequestNews(1) || provider.QueryUser(nullptr, 0) || provider.GroupQueryC(0) ||
                 provider.IsPausingGame() || provider.ShouldInitializeEarly());
    EXPECT_EQ(provider.GroupQueryD(1), 0);
    EXPECT_EQ(provider.GetProviderObject(), nullptr);
    EXPECT_EQ(provider.GetExtension(), nullptr);
    EXPECT_EQ(provider.GetMultiplayerObject(), nullptr);
}

TEST(SocialProvider, ShutdownReleasesEveryObjectAndTheUserAndTheLookupsSkipNullEntries)
{
    VellumTest::ReportCapture log;
    FakeSocialProvider provider(2, "p");
    // "b" is added before "a" with the same service id, so finding "a" below proves that the
    // search follows key order and not insertion order.
    provider.AddAward("b")->SetProviderID("svc-1");
    provider.AddAward("a")->SetProviderID("svc-1");
    // '0' sorts before the letters, so a search in key order meets this null entry first and has
    // to step over it to reach "a".
    provider.AddAchievement("0_null", nullptr);
    provider.AddBoard("board")->SetProviderID("svc-board");
    VellumTest::FakeSocialUser* user = provider.SignIn();
    EXPECT_EQ(provider.FindAchievementByProviderID("svc-1"), provider.GetAward("a")) << "the first id in order";
    EXPECT_EQ(provider.FindLeaderboardByProviderID("svc-board"), provider.GetBoard("board"));
    // Service ids are compared with case, and a null id finds nothing instead of matching an
    // entry.
    EXPECT_EQ(provider.FindAchievementByProviderID("SVC-1"), nullptr);
    EXPECT_EQ(provider.FindAchievementByProviderID(nullptr), nullptr);
    // Drops the earlier lines so that the comparison below sees only what the null entry's lookup
    // logs.
    log.Clear();
    EXPECT_EQ(provider.GetAchievement("0_null"), nullptr);
    EXPECT_EQ(LogLines(log), Lines{"Tried getting achievement, found the id, but failed to find a non-null aggregate"});

    provider.Shutdown();
    // Achievements go first and then leaderboards, each in key order; the null entry has nothing
    // to release and leaves no trace.
    EXPECT_EQ(provider.released, (Lines{"achievement a", "achievement b", "leaderboard board"}));
    // The user is read after shut-down, so this relies on the fake object outliving its own
    // release. Exactly 1 rules out a double release.
    EXPECT_EQ(user->released, 1);
    EXPECT_EQ(provider.GetLocalUser(), nullptr);
    log.Clear();
    EXPECT_EQ(provider.GetAchievement("a"), nullptr);
    // This id logged a line before shut-down because its key existed; now the key itself is gone,
    // so the lookup fails silently.
    EXPECT_EQ(provider.GetAchievement("0_null"), nullptr);
    EXPECT_TRUE(LogLines(log).empty()) << "the maps are empty: no line";
}

TEST(SocialProvider, EventParametersComeBackInKeyOrderWithIntegersAsDecimalText)
{
    Vellum::SocialNetworkEvent event("level", 4);
    Vellum::SocialNetworkEvent::Iterator position;
    // A marker value: on an event without parameters the iteration returns null and must leave the
    // output pointer alone.
    const char* value = "untouched";
    EXPECT_EQ(event.GetFirstParameter(position, &value), nullptr);
    EXPECT_STREQ(value, "untouched");
    event.SetParameter("b", 1500);
    event.SetParameter("a", -7);
    event.SetParameter("c", "text");
    // Setting the same key again replaces the text, so "c" appears once in the result, as "again".
    event.SetParameter("c", "again");
    Lines seen;
    // The key is the return value and its text comes through the output pointer; a null key ends
    // the loop. The position carries the place between calls, so it must first be set by
    // GetFirstParameter.
    for (const char* key = event.GetFirstParameter(position, &value); key != nullptr;
         key = event.GetNextParameter(position, &value))
    {
        seen.push_back(std::string(key) + "=" + value);
    }
    EXPECT_EQ(seen, (Lines{"a=-7", "b=1500", "c=again"}));
    // The position is already past the last entry, so asking again gives null once more; the
    // output pointer is passed as null here.
    EXPECT_EQ(event.GetNextParameter(position, nullptr), nullptr) << "stays at the end";
}

TEST(SocialSettingsFilter, ListEntriesMatchWholeAndExactly)
{
    struct Case
    {
        const char* list;
        const char* name;
        bool contains;
    };
    // Only the comma separates, and spaces belong to the entry: "SD, HD" holds "SD" and " HD". An
    // empty name never matches, not even the empty tail of "SD,", and a null list or name gives
    // false.
    const Case cases[] = {
        {"SD,HD", "SD", true},  {"SD,HD", "HD", true},   {"SD,HD", "SDX", false}, {"SD,HD", "", false},
        {"SD,HD", "sd", false}, {"SD, HD", "HD", false}, {"SD, HD", " HD", true}, {"SD,", "", false},
        {"", "", false},        {"S", "SD", false},      {"SD", nullptr, false},  {nullptr, "SD", false},
    };
    for (const Case& c : cases)
    {
        // Streaming a null char pointer is undefined behaviour, so the message substitutes the
        // word null for it.
        EXPECT_EQ(Vellum::SocialNetworkListContains(c.list, c.name), c.contains)
            << (c.list != nullptr ? c.list : "null") << " / " << (c.name != nullptr ? c.name : "null");
    }
}

// Gives each test a fresh provider named "prov", the id that the provider sections below have to
// match.
class SocialSettingsReader : public ::testing::Test
{
protected:
    // Writes the body to a file and loads it through the real path. By default the product is "SD"
    // and the null platform leaves the provider at win32, which decides the filters that pass.
    void Load(const std::string& body, const char* product = "SD", const char* platform = nullptr)
    {
        const std::string path = files.Put("settings.xml", Settings(body));
        provider.LoadSettings(path.c_str(), nullptr, product, platform);
    }

    // Members are destroyed in reverse order, so the provider goes first, while the log capture
    // and the files still exist.
    VellumTest::SocialFiles files;
    VellumTest::ReportCapture log;
    FakeSocialProvider provider{2, "prov"};
};

TEST_F(SocialSettingsReader, SpecificBlocksOverrideOrOnlyDeclareByTheirOwnFilters)
{
    // The passing block for "both" stands before the plain element, so its win cannot be explained
    // by the later element replacing the earlier. For "kept" the failing block comes last, where a
    // plain overwrite would have shown.
    Load("<achievements>"
         "<specificAchievements product=\"SD,HD\"><achievement id=\"both\" name=\"specific\"/></specificAchievements>"
         "<achievement id=\"both\" name=\"plain\"/>"
         "<achievement id=\"kept\" name=\"plain\"/>"
         "<specificAchievements product=\"XX\"><achievement id=\"kept\" name=\"failing\"/>"
         "<achievement id=\"excluded\"/></specificAchievements>"
         "<specificAchievements platform=\"win32\"><achievement id=\"byPlatform\"/></specificAchievements>"
         "<specificAchievements product=\"SD, HD\" platform=\"\"><achievement id=\"spaced\"/></specificAchievements>"
         "</achievements>");
    ASSERT_NE(provider.GetAward("both"), nullptr);
    EXPECT_STREQ(provider.GetAward("both")->GetName(), "specific") << "a passing block overrides the plain one";
    EXPECT_STREQ(provider.GetAward("kept")->GetName(), "plain") << "a failing block changes nothing";
    EXPECT_EQ(provider.GetAward("byPlatform") != nullptr, true) << "judged by its platform alone";
    // The failing block still declares its id: the key is present with a null object, which is why
    // the lookup below logs a different outcome from an unknown id.
    EXPECT_EQ(provider.GetAchievements().count("excluded"), 1u);
    log.Clear();
    EXPECT_EQ(provider.GetAchievement("excluded"), nullptr);
    EXPECT_EQ(LogLines(log), Lines{"Tried getting achievement, found the id, but failed to find a non-null aggregate"});
    EXPECT_NE(provider.GetAward("spaced"), nullptr) << "SD is the list's first entry; an empty platform is no condition";

    FakeSocialProvider hd(4, "hd");
    const std::string path = files.Put("hd.xml", Settings("<achievements><specificAchievements product=\"SD, HD\">"
                                                          "<achievement id=\"spaced\"/></specificAchievements>"
                                                          "</achievements>"));
    hd.LoadSettings(path.c_str(), nullptr, "HD", nullptr);
    // The one entry is the declared key without an object; no leaderboard was created.
    EXPECT_EQ(hd.GetLeaderboards().size() + hd.GetAchievements().size(), 1u);
    EXPECT_EQ(hd.GetAward("spaced"), nullptr) << "the entry is \" HD\", not HD";
}

TEST_F(SocialSettingsReader, AttributesTakeTheirDefaultsAndOnlyOneMeansTrue)
{
    Load("<achievements>"
         "<achievement id=\"s1\" secret=\"1\" range=\"25\" name=\"N\" description=\"D\"/>"
         "<achievement id=\"s2\" secret=\"2\" range=\"x9\"/>"
         "<achievement id=\"s3\" secret=\"yes\" range=\"-4 apples\"/>"
         "<achievement id=\"s4\"/>"
         "</achievements><leaderboards>"
         "<leaderboard id=\"hidden\" visible=\"0\" displayText=\"Hidden\"/>"
         "<leaderboard id=\"shown\"/>"
         "<leaderboard id=\"two\" visible=\"2\"/>"
         "</leaderboards>");
    struct Case
    {
        const char* id;
        bool secret;
        int range;
    };
    // A leading integer is taken and the rest ignored, so "-4 apples" gives -4. "x9" starts with
    // no number and falls back to 1, the same default as the missing attribute of s4.
    for (const Case& c : {Case{"s1", true, 25}, Case{"s2", false, 1}, Case{"s3", false, -4}, Case{"s4", false, 1}})
    {
        ASSERT_NE(provider.GetAward(c.id), nullptr) << c.id;
        EXPECT_EQ(provider.GetAward(c.id)->IsSecret(), c.secret) << c.id;
        EXPECT_EQ(provider.GetAward(c.id)->GetRange(), c.range) << c.id;
    }
    EXPECT_STREQ(provider.GetAward("s1")->GetDescription(), "D");
    EXPECT_STREQ(provider.GetAward("s4")->GetName(), "") << "a missing text reads as empty";
    EXPECT_FALSE(provider.GetBoard("hidden")->IsVisible());
    EXPECT_STREQ(provider.GetBoard("hidden")->GetDisplayText(), "Hidden");
    EXPECT_TRUE(provider.GetBoard("shown")->IsVisible());
    // A missing attribute means visible, but a present one counts as true only when it is "1", so
    // "2" hides the board while "shown" stays visible.
    EXPECT_FALSE(provider.GetBoard("two")->IsVisible());
    EXPECT_STREQ(provider.GetProduct(), "SD");
    EXPECT_STREQ(provider.GetPlatform(), "win32") << "a null platform keeps win32";
}

TEST_F(SocialSettingsReader, TheProviderSectionAppliesEveryMatchingElementAndAttachesOnlyToKnownObjects)
{
    Load("<achievements><achievement id=\"a\"/><specificAchievements product=\"HD\"><achievement id=\"hdOnly\"/>"
         "</specificAchievements></achievements>"
         "<leaderboards><leaderboard id=\"b\"/></leaderboards>"
         "<providers>"
         "<provider id=\"other\"><providerSettings><providerSetting id=\"key\" value=\"wrong\"/></providerSettings>"
         "</provider>"
         "<provider id=\"prov\">"
         "<providerSettings><providerSetting id=\"key\" value=\"first\"/><providerSetting id=\"k2\" value=\"v\"/>"
         "</providerSettings>"
         "<providerSettings product=\"HD\"><providerSetting id=\"k3\" value=\"hd\"/></providerSettings>"
         "<providerAchievements><providerAchievement id=\"a\" providerID=\"svc.a\"/>"
         "<providerAchievement id=\"hdOnly\" providerID=\"svc.hd\"/>"
         "<providerAchievement id=\"undeclared\" providerID=\"svc.u\"/></providerAchievements>"
         "<providerLeaderboards><providerLeaderboard id=\"b\" providerID=\"svc.b\"/></providerLeaderboards>"
         "</provider>"
         "<provider id=\"prov\"><providerSettings><providerSetting id=\"key\" value=\"second\"/>"
         "<providerSetting value=\"no id\"/></providerSettings></provider>"
         "<provider id=\"PROV\"><providerSettings><providerSetting id=\"k2\" value=\"case\"/></providerSettings>"
         "</provider>"
         "</providers>");
    EXPECT_STREQ(provider.GetProviderSetting("key"), "second") << "both elements apply, the later value wins";
    // The last element would have set "case", but its id "PROV" differs in case from "prov", so it
    // is passed over.
    EXPECT_STREQ(provider.GetProviderSetting("k2"), "v");
    // The block is filtered by product "HD" while "SD" is loaded, so k3 is never stored and reads
    // as empty.
    EXPECT_STREQ(provider.GetProviderSetting("k3"), "");
    EXPECT_STREQ(provider.GetAward("a")->GetProviderID(), "svc.a");
    EXPECT_STREQ(provider.GetBoard("b")->GetProviderID(), "svc.b");
    EXPECT_EQ(provider.FindAchievementByProviderID("svc.a"), provider.GetAward("a"));
    const Lines lines = LogLines(log);
    // Returns a count of identical lines and not a yes or no, so expecting 1 also catches a record
    // processed twice.
    auto has = [&](const std::string& line) { return std::count(lines.begin(), lines.end(), line); };
    EXPECT_EQ(has("Parsing provider achievement for Social Network ID: a"), 1);
    EXPECT_EQ(has("Loading provider achievement for prov: a -> svc.a"), 1);
    EXPECT_EQ(has("Parsing provider achievement for Social Network ID: hdOnly"), 1);
    EXPECT_EQ(has("Parsing provider achievement for Social Network ID: undeclared"), 1);
    // rfind with position 0 can match only at the start, making it a prefix test. Three records
    // were parsed but just "a" has an object: "hdOnly" is declared with null and "undeclared" has
    // no key.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.rfind("Loading provider achievement", 0) == 0; }),
              1)
        << "ids without an object log the parsing line only";
}

TEST_F(SocialSettingsReader, DamagedRecordsAreSkippedReplacedObjectsReleasedAndAMissingFileAsserts)
{
    Load("<achievements><achievement name=\"no id\"/><achievement id=\"dup\"/><achievement id=\"dup\"/>"
         "</achievements><leaderboards><leaderboard/></leaderboards>"
         "<providers><provider id=\"prov\"><providerAchievements><providerAchievement id=\"dup\"/>"
         "</providerAchievements></provider><provider/></providers>");
    // The record without an id adds nothing and the two "dup" records share one key.
    EXPECT_EQ(provider.GetAchievements().size(), 1u);
    EXPECT_EQ(provider.GetLeaderboards().size(), 0u);
    EXPECT_EQ(provider.released, Lines{"achievement dup"}) << "the replaced object is released";
    EXPECT_TRUE(log.MessageContains("an achievement without an id is skipped"));
    EXPECT_TRUE(log.MessageContains("a leaderboard without an id is skipped"));
    EXPECT_TRUE(log.MessageContains("a provider achievement without its id or providerID is skipped"));
    // Damaged records are reported by message only; an assertion is kept for the file that cannot
    // be loaded.
    EXPECT_EQ(log.Assertions(), 0u);

    FakeSocialProvider wrongRoot(4, "w");
    const std::string path = files.Put("other.xml", "<socialNetworks><achievements><achievement id=\"x\"/>"
                                                    "</achievements></socialNetworks>");
    wrongRoot.LoadSettings(path.c_str(), nullptr, nullptr, "linux");
    EXPECT_TRUE(wrongRoot.GetAchievements().empty());
    EXPECT_TRUE(log.MessageContains("has no socialNetworkProviderSettings root; nothing is read"));
    // The platform is taken from the argument even though the wrong root stops everything else
    // from being read.
    EXPECT_STREQ(wrongRoot.GetPlatform(), "linux");

    log.Clear();
    FakeSocialProvider missing(4, "m");
    const std::string absent = files.Path("absent.xml");
    missing.LoadSettings(absent.c_str(), nullptr, "SD", nullptr);
    EXPECT_TRUE(log.HasCondition("loaded"));
    // The message prints the platform argument as it was passed, so null appears as "(null)" and
    // not as the win32 default.
    EXPECT_TRUE(log.HasMessage("Unable to load settings from '" + absent +
                               "' for the social network providers. (Product: 'SD', Platform: '(null)')"));
    EXPECT_TRUE(missing.GetAchievements().empty());
}
