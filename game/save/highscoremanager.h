// The high-score lists of the two game modes, four leaderboard types each: made on first request, filled
// from the social layer's leaderboards, emptied when the signed-in user changes and deleted at shut-down.
//
// Leaderboard types: 0 the mode's board ranked by position, 1 the board with the provider's ranks, 2 the
// board with every entry kept (ranked by position), 3 the mode's weekly board ranked by position.
#pragma once

#include "game/utils/highscorelist.h"

#include "engine/network/socialnetworking/socialnetworktypes.h"
#include "engine/types/basictypes.h"

#include <list>
#include <memory>

namespace Vellum
{
class ILeaderboardView;
}

namespace Pulpstrike
{
// Main thread only.
class HighscoreManager
{
public:
    static constexpr int kModeCount = 2;
    static constexpr int kListKinds = 4;
    // The number of entries a request asks for, from rank 1.
    static constexpr int kRequestCount = 25;

    // The process's manager, built on first use and destroyed at exit.
    static HighscoreManager& GetInstance();
    ~HighscoreManager();

    // The game's initialisation; lists are made on request.
    void Init();
    // The list of (mode 0..1, type 0..3), or null before its first request or out of range (assertion).
    QVHighscoreList* GetList(int mode, int type);
    // Makes the list when missing, empties it and starts its download. Without online play, or when the
    // board refuses the request, the list is finished as failed at once. Null out of range (assertion).
    QVHighscoreList* RequestList(int mode, int type);
    // Empties the list and clears its flags; a pending download's reply is dropped. Null when out of range;
    // the list is made when missing.
    QVHighscoreList* ResetList(int mode, int type);
    // Empties the list (when it exists); a pending download's reply is dropped.
    void ClearList(int mode, int type);
    // ClearList of every mode and type (the signed-in social user changed).
    void ClearAll();
    // Deletes every list; replies still on their way are dropped (their views released).
    void Shutdown();

    // The names the game's start-up and online callbacks use.
    void Load() { Init(); }
    void ReloadBoards() { ClearAll(); }
    void DeleteLists() { Shutdown(); }
    // Init and ClearAll calls so far, and whether Init ran since the last Shutdown (tests).
    bool IsLoaded() const { return m_loaded; }
    int GetLoadCount() const { return m_loadCount; }
    int GetReloadCount() const { return m_reloadCount; }
    // Shutdown and forgets the counts (tests).
    void Reset();

    // The leaderboard a list of (mode, type) downloads from.
    static const char* GetLeaderboardName(int mode, int type);
    // Whether the signed-in user (if any) lets the game go online.
    static bool IsOnlineAllowed();

private:
    // One download on its way: its reply reaches the list only while the list still waits for it.
    struct Request
    {
        void OnReply(Vellum::SocialNetworkErrorType error, Vellum::ILeaderboardView* view);
        QVHighscoreList* list = nullptr; // null once the lists were deleted
        Vellum::u32 number = 0;
        bool answered = false;
    };

    HighscoreManager() = default;
    static bool InRange(int mode, int type);
    // Drops the requests already answered (never the one whose reply is being handled).
    void PruneRequests();

    QVHighscoreList* m_lists[kModeCount][kListKinds] = {};
    // Kept until answered: a provider may still call a request back after its list stopped waiting.
    std::list<std::unique_ptr<Request>> m_requests;
    bool m_loaded = false;
    int m_loadCount = 0;
    int m_reloadCount = 0;
};
} // namespace Pulpstrike
