// A fresh folder under the system's temporary folder for one test, removed with everything in it afterwards,
// and small helpers to put files there and look at them without going through the engine.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

namespace VellumTest
{
class TempFolder
{
public:
    TempFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "vellum-fs-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr)
        {
            m_path = pattern;
        }
        EXPECT_FALSE(m_path.empty()) << "mkdtemp failed";
    }
    ~TempFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& Path() const { return m_path; }
    std::string Path(const std::string& relative) const { return m_path + "/" + relative; }

    // Writes contents to the relative path, creating its folders.
    void Put(const std::string& relative, const std::string& contents) const
    {
        const std::filesystem::path file = Path(relative);
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << contents;
    }
    std::string Get(const std::string& relative) const
    {
        std::ifstream in(Path(relative), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    bool Exists(const std::string& relative) const { return std::filesystem::exists(Path(relative)); }
    // The names in a folder (relative to this one; "" for this one).
    std::set<std::string> List(const std::string& relative = "") const
    {
        std::set<std::string> names;
        for (const auto& entry :
             std::filesystem::directory_iterator(relative.empty() ? m_path : Path(relative)))
        {
            names.insert(entry.path().filename().string());
        }
        return names;
    }

private:
    std::string m_path;
};

// Sets an environment variable for one scope (unset with a null value) and restores it afterwards.
class ScopedEnv
{
public:
    ScopedEnv(const char* name, const char* value) : m_name(name)
    {
        const char* old = std::getenv(name);
        m_had = old != nullptr;
        if (m_had)
        {
            m_old = old;
        }
        if (value != nullptr)
        {
            ::setenv(name, value, 1);
        }
        else
        {
            ::unsetenv(name);
        }
    }
    ~ScopedEnv()
    {
        if (m_had)
        {
            ::setenv(m_name.c_str(), m_old.c_str(), 1);
        }
        else
        {
            ::unsetenv(m_name.c_str());
        }
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string m_name;
    std::string m_old;
    bool m_had = false;
};
} // namespace VellumTest
