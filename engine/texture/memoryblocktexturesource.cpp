// The texture source over one block of pixels in memory.
#include "engine/texture/memoryblocktexturesource.h"

#include "engine/debug/debugreport.h"

#include <cstring>

namespace Vellum
{
// The one TextureData of a memory block: the block and its size, with a copy of the source's description.
class MemoryBlockTextureSource::BlockData : public TextureData
{
public:
    void Point(const u8* data, u32 size, const TextureInfo& info)
    {
        m_block = data;
        m_blockSize = size;
        m_info = info;
    }

    // The block holds one level; any other level is reported and answered with the block all the same.
    const u8* GetLayer(u32 layer, u32 mipMap, u32& layerSize) override
    {
        DEBUG_ASSERT(layer == 0 && mipMap == 0);
        layerSize = m_blockSize;
        return m_block;
    }

private:
    const u8* m_block = nullptr;
    u32 m_blockSize = 0;
};

MemoryBlockTextureSource::MemoryBlockTextureSource(const TextureInfo& info, const void* data, u32 size,
                                                   bool copy, const char* name)
    : m_info(info), m_layerData(new BlockData())
{
    m_name = "<MemoryBlockTextureSource: ";
    m_name += name != nullptr ? name : "";
    m_name += ">";
    SetData(data, size, copy);
}

MemoryBlockTextureSource::MemoryBlockTextureSource(const TextureInfo& info, const void* data, u32 size,
                                                   const char* name)
    : MemoryBlockTextureSource(info, data, size, true, name)
{
}

MemoryBlockTextureSource::~MemoryBlockTextureSource()
{
    delete m_layerData;
    FreeOwnedData();
}

void MemoryBlockTextureSource::FreeOwnedData()
{
    if (m_ownsData)
    {
        delete[] m_data;
    }
    m_data = nullptr;
    m_ownsData = false;
}

void MemoryBlockTextureSource::SetData(const void* data, u32 size, bool copy)
{
    if (data == nullptr)
    {
        size = 0;
    }
    // The new block is made before the old one is freed, so data may point into the block this source owns.
    const u8* block = static_cast<const u8*>(data);
    if (copy && data != nullptr)
    {
        u8* owned = new u8[size > 0 ? size : 1];
        std::memcpy(owned, data, size);
        block = owned;
    }
    FreeOwnedData();
    m_data = block;
    m_ownsData = copy && data != nullptr;
    m_size = size;
    m_layerData->Point(m_data, m_size, m_info);
}

void MemoryBlockTextureSource::UpdateData(const void* data, u32 size, bool copy)
{
    SetData(data, size, copy);
    NotifyRegionChanged(0, 0, 0x7FFFFFFF, 0x7FFFFFFF);
}

void MemoryBlockTextureSource::Reset(const TextureInfo& info, const void* data, u32 size, bool copy)
{
    m_info = info;
    SetData(data, size, copy);
    NotifyChanged();
}

TextureData* MemoryBlockTextureSource::Lock()
{
    return m_layerData;
}

void MemoryBlockTextureSource::Unlock(TextureData* data)
{
    (void)data;
}

u32 MemoryBlockTextureSource::GetNameHash() const
{
    return 0;
}

AsciiString MemoryBlockTextureSource::Describe() const
{
    return m_name;
}
} // namespace Vellum
