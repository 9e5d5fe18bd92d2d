// A provider's news: the feed the game walks and its items.
#pragma once

namespace Vellum
{
// One news item; owned by its feed.
class INewsItem
{
public:
    // The item's text; never null.
    virtual const char* GetText() const = 0;
    virtual const char* GetTitle() const = 0;
    virtual const char* GetLink() const = 0;
    virtual int GetId() const = 0;
    virtual bool IsUnread() const = 0;

protected:
    ~INewsItem() = default;
};

// Owned by the provider that reported it through the manager's news callback.
class INewsFeed
{
public:
    // Whether the feed has a follow-up action for the current item.
    virtual bool HasFollowUp() const = 0;
    // The current item, or null.
    virtual INewsItem* GetCurrentItem() = 0;
    virtual void MarkCurrentRead() = 0;
    virtual void RunFollowUp() = 0;

protected:
    ~INewsFeed() = default;
};
} // namespace Vellum
