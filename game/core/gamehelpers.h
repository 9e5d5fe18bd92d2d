// Game-wide helpers: the single-player build's answers, the virtual screen's size and points on it,
// textures in the player's language, and the calendar day number.
#pragma once

#include "engine/containers/vector3.h"
#include "engine/texture/texture.h"
#include "engine/types/referencecounter.h"

namespace Vellum
{
class VellumGame;
}

namespace Pulpstrike
{
// This build is one local player: it is always the authority and never a multiplayer game.
inline bool IsLocalAuthority()
{
    return true;
}
inline bool IsMultiplayer()
{
    return false;
}
inline bool IsMultiplayerClient()
{
    return false;
}
inline bool IsMultiplayerHost()
{
    return IsMultiplayer() && !IsMultiplayerClient();
}
inline int GetPlayerScoreMultiplier(int player)
{
    (void)player;
    return 1;
}
inline bool AreAchievementsAllowed()
{
    return true;
}

// The virtual screen: always 320 units high, and as wide as the display's viewport aspect makes it (480 on
// the 480 by 320 display), read at each call. An empty viewport gives 480.
inline constexpr float kScreenHeight = 320.0f;
float GetScreenHeight();
float GetScreenWidth();

// The platform's back request (Escape, Backspace, the window's cancel) arrived this frame: gameWork's cancel
// flag, which the driver clears at the start of every update.
bool BackRequested();
void SetBackRequested(bool requested);
// out = offset + (width, height, 0) * fraction, per component.
void ScreenPoint(Vector3& out, const Vector3& offset, const Vector3& fraction);
// out = (x, y, 0) + (width, height, 0) * fraction.
void ScreenPointXY(Vector3& out, float x, float y, const Vector3& fraction);

// out = the texture "localized/<code>/textures/<name>" when gameWork.language has a localised folder (fr, es,
// de, it, ko, ja, zh) and that file exists, else "textures/<name>" when it exists, else empty.
void LoadLocalizedTexture(Vellum::SmartPtr<Vellum::Texture>& out, const char* name);

// Years since 1900 times 365 plus the 0-based day of the year, from the local calendar: it grows by one from
// one day to the next within a year. Day streaks compare these numbers.
int GetDayNumber();

// Whether the developer menu (gameWork.developerMenu) is open: it holds the blade and the HUD while it is. The
// menu reports its opening and closing here (SetDeveloperMenuOpen), so that the play field can ask without
// knowing the menu.
bool IsDeveloperMenuOpen();
void SetDeveloperMenuOpen(bool open);

// The running game object, null while none lives: the game object registers itself for its lifetime, so
// that the folders below the top-level files reach its engine interface (the device class, the state save).
Vellum::VellumGame* GetRunningGame();
void SetRunningGame(Vellum::VellumGame* game);
// The running game's device class: a fast device draws the full effects, the large backgrounds and splats;
// false without a game.
bool IsFastDevice();

// gameWork.notificationDelay counts down by dt (seconds) while it is above 0; nothing in this program starts
// it, so it stays inactive.
void UpdateNotificationDelay(float dt);
bool IsNotificationDelayActive();

// Asks the social-network manager to sign in to provider type 2; and whether that provider is signed in.
void LoginSocialProviderTwo();
bool IsSocialProviderTwoReady();
} // namespace Pulpstrike
