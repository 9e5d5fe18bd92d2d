// Game-wide helpers.
#include "game/core/gamehelpers.h"

#include "engine/debug/debugreport.h"
#include "engine/display/displaymanager.h"
#include "engine/file/file.h"
#include "engine/network/socialnetworking/socialnetworkmanager.h"
#include "engine/platform/platformutilities.h"
#include "engine/startup/vellumgame.h"
#include "engine/texture/texturemanager.h"
#include "game/core/gamework.h"

#include <string>

namespace Pulpstrike
{
namespace
{
// Answers small questions for the rest of the game from shared state: gameWork's fields, two
// file-local variables and the engine's singletons. Screen points are built on the two size
// functions, so they follow the viewport as it is at the call. Texture loading picks a folder from
// the language and falls back to the common one. The setters only store values that the matching
// queries read later.
constexpr Vellum::s32 kSocialProviderTwo = 2;
constexpr float kDefaultScreenWidth = 480.0f;

// The localised texture folder of a language index, or null when the language has none.
const char* LocalizedFolder(int language)
{
    // Index 0 and indices without a folder, such as 14, get null, which sends the caller straight
    // to the common textures.
    switch (language)
    {
    case 2:
        return "fr";
    case 3:
        return "es";
    case 4:
        return "de";
    case 5:
        return "it";
    case 11:
        return "ko";
    case 12:
        return "ja";
    case 13:
        return "zh";
    default:
        return nullptr;
    }
}
} // namespace

float GetScreenHeight()
{
    return kScreenHeight;
}

bool BackRequested()
{
    return gameWork.cancelRequested;
}

void SetBackRequested(bool requested)
{
    gameWork.cancelRequested = requested;
}

float GetScreenWidth()
{
    const Vellum::DisplayManager* display = Vellum::DisplayManager::GetInstance();
    const Vellum::s32 width = display->GetViewportWidth();
    const Vellum::s32 height = display->GetViewportHeight();
    // The display reports an empty viewport when it is set; the play field keeps its usual shape meanwhile.
    if (width <= 0 || height <= 0)
    {
        return kDefaultScreenWidth;
    }
    // The conversion to float comes before the division, so the aspect keeps its fraction: 1136 by
    // 640 gives 320 * 1136 / 640 = 568.
    return kScreenHeight * float(width) / float(height);
}

void ScreenPoint(Vector3& out, const Vector3& offset, const Vector3& fraction)
{
    // On a 480-wide screen, offset (-10, 20, 0) with fraction (0.5, -0.5, 0) gives (230, -140, 0).
    // fraction.z is not read.
    out = Vector3(offset.x + GetScreenWidth() * fraction.x, offset.y + GetScreenHeight() * fraction.y,
                  offset.z);
}

void ScreenPointXY(Vector3& out, float x, float y, const Vector3& fraction)
{
    ScreenPoint(out, Vector3(x, y, 0.0f), fraction);
}

void LoadLocalizedTexture(Vellum::SmartPtr<Vellum::Texture>& out, const char* name)
{
    // Emptied first, so that a bad name or a missing file leaves no earlier texture in out.
    out = nullptr;
    if (name == nullptr || *name == '\0')
    {
        DEBUG_WARNING("LoadLocalizedTexture> no texture name");
        return;
    }
    if (const char* folder = LocalizedFolder(gameWork.language))
    {
        const std::string localized = std::string("localized/") + folder + "/textures/" + name;
        // A language folder need not hold every texture: when the file is absent, control falls
        // through to the common path below.
        if (Vellum::File::Exists(localized.c_str()))
        {
            out = Vellum::TextureManager::GetInstance().Load(localized.c_str());
            return;
        }
    }
    const std::string common = std::string("textures/") + name;
    if (Vellum::File::Exists(common.c_str()))
    {
        out = Vellum::TextureManager::GetInstance().Load(common.c_str());
    }
}

int GetDayNumber()
{
    const Vellum::DateTime local = Vellum::GetDateTime(true);
    return local.year * 365 + local.dayOfYear;
}

void UpdateNotificationDelay(float dt)
{
    if (gameWork.notificationDelay > 0.0f)
    {
        // The last step may end below 0, which counts as inactive just as 0 does.
        gameWork.notificationDelay -= dt;
    }
}

bool IsNotificationDelayActive()
{
    return gameWork.notificationDelay > 0.0f;
}
namespace
{
bool s_developerMenuOpen = false;
Vellum::VellumGame* s_runningGame = nullptr;
} // namespace

bool IsDeveloperMenuOpen()
{
    // The flag alone is not enough: without a menu object the answer is false, even if the flag
    // was left set.
    return gameWork.developerMenu != nullptr && s_developerMenuOpen;
}

void SetDeveloperMenuOpen(bool open)
{
    s_developerMenuOpen = open;
}

Vellum::VellumGame* GetRunningGame()
{
    return s_runningGame;
}

void SetRunningGame(Vellum::VellumGame* game)
{
    s_runningGame = game;
}

bool IsFastDevice()
{
    return s_runningGame != nullptr && s_runningGame->IsFastDevice();
}

void LoginSocialProviderTwo()
{
    Vellum::SocialNetworkManager::GetInstance().RequestSignIn(kSocialProviderTwo);
}

bool IsSocialProviderTwoReady()
{
    return Vellum::SocialNetworkManager::GetInstance().IsProviderSignedIn(kSocialProviderTwo);
}
} // namespace Pulpstrike
