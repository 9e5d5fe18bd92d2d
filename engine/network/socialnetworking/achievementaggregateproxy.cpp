// The achievement proxy: answers from the bound achievement, changes reach every provider's.
#include "engine/network/socialnetworking/achievementaggregateproxy.h"

#include "engine/debug/debugreport.h"
#include "engine/network/socialnetworking/achievement.h"
#include "engine/network/socialnetworking/isocialnetworkprovider.h"
#include "engine/network/socialnetworking/socialnetworkmanager.h"

namespace Vellum
{
// Rebind reads the manager and the id, so it runs in the body, after both are initialised.
AchievementAggregateProxy::AchievementAggregateProxy(SocialNetworkManager* manager, const char* id)
    : m_manager(manager), m_id(id != nullptr ? id : "")
{
    Rebind();
}

// The bound achievement is borrowed: its provider's Shutdown releases it, so the proxy has to be
// re-bound after that before it is asked again.
int AchievementAggregateProxy::GetRange() const
{
    return m_bound != nullptr ? m_bound->GetRange() : 0;
}

int AchievementAggregateProxy::GetProgress() const
{
    return m_bound != nullptr ? m_bound->GetProgress() : 0;
}

const char* AchievementAggregateProxy::GetName() const
{
    return m_bound != nullptr ? m_bound->GetName() : "";
}

const char* AchievementAggregateProxy::GetDescription() const
{
    return m_bound != nullptr ? m_bound->GetDescription() : "";
}

bool AchievementAggregateProxy::IsComplete() const
{
    return m_bound != nullptr && m_bound->IsComplete();
}

bool AchievementAggregateProxy::IsSecret() const
{
    return m_bound != nullptr && m_bound->IsSecret();
}

// Providers without an achievement of the id are skipped. The template is defined in this source
// file, so only code here can instantiate it with new changes.
template <typename Change>
void AchievementAggregateProxy::FanOut(const std::string& id, Change change)
{
    const int count = m_manager != nullptr ? m_manager->GetProviderCount() : 0;
    for (int i = 0; i < count; ++i)
    {
        if (Achievement* achievement = m_manager->GetProvider(i)->GetAchievement(id.c_str()))
        {
            change(*achievement);
        }
    }
}

void AchievementAggregateProxy::Unlock()
{
    DEBUG_LOG("Unlocking ID on all providers: %s", m_id.c_str());
    FanOut(m_id, [](Achievement& achievement) { achievement.Unlock(); });
}

void AchievementAggregateProxy::ForceUnlock()
{
    DEBUG_LOG("Unlocking ID on all providers: %s", m_id.c_str());
    // Each provider's achievement submits here, even one that is already complete.
    FanOut(m_id, [](Achievement& achievement) { achievement.ForceUnlock(); });
}

void AchievementAggregateProxy::SetProgress(int progress)
{
    if (m_bound != nullptr)
    {
        // Every provider's achievement compares the value with its own progress, so only those
        // that differ submit.
        FanOut(m_bound->GetId(), [progress](Achievement& achievement) { achievement.SetProgress(progress); });
    }
}

void AchievementAggregateProxy::IncrementProgress()
{
    if (m_bound != nullptr)
    {
        // Each achievement counts from its own progress: 3 and 5 at two providers become 4 and 6
        // and are not brought level. One already at its range stays put.
        FanOut(m_bound->GetId(), [](Achievement& achievement) { achievement.IncrementProgress(); });
    }
}

void AchievementAggregateProxy::Submit()
{
    if (m_bound != nullptr)
    {
        FanOut(m_bound->GetId(), [](Achievement& achievement) { achievement.Submit(); });
    }
}

// The old binding is always overwritten, so it cannot outlast a change of preferred provider once
// this has run. A missing manager, a missing provider or an unknown id each leave the proxy
// unbound.
void AchievementAggregateProxy::Rebind()
{
    ISocialNetworkProvider* preferred = m_manager != nullptr ? m_manager->GetPreferredProvider() : nullptr;
    m_bound = preferred != nullptr ? preferred->GetAchievement(m_id.c_str()) : nullptr;
}
} // namespace Vellum
