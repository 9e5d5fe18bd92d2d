// A texture source over one block of pixels in memory: generated images, atlas pages and placeholder
// textures. The block is either copied (owned) or borrowed from the caller.
#pragma once

#include "engine/texture/texturesource.h"

namespace Vellum
{
// The block holds level 0 of layer 0 only: width x height texels of the info's pixel format, rows without
// padding, top row first. Lock always succeeds and does not count; Unlock does nothing. A borrowed block must
// stay alive and unchanged (or be announced with UpdateData) as long as the source. Main thread only.
class MemoryBlockTextureSource : public TextureSource
{
public:
    // copy true: the size bytes at data are copied into a block the source owns; false: data is borrowed.
    // name is used only in the description. A null data pointer gives an empty block.
    MemoryBlockTextureSource(const TextureInfo& info, const void* data, u32 size, bool copy,
                             const char* name);
    // Always copies.
    MemoryBlockTextureSource(const TextureInfo& info, const void* data, u32 size, const char* name);
    ~MemoryBlockTextureSource() override;

    // Frees an owned block, then copies or borrows the new one. Fires nothing.
    void SetData(const void* data, u32 size, bool copy);
    // SetData, then NotifyRegionChanged (0, 0, 0x7FFFFFFF, 0x7FFFFFFF): textures built on it upload again.
    void UpdateData(const void* data, u32 size, bool copy);
    // A new description and block, then NotifyChanged.
    void Reset(const TextureInfo& info, const void* data, u32 size, bool copy);

    TextureData* Lock() override;
    void Unlock(TextureData* data) override;
    // 0: the block has no file.
    u32 GetNameHash() const override;
    // "<MemoryBlockTextureSource: " + name + ">".
    AsciiString Describe() const override;

    const TextureInfo& GetInfo() const { return m_info; }
    u32 GetSize() const { return m_size; }
    bool OwnsData() const { return m_ownsData; }

private:
    class BlockData;

    void FreeOwnedData();

    const u8* m_data = nullptr;
    bool m_ownsData = false;
    TextureInfo m_info;
    BlockData* m_layerData = nullptr; // owned; lives as long as the source
    AsciiString m_name;
    u32 m_size = 0;
};
} // namespace Vellum
