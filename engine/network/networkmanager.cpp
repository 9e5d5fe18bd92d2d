// The network manager's construction, callbacks, logged reports, made-up score lists and status texts.
#include "engine/network/networkmanager.h"

#include "engine/debug/debugreport.h"
#include "engine/file/stringfunctions_common.h"

namespace Vellum
{
namespace
{
// Stands in for an online service by logging requests, making up score lists and passing events to
// stored callbacks. Requests such as posting a score or publishing a text end in the log, while
// the Notify methods are the way an outside event reaches the game. Score requests store their
// callback and a flag choosing the 32-bit or 64-bit form, then report through ReportScore before
// they return. The news panel is borrowed: ShowNews marks it active, Update turns the panel's
// answer into the visible flag, and touches are passed on only while that flag is set.
const char* const kPublishTextStateNames[] = {
    "PUBLISH_TEXT_STATE_SUCCESS",
    "PUBLISH_TEXT_STATE_FAILED",
    "PUBLISH_TEXT_STATE_NO_CRED",
    "PUBLISH_TEXT_STATE_CANCELED",
};

// Indexed by status message id, so the order must follow the enum: entry 3, "Please choose",
// belongs to kNetworkStatusPleaseChoose. A new id needs its text at the same position.
const char* const kDefaultStatusTexts[kNetworkStatusMessageCount] = {
    "OK",
    "Network error",
    "Unable to communicate with matchmaking servers.",
    "Please choose",
    "Game Center",
    "OpenFeint",
    "Which game network provider would you prefer to use?",
    "Still Connecting...",
    "A Game Center connection has not yet been established",
    "Connection Failed",
    "You must have a wifi or cellular connection to use Game Center",
    "Parental controls are blocking this content.",
};

const char* const kDefaultPlaceholderUserName = "Player";
const char* const kDefaultStoreURL = "https://pulpstrike.example/store";
// A single list's one made-up entry.
constexpr s64 kSingleScore = 10000;

const char* OrEmpty(const char* text)
{
    // Null is not a valid argument for %s, nor for assigning to a std::string, so optional texts
    // pass through here first.
    return text != nullptr ? text : "";
}

void LogNetworkMessage(const char* text, int kind, int value)
{
    (void)kind;
    (void)value;
    DEBUG_LOG("NETWORK SAYS: %s", OrEmpty(text));
}

void LogBlobDownloaded(const char* user, const void* data, int length)
{
    (void)data;
    DEBUG_LOG("downloaded blob from user %s of length %i", OrEmpty(user), length);
}

void LogPublishTextState(int state)
{
    DEBUG_ASSERT(state >= 0);
    DEBUG_ASSERT(state < 4);
    // Tested again after the asserts, so a state outside 0 to 3 is logged with an empty name
    // instead of reading past the table.
    const char* name = state >= 0 && state < 4 ? kPublishTextStateNames[state] : "";
    DEBUG_LOG("got text sent state: %i", name);
}

void LogScore(const char* userName, int score, int rank, int extra)
{
    (void)extra;
    if (userName != nullptr)
    {
        DEBUG_LOG("GOT SCORE FROM %s: %i. %i", userName, rank, score);
    }
    else
    {
        DEBUG_LOG("GOT TOTAL SCORE: %s");
    }
}

void LogDefaultButton()
{
    DEBUG_LOG("Default Button Callback");
}

bool IsAlertButtonIndex(int index)
{
    return index >= 0 && index < NetworkManager::kAlertButtonCount;
}

// Copies text into buffer (size bytes, always terminated); nothing for a null buffer or a size below 1.
void CopyOut(char* buffer, int size, const char* text)
{
    DEBUG_ASSERT(buffer);
    if (buffer == nullptr || size <= 0)
    {
        return;
    }
    StrCopyTruncate(buffer, size, text);
}
} // namespace

NetworkManager& NetworkManager::GetInstance()
{
    static NetworkManager s_manager;
    return s_manager;
}

NetworkManager::NetworkManager()
    : m_placeholderUserName(kDefaultPlaceholderUserName)
    , m_storeURL(kDefaultStoreURL)
{
    // These callbacks are later invoked without a test for emptiness, so each starts with a
    // logging default and can fire before the game installs its own.
    ResetBlobCallback();
    ResetPublishTextStateCallback();
    m_networkMessageCallback = NetworkMessageCallback(&LogNetworkMessage);
    ResetAlertButtons();
    // Gives every id from 0 to 11 a text, so GetStatusText has an answer before the game stores
    // its localised ones.
    for (int id = 0; id < kNetworkStatusMessageCount; ++id)
    {
        m_statusTexts[id] = kDefaultStatusTexts[id];
    }
}

NetworkManager::~NetworkManager() = default;

void NetworkManager::Init(int mode)
{
    (void)mode;
}

void NetworkManager::Shutdown()
{
    // Only the panel's resources are released; the pointer stays registered, because the manager
    // does not own the panel.
    if (m_newsPanel != nullptr)
    {
        m_newsPanel->ReleaseResources();
    }
    // Emptied so that a later Notify does nothing.
    m_notify = NotificationCallback();
    // The texts' memory goes too: the manager outlives the program's leak check.
    std::map<int, std::string>().swap(m_statusTexts);
}

bool NetworkManager::Update(float dt)
{
    if (!m_newsActive)
    {
        m_newsVisible = false;
        return true;
    }
    // ShowNews sets only the active flag. The first update the panel answers with true makes the
    // news visible, and the first false ends both states until ShowNews is called again.
    if (m_newsPanel != nullptr && m_newsPanel->Update(dt))
    {
        m_newsVisible = true;
        return true;
    }
    // The panel finished sliding out (or went away).
    m_newsActive = false;
    m_newsVisible = false;
    return true;
}

void NetworkManager::SetRequestTimeout(u32 milliseconds)
{
    (void)milliseconds;
}

void NetworkManager::SetRequestRange(u32 first, u32 count)
{
    (void)first;
    (void)count;
}

void* NetworkManager::GetPendingRequest()
{
    return nullptr;
}

bool NetworkManager::HasPendingRequest()
{
    return false;
}

void NetworkManager::CancelRequest(u32 request)
{
    (void)request;
}

bool NetworkManager::IsConnecting()
{
    return false;
}

bool NetworkManager::IsConnected()
{
    return false;
}

void NetworkManager::ProcessPendingRequest() {}
void NetworkManager::Connect() {}
void NetworkManager::Disconnect() {}
void NetworkManager::PauseService() {}
void NetworkManager::ResumeService() {}

void NetworkManager::SetRegion(u32 region)
{
    (void)region;
}

bool NetworkManager::IsBusy()
{
    return false;
}

void NetworkManager::SetNetworkMessageCallback(NetworkMessageCallback callback)
{
    // Installing a callback also lifts the suppression, so a caller that wants silence must call
    // SuppressNetworkMessages after this, not before.
    m_networkMessagesSuppressed = false;
    m_networkMessageCallback = callback;
}

void NetworkManager::PostNetworkMessage(const char* text, int kind, int value)
{
    // Suppressed messages are dropped, not queued; lifting the suppression does not bring them
    // back.
    if (!m_networkMessagesSuppressed)
    {
        m_networkMessageCallback(text, kind, value);
    }
}

void NetworkManager::RequestBlob(int user, BlobDownloadedCallback callback)
{
    RequestBlob(user, 0, 0, callback);
}

// The callback is neither stored nor called, so a caller must not wait for it.
void NetworkManager::RequestBlob(int user, int first, int second, BlobDownloadedCallback callback)
{
    (void)user;
    (void)first;
    (void)second;
    (void)callback;
}

void NetworkManager::NotifyBlobDownloaded(const char* user, const void* data, int length)
{
    // Goes to the manager's stored callback, not to one handed to RequestBlob.
    m_blobDownloadedCallback(user, data, length);
}

void NetworkManager::ResetBlobCallback()
{
    m_blobDownloadedCallback = BlobDownloadedCallback(&LogBlobDownloaded);
}

void NetworkManager::SetPublishTextStateCallback(PublishTextStateCallback callback)
{
    m_publishTextStateCallback = callback;
}

void NetworkManager::ResetPublishTextStateCallback()
{
    m_publishTextStateCallback = PublishTextStateCallback(&LogPublishTextState);
}

void NetworkManager::NotifyPublishTextState(int state)
{
    m_publishTextStateCallback(state);
}

void NetworkManager::PublishText(const char* text, const char* image, const char* url)
{
    DEBUG_LOG("PUBLISH TEXT:%s WITH IMAGE:%s WITH URL:%s", OrEmpty(text), OrEmpty(image), OrEmpty(url));
}

void NetworkManager::PublishText(const char* text, const char* image, PublishTextStateCallback callback,
                                 const char* url)
{
    (void)callback;
    // The callback is dropped rather than stored, so a later NotifyPublishTextState still reaches
    // the one set through SetPublishTextStateCallback.
    PublishText(text, image, url);
}

bool NetworkManager::OpenURL(const char* url)
{
    // Nothing is opened here: the news link and the game's pages go through the platform's OpenURL.
    DEBUG_LOG("Opening URL %s", OrEmpty(url));
    return false;
}

bool NetworkManager::PostLeaderboardScore(const char* leaderboard, s64 score, int first, int second)
{
    (void)first;
    (void)second;
    // Keeps the low half only: a score of 21474837680, which is 5 in the high 32 bits and 1200 in
    // the low, is logged as 1200.
    const int low = static_cast<int>(static_cast<u32>(static_cast<u64>(score) & 0xFFFFFFFFu));
    DEBUG_LOG("Leaderboard: %s Score: %d ", OrEmpty(leaderboard), low);
    return false;
}

bool NetworkManager::UnlockAchievement(const char* id)
{
    DEBUG_LOG("Unlocked Achievement %s", OrEmpty(id));
    return false;
}

bool NetworkManager::LaunchDashboard(int view)
{
    (void)view;
    DEBUG_LOG("Network Dashboard Launched");
    return false;
}

namespace
{
// The made-up list of both score requests.
void ReportMadeUpScores(NetworkManager& manager, bool single, int count)
{
    // The single entry ignores count, so it is reported even when count is 0.
    if (single)
    {
        manager.ReportScore(nullptr, kSingleScore, 1, 0);
        return;
    }
    // A count of 3 reports 20, 10 and 0 for ranks 1 to 3; a count of 0 or less reports nothing.
    for (int rank = 1; rank <= count; ++rank)
    {
        // In 64 bits: a count near the int range would overflow (count - rank) x 10 in 32.
        const s64 score = (static_cast<s64>(count) - rank) * 10;
        manager.ReportScore(nullptr, score, rank, 0);
    }
}
} // namespace

void NetworkManager::RequestScores(int board, bool single, int scope, ScoreCallback callback, int count, int a,
                                   int b, int c)
{
    (void)board, (void)scope, (void)a, (void)b, (void)c;
    // Flag and callback must be in place before the reports, since ReportScore chooses by the
    // flag. The callback runs inside this call, once per entry.
    m_useScore64 = false;
    m_scoreCallback = callback;
    ReportMadeUpScores(*this, single, count);
}

void NetworkManager::RequestScores64(int board, bool single, int scope, Score64Callback callback, int count,
                                     int a, int b, int c)
{
    (void)board, (void)scope, (void)a, (void)b, (void)c;
    // Stays set after the list is done, so later ReportScore calls also use the 64-bit callback
    // until RequestScores or ResetScoreCallbacks clears it.
    m_useScore64 = true;
    m_score64Callback = callback;
    ReportMadeUpScores(*this, single, count);
}

void NetworkManager::ReportScore(const char* userName, s64 score, int rank, int extra)
{
    if (m_useScore64)
    {
        m_score64Callback(userName, score, rank, extra);
        return;
    }
    DEBUG_ASSERT((score & 0xFFFFFFFFL) == score);
    // Drops the high 32 bits: 4294967297 arrives at the callback as 1.
    const int low = static_cast<int>(static_cast<u32>(static_cast<u64>(score) & 0xFFFFFFFFu));
    m_scoreCallback(userName, low, rank, extra);
}

void NetworkManager::ResetScoreCallbacks()
{
    m_scoreCallback = ScoreCallback(&LogScore);
    m_score64Callback = Score64Callback();
    // Cleared together with the 64-bit callback, so ReportScore does not pick the one just
    // emptied.
    m_useScore64 = false;
}

void NetworkManager::SetNotificationCallbacks(CodeCallback code, ValueCallback value, FlagCallback flag)
{
    m_codeCallback = code;
    m_valueCallback = value;
    m_flagCallback = flag;
}

void NetworkManager::NotifyCode(int code, int detail)
{
    // The flag is cleared before the callback runs, so a callback that asks IsAlertShowing is told
    // false. The code is still passed on.
    if (code == kNotifyCodeAlertClosed)
    {
        m_alertVisible = false;
    }
    m_codeCallback(code, detail);
}

void NetworkManager::Notify(void* data, int kind)
{
    // This callback has no logging default and is empty until one is set, hence the test.
    if (!m_notify.IsEmpty())
    {
        m_notify(data, kind);
    }
}

void NetworkManager::SelectOtherOption(int option)
{
    if (option == 1)
    {
        m_selectedOption = 2;
    }
    else if (option == 2)
    {
        m_selectedOption = 1;
    }
}

void NetworkManager::ShowAlert(const char* title, const char* message, int first, int second)
{
    (void)first, (void)second;
    DEBUG_LOG("ALERT:%s - %s", OrEmpty(title), OrEmpty(message));
}

void NetworkManager::ShowAlert(const char* title, const char* message, const char* third, int first, int second)
{
    (void)first, (void)second;
    DEBUG_LOG("ALERT: %s - %s - %s", OrEmpty(title), OrEmpty(message), OrEmpty(third));
}

void NetworkManager::SetAlertButton(int index, const char* text, AlertButtonCallback callback)
{
    if (!IsAlertButtonIndex(index))
    {
        return;
    }
    AlertButton& button = m_alertButtons[index];
    // A null label is stored as an empty one, and a long label is cut to fit the fixed array.
    StrCopyTruncate(button.text, kAlertButtonTextSize, OrEmpty(text));
    button.callback = callback;
}

void NetworkManager::ResetAlertButton(int index)
{
    if (!IsAlertButtonIndex(index))
    {
        return;
    }
    AlertButton& button = m_alertButtons[index];
    // The button stays pressable after a reset: pressing it only writes a log line.
    button.callback = AlertButtonCallback(&LogDefaultButton);
    button.text[0] = 0;
}

void NetworkManager::ResetAlertButtons()
{
    for (int index = 0; index < kAlertButtonCount; ++index)
    {
        ResetAlertButton(index);
    }
}

const char* NetworkManager::GetAlertButtonText(int index) const
{
    // The pointer leads into the manager's own array, so a later SetAlertButton or reset changes
    // the text behind it.
    return IsAlertButtonIndex(index) ? m_alertButtons[index].text : nullptr;
}

void NetworkManager::PressAlertButton(int index)
{
    if (!IsAlertButtonIndex(index))
    {
        return;
    }
    // Closed before the callback runs, so the callback already sees no alert showing. An index out
    // of range neither closes the alert nor calls anything.
    m_alertVisible = false;
    m_alertButtons[index].callback();
}

void NetworkManager::SetStatusText(int id, const char* text)
{
    // A null text is stored as an empty string, which counts as set: GetStatusText then answers ""
    // without a report.
    m_statusTexts[id] = OrEmpty(text);
}

const char* NetworkManager::GetStatusText(int id) const
{
    // Uses find because indexing the map would insert an empty text for an unknown id, hiding that
    // it was never set.
    const auto found = m_statusTexts.find(id);
    if (found == m_statusTexts.end())
    {
        // After Shutdown has emptied the map, any id not set again ends up here.
        DEBUG_PANIC("Trying to get a string in the network manager which has not been set.");
        return "";
    }
    // Points into the stored string, so it holds only until that text is replaced or Shutdown
    // drops it.
    return found->second.c_str();
}

void NetworkManager::GetUserName(int ignored, char* buffer, int size) const
{
    (void)ignored;
    CopyOut(buffer, size, m_placeholderUserName.c_str());
}

void NetworkManager::SetPlaceholderUserName(const char* name)
{
    // Null and "" both restore the default, so the name is never empty.
    m_placeholderUserName = name != nullptr && name[0] != 0 ? name : kDefaultPlaceholderUserName;
}

void NetworkManager::SetStoreURL(const char* url)
{
    // As with the name, null or "" brings back the default address.
    m_storeURL = url != nullptr && url[0] != 0 ? url : kDefaultStoreURL;
}

void NetworkManager::GetNewsText(char* buffer, int size) const
{
    // Built afresh on each call, so a changed store URL shows at once. The length grows with that
    // URL, and a buffer too short loses the end first, which is where the closing tag stands.
    const std::string text = "This is a link tester announcement. [url=" + m_storeURL + "]Grab it here.[/url]";
    CopyOut(buffer, size, text.c_str());
}

void NetworkManager::ShowNews(Texture* background, Font* font)
{
    if (m_newsPanel == nullptr)
    {
        DEBUG_WARNING("NetworkManager::ShowNews> there is no news panel; nothing is shown.");
        return;
    }
    m_newsPanel->Show(background, font);
    // Visibility is left to Update, so touches are not passed to a newly shown panel before its
    // first successful update.
    m_newsActive = true;
}

void NetworkManager::HideNews()
{
    if (m_newsPanel != nullptr)
    {
        m_newsPanel->ReleaseResources();
    }
    // Both flags are cleared even without a panel, which matters when the panel was unregistered
    // while showing.
    m_newsVisible = false;
    m_newsActive = false;
}

void NetworkManager::DrawNews()
{
    // Depends on neither flag; whether anything appears is left to the panel.
    if (m_newsPanel != nullptr)
    {
        m_newsPanel->Draw();
    }
}

bool NetworkManager::UpdateNews(float dt)
{
    // Steps the panel just as Update does, so calling both in one frame would pass it the time
    // twice.
    return m_newsPanel != nullptr && m_newsPanel->Update(dt);
}

void NetworkManager::NewsTouch(int ignored, float x, float y)
{
    (void)ignored;
    // Both tests are needed: SetNewsPanel can remove the panel while the visible flag is still
    // set.
    if (m_newsVisible && m_newsPanel != nullptr)
    {
        m_newsPanel->OnTouch(x, y);
    }
}

void NetworkManager::NewsTouchEnded(int ignored, float x, float y)
{
    (void)ignored;
    if (m_newsVisible && m_newsPanel != nullptr)
    {
        m_newsPanel->OnTouchEnded(x, y);
    }
}

NewsRendererSettings* NetworkManager::GetNewsSettings()
{
    return m_newsPanel != nullptr ? m_newsPanel->GetPanelSettings() : nullptr;
}
} // namespace Vellum
