// The game's one application object: the engine's hooks for file systems, language, start-up, the frame,
// shut-down, suspend and resume, and the start-up logo that fades out over the first frames. The game's
// work behind these hooks is the start-up loader (gamestartup.h) and the frame driver (framedriver.h).
#pragma once

#include "engine/startup/vellumgame.h"
#include "engine/texture/texture.h"
#include "engine/types/referencecounter.h"
#include "game/core/socialsettings.h"

#include <string>

namespace Pulpstrike
{
// The save folder under the user's data folder, which the entry function makes before start-up.
inline constexpr const char* kSaveFolderName = "Larkspire/Pulpstrike";
// The splash texture's file, loaded when the engine holds none.
inline constexpr const char* kSplashTextureFile = "textures/title_screen/LS_logo.tex";
// Seconds of splash at start; the clock falls at twice the raw frame time.
inline constexpr float kSplashStartTime = 1.5f;

// One instance, made by CreateGameInstance and deleted by the entry function. Main thread only.
class Game : public Vellum::VellumGame
{
public:
    Game();
    ~Game() override;

    // Sets the old-device flag for the oldest handheld models and keeps both texts; nothing calls it here.
    bool SetDeviceModel(const char* model, const char* osVersion) override;
    float GetScaleFactor() const override { return 2.0f; }
    // The social provider's consumer key and secret from the settings (socialsettings.h); null when unset.
    const char* GetSocialProviderKey() const override { return m_socialSettings.GetKey(); }
    const char* GetSocialProviderSecret() const override { return m_socialSettings.GetSecret(); }
    // The installation's social settings (the provider-4 login among them).
    const SocialSettings& GetSocialSettings() const { return m_socialSettings; }
    const char* GetTitle() const override { return "Pulp Strike"; }
    const char* GetExtraText() const override { return "FIX!"; }
    // Drops every mount; "base" over basePath (null: the working folder), read-only, priority 0; "save" over
    // savePath (null: the working folder), writable, priority 2.
    void CreateFileSystems(const char* basePath, const char* savePath, Vellum::s32 reserved) override;
    // The new-game reset: with a HUD, closes its closable controls and resets the wave manager.
    void OnNewGame(Vellum::s32 mode) override { ResetGame(mode); }
    void ResetGame(Vellum::s32 mode);
    // The splash clock falls by 2 * frameTime (raw seconds) and the logo goes at 0; then the frame driver.
    void Update(float frameTime) override;
    // The frame driver's render, then the splash overlay.
    void Draw(float frameTime) override { Render(frameTime); }
    void Render(float frameTime);
    // "-lang CODE" as the first two arguments replaces the language code; gameWork.language is its index
    // (LanguageIndexFromCode); the device is "PC", fast unless the device class begins with 's' or 'S'.
    void SelectLanguage(Vellum::s32 argc, char** argv) override;
    // The start-up loader, then the splash texture: the engine's, else the logo file.
    void Init(Vellum::s32 argc, char** argv) override;
    // The frame driver's exit, then the game's unload.
    void Shutdown() override;
    void OnSuspend() override { Suspend(); }
    void OnResume() override { Resume(); }
    void Suspend();
    void Resume();
    // The project version ("1.6.3"), which the window, the UI and the save file share.
    const char* GetVersion() override;
    // The game task's save on suspend; nothing calls it on this platform.
    void SaveState() override;
    void OnProcessCancelled() override { OnCancel(); }
    // The game's UI component builders, asked for by the UI manager's start-up.
    void OnComponentBuildersRegistered() override;
    void OnCancel();

    // Refuses every orientation but 2 and 3 (clears allowed); leaves allowed alone for those.
    void OnOrientationQuery(int orientation, bool* allowed);

    bool IsOldDevice() const { return m_oldDevice; }
    bool IsInitialised() const { return m_initialised; }
    int GetReservedValue() const { return m_reserved; }
    const char* GetDeviceModelText() const { return m_deviceModel; }
    const char* GetOsVersionText() const { return m_osVersion; }
    float GetSplashTime() const { return m_splashTime; }
    const Vellum::SmartPtr<Vellum::Texture>& GetSplashLogo() const { return m_splashTexture; }
    // The splash overlay alone (Render's second half); nothing while the clock is at 0.
    void DrawSplash();
    // Init's last steps: the logo becomes the engine-held splash texture, else the logo file (when the window
    // came up); the engine's slot is emptied.
    void TakeSplashTexture(bool canLoad);

private:
    bool m_oldDevice = false;
    bool m_initialised = false;
    int m_reserved = 0;
    char m_deviceModel[256] = {};
    char m_osVersion[256] = {};
    Vellum::SmartPtr<Vellum::Texture> m_splashTexture;
    float m_splashTime = kSplashStartTime;
    std::string m_deviceClass; // empty on this platform
    SocialSettings m_socialSettings;
};

// The game's language index for a language code, compared exactly: "fr" 2, "es" 3, "de" 4, "it" 5, "ko" 11,
// "ja" 12, "zh" and "zh-Hant" 13, "spa" 14, "pl" 15, "pt" 16, "br" 17, "ru" 18, "ar" 19; any other 0.
int LanguageIndexFromCode(const char* code);

// Free accessors over the one Game (false, 0 or null without one).
Game* GetGame();
bool IsOldDevice();
const char* GetVersionTextOfGame();
Vellum::s32 GetVersionNumberOfGame();
const char* GetFormattedVersionOfGame();
Vellum::s32 GetVersionMajorOfGame();
Vellum::s32 GetVersionMinorOfGame();
Vellum::s32 GetVersionBuildOfGame();
int GetReservedValueOfGame();
const char* GetDeviceModelOfGame();
const char* GetOsVersionOfGame();

// The social queries of the results screen, the save file and the leaderboards.
inline bool IsSocialEnabled()
{
    return true;
}
inline bool AreLeaderboardsAvailable()
{
    return true;
}
// Provider type 2 or 64 signed in.
bool IsSignedInToSocial();
bool IsSocialProvider512Ready();
void LoginSocialProvider512();
// True unless the preferred provider is type 2 and a local user exists: then that user's readiness.
bool IsLocalUserReady();
} // namespace Pulpstrike
