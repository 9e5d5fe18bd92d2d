// The engine's example application: the smallest program on the application frame. It opens the 480 x 320
// window at its remembered place, clears it every frame and draws nothing else; closing it asks first. With
// "-demo2d" on the command line it runs the 2D demo in the window instead: a few thousand moving textured
// quads drawn through the batched 2D renderer.
#pragma once

#include "engine/containers/colour.h"
#include "engine/startup/vellumgame.h"

#include <memory>
#include <string>

namespace Vellum
{
class ExampleDemo2D;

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
    // "base": the data folder (basePath, or the working folder when it is null), read-only, priority 0;
    // "save": the save folder, writable, priority 2. Every earlier mount is removed.
    void CreateFileSystems(const char* basePath, const char* savePath, s32 reserved) override;
    // "-lang CODE" as the first two arguments replaces the device's language; the device is "PC", fast.
    void SelectLanguage(s32 argc, char** argv) override;
    // Starts the platform, sets the 480 x 320 viewport, opens the window with its context, sets the clear
    // colour. When the display cannot start, the entry function reports the failure. "-demo2d" anywhere on
    // the command line (optionally followed by a number of quads) starts the 2D demo.
    void Init(s32 argc, char** argv) override;
    void Update(float frameTime) override;
    void Draw(float frameTime) override;
    void Shutdown() override;

    // The running 2D demo, or null.
    ExampleDemo2D* GetDemo2D() const { return m_demo2D.get(); }
    // Whether Init opened the window with its graphics context: without it nothing may draw or make textures.
    bool IsDisplayReady() const { return m_displayReady; }

private:
    std::unique_ptr<ExampleDemo2D> m_demo2D;
    std::string m_title;
    std::string m_version;
    bool m_displayReady = false;
};
} // namespace Vellum
