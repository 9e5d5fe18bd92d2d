// Mesa unloads its GL driver (a "*_dri.so" library) whenever an EGL display is terminated: at a context
// rebuild and at exit. The driver keeps a few blocks of its own start-up that only its globals point to, so
// once it is unloaded LeakSanitizer reports them, and with the library gone it cannot tell whose they are
// (no suppression by library can match). In sanitizer builds the program keeps the driver loaded: Mesa's
// dlclose of it is passed over. Every other library is closed as usual; other builds close everything.
#include "engine/platform/gldriverhold.h"

#if defined(__SANITIZE_ADDRESS__)
#include <cstring>

#include <dlfcn.h>
#include <link.h>

extern "C" int dlclose(void* handle) noexcept
{
    using Close = int (*)(void*);
    static const Close s_close = reinterpret_cast<Close>(dlsym(RTLD_NEXT, "dlclose"));
    link_map* library = nullptr;
    if (dlinfo(handle, RTLD_DI_LINKMAP, &library) == 0 && library != nullptr && library->l_name != nullptr)
    {
        const size_t length = std::strlen(library->l_name);
        constexpr size_t kSuffixLength = sizeof("_dri.so") - 1;
        if (length >= kSuffixLength && std::strcmp(library->l_name + length - kSuffixLength, "_dri.so") == 0)
        {
            return 0;
        }
    }
    return s_close(handle);
}
#endif

namespace Vellum
{
void HoldGLDriverInSanitizerBuilds()
{
}
} // namespace Vellum
