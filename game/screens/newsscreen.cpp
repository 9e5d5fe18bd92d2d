// The news page, the news state and the link-tag parser.
#include "game/screens/newsscreen.h"

#include "engine/debug/debugreport.h"
#include "engine/network/socialnetworking/inewsfeed.h"
#include "engine/network/socialnetworking/socialnetworkmanager.h"
#include "engine/platform/platformutilities.h"
#include "engine/userinterface/component.h"
#include "engine/userinterface/componenttext.h"
#include "engine/userinterface/userinterfacemanager.h"
#include "game/core/gamehelpers.h"
#include "game/core/gamework.h"
#include "game/core/screencache.h"
#include "game/screens/menuwiring.h"

#include <cstring>
#include <string>
#include <vector>

namespace Pulpstrike
{
namespace
{
// Shows the current news item and keeps the state that outlives the page: the feed, the unread
// flag and the parsed strings. OnNewsFeedDelivered stores the feed and refreshes the flag; a page
// built later parses the item's text again and fills the cached UI screen from the result. The
// link button and the back button both mark the item read, and closing waits in Update for the
// exit animation before the main menu gets its input back. ParseLinkTags writes the link fields of
// the shared state as a side effect, so it must run before they are read.
struct NewsState
{
    Vellum::INewsFeed* feed = nullptr; // the social layer's
    bool unread = false;
    Vellum::AsciiString newsText;
    Vellum::AsciiString linkUrl;
    Vellum::AsciiString linkText;
};

NewsState& State()
{
    // Built on first use, so no other static's construction order matters.
    static NewsState s_state;
    return s_state;
}

constexpr const char kOpening[] = "[URL=";
constexpr const char kOpeningLower[] = "[url=";
constexpr const char kClosing[] = "[/URL]";
constexpr const char kClosingLower[] = "[/url]";
// Both lengths leave out the terminating null.
constexpr size_t kOpeningLength = 5;
constexpr size_t kClosingLength = 6;

// Compares one letter with both spellings, so a tag may mix cases, as in "[Url=". The caller keeps
// index below the tag's length.
bool MatchesAt(char c, const char* upper, const char* lower, size_t index)
{
    return c == upper[index] || c == lower[index];
}

// Where each scan of a tag would stop, for every start: the next ']' and the next '[' at or after i (n when
// there is none), so that many broken tags in one long text cost one pass each.
struct NextTable
{
    std::vector<size_t> close;
    std::vector<size_t> open;
    // Filled from the back, each entry either names its own position or copies its right
    // neighbour's. For "a]b" close is 1, 1, 3, 3. The extra entry at n ends the chain and lets a
    // caller look up the position just past the last character.
    explicit NextTable(const char* text, size_t n) : close(n + 1, n), open(n + 1, n)
    {
        for (size_t i = n; i-- > 0;)
        {
            close[i] = text[i] == ']' ? i : close[i + 1];
            open[i] = text[i] == '[' ? i : open[i + 1];
        }
    }
};
} // namespace

// Copies plain characters and jumps over complete tags. For "[URL=ab]go[/URL]!" the address starts
// at 5 and ends at 7, the link text runs from 8 to the "[" at 10, and the closing tag ends at 15,
// so end is 16: the address is "ab", the text "go" and the output "!".
Vellum::AsciiString NewsScreen::ParseLinkTags(const char* text)
{
    NewsState& state = State();
    // Cleared first, so a null text or one without a complete tag leaves no link from an earlier
    // item.
    state.linkUrl = Vellum::AsciiString();
    state.linkText = Vellum::AsciiString();
    if (text == nullptr)
    {
        return Vellum::AsciiString();
    }
    const size_t n = std::strlen(text);
    const NextTable next(text, n);
    std::string output;
    output.reserve(n);
    bool linkTaken = false;
    // The closing tag is a subsequence search: once it failed from some start it fails from every later one.
    size_t noClosingFrom = n + 1;
    size_t i = 0;
    while (i < n)
    {
        if (text[i] != '[')
        {
            output.push_back(text[i]);
            ++i;
            continue;
        }
        size_t end = 0; // one past the tag's last character, 0 when the attempt fails
        size_t addressStart = i + kOpeningLength;
        size_t addressEnd = 0;
        size_t linkEnd = 0;
        // The length check comes before the letters are read, and it also keeps addressStart at n
        // or below, inside the tables.
        bool opening = i + kOpeningLength <= n;
        for (size_t k = 0; opening && k < kOpeningLength; ++k)
        {
            opening = MatchesAt(text[i + k], kOpening, kOpeningLower, k);
        }
        if (opening)
        {
            addressEnd = next.close[addressStart];
            // Without a "]" there is no link text to look for; n then marks the attempt as failed.
            linkEnd = addressEnd < n ? next.open[addressEnd + 1] : n;
            if (linkEnd < n && linkEnd < noClosingFrom)
            {
                size_t matched = 0;
                size_t j = linkEnd;
                for (; j < n && matched < kClosingLength; ++j)
                {
                    // A character that does not match leaves matched as it is, so the search goes
                    // on for the same letter.
                    if (MatchesAt(text[j], kClosing, kClosingLower, matched))
                    {
                        ++matched;
                    }
                }
                if (matched == kClosingLength)
                {
                    end = j;
                }
                else
                {
                    // Later attempts have the same or a later linkEnd, so they fail at the check
                    // above without scanning. At most one failed search runs through the rest of
                    // the text.
                    noClosingFrom = linkEnd;
                }
            }
        }
        if (end == 0)
        {
            ++i; // only the '[' goes
            continue;
        }
        if (!linkTaken)
        {
            linkTaken = true;
            state.linkUrl = Vellum::AsciiString(text + addressStart, Vellum::u32(addressEnd - addressStart));
            state.linkText = Vellum::AsciiString(text + addressEnd + 1, Vellum::u32(linkEnd - addressEnd - 1));
        }
        i = end;
    }
    return Vellum::AsciiString(output.c_str(), Vellum::u32(output.size()));
}

Vellum::s64 NewsScreen::WeekNumberAt(Vellum::s64 t)
{
    // Day 0 was a Thursday, so adding 3 puts the change of week on Monday: day 3, a Sunday, gives
    // 6 / 7 = 0 and day 4 gives 7 / 7 = 1. This holds for t from 0 up.
    return (t / 86400 + 3) / 7;
}

Vellum::s64 NewsScreen::CurrentWeekNumber()
{
    return WeekNumberAt(Vellum::SocialNetworkManager::GetInstance().GetTime());
}

bool NewsScreen::IsOpenableLink(const Vellum::AsciiString& address)
{
    // The length is checked first, so an overlong address never reaches the URL check.
    return address.Length() <= kMaxLinkBytes && Vellum::IsOpenableURL(address.c_str());
}

bool NewsScreen::IsUnread()
{
    return State().unread;
}

const Vellum::AsciiString& NewsScreen::GetNewsText()
{
    return State().newsText;
}

const Vellum::AsciiString& NewsScreen::GetLinkUrl()
{
    return State().linkUrl;
}

const Vellum::AsciiString& NewsScreen::GetLinkText()
{
    return State().linkText;
}

void NewsScreen::ClearNewsState()
{
    // Drops the pointer to the feed without deleting it, since the feed belongs to the social
    // layer. gameWork.newsFeed is left alone.
    State() = NewsState();
}

void NewsScreen::RefreshUnreadFlag()
{
    NewsState& state = State();
    state.unread = false;
    if (gameWork.newsFeed == nullptr)
    {
        return;
    }
    state.feed = gameWork.newsFeed;
    if (Vellum::INewsItem* item = state.feed->GetCurrentItem())
    {
        state.unread = item->IsUnread();
        // Called for the link fields it sets; the stripped text is stored by Build.
        ParseLinkTags(item->GetText());
        DEBUG_LOG("url link: %s\n", state.linkUrl.c_str());
    }
}

void OnNewsFeedDelivered(Vellum::INewsFeed* feed)
{
    gameWork.newsFeed = feed;
    NewsScreen::RefreshUnreadFlag();
}

NewsScreen::NewsScreen()
{
    Build();
}

NewsScreen::~NewsScreen()
{
    NewsScreen::Release();
}

void NewsScreen::Release()
{
    m_texture = nullptr;
    HUDControl3d::Release();
}

void NewsScreen::Build()
{
    NewsState& state = State();
    if (state.feed != nullptr)
    {
        if (Vellum::INewsItem* item = state.feed->GetCurrentItem())
        {
            state.unread = item->IsUnread();
            // Parsing comes before the screen is filled, because the button and the link line
            // below read the link fields it sets.
            state.newsText = ParseLinkTags(item->GetText());
        }
    }
    m_screen = gameWork.screenCache != nullptr ? gameWork.screenCache->AcquireScreen(kScreenName, true) : nullptr;
    if (m_screen == nullptr)
    {
        return;
    }
    // The button needs both a link text and an openable address. The link text itself is shown
    // even when the address is refused, with the button disabled.
    const bool hasLink = !state.linkText.IsEmpty() && IsOpenableLink(state.linkUrl);
    if (Vellum::Component* website = BindButton(m_screen, "@website", ButtonHandler(this, &NewsScreen::OnOpenLink)))
    {
        website->SetEnabled(hasLink);
    }
    if (auto* text = m_screen->GetComponent<Vellum::ComponentText>(Vellum::AsciiString("@text2")))
    {
        // An item made of nothing but a link tag also ends up empty here and shows the stock text.
        text->SetText(!state.newsText.IsEmpty() ? state.newsText
                                                : Vellum::AsciiString(MenuString("QV_MOXY_NEWS_FEED")));
    }
    if (auto* link = m_screen->GetComponent<Vellum::ComponentText>(Vellum::AsciiString("@text3")))
    {
        link->SetEnabled(!state.linkText.IsEmpty());
        if (!state.linkText.IsEmpty())
        {
            link->SetText(state.linkText);
        }
    }
    m_screen->PlayAnimation(Vellum::AsciiString("animate_in"), true);
    BindButton(m_screen, "back", ButtonHandler(this, &NewsScreen::OnBack));
}

void NewsScreen::MarkReadIfUnread()
{
    NewsState& state = State();
    if (!state.unread)
    {
        return;
    }
    // Cleared before the feed is called, so opening the link and then going back marks the item
    // and runs its follow-up once.
    state.unread = false;
    if (Vellum::INewsFeed* feed = gameWork.newsFeed)
    {
        feed->MarkCurrentRead();
        if (feed->HasFollowUp())
        {
            feed->RunFollowUp();
        }
    }
}

void NewsScreen::OnOpenLink(Vellum::Component* button, bool& handled)
{
    (void)button;
    handled = true;
    // Following the link counts as reading, even when the address is then refused.
    MarkReadIfUnread();
    const Vellum::AsciiString& url = State().linkUrl;
    if (!IsOpenableLink(url))
    {
        DEBUG_LOG("NewsScreen::OnOpenLink> the link is not a web address; nothing is opened");
        return;
    }
    DEBUG_LOG("Opening url:%s\n", url.c_str());
    Vellum::OpenURL(url.c_str());
}

void NewsScreen::OnBack(Vellum::Component* button, bool& handled)
{
    (void)button;
    handled = true;
    // The button and the back key both lead here; the latch keeps a second press from restarting
    // the exit animation.
    if (m_closing)
    {
        return;
    }
    m_closing = true;
    MarkReadIfUnread();
    PlayScreenAnimation(Vellum::AsciiString(kScreenName), Vellum::AsciiString("animate_out"), false, false);
}

void NewsScreen::Update(float dt)
{
    HUDControlScreen::Update(dt);
    if (BackRequested() && m_screen != nullptr)
    {
        // The back key is the back button's: the menu under the page does not hear it.
        SetBackRequested(false);
        bool handled = false;
        OnBack(nullptr, handled);
    }
    if (!m_animationDone)
    {
        return;
    }
    // Cleared so that the handover to the menu below runs once for this animation.
    m_animationDone = false;
    m_finished = true;
    Vellum::UserInterfaceManager* ui = Vellum::UserInterfaceManager::GetInstance();
    Vellum::Component* menu = ui != nullptr ? ui->GetComponent(Vellum::AsciiString("mainscreen")) : nullptr;
    DEBUG_LOG("NewsScreen::Update> closed; the menu takes input again");
    // The page can finish without the main screen; there is then no input to give back.
    if (menu != nullptr)
    {
        menu->SetInputEnabled(true);
        if (Vellum::Component* news = menu->FindChild(Vellum::AsciiString("news")))
        {
            news->PlayAnimation(Vellum::AsciiString("animate_in"), true);
        }
    }
}
} // namespace Pulpstrike
