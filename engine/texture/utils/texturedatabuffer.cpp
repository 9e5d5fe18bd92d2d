// The all-levels buffer: sizing, level offsets and look-up.
#include "engine/texture/utils/texturedatabuffer.h"

#include "engine/debug/debugreport.h"

namespace Vellum
{
// Keeps all layers and mip levels in one block, with a table of level pointers and one size per
// mip level. The owner fills in m_info first and then calls Allocate, which computes the layout;
// the look-ups work only after that has succeeded. In memory the layers of one mip level follow
// each other, whereas the table is indexed layer first.
TextureDataBuffer::~TextureDataBuffer()
{
    Free();
}

// Clears the pointers and counts too, so it can be called repeatedly and later look-ups find
// nothing.
void TextureDataBuffer::Free()
{
    delete[] m_block;
    delete[] m_levels;
    delete[] m_levelSizes;
    m_block = nullptr;
    m_levels = nullptr;
    m_levelSizes = nullptr;
    m_blockSize = 0;
    m_layerCount = 0;
    m_mipCount = 0;
}

// Any earlier block is freed first, so a refused description leaves the buffer empty rather than
// with its old contents.
bool TextureDataBuffer::Allocate()
{
    Free();
    const TextureInfo& format = m_info;
    DEBUG_ASSERT(format.layers >= 1 && format.mipmaps >= 1);
    DEBUG_ASSERT(format.width >= 1);
    DEBUG_ASSERT(format.height >= 1);
    DEBUG_ASSERT_MSG((format.GetBitsPerPixel() & 7) == 0,
                     "This code can only handle images with whole bytes for pixels!");
    if (format.layers < 1 || format.mipmaps < 1 || format.width < 1 || format.height < 1 ||
        (format.GetBitsPerPixel() & 7) != 0)
    {
        return false;
    }
    const u32 layers = format.layers;
    const u32 mips = format.mipmaps;
    const u32 bytesPerPixel = format.GetBitsPerPixel() / 8;

    // Offsets first, in 64 bits, so that an absurd description is refused before anything is allocated.
    u32* sizes = new u32[mips];
    u64* offsets = new u64[u64(layers) * mips];
    u64 end = 0;
    for (u32 mip = 0; mip < mips; ++mip)
    {
        const u64 w = (format.width >> mip) > 0 ? (format.width >> mip) : 1;
        const u64 h = (format.height >> mip) > 0 ? (format.height >> mip) : 1;
        const u64 size = bytesPerPixel * w * h; // at most 4 x 65535 x 65535, below 2^35
        // Capping cannot hide an oversized level, because end then exceeds 32 bits as well and the
        // description is refused below.
        sizes[mip] = size > 0xFFFFFFFFu ? 0xFFFFFFFFu : u32(size);
        for (u32 layer = 0; layer < layers; ++layer)
        {
            offsets[layer * mips + mip] = end;
            end = ((end + 15) & ~u64(15)) + size;
        }
    }
    DEBUG_ASSERT_MSG(end <= 0xFFFFFFFFu,
                     "TextureDataBuffer::Allocate> %ux%u x %u layers x %u mip levels is "
                     "too large",
                     u32(format.width), u32(format.height), layers, mips);
    if (end > 0xFFFFFFFFu)
    {
        delete[] sizes;
        delete[] offsets;
        return false;
    }
    // The bytes are not initialised; whoever fills the buffer has to write every level.
    m_block = new u8[end > 0 ? end : 1];
    m_levels = new u8*[u64(layers) * mips];
    for (u64 i = 0; i < u64(layers) * mips; ++i)
    {
        m_levels[i] = m_block + offsets[i];
    }
    delete[] offsets;
    m_levelSizes = sizes;
    m_blockSize = u32(end);
    m_layerCount = layers;
    m_mipCount = mips;
    return true;
}

// With 3 mip levels, layer 1 and mip 2 is table entry 1 * 3 + 2 = 5. Indices are checked against
// the allocated counts as well as m_info, so raising the counts in m_info afterwards cannot reach
// past the tables. On null, layerSize is left untouched.
u8* TextureDataBuffer::GetWritableLayer(u32 layer, u32 mipMap, u32& layerSize)
{
    if (m_block == nullptr || layer >= m_layerCount || mipMap >= m_mipCount || layer >= m_info.layers ||
        mipMap >= m_info.mipmaps)
    {
        return nullptr;
    }
    layerSize = m_levelSizes[mipMap];
    return m_levels[layer * m_mipCount + mipMap];
}

const u8* TextureDataBuffer::GetLayer(u32 layer, u32 mipMap, u32& layerSize)
{
    return GetWritableLayer(layer, mipMap, layerSize);
}

u32 TextureDataBuffer::GetLevelOffset(u32 layer, u32 mipMap) const
{
    if (m_block == nullptr || layer >= m_layerCount || mipMap >= m_mipCount)
    {
        return kNoLevel;
    }
    // The cast loses nothing, since Allocate refuses blocks whose size exceeds 32 bits.
    return u32(m_levels[layer * m_mipCount + mipMap] - m_block);
}
} // namespace Vellum
