// Test helper: an in-memory file system mounted ahead of every other mount for the helper's lifetime, so
// that code which loads and saves through File can be fed exact bytes and inspected afterwards.
#pragma once

#include "engine/file/filesystemmanager.h"
#include "engine/file/memoryfilesystem.h"
#include "engine/file/stringfunctions_common.h"
#include "engine/types/basictypes.h"

#include <cstring>
#include <string>
#include <vector>

namespace VellumTest
{
class MemoryMount
{
public:
    MemoryMount() : m_fs(new Vellum::FileSystem_BasicMemFS())
    {
        Vellum::FileSystemManager::GetInstance()->Mount(m_fs, Vellum::HashStringNoCase("memorytest"), 1000);
    }
    ~MemoryMount() { Vellum::FileSystemManager::GetInstance()->Unmount(m_fs); }
    MemoryMount(const MemoryMount&) = delete;
    MemoryMount& operator=(const MemoryMount&) = delete;

    void Add(const char* path, const void* bytes, size_t size)
    {
        Vellum::FileSystem_BasicMemFS::FileInfo* info = m_fs->CreateFile(path, Vellum::u32(size));
        if (size > 0)
        {
            std::memcpy(info->data, bytes, size);
        }
    }
    void Add(const char* path, const std::string& text) { Add(path, text.data(), text.size()); }
    void Add(const char* path, const std::vector<Vellum::u8>& bytes)
    {
        Add(path, bytes.data(), bytes.size());
    }

    bool Has(const char* path) { return m_fs->FileExists(path); }
    std::string Contents(const char* path)
    {
        const Vellum::u32 size = m_fs->FileSize(path);
        const void* data = m_fs->GetData(path);
        if (size == Vellum::kFileSizeNotFound || data == nullptr)
        {
            return std::string();
        }
        return std::string(static_cast<const char*>(data), size);
    }

    Vellum::FileSystem_BasicMemFS* FileSystem() { return m_fs; }

private:
    Vellum::FileSystem_BasicMemFS* m_fs; // owned by the manager while mounted
};
} // namespace VellumTest
