// Benchmark inputs kept in memory: a file of the given text in an in-memory file system that the
// benchmark mounted, so nothing it reads depends on the disk.
#pragma once

#include "engine/file/filesystemmanager.h"
#include "engine/file/memoryfilesystem.h"
#include "engine/types/stringhash.h"

#include "bench/scratchhome.h"

#include <cstring>
#include <string>

inline void PutFile(Vellum::FileSystem_BasicMemFS* fs, const std::string& path, const std::string& text)
{
    Vellum::FileSystem_BasicMemFS::FileInfo* file = fs->CreateFile(path.c_str(), Vellum::u32(text.size()));
    std::memcpy(file->data, text.data(), text.size());
}

// A new in-memory file system mounted under name, ahead of the disk; it lives until the process ends. The
// program's scratch home is made first: what reads the benchmark's files may write saves too.
inline Vellum::FileSystem_BasicMemFS* MountMemoryFiles(const char* name)
{
    BenchScratchHome::Use();
    auto* fs = new Vellum::FileSystem_BasicMemFS;
    Vellum::FileSystemManager::GetInstance()->Mount(fs, Vellum::HashStringNoCase(name), 1000);
    return fs;
}
