// One achievement as the game reports it, whichever providers carry it: questions go to the preferred
// provider's achievement of the id (the bound one), changes to the achievement of the id in every provider.
#pragma once

#include "engine/network/socialnetworking/achievementinterface.h"

#include <string>

namespace Vellum
{
class Achievement;
class SocialNetworkManager;

// Kept by value in the manager's map and handed out by SocialNetworkManager::GetAchievement, which re-binds
// it each time. Unlock and ForceUnlock reach every provider's achievement of the proxy's own id, bound or
// not; SetProgress, IncrementProgress and Submit only travel while bound. Unbound getters answer 0, "" or
// false; GetId always answers the proxy's own id. Main thread only.
class AchievementAggregateProxy : public AchievementInterface
{
public:
    AchievementAggregateProxy() = default;
    // Binds at once.
    AchievementAggregateProxy(SocialNetworkManager* manager, const char* id);
    AchievementAggregateProxy(const AchievementAggregateProxy&) = default;
    AchievementAggregateProxy& operator=(const AchievementAggregateProxy&) = default;

    const char* GetId() const override { return m_id.c_str(); }
    int GetRange() const override;
    int GetProgress() const override;
    const char* GetName() const override;
    const char* GetDescription() const override;
    bool IsComplete() const override;
    bool IsSecret() const override;
    // Both log "Unlocking ID on all providers: <id>" first.
    void Unlock() override;
    void ForceUnlock() override;
    void SetProgress(int progress) override;
    void IncrementProgress() override;
    void Submit() override;
    // The manager's proxies are its map's: releasing one does nothing.
    void Release() override {}

    // Binds the preferred provider's achievement of the proxy's id (none without a preferred provider).
    void Rebind();
    Achievement* GetBound() const { return m_bound; }

private:
    // Calls change on every provider's achievement of id.
    template <typename Change>
    void FanOut(const std::string& id, Change change);

    SocialNetworkManager* m_manager = nullptr;
    Achievement* m_bound = nullptr;
    std::string m_id;
};
} // namespace Vellum
