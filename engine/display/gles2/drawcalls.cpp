// The one switch between a prepared draw and the GPU: each draw is counted, and reaches GL only while the
// display manager's draws are not skipped.
#include "engine/display/gles2/drawcalls.h"

#include "engine/display/displaymanager.h"

#include <GLES2/gl2.h>

namespace Vellum
{
namespace
{
bool s_drawsSkipped = false;

bool AreDrawsSkipped()
{
    return s_drawsSkipped;
}
} // namespace

void DisplayManager::SetDrawsSkipped(bool skipped)
{
    s_drawsSkipped = skipped;
}

void DrawArrays(u32 mode, s32 first, s32 count)
{
    if (!AreDrawsSkipped())
    {
        glDrawArrays(GLenum(mode), GLint(first), GLsizei(count));
    }
    DisplayManager::CountDrawCall();
}

void DrawElements(u32 mode, s32 count, u32 type, const void* indices)
{
    if (!AreDrawsSkipped())
    {
        glDrawElements(GLenum(mode), GLsizei(count), GLenum(type), indices);
    }
    DisplayManager::CountDrawCall();
}
} // namespace Vellum
