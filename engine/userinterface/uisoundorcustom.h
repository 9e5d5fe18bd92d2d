// Whether a UI element plays one of the project's sounds, a custom sound, or nothing decided yet; written as
// "Sound", "Custom" and "Undefined" in definitions and the editor.
#pragma once

#include "engine/types/basictypes.h"

namespace Vellum
{
namespace UISoundOrCustom
{
enum UISoundOrCustom : s32
{
    Sound = 0,
    Custom = 1,
    Undefined = 2,
};
} // namespace UISoundOrCustom
} // namespace Vellum
