// Start-up's social and network callbacks: the provider-4 login from the settings (never logged), the sign-in
// of the online provider, the online choice and its prompt, a post, the news, StartOnline, and the listeners
// installed as the managers' callbacks and reached through the managers' notifications.
#include "engine/network/networkmanager.h"
#include "engine/network/socialnetworking/isocialnetworkuser.h"
#include "engine/network/socialnetworking/socialnetworkmanager.h"
#include "game/core/gamework.h"
#include "game/core/socialsettings.h"
#include "game/game.h"
#include "game/gamestartup.h"
#include "game/save/highscoremanager.h"
#include "tests/engine/file/tempfolder.h"
#include "tests/game/onlinetesting.h"
#include "tests/support/fakesocialprovider.h"

#include <string>

using namespace Pulpstrike;

namespace
{
using NamedUser = VellumTest::FakeSocialUser;

// The callbacks under test are free functions that write the global gameWork, which outlives a
// test, so the sign-in flag and the news feed are put back to known values on both sides of each
// test. The provider with id 4 is only built here; a test that wants it found has to add it to
// providers.
class StartupOnlineTest : public PulpstrikeTest::OnlineTest
{
protected:
    void SetUp() override
    {
        OnlineTest::SetUp();
        gameWork.signInPending = false;
        gameWork.newsFeed = nullptr;
    }
    void TearDown() override
    {
        gameWork.signInPending = false;
        // The notification test leaves this pointing at a feed on its own stack, which is gone by
        // now.
        gameWork.newsFeed = nullptr;
        OnlineTest::TearDown();
    }

    VellumTest::FakeSocialProvider provider4{4, "fake4"};
    VellumTest::ScopedSocialProviders providers;
    VellumTest::ScopedEnv user{"PULPSTRIKE_PROVIDER4_USER", nullptr};
    VellumTest::ScopedEnv password{"PULPSTRIKE_PROVIDER4_PASSWORD", nullptr};
    // An empty configuration home: no settings file.
    VellumTest::ScopedEnv configHome{"XDG_CONFIG_HOME", folder.Path().c_str()};
};
} // namespace

TEST_F(StartupOnlineTest, ProviderFourLogsInOnlyWithBothConfiguredValuesAndNeverLogsThem)
{
    providers.Add(provider4);
    OnProviderLoginRequest(Vellum::kSocialNetworkOk, true, 4, true);
    EXPECT_TRUE(provider4.credentials.empty()) << "nothing configured: no login";
    EXPECT_TRUE(capture.MessageContains("no user name and password")) << capture.Interleaved();

    // Both values have to be in place before the settings are first read, which the request above,
    // made without a Game object, does not prevent.
    setenv("PULPSTRIKE_PROVIDER4_USER", "pulpUser4242x", 1);
    setenv("PULPSTRIKE_PROVIDER4_PASSWORD", "s3cr3t!Pa55w0rd", 1);
    // The game object's settings, read on first use.
    Game game;
    EXPECT_STREQ(game.GetSocialSettings().GetProvider4User(), "pulpUser4242x");
    OnProviderLoginRequest(Vellum::kSocialNetworkOk, true, 4, true);
    // The fake keeps one entry per login, the user name. The refused request left none, so the
    // list is exactly one long.
    EXPECT_EQ(provider4.credentials, std::vector<std::string>{"pulpUser4242x"});

    // Each row breaks one condition of the accepted request (true, 4, true): the first flag, the
    // last flag, then the provider number.
    const struct
    {
        bool a;
        int type;
        bool c;
    } ignored[] = {{false, 4, true}, {true, 4, false}, {true, 2, true}};
    for (const auto& c : ignored)
    {
        OnProviderLoginRequest(Vellum::kSocialNetworkOk, c.a, c.type, c.c);
    }
    EXPECT_EQ(provider4.credentials.size(), 1u) << "only provider 4's request with both flags logs in";
    // The capture spans the whole test, refused requests included. Only the start of the password
    // is searched for, so a shortened copy would be found too.
    EXPECT_EQ(capture.Interleaved().find("pulpUser4242x"), std::string::npos);
    EXPECT_EQ(capture.Interleaved().find("s3cr3t"), std::string::npos);
}

TEST_F(StartupOnlineTest, TheOnlineProvidersSignInEndsThePendingSignInAndKeepsTheOfflineState)
{
    NamedUser user("user-1", "Pip", 2);
    // Both flags start at the opposite of what is expected, so the checks below show that the
    // callback itself changed them.
    gameWork.signInPending = true;
    save.p2pCancelled = true;
    OnSignInChanged(Vellum::kSocialNetworkOk, 2, &user);
    EXPECT_TRUE(capture.MessageContains("User Pip has signed into a social network"));
    EXPECT_FALSE(gameWork.signInPending);
    EXPECT_FALSE(save.p2pCancelled);
    EXPECT_EQ(HighscoreManager::GetInstance().GetReloadCount(), 1) << "provider 2 is the preferred one";
    EXPECT_EQ(save.GetStat("preferredNetwork"), 2) << "signed in without provider 1: network 2 is taken";

    // A null user is how a sign-out arrives. It sets the offline state again but leaves the chosen
    // network at 2.
    OnSignInChanged(Vellum::kSocialNetworkOk, 2, nullptr);
    EXPECT_TRUE(capture.MessageContains("The signed in user is now offline."));
    EXPECT_TRUE(save.p2pCancelled);
    EXPECT_EQ(save.GetStat("preferredNetwork"), 2);

    // Another provider changes neither the pending sign-in nor the offline state.
    gameWork.signInPending = true;
    OnSignInChanged(Vellum::kSocialNetworkOk, 64, &user);
    EXPECT_TRUE(gameWork.signInPending);
    EXPECT_TRUE(save.p2pCancelled);
    // One reload after the first call and two after all three: not every sign-in change reloads
    // the scores.
    EXPECT_EQ(HighscoreManager::GetInstance().GetReloadCount(), 2);
}

TEST_F(StartupOnlineTest, StartOnlineGoesOfflineAtOnceWhenTheSaveDeclinedAndAsksForANetworkOnce)
{
    StartOnline();
    EXPECT_TRUE(gameWork.signInPending) << "online play waits for the sign-in";

    // With the refusal stored, the same call ends the wait it began above instead of starting
    // another, and the refusal itself stays.
    save.p2pCancelled = true;
    StartOnline();
    EXPECT_FALSE(gameWork.signInPending);
    EXPECT_TRUE(save.p2pCancelled);
    EXPECT_FALSE(Vellum::NetworkManager::GetInstance().GetOnlineState());
    EXPECT_TRUE(capture.MessageContains("AskPreferredNetwork> ")) << "no network chosen yet";

    // The prompt logged above has to go, since the last check looks for its absence.
    capture.Clear();
    save.AddStat("preferredNetwork", Vellum::HashStringNoCase("preferredNetwork"), 1, true, false);
    // The second flag is the one that reaches p2pCancelled. False brings the game online again,
    // and the network stored just before keeps the prompt away.
    OnOnlineChoice(false, false);
    EXPECT_FALSE(save.p2pCancelled);
    EXPECT_TRUE(Vellum::NetworkManager::GetInstance().GetOnlineState());
    EXPECT_FALSE(capture.MessageContains("AskPreferredNetwork> "));
}

TEST_F(StartupOnlineTest, TheCallbacksAreReachedThroughTheManagersNotifications)
{
    Vellum::SocialNetworkManager& social = Vellum::SocialNetworkManager::GetInstance();
    Vellum::NetworkManager& network = Vellum::NetworkManager::GetInstance();
    BindSignInListeners();
    BindNewsListener();
    BindPostAndOnlineListeners();

    social.NotifyPost(true, 1);
    social.NotifyPost(false, 1);
    EXPECT_EQ(save.GetStat("twitterbook_posts"), 1) << "only a successful post counts";
    VellumTest::FakeNewsFeed newsFeed;
    Vellum::INewsFeed* feed = &newsFeed;
    social.NotifyNewsFeed(Vellum::kSocialNetworkOk, feed);
    EXPECT_EQ(gameWork.newsFeed, feed);
    // Provider 64 is used because its sign-out leaves p2pCancelled alone. A sign-out of provider 2
    // would set it, and the flag pair's check below would then prove nothing.
    social.NotifySignIn(Vellum::kSocialNetworkOk, 64, nullptr);
    EXPECT_TRUE(capture.MessageContains("The signed in user is now offline."));
    // No provider is added in this test; the report about the missing values is enough to show
    // that the request reached the game.
    social.NotifyLoginRequest(Vellum::kSocialNetworkOk, true, 4, true);
    EXPECT_TRUE(capture.MessageContains("no user name and password"));
    network.NotifyFlagPair(false, true);
    EXPECT_TRUE(save.p2pCancelled) << "the online choice arrives as the network manager's flag pair";
    network.NotifyFlagPair(false, false);
    EXPECT_FALSE(save.p2pCancelled);

    // A later installation replaces the earlier one: the sign-in event has at most the game's listener.
    capture.Clear();
    BindSignInListeners();
    social.NotifySignIn(Vellum::kSocialNetworkOk, 64, nullptr);
    // A count is needed here, as a search would also pass with two listeners: a listener left from
    // the first binding would make it 2.
    size_t offline = 0;
    for (const VellumTest::CapturedReport& report : capture.Reports())
    {
        offline += report.message == "The signed in user is now offline." ? 1 : 0;
    }
    EXPECT_EQ(offline, 1u);
}
