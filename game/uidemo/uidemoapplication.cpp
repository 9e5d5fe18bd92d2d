// The application object's "-uidemo" handling around the engine's example application, with "-uidebugger"
// showing the UI console over the demo screen.
#include "game/uidemo/uidemoapplication.h"

#include "engine/debug/debugreport.h"
#include "engine/startup/system.h"
#include "engine/userinterface/components/componentdebugger.h"
#include "engine/userinterface/uidebuggerstate.h"

#include <cstring>

namespace Pulpstrike
{
namespace
{
UIDemoApplication* s_application = nullptr;

bool HasOption(Vellum::s32 argc, char** argv, const char* option)
{
    for (Vellum::s32 i = 1; i < argc; ++i)
    {
        if (std::strcmp(argv[i], option) == 0)
        {
            return true;
        }
    }
    return false;
}
} // namespace

Vellum::VellumGame* UIDemoApplication::Create(const char* title, const char* version)
{
    if (s_application == nullptr)
    {
        s_application = new UIDemoApplication(title, version);
    }
    return s_application;
}

UIDemoApplication::UIDemoApplication(const char* title, const char* version)
    : ExampleApplication(title, version)
{
}

UIDemoApplication::~UIDemoApplication()
{
    m_uiDemo.reset();
    if (s_application == this)
    {
        s_application = nullptr;
    }
}

void UIDemoApplication::Init(Vellum::s32 argc, char** argv)
{
    ExampleApplication::Init(argc, argv);
    if (!IsDisplayReady())
    {
        return; // the entry function reports the failed start-up
    }
    for (Vellum::s32 i = 1; i < argc; ++i)
    {
        if (std::strcmp(argv[i], "-uidemo") != 0)
        {
            continue;
        }
        m_uiDemo = std::make_unique<UIDemo>();
        if (i + 1 >= argc)
        {
            DEBUG_WARNING("UIDemo> -uidemo needs the name of a screen (for example -uidemo mainmenu); the "
                          "program ends.");
        }
        else if (m_uiDemo->Start(argv[i + 1]))
        {
            if (HasOption(argc, argv, "-uidebugger"))
            {
                // The settings file may place the console; the option shows it whatever the file says.
                Vellum::ComponentDebugger::ApplySettingsFile();
                Vellum::UIDebuggerState::Get().m_enabled = true;
                DEBUG_LOG("UIDemo> the UI debugger is shown over the screen.");
            }
            return;
        }
        // Nothing to show: end rather than leave an empty window that looks like a working screen.
        m_uiDemo.reset();
        Vellum::System::GetInstance().Quit();
        return;
    }
}

void UIDemoApplication::Update(float frameTime)
{
    ExampleApplication::Update(frameTime);
    if (m_uiDemo)
    {
        m_uiDemo->Update(frameTime);
    }
}

void UIDemoApplication::Draw(float frameTime)
{
    ExampleApplication::Draw(frameTime);
    if (m_uiDemo)
    {
        m_uiDemo->Draw();
    }
}

void UIDemoApplication::Shutdown()
{
    // The UI lets its textures and the 2D system go while the display still has its context.
    if (m_uiDemo)
    {
        m_uiDemo->Stop();
        m_uiDemo.reset();
    }
    ExampleApplication::Shutdown();
}
} // namespace Pulpstrike
