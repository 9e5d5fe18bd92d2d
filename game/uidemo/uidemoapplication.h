// The program's application object in place of the game's when it is started with "-uidemo", "-demo2d" or
// "-example": the engine's example application (its window, "-demo2d"), and with "-uidemo NAME" on the
// command line the UI demo showing the compiled screen NAME in the window.
#pragma once

#include "engine/startup/exampleapplication.h"
#include "game/uidemo/uidemo.h"

#include <memory>

namespace Pulpstrike
{
class UIDemoApplication : public Vellum::ExampleApplication
{
public:
    // A factory for VellumMain: created on the first call; later calls return the same object until it is
    // deleted.
    static Vellum::VellumGame* Create(const char* title, const char* version);

    UIDemoApplication(const char* title, const char* version);
    ~UIDemoApplication() override;

    // The example's start-up, then "-uidemo NAME" starts the UI demo. "-uidemo" without a name, an unsafe
    // name or a screen that does not load logs why and ends the program instead of showing an empty window.
    void Init(Vellum::s32 argc, char** argv) override;
    void Update(float frameTime) override;
    void Draw(float frameTime) override;
    void Shutdown() override;

    // The running UI demo, or null.
    UIDemo* GetUIDemo() const { return m_uiDemo.get(); }

private:
    std::unique_ptr<UIDemo> m_uiDemo;
};
} // namespace Pulpstrike
