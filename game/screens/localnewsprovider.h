// The developer switch "-localnews FILE": a news provider that serves one news item read from a host file,
// so the main menu's news button, its badge and the news page can be tried and tested without a network.
// Without the switch nothing is registered and the game has no news provider of its own.
//
// The item's text is the file's bytes up to kMaxTextBytes (a longer file is cut there, with a log line),
// read afresh at each news request; an unreadable or empty file answers the request with no feed and one log
// line "LocalNewsProvider::RequestNews> ...". The item starts unread and carries no title or id.
#pragma once

#include "engine/network/socialnetworking/inewsfeed.h"
#include "engine/network/socialnetworking/isocialnetworkprovider.h"

#include <string>

namespace Pulpstrike
{
// Main thread only. Made by RegisterIfAsked; the social manager's shut-down destroys it.
class LocalNewsProvider final : public Vellum::ISocialNetworkProvider
{
public:
    static constexpr const char* kSwitch = "-localnews";
    // The provider's type: its own bit, apart from the game's preferred and secondary providers.
    static constexpr Vellum::SocialNetworkProviderType kType = 0x40;
    static constexpr size_t kMaxTextBytes = 100 * 1024;

    // Keeps the file after the switch when the command line has one (the last one given wins), and none
    // when it has not; a switch without a file is logged and ignored.
    static void NoteCommandLine(int argc, char** argv);
    // The noted file, or "" when the switch was not given.
    static const std::string& GetNotedFile();
    // Registers a provider for the noted file with the social manager; nothing without the switch. Call
    // before the providers are initialised.
    static void RegisterIfAsked();

    explicit LocalNewsProvider(std::string path);

    void Initialize() override {}
    void Destroy() override { delete this; }
    Vellum::SocialNetworkProviderType GetType() override { return kType; }
    const char* GetProviderID() override { return "localnews"; }
    void Login() override {}
    bool LaunchDashboard(int page, int parameter) override { return (void)page, (void)parameter, false; }
    // Reads the file and hands the feed to the social manager's news callback; false when it gave nothing.
    bool RequestNews(int request) override;
    Vellum::Achievement* CreateAchievement(const char* id) override { return (void)id, nullptr; }
    Vellum::Leaderboard* CreateLeaderboard(const char* id) override { return (void)id, nullptr; }

private:
    class Item final : public Vellum::INewsItem
    {
    public:
        const char* GetText() const override { return text.c_str(); }
        const char* GetTitle() const override { return ""; }
        const char* GetLink() const override { return ""; }
        int GetId() const override { return 0; }
        bool IsUnread() const override { return unread; }

        std::string text;
        bool unread = true;
    };
    class Feed final : public Vellum::INewsFeed
    {
    public:
        bool HasFollowUp() const override { return false; }
        Vellum::INewsItem* GetCurrentItem() override { return &item; }
        void MarkCurrentRead() override { item.unread = false; }
        void RunFollowUp() override {}

        Item item;
    };

    ~LocalNewsProvider() override = default;

    std::string m_path;
    Feed m_feed;
};
} // namespace Pulpstrike
