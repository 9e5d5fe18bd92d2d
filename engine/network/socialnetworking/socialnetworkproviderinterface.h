// The operations every social-network provider offers the manager, the aggregate proxies, the extension proxy
// and the multiplayer manager, in the order of the virtual table. ISocialNetworkProvider gives them their
// defaults.
#pragma once

#include "engine/network/socialnetworking/socialnetworktypes.h"
#include "engine/types/basictypes.h"
#include "engine/types/delegates/delegate.h"

class TiXmlElement;

namespace Vellum
{
class Achievement;
class IMultiplayerObject;
class ISocialNetworkExtension;
class ISocialNetworkUser;
class Leaderboard;
class SocialNetworkEvent;

// What a provider hands back for a request about a user: (error, user).
using SocialNetworkUserCallback = Delegate2<void, SocialNetworkErrorType, ISocialNetworkUser*>;
// An asynchronous request's answer: (error, the provider's result or null).
using SocialNetworkAsyncCallback = Delegate2<void, SocialNetworkErrorType, void*>;
// A request's answer: (error, value).
using SocialNetworkRequestCallback = Delegate2<void, SocialNetworkErrorType, int>;

class SocialNetworkProviderInterface
{
public:
    virtual bool ShouldInitializeEarly() = 0;
    virtual void Initialize() = 0;
    virtual void Shutdown() = 0;
    virtual void Destroy() = 0;
    virtual void Update() = 0;
    virtual Achievement* GetAchievement(const char* id) = 0;
    virtual Leaderboard* GetLeaderboard(const char* id) = 0;
    virtual void LoadSettings(const char* settingsFile, TiXmlElement* savedState, const char* product,
                              const char* platform) = 0;
    virtual void PopulateAchievements() = 0;
    virtual void SaveState(TiXmlElement* providerSave) = 0;
    virtual SocialNetworkProviderType GetType() = 0;
    virtual const char* GetProviderID() = 0;
    virtual bool GetFlagC() = 0;
    virtual void Login() = 0;
    virtual bool GetFlagD() = 0;
    virtual bool IsLoggedIn() = 0;
    virtual bool GetFlagE() = 0;
    virtual bool RequestNews(int request) = 0;
    virtual bool GetFlagB() = 0;
    virtual ISocialNetworkUser* GetLocalUser() = 0;
    virtual bool RequestForUser(ISocialNetworkUser* user, SocialNetworkUserCallback callback) = 0;
    virtual bool HasCapability(int capability) = 0;
    virtual bool LaunchDashboard(int page, int parameter) = 0;
    virtual bool QueryUser(ISocialNetworkUser* user, int value) = 0;
    virtual void PostMessage(SocialPostNetwork network, const char* message, int a, const char* picture, int b,
                             int c) = 0;
    virtual void CustomOperation2(int a, int b) = 0;
    virtual void SetLoginCredentials(const char* userName, const char* password) = 0;
    virtual void CustomOperation3(int a, int b, int c) = 0;
    virtual void LogEvent(const SocialNetworkEvent* event) = 0;
    virtual void RequestAsync(SocialNetworkAsyncCallback callback) = 0;
    virtual void CallWhenReady(const Delegate0<void>& callback) = 0;
    virtual void GroupCommandA(int a, int b) = 0;
    virtual void GroupCommandB() = 0;
    virtual bool GroupQueryC(int a) = 0;
    virtual int GroupQueryD(int a) = 0;
    virtual void GroupCommandE(int a, int b) = 0;
    virtual void GroupCommandF(int a) = 0;
    virtual void RequestWithCallback(int a, int b, SocialNetworkRequestCallback callback) = 0;
    virtual void* GetProviderObject() = 0;
    virtual const char* GetPlatform() = 0;
    virtual bool IsPausingGame() = 0;
    virtual bool GetFlagF() = 0;
    virtual void SetFlagF(bool value) = 0;
    virtual IMultiplayerObject* GetMultiplayerObject() = 0;
    virtual ISocialNetworkExtension* GetExtension() = 0;

protected:
    ~SocialNetworkProviderInterface() = default; // Destroy frees a provider
};
} // namespace Vellum
