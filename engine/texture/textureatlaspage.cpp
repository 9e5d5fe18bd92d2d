// A texture atlas page: packing, its pixel buffer, the buffer's source and the page texture.
#include "engine/texture/textureatlaspage.h"

#include "engine/debug/debugreport.h"
#include "engine/texture/memoryblocktexturesource.h"
#include "engine/texture/opengles2/texture2d_gles2.h"
#include "engine/texture/textureatlasformat.h"

#include <cstdint>
#include <cstring>
#include <mutex>
#include <new>
#include <utility>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Vellum
{
namespace
{
u8* AllocateWithNew(u32 size)
{
    return new (std::nothrow) u8[size];
}

TextureAtlasPage::BufferAllocator s_bufferAllocator = &AllocateWithNew;

// The buffers of pages that are gone, kept for the next page of the same byte size: fresh memory from the
// system arrives zeroed page by page as it is first written, which costs as much as writing it, and a page
// writes its images over whatever its buffer holds and zeroes only what stays free (see ZeroFreeSpace).
// Shared by every atlas, so it takes a lock of its own. Made on first use and destroyed at exit before the
// memory tracker, giving the buffers back; a page deleted after that frees its buffer at once.
class SpareBuffers
{
public:
    // At most this many bytes are kept; a buffer that would go over is freed.
    static constexpr u64 kMaxBytes = u64(64) << 20;

    ~SpareBuffers()
    {
        s_closed = true;
        for (const auto& [size, buffer] : m_buffers)
        {
            delete[] buffer;
        }
    }

    // A kept buffer of size bytes, or null.
    u8* Take(u32 size)
    {
        const std::lock_guard<std::mutex> hold(m_mutex);
        for (size_t i = m_buffers.size(); i-- > 0;)
        {
            if (m_buffers[i].first == size)
            {
                u8* buffer = m_buffers[i].second;
                m_buffers.erase(m_buffers.begin() + std::ptrdiff_t(i));
                m_bytes -= size;
                return buffer;
            }
        }
        return nullptr;
    }

    // Keeps the buffer, or frees it when the store is full.
    void Keep(u8* buffer, u32 size)
    {
        {
            const std::lock_guard<std::mutex> hold(m_mutex);
            if (m_bytes + size <= kMaxBytes)
            {
                m_buffers.emplace_back(size, buffer);
                m_bytes += size;
                return;
            }
        }
        delete[] buffer;
    }

    static bool IsClosed() { return s_closed; }

private:
    std::mutex m_mutex;
    std::vector<std::pair<u32, u8*>> m_buffers;
    u64 m_bytes = 0;
    // Plain data, so it can still be read after the store is gone.
    static inline bool s_closed = false;
};

SpareBuffers& Spares()
{
    static SpareBuffers s_spares;
    return s_spares;
}

// A page buffer of size bytes: a kept one while the default allocator is in use (a replaced one, as tests
// use to make allocations fail, is always asked), otherwise a new one.
u8* AllocatePageBuffer(u32 size)
{
    if (s_bufferAllocator == &AllocateWithNew && !SpareBuffers::IsClosed())
    {
        if (u8* buffer = Spares().Take(size))
        {
            return buffer;
        }
    }
    return s_bufferAllocator(size);
}

void FreePageBuffer(u8* buffer, u32 size)
{
    if (buffer == nullptr)
    {
        return;
    }
    if (SpareBuffers::IsClosed())
    {
        delete[] buffer;
        return;
    }
    Spares().Keep(buffer, size);
}

// Zeros n bytes at p. A margin is a few bytes wide and written on every row of an image: up to 16 bytes are
// stored directly, by two stores that may overlap, rather than through a call.
inline void ZeroMargin(u8* p, size_t n)
{
    const u64 zero[2] = {0, 0};
    if (n > 16)
    {
        std::memset(p, 0, n);
    }
    else if (n >= 8)
    {
        std::memcpy(p, zero, 8);
        std::memcpy(p + n - 8, zero, 8);
    }
    else if (n >= 4)
    {
        std::memcpy(p, zero, 4);
        std::memcpy(p + n - 4, zero, 4);
    }
    else if (n >= 2)
    {
        std::memcpy(p, zero, 2);
        std::memcpy(p + n - 2, zero, 2);
    }
    else if (n == 1)
    {
        *p = 0;
    }
}

// Copies n bytes (below 128) from from to to, which do not overlap: whole 16-byte pieces and one last piece
// that may overlap the one before, or two overlapping pieces of a smaller size, rather than a call per row.
inline void CopyShortRow(u8* to, const u8* from, size_t n)
{
    if (n >= 16)
    {
        u8 piece[16];
        for (size_t at = 0; at + 16 <= n; at += 16)
        {
            std::memcpy(piece, from + at, 16);
            std::memcpy(to + at, piece, 16);
        }
        std::memcpy(piece, from + n - 16, 16);
        std::memcpy(to + n - 16, piece, 16);
        return;
    }
    const auto copyTwo = [&](auto tag)
    {
        decltype(tag) first;
        decltype(tag) last;
        std::memcpy(&first, from, sizeof(first));
        std::memcpy(&last, from + n - sizeof(last), sizeof(last));
        std::memcpy(to, &first, sizeof(first));
        std::memcpy(to + n - sizeof(last), &last, sizeof(last));
    };
    if (n >= 8)
    {
        copyTwo(u64());
    }
    else if (n >= 4)
    {
        copyTwo(u32());
    }
    else if (n >= 2)
    {
        copyTwo(u16());
    }
    else if (n == 1)
    {
        *to = *from;
    }
}

// Copies n bytes from from to to. A page is far larger than the caches and is read next by its upload, not
// by the packer: the whole cache lines of a long row are written around the caches (no line is fetched only
// to be overwritten), the partial lines at its two ends as usual. Returns whether it wrote around the caches;
// then FinishRowCopies must follow before the buffer is handed on.
inline bool CopyRow(u8* to, const u8* from, size_t n)
{
#if defined(__SSE2__)
    constexpr size_t kLine = 64;
    if (n >= 2 * kLine)
    {
        const size_t head = (kLine - (reinterpret_cast<std::uintptr_t>(to) & (kLine - 1))) & (kLine - 1);
        std::memcpy(to, from, head);
        to += head;
        from += head;
        n -= head;
        for (; n >= kLine; n -= kLine, to += kLine, from += kLine)
        {
            const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
            const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + 16));
            const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + 32));
            const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + 48));
            _mm_stream_si128(reinterpret_cast<__m128i*>(to), a);
            _mm_stream_si128(reinterpret_cast<__m128i*>(to + 16), b);
            _mm_stream_si128(reinterpret_cast<__m128i*>(to + 32), c);
            _mm_stream_si128(reinterpret_cast<__m128i*>(to + 48), d);
        }
        std::memcpy(to, from, n);
        return true;
    }
#endif
    if (n < 128)
    {
        CopyShortRow(to, from, n);
        return false;
    }
    std::memcpy(to, from, n);
    return false;
}

// Orders the streamed stores of CopyRow before every later store and before the lock is released.
inline void FinishRowCopies()
{
#if defined(__SSE2__)
    _mm_sfence();
#endif
}

// Records made one by one come in blocks of this many.
constexpr u32 kRecordChunk = 256;

// How many rows ahead a cell's copy asks for the lines it will write.
constexpr s32 kRowsAhead = 8;
} // namespace

TextureAtlasPage::BufferAllocator TextureAtlasPage::SetBufferAllocator(BufferAllocator allocator)
{
    const BufferAllocator previous = s_bufferAllocator;
    s_bufferAllocator = allocator != nullptr ? allocator : &AllocateWithNew;
    return previous;
}

TextureAtlasPage::TextureAtlasPage(TextureAtlas* atlas, s32 width, s32 height, s32 padding, u32 formatCode,
                                   CriticalSection* lock)
    : m_width(width), m_height(height), m_padding(padding),
      m_bytesPerPixel(GetTextureAtlasBytesPerPixel(formatCode)), m_formatCode(formatCode), m_atlas(atlas),
      m_lock(lock)
{
    m_root = NewRecord();
    m_root->m_cell = {0, 0, width, height};
}

TextureAtlasPage::~TextureAtlasPage()
{
    m_texture = SmartPtr<Texture2D>();
    m_texSource = SmartPtr<MemoryBlockTextureSource>();
    FreeRecords();
    FreePageBuffer(m_textureBuffer, GetBufferSize());
}

void TextureAtlasPage::FreeRecords()
{
    m_records.clear();
    m_recordChunks.clear();
    m_chunkUsed = 0;
    m_loadedBlock.reset();
    m_loadedCount = 0;
    m_keys.clear();
    m_root = nullptr;
    m_freeCells.Forget();
}

TextureAtlasRec* TextureAtlasPage::NewRecord()
{
    if (m_recordChunks.empty() || m_chunkUsed == kRecordChunk)
    {
        m_recordChunks.emplace_back(new TextureAtlasRec[kRecordChunk]);
        m_chunkUsed = 0;
    }
    TextureAtlasRec* record = &m_recordChunks.back()[m_chunkUsed++];
    record->m_page = this;
    record->m_index = u32(m_records.size());
    m_records.push_back(record);
    return record;
}

SmartPtr<TextureSource> TextureAtlasPage::GetSource() const
{
    ZeroFreeSpace();
    return SmartPtr<TextureSource>(m_texSource.Get());
}

TextureAtlasRec* TextureAtlasPage::Insert(const u8* pixels, s32 width, s32 height,
                                          const TextureAtlasRecHashType& key)
{
    if (width < 1 || height < 1 || width > m_width || height > m_height || key.IsZero() || pixels == nullptr)
    {
        return nullptr;
    }
    // An image that fills a dimension of the page keeps no margin across it.
    const s64 marginX = width == m_width ? 0 : m_padding;
    const s64 marginY = height == m_height ? 0 : m_padding;
    const s64 cellWidth = width + 2 * marginX;
    const s64 cellHeight = height + 2 * marginY;
    if (cellWidth > m_width || cellHeight > m_height || !EnsureBuffer())
    {
        return nullptr;
    }
    TextureAtlasRec* node = PlaceCell(s32(cellWidth), s32(cellHeight), key);
    if (node == nullptr)
    {
        return nullptr;
    }
    m_dirty = true;
    node->m_width = width;
    node->m_height = height;
    node->ComputeUVs(float(m_width), float(m_height), float(marginX), float(marginY));
    const size_t rowBytes = size_t(width) * m_bytesPerPixel;
    const size_t pageRowBytes = size_t(m_width) * m_bytesPerPixel;
    u8* cell = m_textureBuffer +
               (size_t(node->m_cell.top) * size_t(m_width) + size_t(node->m_cell.left)) * m_bytesPerPixel;
    u8* image = cell + size_t(marginY) * pageRowBytes + size_t(marginX) * m_bytesPerPixel;
    // A cell never written before gets zero margins along with its image; otherwise the margins keep what
    // the buffer holds there.
    const bool zeroMargins = m_freeSpaceUnwritten;
    if (zeroMargins)
    {
        const size_t cellRowBytes = size_t(cellWidth) * m_bytesPerPixel;
        for (s64 row = 0; row < marginY; ++row)
        {
            std::memset(cell + size_t(row) * pageRowBytes, 0, cellRowBytes);
            std::memset(cell + size_t(cellHeight - 1 - row) * pageRowBytes, 0, cellRowBytes);
        }
    }
    const size_t marginBytes = zeroMargins ? size_t(marginX) * m_bytesPerPixel : 0;
    bool streamed = false;
    for (s32 row = 0; row < height; ++row)
    {
        u8* const to = image + size_t(row) * pageRowBytes;
        // The rows lie a page row apart, beyond what the processor fetches ahead by itself: the lines at both
        // ends of a later row, which are written in part and so read first, are asked for now.
        if (row + kRowsAhead < height)
        {
            u8* const later = to + kRowsAhead * pageRowBytes;
            __builtin_prefetch(later - marginBytes, 1);
            __builtin_prefetch(later + rowBytes + marginBytes - 1, 1);
        }
        if (marginBytes != 0)
        {
            ZeroMargin(to - marginBytes, marginBytes);
            ZeroMargin(to + rowBytes, marginBytes);
        }
        streamed = CopyRow(to, pixels + size_t(row) * rowBytes, rowBytes) || streamed;
    }
    if (streamed)
    {
        FinishRowCopies();
    }
    m_keys.emplace(key, node);
    return node;
}

TextureAtlasRec* TextureAtlasPage::PlaceCell(s32 cellWidth, s32 cellHeight, const TextureAtlasRecHashType& key)
{
    // The first free leaf that takes the cell is where the tree's search from the root ends; the list is made
    // again when it no longer matches the tree (the tree was split or filled other than here), and asked
    // again.
    for (int attempt = 0; attempt < 2; ++attempt)
    {
        const u32 records = u32(m_records.size());
        if (attempt == 0)
        {
            m_freeCells.Refresh(m_root, records);
        }
        else
        {
            m_freeCells.Rebuild(m_root, records);
        }
        const int position = m_freeCells.Find(cellWidth, cellHeight);
        if (position < 0)
        {
            return nullptr;
        }
        TextureAtlasRec* leaf = m_freeCells.GetLeaf(position);
        TextureAtlasRec* node =
            leaf->IsLeaf() && !leaf->IsOccupied() ? leaf->Insert(cellWidth, cellHeight) : nullptr;
        if (node != nullptr)
        {
            node->m_key = key;
            m_freeCells.Replace(position, leaf, u32(m_records.size()));
            return node;
        }
    }
    return nullptr;
}

TextureAtlasRec* TextureAtlasPage::Find(const TextureAtlasRecHashType& key) const
{
    const auto found = m_keys.find(key);
    return found != m_keys.end() ? found->second : nullptr;
}

bool TextureAtlasPage::EnsureBuffer()
{
    if (m_textureBuffer != nullptr)
    {
        return true;
    }
    // A page is described by 16-bit sizes and its buffer by a 32-bit byte count.
    const bool sizeFits = m_width >= 1 && m_height >= 1 && m_width <= 0xFFFF && m_height <= 0xFFFF;
    const u64 size = sizeFits ? u64(m_width) * u64(m_height) * m_bytesPerPixel : 0;
    u8* buffer = size > 0 && size <= 0xFFFFFFFFu ? AllocatePageBuffer(u32(size)) : nullptr;
    if (buffer == nullptr)
    {
        DEBUG_LOG(
            "TextureAtlasPage::EnsureBuffer> Error: cannot allocate the %u x %u page buffer (%llu bytes)",
            u32(m_width), u32(m_height), (unsigned long long)size);
        return false;
    }
    m_textureBuffer = buffer;
    m_freeSpaceUnwritten = true;
    CreateSource();
    return true;
}

const u8* TextureAtlasPage::GetBuffer() const
{
    ZeroFreeSpace();
    return m_textureBuffer;
}

void TextureAtlasPage::ZeroFreeSpace() const
{
    if (!m_freeSpaceUnwritten)
    {
        return;
    }
    m_freeSpaceUnwritten = false;
    m_freeCells.Refresh(m_root, u32(m_records.size()));
    for (u32 i = 0; i < m_freeCells.GetCount(); ++i)
    {
        const TextureAtlasRec* record = m_freeCells.GetLeaf(int(i));
        const VellumRectangleT<s32>& cell = record->m_cell;
        const size_t rowBytes = size_t(cell.Width()) * m_bytesPerPixel;
        for (s32 row = cell.top; row < cell.bottom; ++row)
        {
            std::memset(m_textureBuffer +
                            (size_t(row) * size_t(m_width) + size_t(cell.left)) * m_bytesPerPixel,
                        0, rowBytes);
        }
    }
}

void TextureAtlasPage::CreateSource()
{
    m_texture = SmartPtr<Texture2D>();
    m_dirty = true;
    const TextureInfo info(TextureInfo::TT_2D, GetTextureAtlasPixelFormat(m_formatCode), u16(m_width),
                           u16(m_height), 1, 1);
    m_texSource = MakeSmartPtr(
        new MemoryBlockTextureSource(info, m_textureBuffer, GetBufferSize(), false, "TextureAtlasPage"));
}

void TextureAtlasPage::UpdateTexture()
{
    if (!m_dirty)
    {
        return;
    }
    m_dirty = false;
    m_texture = Texture2D_GLES2::Create(GetSource(), 0, 1);
}

void TextureAtlasPage::ReleaseTexture()
{
    m_texture = SmartPtr<Texture2D>();
    m_dirty = true;
}
} // namespace Vellum
