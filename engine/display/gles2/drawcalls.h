// The renderers' draws to the frame buffer, in one place: every glDrawArrays and glDrawElements of the engine
// is issued here, counted for the display manager's frame, and left out while the display manager's draws are
// skipped (DisplayManager::SetDrawsSkipped).
#pragma once

#include "engine/types/basictypes.h"

namespace Vellum
{
// glDrawArrays (mode a GL primitive mode) over the bound program, buffers and textures; main thread.
void DrawArrays(u32 mode, s32 first, s32 count);
// glDrawElements: count indices of type (a GL index type) from indices, an offset into the bound index buffer
// or, with none bound, the caller's array, which need only live for the call.
void DrawElements(u32 mode, s32 count, u32 type, const void* indices);
} // namespace Vellum
