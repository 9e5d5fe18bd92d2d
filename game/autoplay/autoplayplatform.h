// The platform's part of the autoplay's headless run: the program draws into an EGL pbuffer instead of a
// window, has no audio device, plays at a fixed frame time without waiting, and its mouse reads the driver's
// source. Called once, before start-up makes the window and the devices.
#pragma once

#include "engine/types/basictypes.h"

namespace Vellum
{
class MouseStateSource;
}

namespace Pulpstrike
{
// width and height in pixels, frameTime in seconds; mouse is the driver's and must outlive the mouse device
// (null gives the platform's mouse back).
void StartAutoplayPlatform(Vellum::s32 width, Vellum::s32 height, float frameTime, Vellum::MouseStateSource* mouse);
// Mice made from now on read the platform again.
void ReleaseAutoplayMouse();
// Ends the main loop at its next frame.
void QuitAutoplayPlatform();
} // namespace Pulpstrike
