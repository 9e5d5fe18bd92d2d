// In-memory file handles: block-chain reads, appends and seeks, and the reader over contiguous files.
#include "engine/file/memoryfile.h"

#include "engine/debug/debugreport.h"

#include <cstring>

namespace Vellum
{
namespace
{
// Files in memory stay below 2 GiB, so that every position fits the signed written end.
constexpr s64 kMaxMemoryFileSize = 0x7FFFFFFF;

// Works in 64 bits so that adding to or subtracting from a u32 position cannot wrap; the callers
// clamp the result, which may be negative or past the end. From the end, size 100 and offset 10
// give 90.
s64 SeekTarget(FileSeekMode origin, s32 offset, u32 position, u32 size, const char* panicFormat)
{
    switch (origin)
    {
    case FILESEEK_START:
        return offset;
    case FILESEEK_CURRENT:
        return s64(position) + offset;
    case FILESEEK_END:
        return s64(size) - offset;
    default:
        DEBUG_PANIC(panicFormat, s32(origin));
        return 0;
    }
}
} // namespace

// ---- chained files ---------------------------------------------------------------------------------------

IFile_NodeArchive::IFile_NodeArchive(IFileSystem* parent, FileSystem_BasicMemFS::FileInfo* info,
                                     u32 blockShift, bool Writing)
    : IFile(parent), fi(info), m_blockShift(blockShift)
{
    if (fi == nullptr)
    {
        return;
    }
    DEBUG_ASSERT(!fi->currentlyAccessingFile);
    if (fi->currentlyAccessingFile != nullptr)
    {
        fi = nullptr; // the file belongs to the handle that has it open
        return;
    }
    // Registers the handle on the entry. This blocks a second handle, and lets ReleaseEntry close
    // this one before it frees the data.
    fi->currentlyAccessingFile = this;
    fi->writing = Writing;
    if (Writing)
    {
        // The flag tells how data was allocated, so it must be read before it is reset below: a
        // condensed file is one array, a chained one a list of blocks.
        if (fi->condenced)
        {
            delete[] static_cast<u8*>(fi->data);
        }
        else
        {
            FileSystem_BasicMemFS::FreeChain(FirstBlock());
        }
        fi->data = nullptr;
        fi->size = 0;
        fi->condenced = false;
    }
    else if (fi->condenced)
    {
        // A contiguous block read as a chain would be taken for links: this handle does not attach.
        DEBUG_ASSERT(Writing);
        // Takes back the registration made above; otherwise the entry would keep pointing to a
        // handle that does not use it and could not be opened again.
        fi->currentlyAccessingFile = nullptr;
        fi = nullptr;
    }
}

// Close asserts that the handle is attached, so one that was closed earlier or never attached
// skips it.
IFile_NodeArchive::~IFile_NodeArchive()
{
    if (fi != nullptr)
    {
        Close();
    }
}

bool IFile_NodeArchive::Read(void* dst, u32 len)
{
    DEBUG_ASSERT(fi);
    if (fi == nullptr || dst == nullptr)
    {
        return false;
    }
    DEBUG_ASSERT(!fi->writing);
    // At or past the end nothing is available, and the read succeeds without copying.
    const u32 available = fi->size > m_position ? fi->size - m_position : 0;
    u32 left = len < available ? len : available;
    u8* out = static_cast<u8*>(dst);
    const u32 mask = BlockSize() - 1;
    while (left > 0)
    {
        // m_current holds the byte before the position, so on a block boundary the next byte lies
        // one block further. With 16-byte blocks, position 16 still has block 0 as current and
        // steps to block 1 here; position 0 has no current block and takes the first.
        if ((m_position & mask) == 0)
        {
            ChainBlock* next = m_current != nullptr ? m_current->next : FirstBlock();
            if (next == nullptr)
            {
                break; // the chain always covers the size; never read beyond it
            }
            m_current = next;
        }
        const u32 offset = m_position & mask;
        // Copies up to the end of the block at most: with 16-byte blocks, 20 bytes from position
        // 10 go as 6 and then 14.
        const u32 chunk = (BlockSize() - offset) < left ? (BlockSize() - offset) : left;
        std::memcpy(out, m_current->Payload() + offset, chunk);
        out += chunk;
        left -= chunk;
        m_position += chunk;
    }
    return true;
}

bool IFile_NodeArchive::Write(const void* src, u32 len)
{
    DEBUG_ASSERT(fi);
    if (fi == nullptr || src == nullptr)
    {
        return false;
    }
    DEBUG_ASSERT(fi->writing);
    // Tested before the first copy, so a refused write changes neither the file nor the position.
    if (s64(m_position) + len > kMaxMemoryFileSize)
    {
        DEBUG_LOG("IFile_NodeArchive::Write> Error: in-memory files stay below 2 GiB");
        return false;
    }
    const u8* in = static_cast<const u8*>(src);
    u32 left = len;
    const u32 mask = BlockSize() - 1;
    while (left > 0)
    {
        if ((m_position & mask) == 0)
        {
            // After a seek backwards the following block may exist already; it is reused and
            // overwritten.
            ChainBlock* next = m_current != nullptr ? m_current->next : FirstBlock();
            if (next == nullptr)
            {
                // AllocateBlock links the new block behind m_current. Only the first block has no
                // predecessor, so the entry itself must point to it.
                next = FileSystem_BasicMemFS::AllocateBlock(m_blockShift, m_current);
                if (m_current == nullptr)
                {
                    fi->data = next;
                }
            }
            m_current = next;
        }
        const u32 offset = m_position & mask;
        const u32 chunk = (BlockSize() - offset) < left ? (BlockSize() - offset) : left;
        std::memcpy(m_current->Payload() + offset, in, chunk);
        in += chunk;
        left -= chunk;
        m_position += chunk;
    }
    if (m_position > fi->size)
    {
        fi->size = m_position;
    }
    // Seeking back and rewriting never lowers this mark, so Close keeps everything up to the
    // furthest point. The 2 GiB check above makes the cast to s32 fit.
    if (s32(m_position) > m_writtenEnd)
    {
        m_writtenEnd = s32(m_position);
    }
    return true;
}

// Moves m_current along the chain from where it stands, in either direction, adding blocks when
// the target lies past the last one. A clamped seek still moves, to the start or the end, and
// returns false.
bool IFile_NodeArchive::Seek(FileSeekMode origin, s32 offset, bool readOnly)
{
    DEBUG_ASSERT(fi);
    if (fi == nullptr)
    {
        return false;
    }
    s64 target = SeekTarget(origin, offset, m_position, fi->size,
                            "Unknown FileSeekMode passed to IFile_NodeArchive::Seek (%i)");
    bool result = true;
    if (target < 0)
    {
        target = 0;
        result = false;
    }
    // Growing past the 2 GiB limit is turned into a seek to the end, even when readOnly is false.
    if (target > s64(fi->size) && (readOnly || target > kMaxMemoryFileSize))
    {
        target = fi->size;
        result = false;
    }
    if (!readOnly && target > m_writtenEnd)
    {
        m_writtenEnd = s32(target);
    }

    if (target == 0)
    {
        m_current = nullptr;
    }
    else
    {
        // The block wanted is the one holding byte target - 1, as m_current requires. With 16-byte
        // blocks, target 16 stays in block 0 and target 17 needs block 1.
        const u32 wanted = u32(target - 1) >> m_blockShift;
        u32 index = 0;
        if (fi->data == nullptr)
        {
            fi->data = FileSystem_BasicMemFS::AllocateBlock(m_blockShift, nullptr);
            m_current = FirstBlock();
        }
        else if (m_current != nullptr)
        {
            // A current block exists only at positions above 0, so the subtraction cannot wrap.
            index = (m_position - 1) >> m_blockShift;
        }
        else
        {
            m_current = FirstBlock();
        }
        while (index < wanted)
        {
            if (m_current->next == nullptr)
            {
                // New blocks come zeroed, which is why a gap left by seeking reads as zeroes.
                FileSystem_BasicMemFS::AllocateBlock(m_blockShift, m_current);
            }
            m_current = m_current->next;
            ++index;
        }
        while (index > wanted)
        {
            m_current = m_current->prev;
            --index;
        }
    }
    m_position = u32(target);
    // A seek past the end counts as growth even if nothing is written afterwards.
    if (m_position > fi->size)
    {
        fi->size = m_position;
    }
    return result;
}

bool IFile_NodeArchive::Close()
{
    DEBUG_ASSERT(fi);
    if (fi == nullptr)
    {
        return false;
    }
    if (fi->writing && m_writtenEnd != -1)
    {
        // Puts m_current on the last block to keep. Passing readOnly as true leaves the written
        // end and the size as they are.
        Seek(FILESEEK_START, m_writtenEnd, true);
        ChainBlock* rest = m_current != nullptr ? m_current->next : FirstBlock();
        if (m_current != nullptr)
        {
            // The chain is cut before the rest is freed, so no kept block or entry points to freed
            // memory.
            m_current->next = nullptr;
        }
        else
        {
            fi->data = nullptr;
        }
        FileSystem_BasicMemFS::FreeChain(rest);
    }
    // Both directions of the link are cleared: the entry can be opened again, and the destructor
    // will not close a second time.
    fi->currentlyAccessingFile = nullptr;
    fi = nullptr;
    m_current = nullptr;
    return true;
}

// ---- condensed files -------------------------------------------------------------------------------------

IFile_NodeArchiveReader::IFile_NodeArchiveReader(IFileSystem* parent, FileSystem_BasicMemFS::FileInfo* info)
    : IFile(parent), fi(info)
{
    if (fi == nullptr)
    {
        return;
    }
    DEBUG_ASSERT(!fi->currentlyAccessingFile);
    DEBUG_ASSERT(fi->condenced);
    // A handle refused here leaves the entry untouched; OpenFile sees it through IsAttached and
    // deletes it.
    if (fi->currentlyAccessingFile != nullptr || !fi->condenced)
    {
        fi = nullptr;
        return;
    }
    fi->currentlyAccessingFile = this;
    fi->writing = false;
}

IFile_NodeArchiveReader::~IFile_NodeArchiveReader()
{
    if (fi != nullptr)
    {
        Close();
    }
}

bool IFile_NodeArchiveReader::Read(void* dst, u32 len)
{
    DEBUG_ASSERT(fi);
    if (fi == nullptr || dst == nullptr)
    {
        return false;
    }
    DEBUG_ASSERT(!fi->writing);
    const u32 available = fi->size > m_position ? fi->size - m_position : 0;
    const u32 count = len < available ? len : available;
    if (count > 0)
    {
        // The data is one block, so the position is a plain offset and no block steps are needed.
        std::memcpy(dst, static_cast<const u8*>(fi->data) + m_position, count);
    }
    m_position += count;
    return true;
}

bool IFile_NodeArchiveReader::Write(const void* src, u32 len)
{
    (void)src;
    (void)len;
    DEBUG_PANIC("this file is open for reading");
    return false;
}

// readOnly has no effect because this handle cannot grow the file: a target past the end goes to
// the end and returns false.
bool IFile_NodeArchiveReader::Seek(FileSeekMode origin, s32 offset, bool readOnly)
{
    (void)readOnly;
    DEBUG_ASSERT(fi);
    if (fi == nullptr)
    {
        return false;
    }
    s64 target = SeekTarget(origin, offset, m_position, fi->size,
                            "Unknown FileSeekMode passed to IFile_NodeArchive::Seek (%i)");
    bool result = true;
    if (target < 0)
    {
        target = 0;
        result = false;
    }
    if (target > s64(fi->size))
    {
        target = fi->size;
        result = false;
    }
    m_position = u32(target);
    return result;
}

// Unlike the chained handle's Close, a repeated call does nothing and still returns true.
bool IFile_NodeArchiveReader::Close()
{
    if (fi != nullptr)
    {
        fi->currentlyAccessingFile = nullptr;
        fi = nullptr;
    }
    return true;
}
} // namespace Vellum
