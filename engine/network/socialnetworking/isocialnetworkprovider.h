// The base of every social-network provider: the defaults of the provider operations, the capability flags,
// the achievement and leaderboard objects made from the provider settings file, the provider's own
// settings, the product and platform names, the signed-in local user and the status flags.
#pragma once

#include "engine/network/socialnetworking/socialnetworkproviderinterface.h"

#include <map>
#include <string>

namespace Vellum
{
// A concrete provider turns its capabilities on in its constructor, implements the pure operations and
// overrides the defaults of the services it offers. It owns the objects in its two maps and its local user;
// Shutdown releases them, the destructor does not. Main thread only.
class ISocialNetworkProvider : public SocialNetworkProviderInterface
{
public:
    ISocialNetworkProvider();
    ISocialNetworkProvider(const ISocialNetworkProvider&) = delete;
    ISocialNetworkProvider& operator=(const ISocialNetworkProvider&) = delete;

    bool ShouldInitializeEarly() override { return false; }
    // Releases every achievement and leaderboard object (in id order) and the local user.
    void Shutdown() override;
    // Deletes the provider.
    void Destroy() override;
    void Update() override {}
    // The object of the id, or null (unknown id; an id known without an object also logs a line).
    Achievement* GetAchievement(const char* id) override;
    Leaderboard* GetLeaderboard(const char* id) override;
    // Reads the provider settings file (see isocialnetworkprovider_settings.cpp); savedState is not used here.
    void LoadSettings(const char* settingsFile, TiXmlElement* savedState, const char* product,
                      const char* platform) override;
    // Logs "Populate Achievements is not supported by this provider".
    void PopulateAchievements() override;
    void SaveState(TiXmlElement* providerSave) override { (void)providerSave; }
    bool GetFlagC() override { return m_flagC; }
    bool GetFlagD() override { return m_flagD; }
    bool IsLoggedIn() override { return m_loggedIn; }
    bool GetFlagE() override { return m_flagE; }
    bool RequestNews(int request) override { return (void)request, false; }
    bool GetFlagB() override { return m_flagB; }
    ISocialNetworkUser* GetLocalUser() override { return m_localUser; }
    // The callback is dropped uncalled.
    bool RequestForUser(ISocialNetworkUser* user, SocialNetworkUserCallback callback) override;
    // False (after an assertion report) outside 0..29.
    bool HasCapability(int capability) override;
    bool QueryUser(ISocialNetworkUser* user, int value) override { return (void)user, (void)value, false; }
    void PostMessage(SocialPostNetwork network, const char* message, int a, const char* picture, int b,
                     int c) override;
    void CustomOperation2(int a, int b) override { (void)a, (void)b; }
    void SetLoginCredentials(const char* userName, const char* password) override;
    void CustomOperation3(int a, int b, int c) override { (void)a, (void)b, (void)c; }
    void LogEvent(const SocialNetworkEvent* event) override { (void)event; }
    // Calls the callback at once with kSocialNetworkNoProvider and null.
    void RequestAsync(SocialNetworkAsyncCallback callback) override;
    // Calls the callback at once.
    void CallWhenReady(const Delegate0<void>& callback) override;
    void GroupCommandA(int a, int b) override { (void)a, (void)b; }
    void GroupCommandB() override {}
    bool GroupQueryC(int a) override { return (void)a, false; }
    int GroupQueryD(int a) override { return (void)a, 0; }
    void GroupCommandE(int a, int b) override { (void)a, (void)b; }
    void GroupCommandF(int a) override { (void)a; }
    // The callback is dropped uncalled.
    void RequestWithCallback(int a, int b, SocialNetworkRequestCallback callback) override;
    void* GetProviderObject() override { return nullptr; }
    const char* GetPlatform() override { return m_platform.c_str(); }
    bool IsPausingGame() override { return false; }
    bool GetFlagF() override { return m_flagF; }
    void SetFlagF(bool value) override { m_flagF = value; }
    IMultiplayerObject* GetMultiplayerObject() override { return nullptr; }
    ISocialNetworkExtension* GetExtension() override { return nullptr; }

    virtual ~ISocialNetworkProvider() = default;
    // Clears flag D (through the virtual SetFlagD) whatever the value, then stores the signed-in state.
    virtual void SetLoggedIn(bool loggedIn);
    virtual void SetFlagB(bool value) { m_flagB = value; }
    virtual void SetFlagC(bool value) { m_flagC = value; }
    virtual void SetFlagE(bool value) { m_flagE = value; }
    virtual void SetFlagD(bool value) { m_flagD = value; }
    // Takes ownership of the user (the earlier one is not released).
    virtual void SetLocalUser(ISocialNetworkUser* user) { m_localUser = user; }
    // Null texts are taken as "".
    virtual void SetPlatform(const char* platform);
    virtual void SetProduct(const char* product);
    virtual const char* GetProduct() { return m_product.c_str(); }
    // The factories of the settings reader; either may answer null.
    virtual Achievement* CreateAchievement(const char* id) = 0;
    virtual Leaderboard* CreateLeaderboard(const char* id) = 0;

    // Writes one capability flag; outside 0..29 reports an assertion and writes nothing.
    void SetCapability(int capability, bool on);
    // The value stored for key, or "" (never null).
    const char* GetProviderSetting(const char* key) const;
    // Stores or replaces one setting; null texts are taken as "".
    void AddProviderSetting(const char* key, const char* value);
    // The first object in id order whose provider-side id equals providerId byte for byte, or null.
    Achievement* FindAchievementByProviderID(const char* providerId) const;
    Leaderboard* FindLeaderboardByProviderID(const char* providerId) const;

protected:
    using AchievementMap = std::map<std::string, Achievement*>;
    using LeaderboardMap = std::map<std::string, Leaderboard*>;
    const AchievementMap& GetAchievements() const { return m_achievements; }
    const LeaderboardMap& GetLeaderboards() const { return m_leaderboards; }
    // Stores the object (or null) under id, taking ownership; an earlier object of the id is released.
    void AddAchievement(const char* id, Achievement* achievement);
    void AddLeaderboard(const char* id, Leaderboard* leaderboard);

private:
    void ReadAchievement(const TiXmlElement* element, bool passes);
    void ReadLeaderboard(const TiXmlElement* element, bool passes);
    void ReadProviders(const TiXmlElement* providers);

    AchievementMap m_achievements;
    LeaderboardMap m_leaderboards;
    std::string m_product;
    std::string m_platform;
    ISocialNetworkUser* m_localUser = nullptr;
    std::map<std::string, std::string> m_providerSettings;
    bool m_loggedIn = false;
    bool m_flagB = false;
    bool m_flagC = true;
    bool m_flagD = false;
    bool m_flagE = false;
    bool m_flagF = true;
    bool m_capabilities[SOCIAL_NETWORK_PROVIDER_CAPABILITY_COUNT] = {};
};
} // namespace Vellum
