// Test helpers for the UI's data side: an in-memory mount for project, template and screen files written by
// the test, a UI manager reset around each test, and a damage generator for files that must never crash
// their readers.
#pragma once

#include "engine/file/filesystemmanager.h"
#include "engine/file/memoryfilesystem.h"
#include "engine/types/asciistring.h"
#include "engine/types/stringhash.h"
#include "engine/userinterface/userinterfacemanager.h"
#include "tests/support/reportcapture.h"

#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace VellumTest
{
// Files put here are found by every engine file lookup (highest priority) until the object goes.
class UIDataFiles
{
public:
    UIDataFiles() : m_fs(new Vellum::FileSystem_BasicMemFS)
    {
        Vellum::FileSystemManager::GetInstance()->Mount(m_fs, Vellum::HashStringNoCase("uitestdata"), 1000);
    }
    ~UIDataFiles() { Vellum::FileSystemManager::GetInstance()->Unmount(m_fs); }
    UIDataFiles(const UIDataFiles&) = delete;
    UIDataFiles& operator=(const UIDataFiles&) = delete;

    void Put(const std::string& path, const std::string& contents)
    {
        Vellum::FileSystem_BasicMemFS::FileInfo* file = m_fs->CreateFile(path.c_str(), u32(contents.size()));
        if (!contents.empty())
        {
            std::memcpy(file->data, contents.data(), contents.size());
        }
    }
    void Remove(const std::string& path) { m_fs->RemoveFile(path.c_str()); }

private:
    using u32 = Vellum::u32;
    Vellum::FileSystem_BasicMemFS* m_fs; // owned by the file system manager while mounted
};

// Every prefix of text that cuts it inside (at most maxCuts of them, evenly spread), then count copies with
// a few random bytes overwritten, replaced by markup characters or removed (fixed seed).
inline std::vector<std::string> DamagedCopies(const std::string& text, size_t maxCuts, int count)
{
    std::vector<std::string> copies;
    const size_t step = text.size() / maxCuts + 1;
    for (size_t cut = 0; cut < text.size(); cut += step)
    {
        copies.push_back(text.substr(0, cut));
    }
    std::mt19937 random(20261217);
    const char markup[] = "<>/=\"'&!?- \n\0x";
    for (int i = 0; i < count; ++i)
    {
        std::string copy = text;
        const int edits = 1 + int(random() % 6);
        for (int e = 0; e < edits && !copy.empty(); ++e)
        {
            const size_t at = random() % copy.size();
            switch (random() % 3)
            {
            case 0:
                copy[at] = char(random() % 256);
                break;
            case 1:
                copy[at] = markup[random() % (sizeof(markup) - 1)];
                break;
            default:
                copy.erase(at, 1 + random() % 12);
                break;
            }
        }
        copies.push_back(copy);
    }
    return copies;
}

// The UI manager returned to its pristine state (no settings, templates or SKU) before and after a test.
inline void ResetUIManager()
{
    ReportCapture quiet;
    Vellum::UserInterfaceManager::GetInstance()->Destroy();
}
} // namespace VellumTest
