// Test helper: the build folder, where the build puts the programs, the tools and the copied data. ctest
// names it in VELLUM_TEST_BINARY_DIR; a test program run by hand finds it as its own folder, where the
// build puts every test program too.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

namespace VellumTest
{
inline std::string BuildFolder()
{
    if (const char* binaryDir = std::getenv("VELLUM_TEST_BINARY_DIR"))
    {
        return binaryDir;
    }
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().string();
}
} // namespace VellumTest
