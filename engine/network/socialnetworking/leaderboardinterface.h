// A leaderboard as the game and the aggregate proxy reach it.
#pragma once

#include "engine/network/socialnetworking/leaderboardquery.h"
#include "engine/network/socialnetworking/socialnetworktypes.h"
#include "engine/types/basictypes.h"
#include "engine/types/delegates/delegate.h"

namespace Vellum
{
class ILeaderboardView;

// (error, view): kSocialNetworkOk with the view of the scores, or an error with a view or null. The receiver
// owns a non-null view from then on and hands it back with Release or Destroy.
using LeaderboardScoresCallback = Delegate2<void, SocialNetworkErrorType, ILeaderboardView*>;

class LeaderboardInterface
{
public:
    // The game's id of the board; never null.
    virtual const char* GetId() const = 0;
    virtual const char* GetDisplayText() const = 0;
    // Whether the game may show the board.
    virtual bool IsVisible() const = 0;
    // Asks for count scores from rank first. The service answers later (or at once) through callback, once;
    // a non-zero result means the request was refused and the callback will not be called.
    virtual SocialNetworkErrorType RequestScores(const LeaderboardQuery* query, int first, int count,
                                                 LeaderboardScoresCallback callback) = 0;
    // Sends a score; kSocialNetworkOk on success.
    virtual SocialNetworkErrorType PostScore(s64 score) = 0;
    // The best score the object knows.
    virtual s64 GetBestScore() = 0;
    // Frees the object (its provider's Shutdown does).
    virtual void Release() = 0;

protected:
    ~LeaderboardInterface() = default; // Release frees an object
};
} // namespace Vellum
