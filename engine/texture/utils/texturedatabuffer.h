// Texture data that owns one heap block holding every layer and mip level, for sources that build their
// pixels themselves (scaled, cropped and converted images, decoded files).
#pragma once

#include "engine/texture/texturesource.h"

namespace Vellum
{
// Fill m_info first, then Allocate, then write each level through GetLayer. Levels are walked mip level by
// mip level, every layer of a level in turn: a level starts where the previous one ended, and the running
// end is rounded up to 16 bytes before the next level's size is added (so levels are not themselves aligned;
// a 5 x 3 32-bit image with 2 layers and 3 mip levels has offsets 0, 60, 124, 136, 152, 164 in a 180-byte
// block). A level of mip i measures max(1, width >> i) x max(1, height >> i) texels of bits-per-pixel / 8
// bytes.
class TextureDataBuffer : public TextureData
{
public:
    TextureDataBuffer() = default;
    ~TextureDataBuffer() override;

    // Sizes and allocates the block from m_info, freeing any earlier one. False (nothing allocated, misuse
    // reported) when the info has no layers, mip levels, width or height, or texels that are not whole
    // bytes, or when the block would not fit in 32 bits.
    bool Allocate();
    // Frees the block; GetLayer answers null until the next Allocate.
    void Free();

    // Null for a level outside layers x mipmaps (no report) or before Allocate.
    const u8* GetLayer(u32 layer, u32 mipMap, u32& layerSize) override;
    // The same level, writable.
    u8* GetWritableLayer(u32 layer, u32 mipMap, u32& layerSize);
    // The whole block's size in bytes (0 before Allocate).
    u32 GetBlockSize() const { return m_blockSize; }
    // The level's offset from the start of the block (kNoLevel outside the allocated levels).
    u32 GetLevelOffset(u32 layer, u32 mipMap) const;

    static constexpr u32 kNoLevel = 0xFFFFFFFFu;

private:
    u8* m_block = nullptr;       // owned
    u8** m_levels = nullptr;     // owned; layers x mipmaps entries, entry layer x mipmaps + mip
    u32* m_levelSizes = nullptr; // owned; one per mip level
    u32 m_blockSize = 0;
    u32 m_layerCount = 0; // the shape the tables were built for
    u32 m_mipCount = 0;
};
} // namespace Vellum
