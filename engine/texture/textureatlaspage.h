// One page of a texture atlas: a packing tree of cells over a CPU pixel buffer, the key table of the images
// stored in it, and the GL texture made from the buffer whenever the page has changed.
#pragma once

#include "engine/texture/texture2d.h"
#include "engine/texture/textureatlasfreecells.h"
#include "engine/texture/textureatlasrec.h"
#include "engine/texture/texturesource.h"
#include "engine/types/asciistring.h"

#include <memory>
#include <unordered_map>
#include <vector>

namespace Vellum
{
class CriticalSection;
class DataStreamReader;
class DataStreamWriter;
class MemoryBlockTextureSource;
class TextureAtlas;

// Owned by its atlas; every operation runs under the atlas's lock (pages take none of their own) or while no
// other thread uses the atlas. GL work (UpdateTexture, ReleaseTexture) on the GL context's thread.
class TextureAtlasPage
{
public:
    // Allocates a page buffer of size bytes, or returns null; the buffer is freed with delete[]. With the
    // default allocator, the buffers of deleted pages (up to 64 MiB in all) are kept for new pages of the
    // same size, whatever they hold: a page never relies on its buffer's first contents.
    using BufferAllocator = u8* (*)(u32 size);

    // An empty page of width x height pixels (each 1 to 65535) whose root record covers it all; no buffer,
    // source or texture yet. atlas and lock are the owner's.
    TextureAtlasPage(TextureAtlas* atlas, s32 width, s32 height, s32 padding, u32 formatCode,
                     CriticalSection* lock);
    // Frees the records, the buffer, the source and the texture reference.
    ~TextureAtlasPage();
    TextureAtlasPage(const TextureAtlasPage&) = delete;
    TextureAtlasPage& operator=(const TextureAtlasPage&) = delete;

    // The page texture: null from the moment the page gets its buffer, and after ReleaseTexture, until the
    // next UpdateTexture; images added meanwhile show only after that.
    SmartPtr<Texture2D> GetTexture() const { return m_texture; }

    // Stores width x height pixels (rows tightly packed, in the page format) under key in the first free cell
    // that takes the image with its margins (the padding on each side, none across a dimension the image
    // fills) and returns its record. Null, with the page unchanged, when the size is outside 1 to the page
    // size, the margins do not fit, the key is all zero, no cell is free or the buffer cannot be allocated.
    // A key already in the table keeps its first record.
    TextureAtlasRec* Insert(const u8* pixels, s32 width, s32 height, const TextureAtlasRecHashType& key);
    // The record stored under key, or null.
    TextureAtlasRec* Find(const TextureAtlasRecHashType& key) const;
    // Allocates the buffer and its source when the page has none. The buffer reads as zero-filled: the
    // space no image has taken is zeroed only when the buffer is first read (GetBuffer, GetSource) or the
    // tree is replaced, so that memory images overwrite is never cleared first. False, with a report, when
    // the allocation fails (the page stays without a buffer).
    bool EnsureBuffer();
    // Drops the texture, marks the page dirty and exposes the buffer through a new borrowing source.
    void CreateSource();
    // When dirty: a new GL texture made from the whole buffer replaces the old one.
    void UpdateTexture();
    // Drops the texture and marks the page dirty.
    void ReleaseTexture();
    // A new, reset record appended to the record array with the next index.
    TextureAtlasRec* NewRecord();

    // Copies level 0 of source's image, which must have the page's size and format (or the legacy PVR label
    // on an RGBA8 page), into the buffer, allocating it first when needed, and announces the change. False,
    // with a report and the buffer unchanged, when the source cannot be locked or its image does not match.
    bool CopyFromSource(SmartPtr<TextureSource> source);
    // Debugging aid: writes the page image as the Tex3 file "atlas_%d.tex", numbered by a process-wide
    // counter from 0. False when nothing was written.
    bool DumpToFile();

    // Reads one page block (see TextureAtlas::Load) into a page that holds only its root. False, with the
    // reason in error and the page unchanged, when the block does not fit the file or describes no valid
    // packing tree of this page: counts past the data, indices out of place, children that do not split
    // their parent's cell, cells outside the page, keys that are zero, longer than 12 bytes, repeated, or
    // name a record that is split or smaller than its image.
    bool ReadBlock(DataStreamReader& reader, AsciiString& error);
    // Reads one page block into this page's existing records, keeping their addresses: records 0 to R - 1
    // take the stored values and every later record is reset and unreachable. The block is checked as above
    // and must not hold more records than the page has. Pixels are left alone.
    bool ReloadBlock(DataStreamReader& reader, AsciiString& error);

    s32 GetWidth() const { return m_width; }
    s32 GetHeight() const { return m_height; }
    s32 GetPadding() const { return m_padding; }
    u32 GetBytesPerPixel() const { return m_bytesPerPixel; }
    u32 GetFormatCode() const { return m_formatCode; }
    TextureAtlas* GetAtlas() const { return m_atlas; }
    TextureAtlasRec* GetRoot() const { return m_root; }
    u32 GetRecordCount() const { return u32(m_records.size()); }
    TextureAtlasRec* GetRecord(u32 index) const { return m_records[index]; }
    u32 GetKeyCount() const { return u32(m_keys.size()); }
    u32 GetLoadedRecordCount() const { return m_loadedCount; }
    // The pixel buffer (width x height x bytes per pixel, rows top first), or null before the first image.
    const u8* GetBuffer() const;
    u32 GetBufferSize() const { return u32(m_width) * u32(m_height) * m_bytesPerPixel; }
    // The source over the buffer, or null before the first image.
    SmartPtr<TextureSource> GetSource() const;
    bool IsDirty() const { return m_dirty; }

    // Replaces the allocator of page buffers (null restores new (std::nothrow)) and returns the previous one;
    // tests make allocations fail with it.
    static BufferAllocator SetBufferAllocator(BufferAllocator allocator);

private:
    friend DataStreamWriter& operator<<(DataStreamWriter& writer, const TextureAtlasPage& page);
    struct BlockRecord;
    struct Block;

    // The leaf the packing rule finds for a cell of cellWidth x cellHeight, split down to the cell, which
    // takes key; null when no leaf takes it.
    TextureAtlasRec* PlaceCell(s32 cellWidth, s32 cellHeight, const TextureAtlasRecHashType& key);
    // Fills block from the stream and checks it; false with the reason in error.
    bool ParseBlock(DataStreamReader& reader, Block& block, AsciiString& error) const;
    // The stored values of one record, its children resolved among the page's records.
    void AssignRecord(TextureAtlasRec& record, const BlockRecord& stored) const;
    // The key table from block's keys over the page's records.
    void ApplyKeys(const Block& block);
    // Frees every record (the loaded block and those made one by one) and empties the key table.
    void FreeRecords();
    // Writes zeros over the free leaves reachable from the root while they are still unwritten; from then on
    // every byte of the buffer is defined and stays so.
    void ZeroFreeSpace() const;

    std::vector<TextureAtlasRec*> m_records;          // every node; m_index is the position; 0 is the root
    std::unique_ptr<TextureAtlasRec[]> m_loadedBlock; // records 0 to m_loadedCount - 1 when read from a file
    u32 m_loadedCount = 0;
    // The records made one by one, handed out in order from blocks that never move; m_chunkUsed of the last
    // block are taken.
    std::vector<std::unique_ptr<TextureAtlasRec[]>> m_recordChunks;
    u32 m_chunkUsed = 0;
    std::unordered_map<TextureAtlasRecHashType, TextureAtlasRec*, TextureAtlasKeyHasher> m_keys;
    s32 m_width;
    s32 m_height;
    s32 m_padding;
    u32 m_bytesPerPixel;
    u32 m_formatCode;
    TextureAtlas* m_atlas;                          // the owner
    SmartPtr<MemoryBlockTextureSource> m_texSource; // borrows m_textureBuffer
    SmartPtr<Texture2D> m_texture;
    u8* m_textureBuffer = nullptr; // owned (delete[])
    TextureAtlasRec* m_root = nullptr;
    // The tree's free leaves in search order; rebuilt when the tree is replaced or changed other than by
    // Insert. A view of the tree, so reading the buffer may bring it up to date.
    mutable TextureAtlasFreeCells m_freeCells;
    CriticalSection* m_lock; // the owner's
    bool m_dirty = false;
    // The free leaves' bytes have not been written since the buffer was allocated (they read as zero once
    // ZeroFreeSpace has run); occupied cells are always written whole, margins included.
    mutable bool m_freeSpaceUnwritten = false;
};

// One page block: the record count, every record in index order, the key count and the key entries (the
// length byte 12, the 12 key bytes, the record's index), in the key table's order.
DataStreamWriter& operator<<(DataStreamWriter& writer, const TextureAtlasPage& page);
} // namespace Vellum
