// Opening web addresses and the program's own pages through SDL, which hands them to the desktop (xdg-open).
#include "engine/platform/platformutilities.h"

#include "engine/debug/debugreport.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include <unistd.h>

namespace Vellum
{
namespace
{
// The desktop's opener, which SDL runs.
constexpr const char* kOpener = "xdg-open";

// Tries each PATH folder in turn and stops at the first that holds the opener as an executable
// file. An unset PATH counts as having no opener.
bool IsOpenerOnPath()
{
    const char* path = std::getenv("PATH");
    if (path == nullptr)
    {
        return false;
    }
    const std::string folders = path;
    // The test is <= so that an empty entry at the end still gets its turn: "/bin:" has size 5, so
    // start 0 yields "/bin", start 5 yields "", and start 6 ends the loop.
    for (size_t start = 0; start <= folders.size();)
    {
        // find gives npos, the largest size_t, when no colon is left; min turns that into the end
        // of the string.
        const size_t end = std::min(folders.find(':', start), folders.size());
        const std::string folder = folders.substr(start, end - start);
        // An empty PATH entry stands for the current directory.
        const std::string candidate = (folder.empty() ? std::string(".") : folder) + "/" + kOpener;
        std::error_code error;
        // Both tests are needed, since a folder can pass X_OK too. The error argument keeps an
        // unreadable folder from throwing.
        if (std::filesystem::is_regular_file(candidate, error) && access(candidate.c_str(), X_OK) == 0)
        {
            return true;
        }
        start = end + 1;
    }
    return false;
}
} // namespace

bool IsOpenURLLogOnly()
{
    const char* value = std::getenv(kOpenURLLogOnlyVariable);
    // Only the first character decides: "0" and "01" leave the mode off, "false" switches it on.
    return value != nullptr && value[0] != '\0' && value[0] != '0';
}

bool OpenURL(const char* url)
{
    // Checked before the log-only mode, so a refused address is refused there as well.
    if (!IsOpenableURL(url))
    {
        return false;
    }
    if (IsOpenURLLogOnly())
    {
        DEBUG_LOG("OpenURL> %s", url);
        return true;
    }
    return SDL_OpenURL(url) == 0;
}

OpenPageResult OpenLocalPage(const char* path)
{
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::path page = path != nullptr ? fs::absolute(fs::path(path), error) : fs::path();
    // The null test comes first, as no path was built for it. The extension is compared by case:
    // "page.HTML" is Missing.
    if (path == nullptr || error || page.extension() != ".html" || !fs::is_regular_file(page, error))
    {
        return OpenPageResult::Missing;
    }
    // Folds "." and ".." by text alone: "/opt/game/../docs/a.html" becomes "/opt/docs/a.html".
    const std::string url = FileURLOf(page.lexically_normal().string());
    if (IsOpenURLLogOnly())
    {
        DEBUG_LOG("OpenURL> %s", url.c_str());
        return OpenPageResult::Opened;
    }
    // SDL starts the opener without waiting for it, so a missing one would pass unnoticed: look for it first.
    if (!IsOpenerOnPath())
    {
        DEBUG_LOG("OpenLocalPage> %s cannot be opened: there is no %s on PATH", url.c_str(), kOpener);
        return OpenPageResult::NoOpener;
    }
    DEBUG_LOG("OpenLocalPage> %s", url.c_str());
    if (SDL_OpenURL(url.c_str()) != 0)
    {
        DEBUG_LOG("OpenLocalPage> %s could not be opened: %s", url.c_str(), SDL_GetError());
        return OpenPageResult::NoOpener;
    }
    return OpenPageResult::Opened;
}
} // namespace Vellum
