// The network manager as far as this build has one: the per-frame service, the pending-request queue, the
// status texts, the online-choice event, the notification callback and the leaderboard and achievement
// reports, with no transport behind them. Reports are logged and sent nowhere.
#pragma once

#include "engine/types/basictypes.h"
#include "engine/types/delegates/delegate.h"
#include "engine/types/delegates/event.h"

#include <string>

namespace Vellum
{
class ISocialNetworkUser;

// Main thread only.
class NetworkManager
{
public:
    // (unused, offline): the player chose to play online or offline.
    using OnlineChoiceListener = Delegate2<void, int, bool>;
    using OnlineChoiceEvent = Event2<int, bool>;
    // (data, kind): what the network tells the game (an achievement pop-up is kind 2 with its record).
    using NotificationCallback = Delegate2<void, void*, int>;
    // Slots of the status texts.
    static constexpr int kStatusTextCount = 16;

    // The process's manager, built on first use and destroyed at exit.
    static NetworkManager& GetInstance();

    // The manager's start with its mode; nothing to start on this platform.
    void Start(int mode) { (void)mode; }
    // Whether the game may go online; nothing is connected on this platform, the value is only kept.
    void SetOnlineState(bool online) { m_online = online; }
    bool GetOnlineState() const { return m_online; }

    // The text shown for status index (0 to kStatusTextCount - 1; others are reported and ignored); copied.
    void SetStatusText(int index, const char* text);
    // The text of the index, or "" when none is set or the index is out of range.
    const char* GetStatusText(int index) const;

    OnlineChoiceEvent& OnOnlineChoice() { return m_onlineChoiceEvent; }
    void SetNotificationCallback(const NotificationCallback& callback) { m_notify = callback; }
    // Hands a notification to the callback, when one is set.
    void Notify(void* data, int kind);

    // The per-frame service; dt in seconds.
    void Update(float dt);
    // Whether a request from the network waits to be handled: never in this build.
    bool HasPendingRequest() const { return false; }
    // Handles the waiting request; nothing waits.
    void ProcessPendingRequest() {}
    // Ends the service and drops the listeners, the notification callback and the texts.
    void Shutdown();
    bool IsShutDown() const { return m_shutDown; }

    // Logs "Leaderboard: <name> Score: <score> " and sends nothing; false (nothing was sent).
    bool PostLeaderboardScore(const char* name, s64 score);
    // Hands back a provider's user handle that a kept score entry held; nothing to release on this platform.
    void ReleaseUserHandle(ISocialNetworkUser* user) { (void)user; }
    // Logs "Unlocked Achievement <id>" and sends nothing; false.
    bool UnlockAchievement(const char* id);

private:
    std::string m_statusTexts[kStatusTextCount];
    OnlineChoiceEvent m_onlineChoiceEvent;
    NotificationCallback m_notify;
    bool m_online = false;
    bool m_shutDown = false;
};
} // namespace Vellum
