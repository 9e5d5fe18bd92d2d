// The engine's application base class: the game derives its single application object from it, and the
// engine reaches the game only through its virtual operations. It holds the version, language and device
// facts and gives the main loop its per-frame entry points.
#pragma once

#include "engine/types/basictypes.h"
#include "engine/types/referencecounter.h"

namespace Vellum
{
class Texture2D;
class VellumGame;

// Creates the program's single application object on its first call and returns the same object on every
// later call. Supplied by the program (the game, or an example) and handed to the entry function.
using GameFactory = VellumGame* (*)();

// The entry function (VellumMain) drives the application in this order, which every override relies on:
// construction through the factory, SetVersion(GetVersion()), CreateFileSystems, SelectLanguage, Init,
// then per frame Update, the display's BeginFrame, Draw, the display's EndFrame and Present, until the
// platform object sees the quit event; then Shutdown and deletion. Main thread only.
class VellumGame
{
public:
    static constexpr u32 kVersionTextSize = 64;
    static constexpr u32 kLanguageSize = 32;
    static constexpr u32 kDeviceNameSize = 64;

    // The application object, created through the factory on first call. Reports when there is none and
    // returns null.
    static VellumGame* GetInstance();
    // The same without the report.
    static VellumGame* GetInstanceUnchecked();
    // The factory GetInstance uses; the entry function installs the program's.
    static void SetGameFactory(GameFactory factory);

    VellumGame();
    VellumGame(const VellumGame&) = delete;
    VellumGame& operator=(const VellumGame&) = delete;
    // Destroys the device-property table.
    virtual ~VellumGame();

    virtual const char* GetVersionString() const { return m_versionText; }
    // Chooses fast or slow particle data and effects.
    virtual bool IsFastDevice() const { return m_fastDevice; }
    virtual bool HasVersion() const { return m_versionSet; }
    virtual bool SetDeviceModel(const char* model, const char* systemVersion);
    // UI scale of the platform; the game answers 2.
    virtual float GetScaleFactor() const { return 1.0f; }
    virtual bool Reserved1() { return true; }
    // A file dropped on the window once EnableFileDrop is on; x, y in window pixels. path is valid only
    // during the call.
    virtual void OnFileDropped(const char* path, s32 x, s32 y);
    virtual void OnFileSystemEvent() {}
    virtual const char* GetSocialProviderKey() const { return nullptr; }
    virtual const char* GetSocialProviderSecret() const { return nullptr; }
    virtual const char* GetTitle() const { return nullptr; }
    virtual const char* GetExtraText() const { return nullptr; }
    virtual float GetRate(s32 a, s32 b) const;
    virtual bool Reserved2() { return false; }
    // Mounts the application's file systems. basePath is the data folder: null for the working folder, else
    // the folder beside the executable (when the working folder holds no data); savePath is the per-user save
    // folder, or null when it could not be built.
    virtual void CreateFileSystems(const char* basePath, const char* savePath, s32 reserved);
    virtual void OnNewGame(s32 mode);
    // One frame's work; frameTime in seconds since the previous frame.
    virtual void Update(float frameTime);
    virtual void Reserved3(s32 value);
    // Draws one frame between the display's BeginFrame and EndFrame.
    virtual void Draw(float frameTime);
    // Every application decides its language (the game reads "-lang CODE") and its device here.
    virtual void SelectLanguage(s32 argc, char** argv) = 0;
    // Every application starts its platform, display and systems here.
    virtual void Init(s32 argc, char** argv) = 0;
    virtual void Shutdown() {}
    virtual void OnSuspend() {}
    virtual void OnResume() {}
    // The version text SetVersion is applied to at start-up; the default logs "Default Version" and gives
    // "1.0.0".
    virtual const char* GetVersion();
    virtual void SaveState() {}
    // Copies at most 31 characters of code into the language.
    virtual void SetLanguage(const char* code);
    virtual s32 Reserved4() { return 3; }
    virtual bool Reserved5(s32 value);
    virtual void Reserved6(s32 value);
    // The start-up logo. The application object holds a reference on it until another texture (or an empty
    // handle) replaces it, or until the object is destroyed.
    virtual void SetSplashTexture(const SmartPtr<Texture2D>& texture);
    // A copy of the held handle; empty when none is held.
    virtual SmartPtr<Texture2D> GetSplashTexture() const;
    virtual void Reserved7(s32 value);
    virtual void Reserved8() {}
    virtual bool Reserved9() { return false; }
    virtual void OnProcessCancelled() {}
    virtual bool Reserved10() { return false; }
    // The window icon's resource id; 0 uses the window system's default.
    virtual s32 GetIconResourceId() const { return 0; }
    // Called by the UI manager's Init right after it has registered the engine's component builders: the
    // game registers its own here.
    virtual void OnComponentBuildersRegistered() {}

    // Parses "major.minor.build" into the version fields (see the source for the scaling of one-digit parts)
    // and resets the device to "PC", slow. Null or empty text is reported; null changes nothing else.
    void SetVersion(const char* version);
    // Copies at most 63 characters of name; call after the last SetVersion.
    void SetDevice(const char* name, bool fast);
    // Ends the main loop after the current frame.
    void Quit();
    // Lets the main window accept files dropped from the desktop (off at start).
    void EnableFileDrop(bool enable);

    const char* GetLanguage() const { return m_language; }
    const char* GetFormattedVersion() const { return m_formattedVersion; }
    const char* GetVersionText() const { return m_versionText; }
    s32 GetVersionNumber() const { return m_versionNumber; }
    s32 GetMajor() const { return m_major; }
    s32 GetMinor() const { return m_minor; }
    s32 GetBuild() const { return m_build; }
    const char* GetDeviceName() const { return m_deviceName; }

private:
    // Takes back what this object handed the platform (the file-drop handler). Defined per platform.
    void ReleasePlatformHooks();
    char m_versionText[kVersionTextSize];
    char m_formattedVersion[kVersionTextSize];
    char m_language[kLanguageSize];
    s32 m_versionNumber;
    s32 m_major;
    s32 m_minor;
    s32 m_build;
    char m_deviceName[kDeviceNameSize];
    bool m_fastDevice;
    SmartPtr<Texture2D> m_splashTexture;
    bool m_versionSet;
    bool m_fileDropHooked = false; // the display manager holds a file-drop handler bound to this object
};
} // namespace Vellum
