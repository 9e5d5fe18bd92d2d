// The network manager without services: status texts, alert buttons, notifications, its log lines, the
// made-up score lists and both score paths, the placeholders and the news panel's flags.
#include "engine/network/networkmanager.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

using Vellum::NetworkManager;
using Vellum::ReportKind;
using Vellum::s64;
using VellumTest::ReportCapture;

namespace
{
// Every callback below appends one line here.
std::vector<std::string> g_calls;

// The made-up score lists pass a null name, and building a std::string from null is undefined
// behaviour, so null gets a spelling of its own.
std::string NameOf(const char* name)
{
    return name != nullptr ? name : "(null)";
}

// The line holds name, score, rank and extra in the order of the arguments, so swapped arguments
// change the text.
void RecordScore(const char* name, int score, int rank, int extra)
{
    g_calls.push_back("score " + NameOf(name) + " " + std::to_string(score) + " " + std::to_string(rank) + " " +
                      std::to_string(extra));
}

// The different prefix tells which of the two score paths delivered, even where the numbers are
// equal.
void RecordScore64(const char* name, s64 score, int rank, int extra)
{
    g_calls.push_back("score64 " + NameOf(name) + " " + std::to_string(score) + " " + std::to_string(rank) +
                      " " + std::to_string(extra));
}

void RecordCode(int code, int detail)
{
    g_calls.push_back("code " + std::to_string(code) + " " + std::to_string(detail));
}

void RecordValue(int value)
{
    g_calls.push_back("value " + std::to_string(value));
}

void RecordFlag(bool flag)
{
    g_calls.push_back(std::string("flag ") + (flag ? "1" : "0"));
}

// The two flags are written next to each other, first one first: true and false give "pair 10".
void RecordFlagPair(bool first, bool second)
{
    g_calls.push_back(std::string("pair ") + (first ? "1" : "0") + (second ? "1" : "0"));
}

void RecordMessage(const char* text, int kind, int value)
{
    g_calls.push_back("message " + NameOf(text) + " " + std::to_string(kind) + " " + std::to_string(value));
}

// Carries nothing to tell buttons apart, so tests judge by how many lines were added.
void RecordButton()
{
    g_calls.push_back("button");
}

void RecordState(int state)
{
    g_calls.push_back("state " + std::to_string(state));
}

// A news panel that records what the manager asks of it and slides for as long as it is told to.
class RecordingNewsPanel final : public Vellum::NetworkManagerNewsPanel
{
public:
    void Show(Vellum::Texture*, Vellum::Font*) override { g_calls.push_back("show"); }
    void ReleaseResources() override { g_calls.push_back("release"); }
    // The return value tells the manager whether the panel is still there: once it is false,
    // NetworkManager::Update clears the visible and active flags.
    bool Update(float) override
    {
        g_calls.push_back("update");
        return alive;
    }
    void Draw() override { g_calls.push_back("draw"); }
    void OnTouch(float x, float y) override { g_calls.push_back("touch " + Point(x, y)); }
    void OnTouchEnded(float x, float y) override { g_calls.push_back("ended " + Point(x, y)); }
    Vellum::NewsRendererSettings* GetPanelSettings() override { return nullptr; }

    // A test sets this to false to play the end of the slide-out.
    bool alive = true;

private:
    // std::to_string writes six decimals, so a touch at a quarter reads "0.250000" in the expected
    // lists.
    static std::string Point(float x, float y) { return std::to_string(x) + "," + std::to_string(y); }
};

class NetworkManagerTest : public ::testing::Test
{
protected:
    // g_calls outlives each test, so lines from the one before have to go first.
    void SetUp() override { g_calls.clear(); }

    // Declared before the manager, so it is built first and destroyed last and also catches what
    // the manager reports while it is set up or torn down.
    ReportCapture capture;
    NetworkManager manager;
};

TEST_F(NetworkManagerTest, StatusTextsStartInEnglishAndAreReplacedById)
{
    // The position in this table is the status id. The loop below runs to
    // kNetworkStatusMessageCount, so a new id needs its text here too, or the loop would read past
    // the end of the array.
    const char* const expected[] = {
        "OK",
        "Network error",
        "Unable to communicate with matchmaking servers.",
        "Please choose",
        "Game Center",
        "OpenFeint",
        "Which game network provider would you prefer to use?",
        "Still Connecting...",
        "A Game Center connection has not yet been established",
        "Connection Failed",
        "You must have a wifi or cellular connection to use Game Center",
        "Parental controls are blocking this content.",
    };
    for (int id = 0; id < Vellum::kNetworkStatusMessageCount; ++id)
    {
        EXPECT_STREQ(manager.GetStatusText(id), expected[id]) << "id " << id;
    }
    EXPECT_EQ(capture.Panics(), 0u);

    std::string text = "Contrôle parental";
    manager.SetStatusText(Vellum::kNetworkStatusParentalControls, text.c_str());
    // Changing the string after the call shows whether the manager kept the pointer or the
    // characters.
    text = "changed after the call";
    EXPECT_STREQ(manager.GetStatusText(11), "Contrôle parental") << "the manager keeps its own copy";
    // Id 12 is not among the built-in texts; setting it adds an entry instead of being refused.
    manager.SetStatusText(12, "a new id");
    EXPECT_STREQ(manager.GetStatusText(12), "a new id");

    // An id that was never set panics but still gives an empty string, so callers need no null
    // check.
    EXPECT_STREQ(manager.GetStatusText(13), "");
    EXPECT_EQ(capture.Panics(), 1u);
    EXPECT_TRUE(capture.HasMessage("Trying to get a string in the network manager which has not been set."));
}

TEST_F(NetworkManagerTest, AlertButtonsKeepTheirLabelAndCallbackWithinThree)
{
    // A button nobody has set up has an empty label and a default callback that writes a log line,
    // so pressing it is harmless.
    manager.PressAlertButton(1);
    EXPECT_TRUE(capture.HasMessage("Default Button Callback"));
    EXPECT_STREQ(manager.GetAlertButtonText(0), "");

    const std::string longLabel(100, 'x');
    manager.SetAlertButton(2, longLabel.c_str(), NetworkManager::AlertButtonCallback(&RecordButton));
    EXPECT_EQ(std::string(manager.GetAlertButtonText(2)), std::string(63, 'x')) << "cut to 63 characters";
    manager.SetAlertButton(0, "Yes", NetworkManager::AlertButtonCallback(&RecordButton));
    // Valid indices are 0 to 2. Setting a button outside them is ignored, and asking for its label
    // gives null, which differs from the empty string of a valid but unset button.
    manager.SetAlertButton(3, "Outside", NetworkManager::AlertButtonCallback(&RecordButton));
    manager.SetAlertButton(-1, "Outside", NetworkManager::AlertButtonCallback(&RecordButton));
    EXPECT_EQ(manager.GetAlertButtonText(3), nullptr);
    EXPECT_EQ(manager.GetAlertButtonText(-1), nullptr);
    EXPECT_STREQ(manager.GetAlertButtonText(1), "");

    // Two presses but one recorded line: index 3 was dropped when it was set, so pressing it
    // reaches no callback.
    manager.PressAlertButton(2);
    manager.PressAlertButton(3);
    EXPECT_EQ(g_calls, std::vector<std::string>{"button"});
    EXPECT_FALSE(manager.IsAlertShowing());

    // Resetting one button leaves the others as they are; button 0 keeps its label until
    // ResetAlertButtons.
    manager.ResetAlertButton(2);
    EXPECT_STREQ(manager.GetAlertButtonText(2), "");
    EXPECT_STREQ(manager.GetAlertButtonText(0), "Yes");
    manager.ResetAlertButtons();
    EXPECT_STREQ(manager.GetAlertButtonText(0), "");
    // The default callback has already logged once at the start of this test, so the old message
    // must go before the same text is looked for again.
    capture.Clear();
    manager.PressAlertButton(0);
    EXPECT_TRUE(capture.HasMessage("Default Button Callback"));
    // Still the one line from button 2: the recorder set on button 0 went away with the reset.
    EXPECT_EQ(g_calls.size(), 1u);
}

TEST_F(NetworkManagerTest, NotificationsReachTheirOwnCallbacksOnly)
{
    // Nothing is installed yet: every notify is a quiet no-op.
    manager.NotifyCode(8, 1);
    manager.NotifyValue(1);
    manager.NotifyFlag(true);
    manager.NotifyFlagPair(true, true);
    EXPECT_TRUE(g_calls.empty());
    EXPECT_EQ(capture.Reports().size(), 0u);

    // The code, value and flag callbacks are installed together, the flag pair by its own setter.
    // The expected list checks that each notification gets through unchanged, the negative detail
    // -2 included.
    manager.SetNotificationCallbacks(NetworkManager::CodeCallback(&RecordCode),
                                     NetworkManager::ValueCallback(&RecordValue),
                                     NetworkManager::FlagCallback(&RecordFlag));
    manager.SetFlagPairCallback(NetworkManager::FlagPairCallback(&RecordFlagPair));
    manager.NotifyCode(8, 5);
    manager.NotifyCode(3, -2);
    manager.NotifyValue(42);
    manager.NotifyFlag(false);
    manager.NotifyFlagPair(true, false);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"code 8 5", "code 3 -2", "value 42", "flag 0", "pair 10"}));
    EXPECT_FALSE(manager.IsAlertShowing());

    g_calls.clear();
    manager.SetNetworkMessageCallback(NetworkManager::NetworkMessageCallback(&RecordMessage));
    manager.PostNetworkMessage("hello", 1, 2);
    // Suppression drops messages instead of keeping them for later: "hidden" does not turn up once
    // messages flow again.
    manager.SuppressNetworkMessages();
    EXPECT_TRUE(manager.AreNetworkMessagesSuppressed());
    manager.PostNetworkMessage("hidden", 1, 2);
    // Installing a callback, even the same one, lifts the suppression. Code that sets it again has
    // to suppress again if silence is still wanted.
    manager.SetNetworkMessageCallback(NetworkManager::NetworkMessageCallback(&RecordMessage));
    EXPECT_FALSE(manager.AreNetworkMessagesSuppressed());
    manager.PostNetworkMessage("again", 3, 4);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"message hello 1 2", "message again 3 4"}));

    g_calls.clear();
    manager.SetPublishTextStateCallback(NetworkManager::PublishTextStateCallback(&RecordState));
    // The callback given here is not called by PublishText; a state arrives only through
    // NotifyPublishTextState.
    manager.PublishText("t", "i", NetworkManager::PublishTextStateCallback(&RecordState), "u");
    EXPECT_TRUE(g_calls.empty()) << "publishing never answers on its own";
    manager.NotifyPublishTextState(2);
    EXPECT_EQ(g_calls, std::vector<std::string>{"state 2"});
}

// The result depends on the value passed in and not on the current selection: 1 selects 2, and 2
// selects 1. Other values keep what was selected, so passing 3 leaves 5 and passing -1 leaves 1.
TEST_F(NetworkManagerTest, SelectOtherOptionSwapsOneAndTwoOnly)
{
    const struct
    {
        int start;
        int passed;
        int expected;
    } cases[] = {{0, 1, 2}, {0, 2, 1}, {5, 3, 5}, {5, 0, 5}, {1, -1, 1}};
    for (const auto& c : cases)
    {
        manager.SetSelectedOption(c.start);
        manager.SelectOtherOption(c.passed);
        EXPECT_EQ(manager.GetSelectedOption(), c.expected) << "passed " << c.passed;
    }
}

TEST_F(NetworkManagerTest, ReportsWriteTheirLogLinesWithEveryArgumentAsText)
{
    // The value 5 in the upper half is absent from the expected log line, which shows the low 32
    // bits, 1234.
    const s64 weekly = (s64(5) << 32) | 1234;
    const struct
    {
        std::function<void(NetworkManager&)> action;
        const char* line;
    } cases[] = {
        {[](NetworkManager& m) { m.PublishText("Sliced!", "shot.png", "https://a.example"); },
         "PUBLISH TEXT:Sliced! WITH IMAGE:shot.png WITH URL:https://a.example"},
        {[](NetworkManager& m) { m.PublishText("t", nullptr, nullptr); }, "PUBLISH TEXT:t WITH IMAGE: WITH URL:"},
        {[](NetworkManager& m) { EXPECT_FALSE(m.OpenURL("https://b.example")); }, "Opening URL https://b.example"},
        {[weekly](NetworkManager& m) { EXPECT_FALSE(m.PostLeaderboardScore("all", weekly, 0, 0)); },
         "Leaderboard: all Score: 1234 "},
        {[](NetworkManager& m) { EXPECT_FALSE(m.PostLeaderboardScore("CLASSIC_SCORES", -7)); },
         "Leaderboard: CLASSIC_SCORES Score: -7 "},
        {[](NetworkManager& m) { EXPECT_FALSE(m.UnlockAchievement("first_slice")); },
         "Unlocked Achievement first_slice"},
        {[](NetworkManager& m) { EXPECT_FALSE(m.LaunchDashboard(0)); }, "Network Dashboard Launched"},
        {[](NetworkManager& m) { m.ShowAlert("Title", "Body", 0, 0); }, "ALERT:Title - Body"},
        {[](NetworkManager& m) { m.ShowAlert("Title", "Body", "More", 0, 0); }, "ALERT: Title - Body - More"},
        {[](NetworkManager& m) { m.PostNetworkMessage("lag", 1, 2); }, "NETWORK SAYS: lag"},
        {[](NetworkManager& m) { m.NotifyBlobDownloaded("ann", "abc", 3); },
         "downloaded blob from user ann of length 3"},
        // The state's name stands where the format has %i.
        {[](NetworkManager& m) { m.NotifyPublishTextState(1); }, "got text sent state: PUBLISH_TEXT_STATE_FAILED"},
        {[](NetworkManager& m) { m.NotifyPublishTextState(3); }, "got text sent state: PUBLISH_TEXT_STATE_CANCELED"},
        {[](NetworkManager& m) {
             // The reset puts the default callback in place, and that callback writes the line.
             // The rank comes before the score: rank 2 with 300 points reads "2. 300".
             m.ResetScoreCallbacks();
             m.ReportScore("bob", 300, 2, 0);
         },
         "GOT SCORE FROM bob: 2. 300"},
        {[](NetworkManager& m) {
             // A null name picks the total-score line in place of the one that names a player.
             m.ResetScoreCallbacks();
             m.ReportScore(nullptr, 300, 2, 0);
         },
         "GOT TOTAL SCORE: %s"},
    };
    for (const auto& c : cases)
    {
        // Each case gets its own manager, so callbacks set by one action cannot change the output
        // of the next. The capture is cleared after the manager is built, which keeps reports from
        // its construction out of the count.
        NetworkManager fresh;
        capture.Clear();
        c.action(fresh);
        // Has to stop the test on failure, because the next line reads the first report and there
        // may be none.
        ASSERT_EQ(capture.Logs(), 1u) << c.line;
        EXPECT_EQ(capture.Reports()[0].message, c.line);
        EXPECT_EQ(capture.Assertions(), 0u) << c.line;
    }
}

TEST_F(NetworkManagerTest, PublishStateOutsideItsTableIsReportedAndLoggedWithoutAName)
{
    // The state table has the entries 0 to 3; -1 and 4 are the nearest values outside. Each breaks
    // one of two separate bounds conditions.
    for (const int state : {-1, 4})
    {
        capture.Clear();
        manager.NotifyPublishTextState(state);
        EXPECT_EQ(capture.Assertions(), 1u) << state;
        EXPECT_TRUE(capture.HasCondition(state < 0 ? "state >= 0" : "state < 4")) << state;
        // The log line is still written after the assertion, with nothing where the name would
        // stand.
        EXPECT_TRUE(capture.HasMessage("got text sent state: ")) << state;
    }
}

TEST_F(NetworkManagerTest, RequestScoresMakesUpDescendingListsThroughTheGivenCallback)
{
    // In a list of n the entry with rank r scores (n - r) x 10, so three entries give 20, 10 and
    // 0. A single request ignores the count and gives one score of 10000 at rank 1. Counts of zero
    // or less give no entry.
    const struct
    {
        bool single;
        int count;
        std::vector<std::string> expected;
    } cases[] = {
        {false, 3, {"score (null) 20 1 0", "score (null) 10 2 0", "score (null) 0 3 0"}},
        {false, 1, {"score (null) 0 1 0"}},
        {false, 0, {}},
        {false, -4, {}},
        {true, 3, {"score (null) 10000 1 0"}},
    };
    for (const auto& c : cases)
    {
        g_calls.clear();
        // The calls are checked straight after this line, so the made-up list must be delivered
        // before RequestScores returns.
        manager.RequestScores(0, c.single, 0, NetworkManager::ScoreCallback(&RecordScore), c.count, 0, 0, 0);
        EXPECT_EQ(g_calls, c.expected) << "single " << c.single << " count " << c.count;
    }
    // The 64-bit request follows the same rule: two entries give 10 and 0, and a single one 10000.
    g_calls.clear();
    manager.RequestScores64(0, false, 0, NetworkManager::Score64Callback(&RecordScore64), 2, 0, 0, 0);
    manager.RequestScores64(0, true, 0, NetworkManager::Score64Callback(&RecordScore64), 2, 0, 0, 0);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"score64 (null) 10 1 0", "score64 (null) 0 2 0",
                                                 "score64 (null) 10000 1 0"}));
    EXPECT_EQ(capture.Assertions(), 0u);
}

TEST_F(NetworkManagerTest, ReportScoreCutsWideScoresOnlyOnTheThirtyTwoBitPath)
{
    // 2^32 + 7 = 4294967303, whose low 32 bits are 7, so the two paths give clearly different
    // numbers.
    const s64 wide = (s64(1) << 32) + 7;
    // A count of 0 makes up no scores but still installs the callback, which is how this test
    // chooses the path that ReportScore takes next.
    manager.RequestScores64(0, false, 0, NetworkManager::Score64Callback(&RecordScore64), 0, 0, 0, 0);
    manager.ReportScore("ann", wide, 4, 9);
    EXPECT_EQ(g_calls, std::vector<std::string>{"score64 ann 4294967303 4 9"});
    EXPECT_EQ(capture.Assertions(), 0u);

    // Back to 32 bits: the default callback hears the low half, after the report.
    manager.ResetScoreCallbacks();
    // The low half of 2^32 is 0, so the line reads "1. 0". The assertion marks the loss but does
    // not hold the score back.
    manager.ReportScore("ann", s64(1) << 32, 1, 0);
    EXPECT_EQ(capture.Assertions(), 1u);
    EXPECT_TRUE(capture.HasCondition("(score & 0xFFFFFFFFL) == score"));
    EXPECT_TRUE(capture.HasMessage("GOT SCORE FROM ann: 1. 0"));

    g_calls.clear();
    // Requesting 32-bit scores moves later reports to the narrow callback.
    manager.RequestScores(0, false, 0, NetworkManager::ScoreCallback(&RecordScore), 0, 0, 0, 0);
    manager.ReportScore("cy", wide, 2, 0);
    // The largest positive 32-bit score passes unchanged and adds no assertion: the total of two
    // comes from the two wide scores.
    manager.ReportScore("cy", 0x7FFFFFFF, 3, 0);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"score cy 7 2 0", "score cy 2147483647 3 0"}));
    EXPECT_EQ(capture.Assertions(), 2u);

    // Emptied callbacks are quiet.
    manager.ResetScoreCallbacks();
    g_calls.clear();
    // A single request would make up one score, so it does reach the point of calling; the empty
    // callback has to be skipped there.
    manager.RequestScores64(0, true, 0, NetworkManager::Score64Callback(), 0, 0, 0, 0);
    EXPECT_TRUE(g_calls.empty());
}

TEST_F(NetworkManagerTest, PlaceholderNameAndNewsTextCopyIntoBoundedBuffers)
{
    EXPECT_STREQ(manager.GetUserName(), "Player");
    char buffer[8];
    std::memset(buffer, '#', sizeof(buffer));
    // The size counts the terminating zero: 3 leaves room for "Pl".
    manager.GetUserName(0, buffer, 3);
    EXPECT_STREQ(buffer, "Pl");
    // With no room at all, not even the terminator is written, and a negative size counts as no
    // room.
    for (const int size : {0, -1})
    {
        std::memset(buffer, '#', sizeof(buffer));
        manager.GetUserName(0, buffer, size);
        EXPECT_EQ(buffer[0], '#') << "size " << size << " copies nothing";
    }
    // A null buffer ends in a report on the condition "buffer" and not in a write through the
    // pointer.
    manager.GetUserName(0, nullptr, 8);
    EXPECT_TRUE(capture.HasCondition("buffer"));

    manager.SetPlaceholderUserName("Kiwi");
    manager.GetUserName(0, buffer, sizeof(buffer));
    EXPECT_STREQ(buffer, "Kiwi");

    char news[256];
    manager.GetNewsText(news, sizeof(news));
    EXPECT_STREQ(news, "This is a link tester announcement. [url=https://pulpstrike.example/store]Grab it here.[/url]");
    // The address is put in when the text is asked for, so a change shows in the next GetNewsText.
    manager.SetStoreURL("https://shop.example/p");
    manager.GetNewsText(news, sizeof(news));
    EXPECT_STREQ(news, "This is a link tester announcement. [url=https://shop.example/p]Grab it here.[/url]");
    // Ten bytes hold nine characters and the terminator. The cut may fall anywhere, even before
    // the link tag.
    char small[10];
    manager.GetNewsText(small, sizeof(small));
    EXPECT_STREQ(small, "This is a");
}

TEST_F(NetworkManagerTest, NewsFlagsFollowThePanelFrameByFrame)
{
    // The manager gets a plain pointer to this local object and does not own it, so the panel has
    // to stay alive for as long as the manager may use it.
    RecordingNewsPanel panel;
    manager.SetNewsPanel(&panel);

    // True without a visible panel: the return value of Update does not say whether news is on
    // screen.
    EXPECT_TRUE(manager.Update(0.016f));
    EXPECT_TRUE(g_calls.empty()) << "an inactive panel is never asked";
    EXPECT_FALSE(manager.IsNewsVisible());

    manager.NewsTouch(0, 0.5f, 0.5f);
    EXPECT_TRUE(g_calls.empty()) << "no touches before the panel is visible";
    manager.ShowNews(nullptr, nullptr);
    // ShowNews sets the active flag alone. The first Update after it sets the visible flag, and
    // touches count from then on.
    EXPECT_TRUE(manager.IsNewsActive());
    EXPECT_FALSE(manager.IsNewsVisible()) << "visible from the next update";
    EXPECT_TRUE(manager.Update(0.016f));
    EXPECT_TRUE(manager.IsNewsVisible());
    manager.NewsTouch(0, 0.25f, 0.75f);
    // The touch id, here 7, is not handed on; the panel sees just the position.
    manager.NewsTouchEnded(7, 0.25f, 0.75f);
    manager.DrawNews();

    panel.alive = false;
    // UpdateNews passes on the panel's own answer, false, and leaves the flags to Update.
    EXPECT_FALSE(manager.UpdateNews(0.016f));
    EXPECT_TRUE(manager.IsNewsVisible()) << "UpdateNews leaves the flags alone";
    // The same answer from the panel now clears both flags, while Update itself still returns
    // true.
    EXPECT_TRUE(manager.Update(0.016f));
    EXPECT_FALSE(manager.IsNewsVisible());
    EXPECT_FALSE(manager.IsNewsActive());
    // The last two "update" lines come from UpdateNews and then Update. There is no "release": a
    // panel that ends its slide by itself is not told to release.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"show", "update", "touch 0.250000,0.750000",
                                                 "ended 0.250000,0.750000", "draw", "update", "update"}));

    g_calls.clear();
    panel.alive = true;
    manager.ShowNews(nullptr, nullptr);
    manager.Update(0.016f);
    // HideNews takes effect at once, without a slide or another update, and releases the panel's
    // resources.
    manager.HideNews();
    EXPECT_FALSE(manager.IsNewsVisible());
    EXPECT_FALSE(manager.IsNewsActive());
    manager.Update(0.016f);
    manager.Shutdown();
    // The Update after hiding does not reach the panel, hence one "update". Shutdown releases
    // again after HideNews, so ReleaseResources must bear being called twice.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"show", "update", "release", "release"}));
}

TEST_F(NetworkManagerTest, NewsWithoutAPanelIsRefusedWithAReport)
{
    // A refused ShowNews warns once and leaves the news inactive.
    manager.ShowNews(nullptr, nullptr);
    EXPECT_FALSE(manager.IsNewsActive());
    EXPECT_EQ(capture.Warnings(), 1u);
    EXPECT_TRUE(manager.Update(0.016f));
    // UpdateNews answers false without a panel, the same as for one that has finished, while
    // Update still answers true.
    EXPECT_FALSE(manager.UpdateNews(0.016f));
    EXPECT_EQ(manager.GetNewsSettings(), nullptr);
    // These two calls check nothing afterwards; getting past them shows that they do without a
    // panel.
    manager.DrawNews();
    manager.HideNews();
}
} // namespace
