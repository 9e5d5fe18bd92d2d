// The application base class's requests to the Linux platform: quitting and accepting dropped files.
#include "engine/display/linux/displaymanagerpc_gles2.h"
#include "engine/startup/linux/systemlinux.h"
#include "engine/startup/vellumgame.h"
#include "engine/types/delegates/makecallee.h"

namespace Vellum
{
void VellumGame::Quit()
{
    SystemLinux::GetInstance().Quit();
}

void VellumGame::EnableFileDrop(bool enable)
{
    DisplayManagerPC_GLES2* display = GetPCDisplayManager();
    // The handler is bound to this object, so switching off hands over an empty one instead of
    // leaving the bound one in place.
    display->SetFileDropHandler(enable ? FileDropHandler(MakeCallee(this, &VellumGame::OnFileDropped))
                                       : FileDropHandler());
    display->EnableFileDrop(enable);
    m_fileDropHooked = enable;
}

void VellumGame::ReleasePlatformHooks()
{
    // The destructor comes here for every object; one that never enabled dropping, or has switched
    // it off again, leaves the display manager alone.
    if (!m_fileDropHooked)
    {
        return;
    }
    m_fileDropHooked = false;
    DisplayManagerPC_GLES2* display = GetPCDisplayManager();
    display->SetFileDropHandler(FileDropHandler());
    display->EnableFileDrop(false);
}
} // namespace Vellum
