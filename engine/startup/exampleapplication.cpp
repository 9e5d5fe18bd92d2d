// The example application's start-up and shut-down on the engine's platform object and display manager.
#include "engine/startup/exampleapplication.h"

#include "engine/debug/debugreport.h"
#include "engine/display/displaymanager.h"
#include "engine/file/filesystemmanager.h"
#include "engine/file/hostfilesystemfactory.h"
#include "engine/file/stringfunctions_common.h"
#include "engine/startup/applicationfilesystems.h"
#include "engine/startup/exampledemo2d.h"
#include "engine/startup/system.h"

#include <cstdlib>
#include <cstring>

namespace Vellum
{
namespace
{
// Runs a small windowed program through the engine's application callbacks. Init starts the
// platform object, then the display, and may then start the 2D demo; Update and Draw forward to
// the demo while one exists. Shutdown ends the demo first, then the platform object, then the
// display. The pointer below is what lets Create hand out one shared object.
ExampleApplication* s_example = nullptr;
} // namespace

VellumGame* ExampleApplication::Create(const char* title, const char* version)
{
    if (s_example == nullptr)
    {
        s_example = new ExampleApplication(title, version);
    }
    return s_example;
}

ExampleApplication::ExampleApplication(const char* title, const char* version)
    : m_title(title != nullptr ? title : ""), m_version(version != nullptr ? version : "")
{
}

ExampleApplication::~ExampleApplication()
{
    m_demo2D.reset();
    // An object built directly through the public constructor is not the shared one, so deleting
    // it must leave the pointer alone.
    if (s_example == this)
    {
        s_example = nullptr;
    }
}

void ExampleApplication::CreateFileSystems(const char* basePath, const char* savePath, s32 reserved)
{
    (void)reserved;
    MountApplicationFileSystems(basePath, savePath);
}

void ExampleApplication::SelectLanguage(s32 argc, char** argv)
{
    DEBUG_LOG_DETAIL("Localizing to %s.", GetLanguage());
    // Only five characters are compared, so "-language" matches too; argc above 2 guarantees that
    // argv[2] exists.
    if (argc > 2 && std::strncmp(argv[1], "-lang", 5) == 0)
    {
        SetLanguage(argv[2]);
    }
    SetDevice("PC", true);
}

void ExampleApplication::Init(s32 argc, char** argv)
{
    (void)argc;
    (void)argv;
    System::GetInstance().Init();

    DisplayManager* display = DisplayManager::GetInstance();
    display->SetViewport(0, kViewportHeight, 0, kViewportWidth);
    m_displayReady = display->Init(nullptr, m_title.c_str(), false);
    display->SetClearColour(kClearColour);
    display->SetSceneDirection(Vector3(0.0f, -10.0f, -5.0f));

    for (s32 i = 1; i < argc; ++i)
    {
        if (std::strcmp(argv[i], "-demo2d") != 0)
        {
            continue;
        }
        // atoi gives 0 for text that is no number, so "-demo2d 500" makes 500 quads, while
        // "-demo2d" alone or "-demo2d -3" falls back to the default 3000.
        const int count = i + 1 < argc ? std::atoi(argv[i + 1]) : 0;
        m_demo2D = std::make_unique<ExampleDemo2D>();
        if (!m_demo2D->Init(count > 0 ? count : ExampleDemo2D::kDefaultQuadCount))
        {
            m_demo2D.reset();
        }
        break;
    }
}

void ExampleApplication::Update(float frameTime)
{
    if (m_demo2D)
    {
        m_demo2D->Update(frameTime);
    }
}

void ExampleApplication::Draw(float frameTime)
{
    (void)frameTime;
    if (m_demo2D)
    {
        m_demo2D->Draw();
    }
}

void ExampleApplication::Shutdown()
{
    if (m_demo2D)
    {
        // Clears the demo's running flag, so the destructor run by reset does not tear the
        // renderer down a second time.
        m_demo2D->Shutdown();
        m_demo2D.reset();
    }
    System::GetInstance().Shutdown();
    DisplayManager::GetInstance()->Shutdown();
}
} // namespace Vellum
