// The network manager of the desktop build: the platform-level front for online services with no service
// behind it. Reports of scores, achievements, alerts, posts and URLs are logged and sent nowhere; score lists
// are made up locally; the callbacks fire only through the Notify operations a platform service would call.
// It also keeps the status texts the game may localise, the three alert buttons and the news panel's flags.
#pragma once

#include "engine/network/networkmanagernewspanel.h"
#include "engine/types/basictypes.h"
#include "engine/types/delegates/delegate.h"

#include <map>
#include <string>

namespace Vellum
{
class ISocialNetworkUser;

// The state a platform reports after PublishText.
enum PublishTextState
{
    PUBLISH_TEXT_STATE_SUCCESS = 0,
    PUBLISH_TEXT_STATE_FAILED = 1,
    PUBLISH_TEXT_STATE_NO_CRED = 2,
    PUBLISH_TEXT_STATE_CANCELED = 3,
};

// Ids of the status texts; the game replaces 0 to 10 with localised texts at start-up.
enum NetworkManagerStatusMessageID
{
    kNetworkStatusOk = 0,
    kNetworkStatusNetworkError = 1,
    kNetworkStatusMatchmakingUnreachable = 2,
    kNetworkStatusPleaseChoose = 3,
    kNetworkStatusFirstProvider = 4,
    kNetworkStatusSecondProvider = 5,
    kNetworkStatusWhichProvider = 6,
    kNetworkStatusStillConnecting = 7,
    kNetworkStatusNotConnected = 8,
    kNetworkStatusConnectionFailed = 9,
    kNetworkStatusNoConnection = 10,
    kNetworkStatusParentalControls = 11,
    kNetworkStatusMessageCount = 12,
};

// Main thread only; nothing is locked.
class NetworkManager
{
public:
    using NetworkMessageCallback = Delegate3<void, const char*, int, int>; // (text, kind, value)
    using BlobDownloadedCallback = Delegate3<void, const char*, const void*, int>; // (user, data, length)
    using PublishTextStateCallback = Delegate1<void, int>; // (a PublishTextState)
    using ScoreCallback = Delegate4<void, const char*, int, int, int>; // (userName, score, rank, extra)
    using Score64Callback = Delegate4<void, const char*, s64, int, int>;
    using ValueCallback = Delegate1<void, int>;
    using CodeCallback = Delegate2<void, int, int>; // (code, detail)
    using FlagPairCallback = Delegate2<void, bool, bool>;
    using FlagCallback = Delegate1<void, bool>;
    using AlertButtonCallback = Delegate0<void>;
    // (data, kind): what the network tells the game (an achievement pop-up is kind 2 with its record). Stored
    // for a platform service; nothing in this build fires it but Notify.
    using NotificationCallback = Delegate2<void, void*, int>;

    static constexpr int kAlertButtonCount = 3;
    static constexpr int kAlertButtonTextSize = 64; // a label of at most 63 characters and its terminator
    static constexpr int kNotifyCodeAlertClosed = 8; // NotifyCode's code that closes the alert

    struct AlertButton
    {
        AlertButtonCallback callback;
        char text[kAlertButtonTextSize] = {};
    };

    // The process's manager, built on first use and destroyed at exit.
    static NetworkManager& GetInstance();

    // The program uses GetInstance; tests build their own.
    NetworkManager();
    virtual ~NetworkManager();
    NetworkManager(const NetworkManager&) = delete;
    NetworkManager& operator=(const NetworkManager&) = delete;

    // ---- virtual operations, in slot order ----
    // The start, after the game installed its callbacks (the game passes 0); nothing to start here.
    virtual void Init(int mode);
    // Releases the news panel's resources, then the platform's own shut-down (none here); also drops the
    // online-choice listeners, the notification callback and the status texts.
    virtual void Shutdown();
    // The frame's service (dt in seconds): feeds the news panel while it is active and keeps IsNewsVisible in
    // step with it, clearing both flags once the panel has slid out. Always true.
    virtual bool Update(float dt);
    // Reserved for a platform with services; each does nothing or answers its fixed value here.
    virtual void SetRequestTimeout(u32 milliseconds);
    virtual void SetRequestRange(u32 first, u32 count);
    virtual void* GetPendingRequest();
    // Whether a request from the network waits to be handled: never in this build.
    virtual bool HasPendingRequest();
    virtual void CancelRequest(u32 request);
    virtual bool IsConnecting();
    virtual bool IsConnected();
    // Handles the waiting request; nothing waits.
    virtual void ProcessPendingRequest();
    virtual void Connect();
    virtual void Disconnect();
    virtual void PauseService();
    virtual void ResumeService();
    virtual void SetRegion(u32 region);
    virtual bool IsBusy();

    // The game's name for Init.
    void Start(int mode) { Init(mode); }

    // ---- network messages ----
    // Stores the callback and lifts the suppression.
    void SetNetworkMessageCallback(NetworkMessageCallback callback);
    void PostNetworkMessage(const char* text, int kind, int value);
    void SuppressNetworkMessages() { m_networkMessagesSuppressed = true; }
    bool AreNetworkMessagesSuppressed() const { return m_networkMessagesSuppressed; }

    // ---- blobs ----
    void RequestBlob(int user, BlobDownloadedCallback callback);
    void RequestBlob(int user, int first, int second, BlobDownloadedCallback callback);
    void NotifyBlobDownloaded(const char* user, const void* data, int length);
    void ResetBlobCallback();

    // ---- publishing ----
    void SetPublishTextStateCallback(PublishTextStateCallback callback);
    void ResetPublishTextStateCallback();
    void NotifyPublishTextState(int state);
    // Logs "PUBLISH TEXT:<text> WITH IMAGE:<image> WITH URL:<url>"; nothing is published.
    void PublishText(const char* text, const char* image, const char* url);
    // As above; the callback is never invoked.
    void PublishText(const char* text, const char* image, PublishTextStateCallback callback, const char* url);
    // Logs "Opening URL <url>" and answers false: this manager opens nothing (the platform's OpenURL does).
    bool OpenURL(const char* url);

    // ---- scores and achievements ----
    // Logs the board's name and the low 32 bits of the score (weekly boards carry a week number in the high
    // 32 bits); false, nothing is sent.
    bool PostLeaderboardScore(const char* leaderboard, s64 score, int first = 0, int second = 0);
    // Logs "Unlocked Achievement <id>"; false.
    bool UnlockAchievement(const char* id);
    // Logs "Network Dashboard Launched"; false.
    bool LaunchDashboard(int view);
    // Made-up score lists: single reports one entry (score 10000, rank 1); otherwise ranks 1 to count with
    // scores (count - rank) x 10. Every entry has no user name.
    void RequestScores(int board, bool single, int scope, ScoreCallback callback, int count, int a, int b, int c);
    void RequestScores64(int board, bool single, int scope, Score64Callback callback, int count, int a, int b,
                         int c);
    // One entry to the 64-bit callback while it is in use, else to the 32-bit one (a score over 32 bits is
    // reported and cut to its low 32 bits).
    void ReportScore(const char* userName, s64 score, int rank, int extra);
    // The 32-bit callback back to its logging default, the 64-bit one emptied and not in use.
    void ResetScoreCallbacks();
    // Hands back a provider's user handle that a dropped score entry held; nothing to release here.
    void ReleaseUser(ISocialNetworkUser* user) { (void)user; }
    void ReleaseUserHandle(ISocialNetworkUser* user) { ReleaseUser(user); }
    bool ExtraBoardViewAvailable() const { return true; }
    bool SecondExtraBoardViewAvailable() const { return true; }
    bool IsServiceAvailable(int service) const { return (void)service, true; }

    // ---- online state ----
    // Nothing is connected on this platform; the value is only kept.
    void SetPeerToPeerEnabled(bool enabled) { m_online = enabled; }
    void SetOnlineState(bool online) { SetPeerToPeerEnabled(online); }
    bool GetOnlineState() const { return m_online; }

    // ---- notifications ----
    void SetNotificationCallbacks(CodeCallback code, ValueCallback value, FlagCallback flag);
    void SetCodeCallback(CodeCallback callback) { m_codeCallback = callback; }
    void SetValueCallback(ValueCallback callback) { m_valueCallback = callback; }
    void SetFlagCallback(FlagCallback callback) { m_flagCallback = callback; }
    void SetFlagPairCallback(FlagPairCallback callback) { m_flagPairCallback = callback; }
    // Code 8 closes the alert first.
    void NotifyCode(int code, int detail);
    void NotifyValue(int value) { m_valueCallback(value); }
    void NotifyFlag(bool flag) { m_flagCallback(flag); }
    void NotifyFlagPair(bool first, bool second) { m_flagPairCallback(first, second); }
    void SetNotificationCallback(const NotificationCallback& callback) { m_notify = callback; }
    // Hands a notification to the callback, when one is set.
    void Notify(void* data, int kind);

    void SetSelectedOption(int option) { m_selectedOption = option; }
    int GetSelectedOption() const { return m_selectedOption; }
    // Swaps between options 1 and 2; any other value changes nothing.
    void SelectOtherOption(int option);

    // ---- alerts ----
    // Logs "ALERT:<title> - <message>"; nothing is shown.
    void ShowAlert(const char* title, const char* message, int first, int second);
    void ShowAlert(const char* title, const char* message, const char* third, int first, int second);
    // For index 0 to 2: the label (cut to 63 characters) and the callback; other indices are ignored.
    void SetAlertButton(int index, const char* text, AlertButtonCallback callback);
    void ResetAlertButton(int index);
    void ResetAlertButtons();
    // The button's label, or null outside 0 to 2.
    const char* GetAlertButtonText(int index) const;
    // Closes the alert and runs the button's callback (index 0 to 2).
    void PressAlertButton(int index);
    bool IsAlertShowing() const { return m_alertVisible; }

    // ---- status texts ----
    // Stores a copy of the text under the id, replacing any earlier one.
    void SetStatusText(int id, const char* text);
    // The stored text; an id with none is reported and answers "".
    const char* GetStatusText(int id) const;

    // ---- placeholder player and news text ----
    // The placeholder player name ("Player" unless set).
    const char* GetUserName() const { return m_placeholderUserName.c_str(); }
    // Copies the placeholder name into buffer (size bytes, always terminated); a size of 0 or less copies
    // nothing, a null buffer is reported.
    void GetUserName(int ignored, char* buffer, int size) const;
    void SetPlaceholderUserName(const char* name);
    // The store page the news text links to ("https://pulpstrike.example/store" unless set).
    void SetStoreURL(const char* url);
    const char* GetStoreURL() const { return m_storeURL.c_str(); }
    // Copies the news text with its one link into buffer, as GetUserName does.
    void GetNewsText(char* buffer, int size) const;

    // ---- news panel ----
    // The process-wide panel registers itself here (null removes it); not owned.
    void SetNewsPanel(NetworkManagerNewsPanel* panel) { m_newsPanel = panel; }
    void ShowNews(Texture* background, Font* font);
    // Both drop the panel at once, without its slide-out.
    void HideNews();
    void CloseNews() { HideNews(); }
    void ReleaseNewsTextures() { HideNews(); }
    bool IsNewsVisible() const { return m_newsVisible; }
    bool IsNewsActive() const { return m_newsActive; }
    void DrawNews();
    // The panel's own answer; the flags are left alone.
    bool UpdateNews(float dt);
    // Touches reach the panel only while it is visible; x and y are fractions of the display.
    void NewsTouch(int ignored, float x, float y);
    void NewsTouchEnded(int ignored, float x, float y);
    // The panel's settings, or null without a panel.
    NewsRendererSettings* GetNewsSettings();

    // ---- platform placeholders the game never calls; each does nothing here ----
    bool IsFriendListAvailable() { return false; }
    bool IsChallengeAvailable() { return false; }
    bool IsInviteAvailable() { return false; }
    bool IsVoiceChatAvailable() { return false; }
    bool IsMatchmaking() { return false; }
    bool IsInMatch() { return false; }
    bool HasInvite() { return false; }
    bool HasChallenge() { return false; }
    bool IsUserAuthenticated() { return false; }
    bool IsUserUnderage() { return false; }
    bool IsDownloadingScores() { return false; }
    bool IsDownloadingBlob() { return false; }
    bool IsOfflineModeAllowed() { return true; }
    bool CanPublishText() { return true; }
    bool CanOpenURL() { return true; }
    void* GetMatch() { return nullptr; }
    void ShowFriendList() {}
    void ShowInvites() {}
    void ShowChallenges() {}
    void StartMatchmaking() {}
    void CancelMatchmaking() {}
    void LeaveMatch() {}
    void AcceptInvite() {}
    void DeclineInvite() {}
    void RefreshFriends() {}
    bool IsPlayerInMatch(u32 player) { return (void)player, false; }
    bool IsPlayerMuted(u32 player) { return (void)player, false; }
    void MutePlayer(u32 player) { (void)player; }
    void SendMatchData(u32 data) { (void)data; }
    void SetMatchSize(u32 minimum, u32 maximum) { (void)minimum, (void)maximum; }
    void SendChallenge(u32 board, u32 score, u32 player, u32 message)
    {
        (void)board, (void)score, (void)player, (void)message;
    }

private:
    NetworkMessageCallback m_networkMessageCallback;
    bool m_networkMessagesSuppressed = false;
    BlobDownloadedCallback m_blobDownloadedCallback;
    PublishTextStateCallback m_publishTextStateCallback;
    ScoreCallback m_scoreCallback;
    Score64Callback m_score64Callback;
    bool m_useScore64 = false;
    ValueCallback m_valueCallback;
    CodeCallback m_codeCallback;
    FlagPairCallback m_flagPairCallback;
    FlagCallback m_flagCallback;
    int m_selectedOption = 0;
    std::map<int, std::string> m_statusTexts;
    AlertButton m_alertButtons[kAlertButtonCount];
    bool m_alertVisible = false;
    bool m_newsVisible = false;
    bool m_newsActive = false;

    // This build's own additions: the settings behind the placeholders, the stand-ins' state and the panel.
    std::string m_placeholderUserName;
    std::string m_storeURL;
    NotificationCallback m_notify;
    NetworkManagerNewsPanel* m_newsPanel = nullptr;
    bool m_online = false;
};
} // namespace Vellum
