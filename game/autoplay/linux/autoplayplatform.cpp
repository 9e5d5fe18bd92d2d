// The headless runs on Linux: the display manager's pbuffer surface, SDL's dummy audio driver, the platform
// object's fixed frame time and the input layer's mouse and keyboard sources.
#include "game/autoplay/autoplayplatform.h"

#include "engine/display/displaymanager.h"
#include "engine/display/linux/displaymanagerpc_gles2.h"
#include "engine/input/inputplatform.h"
#include "engine/input/linux/sdlkeycodes.h"
#include "engine/input/recordedkeyboardsource.h"
#include "engine/input/recordedmousesource.h"
#include "engine/startup/linux/systemlinux.h"

#include <cstdlib>
#include <sys/resource.h>

namespace Pulpstrike
{
void StartAutoplayPlatform(Vellum::s32 width, Vellum::s32 height, float frameTime, Vellum::MouseStateSource* mouse,
                           Vellum::KeyboardStateSource* keyboard)
{
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Vellum::DisplayManagerPC_GLES2* display = Vellum::GetPCDisplayManager();
    display->SetSurfaceMode(Vellum::DisplayManagerPC_GLES2::SurfaceMode::Pbuffer);
    display->SetViewport(0, height, 0, width);
    Vellum::SystemLinux::GetInstance().SetFixedFrameTime(frameTime);
    Vellum::InputPlatform::SetMouseSourceOverride(mouse);
    Vellum::InputPlatform::SetKeyboardSourceOverride(keyboard);
}

void FollowAutoplaySurface(Vellum::RecordedMouseSource& mouse)
{
    const Vellum::DisplayManagerPC_GLES2* display = Vellum::GetPCDisplayManager();
    const VellumRectangleT<Vellum::s32> picture = display->GetPictureRectangle();
    if (display->GetSurfaceWidth() <= 0 || display->GetSurfaceHeight() <= 0 || picture.Width() <= 0 ||
        picture.Height() <= 0)
    {
        return;
    }
    mouse.SetClientSize(display->GetSurfaceWidth(), display->GetSurfaceHeight());
    // With a picture area the mouse maps and clamps over it, not over the client extents it read when the
    // device started, which were the logical size's.
    mouse.pictureArea = picture;
    mouse.hasPictureArea = true;
}

void ReleaseAutoplayInput()
{
    Vellum::InputPlatform::SetMouseSourceOverride(nullptr);
    Vellum::InputPlatform::SetKeyboardSourceOverride(nullptr);
}

void SetAutoplayKey(Vellum::RecordedKeyboardSource& keyboard, Vellum::KCKey key, bool down)
{
    keyboard.SetKey(Vellum::KCKeyToScancode(key), down);
}

void QuitAutoplayPlatform()
{
    Vellum::SystemLinux::GetInstance().Quit();
}

Vellum::u64 PeakResidentBytes()
{
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) != 0)
    {
        return 0;
    }
    // Linux gives the peak resident set in kibibytes.
    return Vellum::u64(usage.ru_maxrss) * 1024u;
}

void SetHeadlessFrameDrawn(int frame)
{
    Vellum::DisplayManager::SetDrawsSkipped(frame % kHeadlessDrawnFrameEvery != 0);
}

void DrawEveryHeadlessFrame()
{
    Vellum::DisplayManager::SetDrawsSkipped(false);
}
} // namespace Pulpstrike
