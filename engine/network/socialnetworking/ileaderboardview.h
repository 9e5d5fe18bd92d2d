// The answer to a leaderboard score request: the downloaded entries, kept by the provider until the receiver
// hands the view back.
#pragma once

#include "engine/network/socialnetworking/leaderboardentry.h"
#include "engine/network/socialnetworking/leaderboardquery.h"
#include "engine/network/socialnetworking/socialnetworktypes.h"
#include "engine/types/delegates/delegate.h"

namespace Vellum
{
class ILeaderboardView;

// (error, view): kSocialNetworkOk with the view of the scores, or an error with a view or null. The receiver
// owns a non-null view from then on and hands it back with Release or Destroy.
using LeaderboardScoresCallback = Delegate2<void, SocialNetworkErrorType, ILeaderboardView*>;

class ILeaderboardView
{
public:
    // Ends the view for good; the view may delete itself.
    virtual void Destroy() = 0;
    // Hands the view back to its provider (which may reuse it); the receiver must not touch it again.
    virtual void Release() = 0;
    virtual int GetEntryCount() const = 0;
    // The entry at index (0 to GetEntryCount() - 1), or null outside.
    virtual const LeaderboardEntry* GetEntry(int index) const = 0;

protected:
    virtual ~ILeaderboardView() = default;
};

// A provider's leaderboard as the aggregate proxy reaches it.
class LeaderboardInterface
{
public:
    virtual ~LeaderboardInterface() = default;
    // Asks for count scores from rank first. The provider answers later (or at once) through callback, once;
    // a non-zero result means the request was refused and the callback will not be called.
    virtual SocialNetworkErrorType RequestScores(const LeaderboardQuery* query, int first, int count,
                                                 LeaderboardScoresCallback callback) = 0;
};
} // namespace Vellum
