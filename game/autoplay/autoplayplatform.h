// The platform's part of the headless runs (the autoplay, the walker): the program draws into an EGL pbuffer
// instead of a window, has no audio device, plays at a fixed frame time without waiting, and its mouse and
// keyboard read the driver's sources. Called once, before start-up makes the window and the devices.
#pragma once

#include "engine/input/keycodes.h"
#include "engine/types/basictypes.h"

namespace Vellum
{
class KeyboardStateSource;
class MouseStateSource;
class RecordedKeyboardSource;
class RecordedMouseSource;
}

namespace Pulpstrike
{
// width and height in pixels, frameTime in seconds; mouse and keyboard are the driver's and must outlive the
// devices (null leaves that device the platform's).
void StartAutoplayPlatform(Vellum::s32 width, Vellum::s32 height, float frameTime, Vellum::MouseStateSource* mouse,
                           Vellum::KeyboardStateSource* keyboard = nullptr);
// Points the driver's mouse over the surface the display came up with, which a scale asked for on the command
// line enlarges: its client area is the surface and its positions run over the picture rectangle, as the
// platform's mouse reports a window's. Called before every pointer move; nothing before the display is up.
void FollowAutoplaySurface(Vellum::RecordedMouseSource& mouse);
// Mice and keyboards made from now on read the platform again.
void ReleaseAutoplayInput();
// Holds or lets go of an engine key on a recorded keyboard, as the platform's keyboard reports it.
void SetAutoplayKey(Vellum::RecordedKeyboardSource& keyboard, Vellum::KCKey key, bool down);
// Ends the main loop at its next frame.
void QuitAutoplayPlatform();
// Nothing looks at a headless run's pictures: one frame in this many is drawn. The others go through the whole
// of the game's and the engine's drawing and leave out only the driver's draw calls, whose rasterising is most
// of a frame's time on a software renderer.
constexpr int kHeadlessDrawnFrameEvery = 10;
// Sets the display's draw switch for the run's frame'th frame (counted from 1).
void SetHeadlessFrameDrawn(int frame);
// Every frame draws again (the run's end).
void DrawEveryHeadlessFrame();
// The most memory the process has held in RAM so far, in bytes (0 where the platform cannot tell).
Vellum::u64 PeakResidentBytes();
} // namespace Pulpstrike
