// What a platform's input layer supplies to the input manager: the process-wide input service and the
// keyboard and mouse devices that read it. Linux: engine/input/linux/sdlinputplatform.cpp.
#pragma once

#include "engine/types/basictypes.h"

namespace Vellum
{
class InputDevice;
class InputDevicePointer;
class KeyboardStateSource;
class MouseStateSource;

namespace InputPlatform
{
constexpr s32 kResultOk = 0;
constexpr s32 kResultFail = s32(0x80004005u);

// Starts the input service the devices read; kResultOk, or a negative failure code (nothing started).
s32 Create();
// Stops the service; nothing when it was not started.
void Destroy();
bool IsCreated();
// New devices (the caller owns them). Created while the service runs they read the platform's state; created
// without it they stay silent.
InputDevice* CreateKeyboard();
InputDevicePointer* CreateMouse();
// A mouse made from now on reads source (not owned; it must outlive the mouse) in place of the platform's,
// without the platform's wheel and button events: a headless driver's pointer. Null goes back to the platform.
void SetMouseSourceOverride(MouseStateSource* source);
// The same for keyboards: a keyboard made from now on reads source (not owned; it must outlive the keyboard)
// in place of the platform's, without the platform's key events. Null goes back to the platform.
void SetKeyboardSourceOverride(KeyboardStateSource* source);
} // namespace InputPlatform
} // namespace Vellum
