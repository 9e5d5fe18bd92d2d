// Mesa's threaded dispatch, asked for while an EGL display is opened.
#include "engine/display/linux/mesathreadeddispatch.h"

#include <cstdlib>

namespace Vellum
{
namespace
{
constexpr const char* kThreadingOption = "mesa_glthread";
constexpr const char* kDebugOption = "MESA_DEBUG";
} // namespace

MesaThreadedDispatch::MesaThreadedDispatch()
{
    if (std::getenv(kThreadingOption) != nullptr)
    {
        return;
    }
    m_setThreading = setenv(kThreadingOption, "true", 0) == 0;
    if (m_setThreading && std::getenv(kDebugOption) == nullptr)
    {
        m_setQuiet = setenv(kDebugOption, "silent", 0) == 0;
    }
}

MesaThreadedDispatch::~MesaThreadedDispatch()
{
    if (m_setQuiet)
    {
        unsetenv(kDebugOption);
    }
    if (m_setThreading)
    {
        unsetenv(kThreadingOption);
    }
}
} // namespace Vellum
