// The network manager's frame service, status texts, events and logged reports.
#include "engine/network/networkmanager.h"

#include "engine/debug/debugreport.h"

namespace Vellum
{
NetworkManager& NetworkManager::GetInstance()
{
    static NetworkManager s_manager;
    return s_manager;
}

void NetworkManager::SetStatusText(int index, const char* text)
{
    if (index < 0 || index >= kStatusTextCount)
    {
        DEBUG_WARNING("NetworkManager::SetStatusText> index %d is outside 0 to %d; ignored.", index,
                      kStatusTextCount - 1);
        return;
    }
    m_statusTexts[index] = text != nullptr ? text : "";
}

const char* NetworkManager::GetStatusText(int index) const
{
    return index >= 0 && index < kStatusTextCount ? m_statusTexts[index].c_str() : "";
}

void NetworkManager::Notify(void* data, int kind)
{
    if (!m_notify.IsEmpty())
    {
        m_notify(data, kind);
    }
}

void NetworkManager::Update(float dt)
{
    (void)dt; // no transport to service
}

void NetworkManager::Shutdown()
{
    m_shutDown = true;
    m_onlineChoiceEvent.Clear();
    m_notify = NotificationCallback();
    // The texts' memory goes too: the manager outlives the program's leak check.
    for (std::string& text : m_statusTexts)
    {
        std::string().swap(text);
    }
}

bool NetworkManager::PostLeaderboardScore(const char* name, s64 score)
{
    DEBUG_LOG("Leaderboard: %s Score: %d ", name != nullptr ? name : "", score);
    return false;
}

bool NetworkManager::UnlockAchievement(const char* id)
{
    DEBUG_LOG("Unlocked Achievement %s", id != nullptr ? id : "");
    return false;
}
} // namespace Vellum
