// The sorted list of OpenGL extension names.
#include "engine/texture/opengl/apihelper_opengl.h"

#include "engine/debug/debugreport.h"
#include "engine/platform/glcontextcheck.h"

#include <GLES2/gl2.h>

#include <algorithm>

namespace Vellum
{
namespace
{
bool IsSeparator(char c)
{
    return c == ' ' || c == '\t';
}

const char* ReadDeviceExtensions()
{
    const char* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    DEBUG_ASSERT_MSG(extensions,
                     "This should never return NULL. Either you have no GL context, or, you have no opengl dll.");
    return extensions;
}

bool& DeviceRead()
{
    static bool s_read = false;
    return s_read;
}
} // namespace

APIHelper_OpenGL& APIHelper_OpenGL::GetInstance()
{
    static APIHelper_OpenGL s_instance(nullptr);
    // Asked before a display made its context (a texture made first), the list stays empty and is read from
    // the driver once a context is current; the empty list must not stand for the driver's.
    if (!DeviceRead() && IsGLContextCurrent())
    {
        const char* extensions = ReadDeviceExtensions();
        if (extensions != nullptr && extensions[0] != '\0')
        {
            s_instance = APIHelper_OpenGL(extensions);
            DeviceRead() = true;
        }
    }
    return s_instance;
}

bool APIHelper_OpenGL::HasReadDevice()
{
    return DeviceRead();
}

APIHelper_OpenGL::APIHelper_OpenGL(const char* extensions)
{
    if (extensions == nullptr)
    {
        return;
    }
    const char* c = extensions;
    while (*c != '\0')
    {
        while (IsSeparator(*c))
        {
            ++c;
        }
        const char* start = c;
        while (*c != '\0' && !IsSeparator(*c))
        {
            ++c;
        }
        if (c != start)
        {
            m_extensions.push_back(AsciiString(start, u32(c - start)));
        }
    }
    std::sort(m_extensions.begin(), m_extensions.end());
}

bool APIHelper_OpenGL::IsExtensionSupported(const AsciiString& name) const
{
    const auto found = std::lower_bound(m_extensions.begin(), m_extensions.end(), name);
    return found != m_extensions.end() && *found == name;
}
} // namespace Vellum
