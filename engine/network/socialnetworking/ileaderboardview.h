// The answer to a leaderboard score request: the downloaded entries, kept by the provider until the receiver
// hands the view back.
#pragma once

#include "engine/network/socialnetworking/leaderboardentry.h"
#include "engine/network/socialnetworking/leaderboardinterface.h"

namespace Vellum
{
class ISocialNetworkUser;

class ILeaderboardView
{
public:
    // A text of the view's own; its meaning is the provider's.
    virtual const char* GetTextA() const = 0;
    // Ends the view for good; the view may delete itself.
    virtual void Destroy() = 0;
    // The number of entries the service holds for the request, which may exceed GetEntryCount.
    virtual int GetTotalCount() const = 0;
    // Hands the view back to its provider (which may reuse it); the receiver must not touch it again.
    virtual void Release() = 0;
    virtual int GetEntryCount() const = 0;
    // The entry at index (0 to GetEntryCount() - 1), or null outside.
    virtual const LeaderboardEntry* GetEntry(int index) const = 0;
    virtual LeaderboardScoresCallback GetCallback() const = 0;
    virtual void SetCallback(LeaderboardScoresCallback callback) = 0;

    // Whether an entry's user has the user's id (compared by the case-insensitive hash of the ids). A null
    // user is reported and answers false.
    bool ContainsUser(const ISocialNetworkUser* user) const;

protected:
    ~ILeaderboardView() = default; // Destroy or Release frees a view
};
} // namespace Vellum
