// Test helper: where the host keeps the DejaVu fonts the font and text tests copy into their data folders.
#pragma once

#include <cstdio>
#include <filesystem>
#include <string>

namespace VellumTest
{
// The host path of a Debian DejaVu font ("DejaVuSans.ttf"), or empty when it is not installed.
inline std::string DejaVuFile(const std::string& name)
{
    const std::string debian = "/usr/share/fonts/truetype/dejavu/" + name;
    if (std::filesystem::exists(debian))
    {
        return debian;
    }
    const std::string family = name.find("Mono") != std::string::npos ? "DejaVu Sans Mono" : "DejaVu Sans";
    std::string found;
    if (FILE* pipe = popen(("fc-match -f '%{file}' '" + family + "'").c_str(), "r"))
    {
        char buffer[512] = {};
        while (fgets(buffer, sizeof(buffer), pipe) != nullptr)
        {
            found += buffer;
        }
        pclose(pipe);
    }
    return std::filesystem::exists(found) ? found : std::string();
}
} // namespace VellumTest
