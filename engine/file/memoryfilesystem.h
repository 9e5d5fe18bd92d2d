// A file system whose files live in memory: written files grow as chains of fixed-size blocks and are made
// contiguous when they are wanted whole. The UI editor link keeps one, unmounted, for the files it exchanges.
#pragma once

#include "engine/file/ifilesystem.h"
#include "engine/types/asciistring.h"
#include "engine/types/basictypes.h"

#include <map>

namespace Vellum
{
// Files are keyed by their path folded as HashFileName reads it (FoldFileName), ordered by that hash first:
// names differing only in the case of A to Z or in the kind of separator are the same file, and two names
// whose hashes collide are two files. One handle at a time per file. Main thread only; no locks.
class FileSystem_BasicMemFS : public IFileSystem
{
public:
    // One file. Storage is one contiguous block when condensed, else the first block of a chain.
    struct FileInfo
    {
        u32 size = 0;                            // bytes
        void* data = nullptr;                    // owned by the file system; null when there is no storage
        IFile* currentlyAccessingFile = nullptr; // the one handle open on the file
        bool writing = false;                    // the open handle writes
        bool condenced = false;
    };

    // A chained file's block: the links, then 2^shift payload bytes, in one allocation. Byte p of the file
    // lies in block p >> shift at payload offset p & (2^shift - 1).
    struct ChainBlock
    {
        ChainBlock* prev; // null for the first block
        ChainBlock* next; // null for the last
        u8* Payload() { return reinterpret_cast<u8*>(this) + kChainBlockHeaderSize; }
        static constexpr u32 kChainBlockHeaderSize = 2 * sizeof(void*);
    };
    static constexpr u32 kChainBlockHeaderSize = ChainBlock::kChainBlockHeaderSize;
    static constexpr u32 kChainBlockHeaderSize32 = 2 * 4; // the same links with 4-byte pointers
    static constexpr u32 kDefaultBlockShift = 9;          // 512-byte blocks

    FileSystem_BasicMemFS() = default;
    // Closes any handle still open on a file and frees every file.
    ~FileSystem_BasicMemFS() override;

    // fs: a power of two. Refused (reported) while chained files exist, whose blocks have the old size.
    void SetBlockSize(u32 fs);
    u32 GetBlockShift() const { return m_blockShift; }

    bool FileExists(const char* path) override;
    u32 FileSize(const char* path) override;
    // A chained file is read block by block; an empty file succeeds with size 0.
    bool GetFileData(const char* path, void** data, u32* dataSize, bool* allocated) override;
    // Mode 0 reads (null for a missing file); any writing mode empties the file first (creating it when
    // missing) and appends from position 0. Null while another handle has the file open.
    IFile* OpenFile(const char* path, u32 mode) override;
    // Reports a panic: files are removed with RemoveFile.
    bool DeleteFile(const char* path) override;

    // Replaces any file of that name with a condensed one of size bytes plus a terminating zero byte; the
    // caller fills the first size bytes. The entry stays owned by the file system.
    virtual FileInfo* CreateFile(const char* path, u32 size);
    // Number of files removed (0 or 1). A handle still open on the file is closed and cut loose.
    virtual u32 RemoveFile(const char* path);
    // Makes a chained, non-empty file one contiguous block of exactly its size.
    virtual void Condense(const char* path);
    // The file's contiguous bytes (condensing it first), owned by the file system; null for a missing or
    // empty file.
    virtual void* GetData(const char* path);

    // The entry of a path, or null; for inspection.
    const FileInfo* FindFile(const char* path) const;
    u32 GetFileCount() const { return u32(m_files.size()); }

    // A new block with zeroed payload, linked after prev (which may be null). Blocks are freed with
    // FreeChain.
    static ChainBlock* AllocateBlock(u32 shift, ChainBlock* prev);
    // Frees block and every block after it.
    static void FreeChain(ChainBlock* block);

private:
    // A path's place in the file table: its hash, then its fold.
    struct Key
    {
        u32 hash;
        AsciiString folded;
        bool operator<(const Key& other) const;
    };
    static Key MakeKey(const char* path);

    FileInfo* Find(const char* path);
    // Closes an open handle and frees the storage; the entry stays, empty.
    void ReleaseEntry(FileInfo& fi);

    std::map<Key, FileInfo> m_files; // nodes never move: handles point at their FileInfo
    u32 m_blockShift = kDefaultBlockShift;
};
} // namespace Vellum
