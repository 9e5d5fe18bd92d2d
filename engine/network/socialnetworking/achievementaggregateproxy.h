// One achievement as the game reports it, whichever providers carry it. Without providers an unlock is
// logged.
#pragma once

#include <string>

namespace Vellum
{
// Made and owned by SocialNetworkManager::GetAchievement. Main thread only.
class AchievementAggregateProxy
{
public:
    explicit AchievementAggregateProxy(const char* socialId) : m_socialId(socialId != nullptr ? socialId : "") {}

    // Reports the achievement as earned to every provider; logs "AchievementAggregateProxy::Unlock> <id>".
    void Unlock();
    const std::string& GetSocialId() const { return m_socialId; }

private:
    std::string m_socialId;
};
} // namespace Vellum
