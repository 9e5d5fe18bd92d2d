// The one-level view of an older texture file.
#include "engine/texture/fileformats/singleleveltexturedata.h"

#include "engine/debug/debugreport.h"

namespace Vellum
{
// Hands out the bytes given at construction as layer 0 of mip level 0. GetLayer checks both
// indices by assertion alone; the pointer and size it gives back are the same whatever layer or
// level is asked for.
SingleLevelTextureData::SingleLevelTextureData(const char* formatName, const u8* data, u32 size)
    : m_formatName(formatName), m_data(data), m_size(size)
{
}

const u8* SingleLevelTextureData::GetLayer(u32 layer, u32 mipMap, u32& layerSize)
{
    const u32 miplevel = mipMap;
    DEBUG_ASSERT_MSG(miplevel == 0, "The vellum %s format doesn't seem to support mipmaps at the moment",
                     m_formatName);
    DEBUG_ASSERT_MSG(layer == 0, "The vellum %s format support multiple layers", m_formatName);
    layerSize = m_size;
    return m_data;
}
} // namespace Vellum
