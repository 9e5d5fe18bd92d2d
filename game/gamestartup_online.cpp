// The social and network callbacks that start-up binds, and the start of the online state.
#include "engine/debug/debugreport.h"
#include "engine/network/networkmanager.h"
#include "engine/network/socialnetworking/isocialnetworkuser.h"
#include "engine/network/socialnetworking/socialnetworkmanager.h"
#include "engine/types/stringhash.h"
#include "game/core/gamework.h"
#include "game/core/socialsettings.h"
#include "game/game.h"
#include "game/gamestartup.h"
#include "game/gametask/gametaskservices.h"
#include "game/save/highscoremanager.h"
#include "game/save/savedata.h"
#include "game/screens/newsscreen.h"

namespace Pulpstrike
{
namespace
{
// The provider whose sign-in decides the online state, and the one the game logs in to itself.
constexpr Vellum::SocialNetworkProviderType kOnlineProvider = 2;
constexpr Vellum::SocialNetworkProviderType kLoginProvider = 4;
constexpr Vellum::SocialNetworkProviderType kNetwork1Provider = 1;

// The fallback is a static, so its reference stays valid after the return. It is a
// default-constructed set, built on the first call that finds no game object.
const SocialSettings& Settings()
{
    if (const Game* game = GetGame())
    {
        return game->GetSocialSettings();
    }
    static const SocialSettings s_settings;
    return s_settings;
}
} // namespace

void OnSignInChanged(Vellum::SocialNetworkErrorType error, Vellum::SocialNetworkProviderType providerType,
                     Vellum::ISocialNetworkUser* user)
{
    (void)error;
    if (user != nullptr)
    {
        DEBUG_LOG("User %s has signed into a social network", user->GetName());
    }
    else
    {
        DEBUG_LOG("The signed in user is now offline.");
    }
    Vellum::SocialNetworkManager& social = Vellum::SocialNetworkManager::GetInstance();
    // The comparison uses the preference held when the event arrives, because SetPreferredNetwork
    // runs further down. The boards reload for a sign-out of the preferred provider as well as for
    // a sign-in.
    if (providerType == social.GetPreferredProviderType())
    {
        HighscoreManager::GetInstance().ReloadBoards();
    }
    // A change of another provider may have reloaded the boards above, but it leaves the pending
    // flag and the save data as they are.
    if (providerType != kOnlineProvider)
    {
        return;
    }
    gameWork.signInPending = false;
    if (gameWork.saveData != nullptr)
    {
        // StartOnline reads this flag as a declined sign-in: while it is true, the next
        // StartOnline goes offline at once.
        gameWork.saveData->p2pCancelled = user == nullptr;
    }
    if (user != nullptr)
    {
        // Network 1 wins when provider 1 is signed in too. With provider 2 alone signed in, the
        // argument is 2.
        SetPreferredNetwork(social.IsProviderSignedIn(kNetwork1Provider) ? 1 : 2, true);
    }
}

void OnProviderLoginRequest(Vellum::SocialNetworkErrorType error, bool a,
                            Vellum::SocialNetworkProviderType providerType, bool c)
{
    (void)error;
    // Both flags must be set and the provider must be 4. Any other request ends here without a log
    // line.
    if (!a || !c || providerType != kLoginProvider)
    {
        return;
    }
    const SocialSettings& settings = Settings();
    const char* user = settings.GetProvider4User();
    const char* password = settings.GetProvider4Password();
    // One missing value is enough to give up the login. The log line carries the provider number
    // alone, which keeps the name and password out of the log.
    if (user == nullptr || password == nullptr)
    {
        DEBUG_LOG("OnProviderLoginRequest> no user name and password are configured for provider %d; no login.",
                  providerType);
        return;
    }
    Vellum::SocialNetworkManager::GetInstance().Login(kLoginProvider, user, password);
}

void OnNewsFeed(Vellum::SocialNetworkErrorType error, Vellum::INewsFeed* feed)
{
    (void)error;
    // The news screen shows the current entry when it is opened; the menu's badge follows the unread flag.
    OnNewsFeedDelivered(feed);
}

void OnSocialPost(bool success, Vellum::SocialPostNetwork network)
{
    (void)network;
    if (success && gameWork.saveData != nullptr)
    {
        // The name is hashed at the first successful post that finds save data, and the id is kept
        // for later posts.
        static const Vellum::u32 s_postsId = Vellum::HashStringNoCase("twitterbook_posts");
        gameWork.saveData->AddStat("twitterbook_posts", s_postsId, 1, true, true);
    }
}

void OnOnlineChoice(bool ignored, bool offline)
{
    (void)ignored;
    SaveData* save = gameWork.saveData;
    // The steps below need the save data, so without it the network state and the pending flag
    // also stay as they are. At start-up the save data is read (step 15) before StartOnline runs
    // (step 20).
    if (save == nullptr)
    {
        DEBUG_WARNING("OnOnlineChoice> there is no save data; the choice is not kept.");
        return;
    }
    // This has to come before the assignment below, because p2pCancelled still holds the earlier
    // choice here. With social play enabled, just one case is left out: offline before and offline
    // again. A change from online to offline still publishes.
    if (IsSocialEnabled() && (!save->p2pCancelled || !offline))
    {
        save->PublishUnlockedAchievements();
    }
    save->p2pCancelled = offline;
    Vellum::NetworkManager::GetInstance().SetOnlineState(!offline);
    gameWork.signInPending = false;
    static const Vellum::u32 s_networkId = Vellum::HashStringNoCase("preferredNetwork");
    // The test is whether an entry exists, not what it holds, so a stored 0 also counts as a
    // choice. The player is asked when neither the game's stats nor the lifetime stats have the
    // entry.
    if (save->gameStats.count(s_networkId) == 0 && save->lifetimeStats.count(s_networkId) == 0)
    {
        AskPreferredNetwork();
    }
}

void StartOnline()
{
    // The flag is set before the test because OnOnlineChoice clears it. Set afterwards, it would
    // leave a sign-in pending that has already been settled as offline.
    gameWork.signInPending = true;
    const bool declined = gameWork.saveData != nullptr && gameWork.saveData->p2pCancelled;
    if (!IsSocialEnabled() || declined)
    {
        // The player's own choice takes the same path, so the save data, the network manager and
        // the pending flag change together in both cases.
        OnOnlineChoice(false, true);
    }
}

void BindSignInListeners()
{
    Vellum::SocialNetworkManager& social = Vellum::SocialNetworkManager::GetInstance();
    // The callbacks wrap free functions, so they depend on no object that could be destroyed while
    // the manager still holds them.
    social.SetSignInCallback(Vellum::SocialNetworkManager::SignInCallback(&OnSignInChanged));
    social.SetLoginRequestCallback(Vellum::SocialNetworkManager::LoginRequestCallback(&OnProviderLoginRequest));
}

void BindNewsListener()
{
    Vellum::SocialNetworkManager& social = Vellum::SocialNetworkManager::GetInstance();
    social.SetNewsFeedCallback(Vellum::SocialNetworkManager::NewsFeedCallback(&OnNewsFeed));
}

// The two events come from different managers: posts from the social network manager, the online
// choice from the network manager.
void BindPostAndOnlineListeners()
{
    Vellum::SocialNetworkManager::GetInstance().SetPostCallback(
        Vellum::SocialNetworkManager::PostCallback(&OnSocialPost));
    Vellum::NetworkManager::GetInstance().SetFlagPairCallback(
        Vellum::NetworkManager::FlagPairCallback(&OnOnlineChoice));
}
} // namespace Pulpstrike
