// The provider defaults: capabilities, object maps, settings, flags and the requests' "none" answers.
#include "engine/network/socialnetworking/isocialnetworkprovider.h"

#include "engine/debug/debugreport.h"
#include "engine/network/socialnetworking/achievement.h"
#include "engine/network/socialnetworking/isocialnetworkuser.h"
#include "engine/network/socialnetworking/leaderboard.h"

#include <cstring>

namespace Vellum
{
namespace
{
// The assertion only reports; the returned test is what keeps callers from indexing outside the
// flag array if execution goes on.
bool CapabilityInRange(int capability)
{
    DEBUG_ASSERT(capability >= 0 && capability < SOCIAL_NETWORK_PROVIDER_CAPABILITY_COUNT);
    return capability >= 0 && capability < SOCIAL_NETWORK_PROVIDER_CAPABILITY_COUNT;
}

// The maps are keyed by the game's id, so a search by the provider's id has to walk all entries
// until one matches. Ids stored without an object are skipped.
template <typename Object>
Object* FindByProviderId(const std::map<std::string, Object*>& objects, const char* providerId)
{
    if (providerId == nullptr)
    {
        return nullptr;
    }
    for (const auto& [id, object] : objects)
    {
        if (object != nullptr && std::strcmp(object->GetProviderID(), providerId) == 0)
        {
            return object;
        }
    }
    return nullptr;
}
// Stores object under id, releasing an earlier object of the id that it replaces.
template <typename Object>
void Store(std::map<std::string, Object*>& objects, const char* id, Object* object)
{
    // Indexing the map creates a null slot for a new id, and the reference lets the same lookup
    // serve both the check and the write.
    Object*& slot = objects[id != nullptr ? id : ""];
    // Storing the same object again must not release it, or the slot would be left pointing at a
    // freed object.
    if (slot != nullptr && slot != object)
    {
        slot->Release();
    }
    slot = object;
}
} // namespace

void ISocialNetworkProvider::AddAchievement(const char* id, Achievement* achievement)
{
    Store(m_achievements, id, achievement);
}

void ISocialNetworkProvider::AddLeaderboard(const char* id, Leaderboard* leaderboard)
{
    Store(m_leaderboards, id, leaderboard);
}

ISocialNetworkProvider::ISocialNetworkProvider()
{
    // SetPlatform is virtual, but during this constructor the base version runs, so a derived
    // class's override is not reached from here.
    SetPlatform("win32");
    for (int i = 0; i < SOCIAL_NETWORK_PROVIDER_CAPABILITY_COUNT; ++i)
    {
        SetCapability(i, false);
    }
}

// Clearing the maps drops only the pointers, so each object is released first. Afterwards the maps
// are empty and the user is null, so a second call releases nothing.
void ISocialNetworkProvider::Shutdown()
{
    for (auto& [id, achievement] : m_achievements)
    {
        if (achievement != nullptr)
        {
            achievement->Release();
        }
    }
    m_achievements.clear();
    for (auto& [id, leaderboard] : m_leaderboards)
    {
        if (leaderboard != nullptr)
        {
            leaderboard->Release();
        }
    }
    m_leaderboards.clear();
    if (m_localUser != nullptr)
    {
        m_localUser->Release();
        m_localUser = nullptr;
    }
}

void ISocialNetworkProvider::Destroy()
{
    // The provider must have been made with new, and nobody may touch it after this call. The
    // virtual destructor takes the derived part along, but Shutdown is not called here and has to
    // come earlier for the owned objects to be released.
    delete this;
}

Achievement* ISocialNetworkProvider::GetAchievement(const char* id)
{
    const auto found = m_achievements.find(id != nullptr ? id : "");
    if (found == m_achievements.end())
    {
        return nullptr;
    }
    // The caller gets null for an unknown id and for an id stored without an object; the log line
    // tells the two apart.
    if (found->second == nullptr)
    {
        DEBUG_LOG("Tried getting achievement, found the id, but failed to find a non-null aggregate");
    }
    return found->second;
}

Leaderboard* ISocialNetworkProvider::GetLeaderboard(const char* id)
{
    const auto found = m_leaderboards.find(id != nullptr ? id : "");
    return found != m_leaderboards.end() ? found->second : nullptr;
}

void ISocialNetworkProvider::PopulateAchievements()
{
    DEBUG_LOG("Populate Achievements is not supported by this provider");
}

bool ISocialNetworkProvider::RequestForUser(ISocialNetworkUser* user, SocialNetworkUserCallback callback)
{
    (void)user;
    (void)callback;
    return false;
}

bool ISocialNetworkProvider::HasCapability(int capability)
{
    // The range test comes first, so an invalid number never reaches the array.
    return CapabilityInRange(capability) && m_capabilities[capability];
}

void ISocialNetworkProvider::PostMessage(SocialPostNetwork network, const char* message, int a,
                                         const char* picture, int b, int c)
{
    (void)network, (void)message, (void)a, (void)picture, (void)b, (void)c;
}

void ISocialNetworkProvider::SetLoginCredentials(const char* userName, const char* password)
{
    (void)userName;
    (void)password;
}

void ISocialNetworkProvider::RequestAsync(SocialNetworkAsyncCallback callback)
{
    // The callback runs before this function returns, so the caller must have its own state ready
    // before making the request.
    callback(kSocialNetworkNoProvider, nullptr);
}

void ISocialNetworkProvider::CallWhenReady(const Delegate0<void>& callback)
{
    callback();
}

void ISocialNetworkProvider::RequestWithCallback(int a, int b, SocialNetworkRequestCallback callback)
{
    (void)a, (void)b, (void)callback;
}

void ISocialNetworkProvider::SetLoggedIn(bool loggedIn)
{
    // SetFlagD is virtual, and an override that asks IsLoggedIn still sees the earlier state,
    // because the new one is stored afterwards.
    SetFlagD(false);
    m_loggedIn = loggedIn;
}

void ISocialNetworkProvider::SetPlatform(const char* platform)
{
    m_platform = platform != nullptr ? platform : "";
}

void ISocialNetworkProvider::SetProduct(const char* product)
{
    m_product = product != nullptr ? product : "";
}

void ISocialNetworkProvider::SetCapability(int capability, bool on)
{
    if (CapabilityInRange(capability))
    {
        m_capabilities[capability] = on;
    }
}

const char* ISocialNetworkProvider::GetProviderSetting(const char* key) const
{
    // Uses find and not indexing, so asking for an unknown key does not add it.
    const auto found = m_providerSettings.find(key != nullptr ? key : "");
    // The pointer leads into the stored string, so it must not be kept across a change of the same
    // setting. A missing key and a stored empty text look the same to the caller.
    return found != m_providerSettings.end() ? found->second.c_str() : "";
}

void ISocialNetworkProvider::AddProviderSetting(const char* key, const char* value)
{
    m_providerSettings[key != nullptr ? key : ""] = value != nullptr ? value : "";
}

Achievement* ISocialNetworkProvider::FindAchievementByProviderID(const char* providerId) const
{
    return FindByProviderId(m_achievements, providerId);
}

Leaderboard* ISocialNetworkProvider::FindLeaderboardByProviderID(const char* providerId) const
{
    return FindByProviderId(m_leaderboards, providerId);
}
} // namespace Vellum
