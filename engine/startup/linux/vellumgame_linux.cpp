// The application base class's requests to the Linux platform: quitting and accepting dropped files.
#include "engine/display/linux/displaymanagerpc_gles2.h"
#include "engine/startup/linux/systemlinux.h"
#include "engine/startup/vellumgame.h"

namespace Vellum
{
void VellumGame::Quit()
{
    SystemLinux::GetInstance().Quit();
}

void VellumGame::EnableFileDrop(bool enable)
{
    GetPCDisplayManager()->EnableFileDrop(enable);
}
} // namespace Vellum
