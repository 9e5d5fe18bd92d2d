// The achievement proxy's logged unlock.
#include "engine/network/socialnetworking/achievementaggregateproxy.h"

#include "engine/debug/debugreport.h"

namespace Vellum
{
void AchievementAggregateProxy::Unlock()
{
    DEBUG_LOG("AchievementAggregateProxy::Unlock> %s", m_socialId.c_str());
}
} // namespace Vellum
