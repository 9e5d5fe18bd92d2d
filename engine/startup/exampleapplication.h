// The engine's example application: the smallest program on the application frame. It opens the 480 x 320
// window at its remembered place, clears it every frame and draws nothing else; closing it asks first.
#pragma once

#include "engine/containers/colour.h"
#include "engine/startup/vellumgame.h"

#include <string>

namespace Vellum
{
class ExampleApplication : public VellumGame
{
public:
    static constexpr s32 kViewportWidth = 480;
    static constexpr s32 kViewportHeight = 320;
    static constexpr Colour kClearColour{40, 120, 200, 255};

    // A factory for VellumMain: the example under this window title and version text, created on the first
    // call; later calls return the same object until it is deleted.
    static VellumGame* Create(const char* title, const char* version);

    ExampleApplication(const char* title, const char* version);
    ~ExampleApplication() override;

    const char* GetVersion() override { return m_version.c_str(); }
    // "base": the working folder (or basePath), read-only, priority 0; "save": the save folder, writable,
    // priority 2. Every earlier mount is removed.
    void CreateFileSystems(const char* basePath, const char* savePath, s32 reserved) override;
    // "-lang CODE" as the first two arguments replaces the device's language; the device is "PC", fast.
    void SelectLanguage(s32 argc, char** argv) override;
    // Starts the platform, sets the 480 x 320 viewport, opens the window with its context, sets the clear
    // colour. When the display cannot start, the entry function reports the failure.
    void Init(s32 argc, char** argv) override;
    void Shutdown() override;

private:
    std::string m_title;
    std::string m_version;
};
} // namespace Vellum
