// The news page over the main menu: the current item of the feed the social layer delivers, its text with
// the link tags taken out, and, when the text carries a link, the link's text and a website button that
// opens it. The same module keeps the news state the main screen reads: the feed, the unread flag and the
// three strings of the link-tag parser.
//
// Link tags: "[URL=" address "]" link text "[/URL]", each letter of either tag in either case. The closing
// tag is matched in order, skipping characters that do not match the next expected one, so "[/xURL]" still
// closes. A tag that fails (a wrong opening, or the text ends first) loses only its "[" and the rest stays in
// the text as plain characters, giving no address or link text. Only the first complete tag gives the link;
// later complete tags are taken out of the text and ignored.
#pragma once

#include "engine/types/asciistring.h"
#include "engine/types/basictypes.h"
#include "game/hud/hudcontrolscreen.h"

namespace Vellum
{
class INewsFeed;
} // namespace Vellum

namespace Pulpstrike
{
// Main thread only. Made by the main screen's news button; the HUD owns and deletes it.
class NewsScreen : public HUDControlScreen
{
public:
    static constexpr const char* kScreenName = "newsscreen";
    // The longest link the website button opens.
    static constexpr size_t kMaxLinkBytes = 2048;

    NewsScreen();
    ~NewsScreen() override;

    void Init() override { Reset(); }
    void Release() override;
    void Update(float dt) override;
    int GetControlType() const override { return kType3d; }

    void Build();
    // The website button: marks the item read, logs "Opening url:<address>" and opens a web address.
    void OnOpenLink(Vellum::Component* button, bool& handled);
    // The back button, or the back key: marks the item read and animates out once; the next update gives the
    // menu its input.
    void OnBack(Vellum::Component* button, bool& handled);

    // unread and the strings from gameWork.newsFeed's current item; "url link: <address>" is logged.
    static void RefreshUnreadFlag();
    // The text without its link tags; sets the link address and text (see the file comment).
    static Vellum::AsciiString ParseLinkTags(const char* text);
    // The week number of t seconds since 1970-01-01 00:00 UTC; weeks begin on Mondays.
    static Vellum::s64 WeekNumberAt(Vellum::s64 t);
    // The current week: WeekNumberAt the social layer's time.
    static Vellum::s64 CurrentWeekNumber();
    // An http or https address of at most kMaxLinkBytes.
    static bool IsOpenableLink(const Vellum::AsciiString& address);

    static bool IsUnread();
    static const Vellum::AsciiString& GetNewsText();
    static const Vellum::AsciiString& GetLinkUrl();
    static const Vellum::AsciiString& GetLinkText();
    // Forgets the feed and clears the news state (the game's unload and tests).
    static void ClearNewsState();

private:
    static void MarkReadIfUnread();

    bool m_closing = false;
};

// The game's news callback: keeps the feed in gameWork.newsFeed and refreshes the unread flag.
void OnNewsFeedDelivered(Vellum::INewsFeed* feed);
} // namespace Pulpstrike
