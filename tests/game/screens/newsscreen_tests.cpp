// The news page: the link-tag parser on ordinary and hostile texts, the week number, the unread flag and the
// page over the menu with its website and back buttons; the "-localnews" switch's provider.
#include "tests/game/screens/menuscreentesting.h"

#include "engine/network/socialnetworking/socialnetworkmanager.h"
#include "engine/platform/platformutilities.h"
#include "engine/userinterface/componenttext.h"
#include "game/screens/localnewsprovider.h"
#include "game/screens/mainscreen.h"
#include "game/screens/menuwiring.h"
#include "tests/engine/file/tempfolder.h"
#include "tests/support/fakesocialprovider.h"
#include "tests/support/reportcapture.h"

#include <random>
#include <string>
#include <vector>

namespace
{
using namespace Pulpstrike;
using Vellum::AsciiString;

// Copies by Length() instead of stopping at a zero byte, so a comparison covers all the characters
// the AsciiString counts.
std::string Str(const AsciiString& text)
{
    return std::string(text.c_str(), text.Length());
}

// ParseLinkTags returns the text without its tags and leaves the link in static state that
// GetLinkUrl and GetLinkText read. The cases share that state: those that expect an empty link
// follow ones that set it, so they also check that each parse clears the link before it.
TEST(NewsLinkTags, TagsComeOutOfTheTextAndTheFirstCompleteOneGivesTheLink)
{
    // An opening bracket that starts no complete tag is dropped alone: "[url=x]y" gives "url=x]y"
    // and "a[b" gives "ab". With two complete tags both vanish from the text, leaving " and ", but
    // only the first one fills the link.
    const struct
    {
        const char* text;
        const char* shown;
        const char* url;
        const char* link;
    } cases[] = {
        {"Shop update[URL=page-42]See more[/URL]!", "Shop update!", "page-42", "See more"},
        {"a[url=https://x.example/n]news[/url]b", "ab", "https://x.example/n", "news"},
        {"mixed [uRl=u]t[/UrL] case", "mixed  case", "u", "t"},
        {"a[url=u]t[/xURL]b", "ab", "u", "t"}, // extra characters inside the closing tag
        {"[URL=a]A[/URL] and [URL=b]B[/URL]", " and ", "a", "A"},
        {"[url=x]y", "url=x]y", "", ""}, // no closing tag: plain text, no link
        {"a[b", "ab", "", ""},
        {"[URL=no bracket", "URL=no bracket", "", ""},
        {"plain text", "plain text", "", ""},
        {"", "", "", ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        // The parse has to come before the two getters, which take no argument and answer for the
        // latest call.
        EXPECT_EQ(Str(NewsScreen::ParseLinkTags(c.text)), c.shown);
        EXPECT_EQ(Str(NewsScreen::GetLinkUrl()), c.url);
        EXPECT_EQ(Str(NewsScreen::GetLinkText()), c.link);
    }
    // A null text is accepted and gives an empty result.
    EXPECT_EQ(Str(NewsScreen::ParseLinkTags(nullptr)), "");
}

// Large inputs aimed at a parser that would rescan the rest of the text for every tag start. The
// test has no time limit of its own; it needs the parser to end and to keep its output within
// bounds.
TEST(NewsLinkTags, HostileTextsEndWithoutALink)
{
    std::vector<std::string> texts;
    std::string openings;
    // The piece is 9 characters long, so the loop stops after 11,378 rounds with 102,402 bytes,
    // the first multiple of 9 at or above 102,400.
    while (openings.size() < 100 * 1024)
    {
        openings += "[URL=a]b[";
    }
    texts.push_back(openings);                      // 100 KB of tags that never close
    texts.push_back(std::string(100 * 1024, '['));  // every byte a tag start
    texts.push_back("[URL=" + std::string(100 * 1024, 'x'));
    // The seed is fixed and std::mt19937 gives the same sequence everywhere, so a failure can be
    // repeated with the same bytes.
    std::mt19937 random(57);
    std::string binary(100 * 1024, '\0');
    for (char& c : binary)
    {
        // The values run from 1 to 255. A zero byte would end the C string early and leave the
        // rest of the 100 KB unparsed.
        c = char(1 + random() % 255);
    }
    texts.push_back(binary);
    for (const std::string& text : texts)
    {
        const AsciiString shown = NewsScreen::ParseLinkTags(text.c_str());
        // Parsing only takes characters out, so the result can't be longer than the input.
        EXPECT_LE(shown.Length(), text.size());
    }
    // The link state belongs to the last parse, which here is the one of the random bytes.
    EXPECT_TRUE(NewsScreen::GetLinkUrl().IsEmpty());
    // A complete tag after 100 KB of broken ones still gives its link.
    NewsScreen::ParseLinkTags((openings + "[/URL]").c_str());
    // The closing tag is appended after thousands of openings, and the link address still comes
    // from an opening with the address "a".
    EXPECT_EQ(Str(NewsScreen::GetLinkUrl()), "a");
}

TEST(NewsLinkTags, OnlyShortWebAddressesAreOpenable)
{
    const struct
    {
        std::string address;
        bool openable;
    } cases[] = {{"https://news.example/item", true},
                 {"http://news.example", true},
                 {"javascript:alert(1)", false},
                 {"file:///etc/passwd", false},
                 {"page-42", false},
                 {"https://a.example/" + std::string(2048 - 18, 'a'), true},
                 {"https://a.example/" + std::string(2048 - 17, 'a'), false}};
    for (const auto& c : cases)
    {
        // The message prints only the first 40 characters, which keeps a failure on the
        // 2,048-character addresses readable.
        EXPECT_EQ(NewsScreen::IsOpenableLink(AsciiString(c.address.c_str())), c.openable) << c.address.substr(0, 40);
    }
}

// Time 0 is Thursday, 1 January 1970, so week 0 lasts only four days, up to Sunday night.
TEST(NewsWeeks, WeeksBeginOnMondaysAtMidnightUtc)
{
    // The times are pairs around a change of week: 4 * 86400 - 1 is the last second of Sunday, 4 *
    // 86400 the first of Monday, 5 January, and 11 * 86400 the Monday after that.
    const struct
    {
        Vellum::s64 t;
        Vellum::s64 week;
    } cases[] = {{0, 0}, {4 * 86400 - 1, 0}, {4 * 86400, 1}, {11 * 86400 - 1, 1}, {11 * 86400, 2}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(NewsScreen::WeekNumberAt(c.t), c.week) << c.t;
    }
}

// Puts a real main menu into the HUD and a fake feed behind the news, so that the tests can open
// the page as the menu's button does and then call its handlers directly.
class NewsPage : public PulpstrikeTest::MenuScreenTest
{
protected:
    void SetUp() override
    {
        // The base comes first because the lines below already use its HUD.
        MenuScreenTest::SetUp();
        menu = new MainScreen();
        // The fixture owns the menu and deletes it in TearDown, so the menu has to last for the
        // whole test.
        menu->SetPersistent(true);
        gameWork.mainScreen = menu;
        hud.AddControl(menu, false);
        Frames(2);
    }
    void TearDown() override
    {
        // The menu leaves the HUD before it is deleted, so the HUD's list never holds a pointer to
        // a dead control, and both happen while the base's HUD is still up.
        hud.RemoveControl(menu);
        delete menu;
        MenuScreenTest::TearDown();
    }
    // The feed delivered, then the news button pressed in the idle menu.
    NewsScreen* Open(const std::string& text)
    {
        // Open may be called several times in a test; clearing keeps the feed at one item, the
        // text given here.
        feed.items.clear();
        feed.items.emplace_back(text);
        // The feed must be delivered before the button is pressed, because the page takes its text
        // from the news known by then.
        OnNewsFeedDelivered(&feed);
        bool handled = false;
        // OnNews doesn't return the page it made, so the page is looked up afterwards by its type
        // among the HUD's controls. The result is null if there is none, which callers check with
        // ASSERT_NE.
        menu->OnNews(nullptr, handled);
        EXPECT_TRUE(handled);
        for (HUDControl* control : hud.GetControls())
        {
            if (auto* news = dynamic_cast<NewsScreen*>(control))
            {
                return news;
            }
        }
        return nullptr;
    }
    // Looks the page up by name on each call and uses the result at once, so it may only be called
    // while a news page is up.
    Vellum::Component* Part(const char* path) { return Find("newsscreen")->GetComponent(AsciiString(path)); }

    MainScreen* menu = nullptr;
    VellumTest::FakeNewsFeed feed;
    // In force for the fixture's whole life: addresses are written to the log as "OpenURL> ..."
    // instead of being opened, and the tests read that line.
    VellumTest::ScopedEnv logOnly{Vellum::kOpenURLLogOnlyVariable, "1"};
};

// Follows one item from the feed to the opened address: text and link text in separate components,
// the website button enabled, the item marked read by the first press, and the menu's input given
// back at the end.
TEST_F(NewsPage, AWebLinkShowsItsTextAndTheWebsiteButtonOpensItOnce)
{
    // Makes the fake feed take part in the follow-up that feed.followUps counts.
    feed.followUp = true;
    NewsScreen* news = Open("Shop update[URL=https://news.example/42]See more[/URL]!");
    ASSERT_NE(news, nullptr);
    EXPECT_TRUE(NewsScreen::IsUnread());
    EXPECT_FALSE(Find("mainscreen")->IsInputEnabled()) << "the menu's input is off under the news";
    EXPECT_EQ(Str(static_cast<Vellum::ComponentText*>(Part("@text2"))->GetText()), "Shop update!");
    EXPECT_EQ(Str(static_cast<Vellum::ComponentText*>(Part("@text3"))->GetText()), "See more");
    // Pressing a disabled button would prove nothing, so the test stops here if the link wasn't
    // accepted.
    ASSERT_TRUE(Part("@website")->IsEnabled());

    bool handled = false;
    news->OnOpenLink(Part("@website"), handled);
    EXPECT_TRUE(log.HasMessage("OpenURL> https://news.example/42")) << log.Interleaved();
    // Opening the link clears both the page's unread flag and the mark on the feed's own item.
    EXPECT_FALSE(NewsScreen::IsUnread());
    EXPECT_FALSE(feed.items[0].unread);
    // A second press finds the item already read, so the follow-up count stays at 1.
    news->OnOpenLink(Part("@website"), handled);
    EXPECT_EQ(feed.followUps, 1) << "read once";

    news->OnBack(Part("back"), handled);
    // The HUD deletes the finished page: only its list is looked at from here.
    for (int i = 0; i < 60 && CountControls<NewsScreen>() != 0; ++i)
    {
        // The loop ends as soon as the page is gone. Its limit of 60 frames turns a page that
        // never finishes into a failed count below instead of a test that hangs.
        Frames(1);
    }
    EXPECT_EQ(CountControls<NewsScreen>(), 0u);
    EXPECT_TRUE(Find("mainscreen")->IsInputEnabled()) << "back gives the menu its input again";
}

TEST_F(NewsPage, LinksThatAreNotWebAddressesAreNeitherShownNorOpened)
{
    for (const char* address : {"javascript:alert(1)", "file:///etc/passwd", "page-42"})
    {
        SCOPED_TRACE(address);
        // Clears the lines of the previous address, so the search for "OpenURL>" sees only this
        // round.
        log.Clear();
        NewsScreen* news = Open(std::string("News[URL=") + address + "]tap[/URL]");
        ASSERT_NE(news, nullptr);
        EXPECT_FALSE(Part("@website")->IsEnabled());
        bool handled = false;
        // The handler is called although the button is disabled: it has to refuse the address by
        // itself and not rely on the button's state.
        news->OnOpenLink(nullptr, handled);
        EXPECT_FALSE(log.MessageContains("OpenURL>")) << log.Interleaved();
        // This round never goes through OnBack, so the test takes the page down by hand and gives
        // the menu its input back. The next address then starts from an idle menu again.
        hud.RemoveControl(news);
        delete news;
        Find("mainscreen")->SetInputEnabled(true);
    }
}

// No feed is delivered before the button is pressed, so the page has only its default text to fall
// back on.
TEST_F(NewsPage, WithoutNewsThePageShowsTheDefaultTextAndNoLink)
{
    bool handled = false;
    menu->OnNews(nullptr, handled);
    // The expected text is looked up under its key, so the test doesn't depend on the wording or
    // the language of the table.
    EXPECT_EQ(Str(static_cast<Vellum::ComponentText*>(Part("@text2"))->GetText()),
              std::string(MenuString("QV_MOXY_NEWS_FEED")));
    EXPECT_FALSE(Part("@website")->IsEnabled());
    EXPECT_FALSE(Part("@text3")->IsEnabled());
}

// The badge isn't changed by the delivery itself but by the menu's next frame, hence a frame after
// each change of the flag.
TEST_F(NewsPage, TheMenusBadgeFollowsTheUnreadFlag)
{
    Vellum::Component* badge = Find("mainscreen.news.new");
    ASSERT_NE(badge, nullptr);
    EXPECT_FALSE(badge->IsEnabled());
    feed.items.emplace_back("Fresh news");
    OnNewsFeedDelivered(&feed);
    Frames(1);
    EXPECT_TRUE(badge->IsEnabled());
    feed.MarkCurrentRead();
    // Marking the item read happens in the feed; this call brings the page's flag into line with
    // it, and the frame after it brings the badge into line with the flag.
    NewsScreen::RefreshUnreadFlag();
    Frames(1);
    EXPECT_FALSE(badge->IsEnabled());
}
} // namespace

namespace
{
// What the social manager's news callback was handed last.
struct DeliveredNews
{
    // The callbacks are static functions with no object behind them, so what they saw is kept in
    // static members. These outlive a single request, and the test resets the count itself.
    static inline int count = 0;
    static inline std::string text;
    static inline bool unread = false;
    static void Take(Vellum::SocialNetworkErrorType error, Vellum::INewsFeed* feed)
    {
        ++count;
        // An error, a null feed and a feed without a current item all end as a null item, which is
        // recorded as empty text that isn't unread. The call is still counted.
        Vellum::INewsItem* item = error == Vellum::kSocialNetworkOk && feed != nullptr ? feed->GetCurrentItem() : nullptr;
        text = item != nullptr ? item->GetText() : "";
        unread = item != nullptr && item->IsUnread();
    }
    // Stands in for a player who reads the item as it arrives. It uses the feed without a check,
    // so it may only be installed for a request that delivers one.
    static void MarkRead(Vellum::SocialNetworkErrorType error, Vellum::INewsFeed* feed)
    {
        (void)error;
        feed->MarkCurrentRead();
    }
};
} // namespace

// The last "-localnews" wins, and a following switch such as "-wavedemo" isn't taken for a file
// name. Each call replaces what was noted before: the third case expects nothing although the
// second left "b.txt".
TEST(LocalNews, TheSwitchNamesTheFileAndWithoutItNothingIsNoted)
{
    VellumTest::ReportCapture log;
    const struct
    {
        std::vector<const char*> args;
        const char* noted;
    } cases[] = {
        {{"pulpstrike", "-localnews", "news.txt"}, "news.txt"},
        {{"pulpstrike", "-localnews", "a.txt", "-localnews", "b.txt"}, "b.txt"},
        {{"pulpstrike", "-localnews"}, ""},
        {{"pulpstrike", "-localnews", "-wavedemo"}, ""},
        {{"pulpstrike"}, ""},
    };
    for (const auto& c : cases)
    {
        std::vector<char*> argv;
        for (const char* arg : c.args)
        {
            // The parser takes main's argument type, char**, hence the cast. The strings are
            // literals and must not be written to.
            argv.push_back(const_cast<char*>(arg));
        }
        LocalNewsProvider::NoteCommandLine(int(argv.size()), argv.data());
        EXPECT_EQ(LocalNewsProvider::GetNotedFile(), c.noted) << c.args.size();
    }
    // The log is kept over all the cases; the two with no file after the switch are the ones that
    // call for this message.
    EXPECT_TRUE(log.MessageContains("\"-localnews\" needs a file after it"));
}

// Runs the provider on files of each awkward kind, then on one file that is read, asked for again
// and changed.
TEST(LocalNews, EachRequestDeliversTheFilesTextAsOneUnreadItemAndABadFileDeliversNothing)
{
    VellumTest::TempFolder folder;
    VellumTest::ReportCapture log;
    Vellum::SocialNetworkManager::GetInstance().SetNewsFeedCallback(
        Vellum::SocialNetworkManager::NewsFeedCallback(&DeliveredNews::Take));
    // Goes 5,000 bytes over the limit, so the delivered text has to be cut at exactly
    // kMaxTextBytes.
    const std::string big(LocalNewsProvider::kMaxTextBytes + 5000, 'a');
    // Line ends at the end of the file are dropped, so a file of two newlines counts as empty.
    // Text stops at a zero byte: the five bytes of "zero.txt" give "ab". That entry needs its
    // explicit length, or the literal itself would end there.
    const struct
    {
        const char* name;
        std::string contents; // not written for "missing"
        bool delivered;
        std::string text;
        const char* logged;
    } cases[] = {
        {"link.txt", "Shop update[URL=https://example.com/n]See more[/URL]!\r\n", true,
         "Shop update[URL=https://example.com/n]See more[/URL]!", nullptr},
        {"empty.txt", "", false, "", "holds no text"},
        {"lines.txt", "\n\n", false, "", "holds no text"},
        {"zero.txt", std::string("ab\0cd", 5), true, "ab", nullptr},
        {"big.txt", big, true, std::string(LocalNewsProvider::kMaxTextBytes, 'a'), "the rest is left out"},
        {"missing", "", false, "", "cannot be read"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        if (std::string(c.name) != "missing")
        {
            folder.Put(c.name, c.contents);
        }
        log.Clear();
        // The static count still holds the previous case's delivery.
        DeliveredNews::count = 0;
        auto* provider = new LocalNewsProvider(folder.Path(c.name));
        // The delivery happens inside the call: the count is checked right after it with no update
        // in between.
        EXPECT_EQ(provider->RequestNews(1), c.delivered);
        EXPECT_EQ(DeliveredNews::count, c.delivered ? 1 : 0);
        if (c.delivered)
        {
            EXPECT_EQ(DeliveredNews::text, c.text);
            EXPECT_TRUE(DeliveredNews::unread);
        }
        if (c.logged != nullptr)
        {
            EXPECT_TRUE(log.MessageContains(c.logged));
        }
        provider->Destroy();
    }

    // Read and asked again: the same text stays read, a changed one is news again.
    folder.Put("again.txt", "one");
    auto* provider = new LocalNewsProvider(folder.Path("again.txt"));
    ASSERT_TRUE(provider->RequestNews(1));
    // Swaps the callback between requests to the same provider, so the second delivery is marked
    // read on arrival and the third can show whether the provider remembers that.
    Vellum::SocialNetworkManager::GetInstance().SetNewsFeedCallback(
        Vellum::SocialNetworkManager::NewsFeedCallback(&DeliveredNews::MarkRead));
    ASSERT_TRUE(provider->RequestNews(1));
    Vellum::SocialNetworkManager::GetInstance().SetNewsFeedCallback(
        Vellum::SocialNetworkManager::NewsFeedCallback(&DeliveredNews::Take));
    // The file hasn't changed since it was read, so the text is delivered again but no longer as
    // unread.
    ASSERT_TRUE(provider->RequestNews(1));
    EXPECT_FALSE(DeliveredNews::unread);
    folder.Put("again.txt", "two");
    // The same provider reads the file anew on each request; the text "two" differs from the
    // remembered "one" and so counts as unread.
    ASSERT_TRUE(provider->RequestNews(1));
    EXPECT_TRUE(DeliveredNews::unread);
    EXPECT_EQ(DeliveredNews::text, "two");
    provider->Destroy();
    // The manager is a singleton that outlives the test, so the callback is taken out again.
    Vellum::SocialNetworkManager::GetInstance().SetNewsFeedCallback(Vellum::SocialNetworkManager::NewsFeedCallback());
}
