// The in-memory file system: the file table, whole-file reads, condensing and the choice of handle.
#include "engine/file/memoryfilesystem.h"

#include "engine/debug/debugreport.h"
#include "engine/file/memoryfile.h"
#include "engine/file/stringfunctions_common.h"
#include "engine/types/stringhash.h"

#include <cstring>
#include <new>

namespace Vellum
{
// Going through ReleaseEntry closes handles that are still open, so they are detached before the
// entries they point to disappear.
FileSystem_BasicMemFS::~FileSystem_BasicMemFS()
{
    for (auto& entry : m_files)
    {
        ReleaseEntry(entry.second);
    }
    m_files.clear();
}

// Header and payload share one u8 array, which is why FreeChain deletes blocks as u8 arrays. A new
// block goes between prev and its successor; with a null prev the caller must store the returned
// block itself.
FileSystem_BasicMemFS::ChainBlock* FileSystem_BasicMemFS::AllocateBlock(u32 shift, ChainBlock* prev)
{
    u8* memory = new u8[kChainBlockHeaderSize + (size_t(1) << shift)];
    std::memset(memory + kChainBlockHeaderSize, 0, size_t(1) << shift);
    ChainBlock* block = new (memory) ChainBlock{prev, nullptr};
    if (prev != nullptr)
    {
        block->next = prev->next;
        if (prev->next != nullptr)
        {
            prev->next->prev = block;
        }
        prev->next = block;
    }
    return block;
}

void FileSystem_BasicMemFS::FreeChain(ChainBlock* block)
{
    while (block != nullptr)
    {
        // The link lives inside the block, so it is read before the block is deleted.
        ChainBlock* next = block->next;
        delete[] reinterpret_cast<u8*>(block);
        block = next;
    }
}

// Handles find block boundaries by shifting and masking, so the size must be a power of two and
// cannot change under existing chains. Condensed files and entries without data do not stand in
// the way.
void FileSystem_BasicMemFS::SetBlockSize(u32 fs)
{
    DEBUG_ASSERT(fs && (fs & (fs - 1)) == 0);
    bool chained = false;
    for (const auto& entry : m_files)
    {
        chained = chained || (!entry.second.condenced && entry.second.data != nullptr);
    }
    DEBUG_ASSERT_MSG(!chained,
                     "FileSystem_BasicMemFS::SetBlockSize> The block size can not change while chained "
                     "files exist.");
    if (fs == 0 || (fs & (fs - 1)) != 0 || chained)
    {
        return;
    }
    // Finds the exponent: 4096 gives a shift of 12.
    u32 shift = 0;
    while ((1u << shift) < fs)
    {
        ++shift;
    }
    m_blockShift = shift;
}

// Comparing hashes first settles most lookups cheaply; the folded names decide when hashes are
// equal, so colliding names stay separate entries.
bool FileSystem_BasicMemFS::Key::operator<(const Key& other) const
{
    if (hash != other.hash)
    {
        return hash < other.hash;
    }
    return std::strcmp(folded.c_str(), other.folded.c_str()) < 0;
}

FileSystem_BasicMemFS::Key FileSystem_BasicMemFS::MakeKey(const char* path)
{
    return Key{HashFileName(path), FoldFileName(path)};
}

// Handles keep a pointer to the entry, so it must stay in place while one is attached.
FileSystem_BasicMemFS::FileInfo* FileSystem_BasicMemFS::Find(const char* path)
{
    if (path == nullptr || *path == 0)
    {
        return nullptr;
    }
    const auto found = m_files.find(MakeKey(path));
    return found != m_files.end() ? &found->second : nullptr;
}

const FileSystem_BasicMemFS::FileInfo* FileSystem_BasicMemFS::FindFile(const char* path) const
{
    return const_cast<FileSystem_BasicMemFS*>(this)->Find(path);
}

// Leaves the entry empty but still in the table. The handle is closed first because a writing
// handle's Close still walks the chain that is freed below.
void FileSystem_BasicMemFS::ReleaseEntry(FileInfo& fi)
{
    if (fi.currentlyAccessingFile != nullptr)
    {
        fi.currentlyAccessingFile->Close(); // also cuts the handle loose from the entry
        fi.currentlyAccessingFile = nullptr;
    }
    if (fi.condenced)
    {
        delete[] static_cast<u8*>(fi.data);
    }
    else
    {
        FreeChain(static_cast<ChainBlock*>(fi.data));
    }
    fi.data = nullptr;
    fi.size = 0;
    fi.condenced = false;
}

bool FileSystem_BasicMemFS::FileExists(const char* path)
{
    return Find(path) != nullptr;
}

u32 FileSystem_BasicMemFS::FileSize(const char* path)
{
    const FileInfo* fi = Find(path);
    // A value of its own for missing files keeps them apart from empty ones, which report 0.
    return fi != nullptr ? fi->size : kFileSizeNotFound;
}

// A non-null *data is the caller's buffer of *dataSize bytes; null asks for a new block. A
// 100-byte file read into a 60-byte buffer delivers 60 bytes and sets *dataSize to 60.
bool FileSystem_BasicMemFS::GetFileData(const char* path, void** data, u32* dataSize, bool* allocated)
{
    FileInfo* fi = Find(path);
    if (fi == nullptr || data == nullptr || dataSize == nullptr)
    {
        return false;
    }
    const u32 size = fi->size;
    u32 count = size;
    bool ownBlock = false;
    if (*data != nullptr)
    {
        DEBUG_ASSERT_MSG(*dataSize >= size,
                         "Invalid dataSize value passed into FileSystem_NodeArchive::GetFileData.");
        count = *dataSize < size ? *dataSize : size;
    }
    else
    {
        *data = new u8[size > 0 ? size : 1];
        ownBlock = true;
    }

    bool delivered = true;
    if (fi->condenced)
    {
        if (count > 0)
        {
            std::memcpy(*data, fi->data, count);
        }
    }
    else
    {
        // The temporary reader attaches only when no other handle has the file, so a chained file
        // that is open elsewhere fails to load. A condensed file is copied directly, even while a
        // reader is open.
        IFile_NodeArchive reader(this, fi, m_blockShift, false);
        delivered = reader.IsAttached() && reader.Read(*data, count);
        if (reader.IsAttached())
        {
            reader.Close();
        }
    }
    if (!delivered)
    {
        // Only a block made in this call is freed; the caller's buffer stays with the caller.
        if (ownBlock)
        {
            delete[] static_cast<u8*>(*data);
            *data = nullptr;
        }
        return false;
    }
    *dataSize = count;
    if (allocated != nullptr)
    {
        *allocated = ownBlock;
    }
    return true;
}

IFile* FileSystem_BasicMemFS::OpenFile(const char* path, u32 mode)
{
    if (path == nullptr || *path == 0)
    {
        return nullptr;
    }
    FileInfo* fi = Find(path);
    if (fi == nullptr)
    {
        if (mode == 0)
        {
            return nullptr;
        }
        // Indexing the table creates the entry, so a file exists from the moment it is opened for
        // writing, before any byte arrives.
        fi = &m_files[MakeKey(path)];
        IFile_NodeArchive* writer = new IFile_NodeArchive(this, fi, m_blockShift, true);
        return writer;
    }
    // Condensed data has no block links, so reading it needs the contiguous reader.
    if (fi->condenced && mode == 0)
    {
        IFile_NodeArchiveReader* reader = new IFile_NodeArchiveReader(this, fi);
        if (!reader->IsAttached())
        {
            delete reader;
            return nullptr;
        }
        return reader;
    }
    // With FILEMODE_WRITE the constructor empties the existing file, in whichever form it is
    // stored.
    IFile_NodeArchive* handle = new IFile_NodeArchive(this, fi, m_blockShift, (mode & FILEMODE_WRITE) != 0);
    if (!handle->IsAttached())
    {
        delete handle;
        return nullptr;
    }
    return handle;
}

bool FileSystem_BasicMemFS::DeleteFile(const char* path)
{
    (void)path;
    DEBUG_PANIC("Can not remove directories with this system");
    return false;
}

// Returns an entry whose block the caller fills; apart from the final zero its bytes are not
// initialised. An existing file of that name loses its contents, and its open handle is closed.
FileSystem_BasicMemFS::FileInfo* FileSystem_BasicMemFS::CreateFile(const char* path, u32 size)
{
    if (path == nullptr || *path == 0)
    {
        DEBUG_ASSERT_MSG(path != nullptr && *path != 0,
                         "FileSystem_BasicMemFS::CreateFile> A file needs a name.");
        return nullptr;
    }
    FileInfo& fi = m_files[MakeKey(path)];
    ReleaseEntry(fi);
    // One byte more than size holds a closing zero, so text can be read as a C string: size 5
    // allocates 6 bytes, and the file still reports 5.
    u8* block = new u8[size_t(size) + 1];
    block[size] = 0;
    fi.data = block;
    fi.size = size;
    fi.condenced = true;
    fi.writing = false;
    return &fi;
}

u32 FileSystem_BasicMemFS::RemoveFile(const char* path)
{
    FileInfo* fi = Find(path);
    if (fi == nullptr)
    {
        return 0;
    }
    // Erasing alone would neither free the data nor detach an open handle, so the release comes
    // first.
    ReleaseEntry(*fi);
    m_files.erase(MakeKey(path));
    return 1;
}

// Turns a chain into one block of exactly the file's size, without the extra zero byte that
// CreateFile adds. Empty files stay as they are.
void FileSystem_BasicMemFS::Condense(const char* path)
{
    FileInfo* fi = Find(path);
    if (fi == nullptr || fi->size == 0 || fi->condenced)
    {
        return;
    }
    IFile_NodeArchive reader(this, fi, m_blockShift, false);
    if (!reader.IsAttached())
    {
        return; // another handle has the file open
    }
    u8* block = new u8[fi->size];
    reader.Read(block, fi->size);
    // The reader lets go before the chain it points into is freed.
    reader.Close();
    FreeChain(static_cast<ChainBlock*>(fi->data));
    fi->data = block;
    fi->condenced = true;
}

// The block stays owned by the file system, and the pointer is good only until the file is
// removed, created anew or opened for writing.
void* FileSystem_BasicMemFS::GetData(const char* path)
{
    FileInfo* fi = Find(path);
    if (fi == nullptr || fi->size == 0)
    {
        return nullptr;
    }
    Condense(path);
    // Condense leaves the file chained when another handle has it open; its data would then point
    // to a block header, so null is returned.
    return fi->condenced ? fi->data : nullptr;
}
} // namespace Vellum
