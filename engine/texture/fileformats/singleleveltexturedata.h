// The texture data of the older texture files, which hold one level right after their header: a view of the
// file's bytes, not a copy.
#pragma once

#include "engine/texture/texturesource.h"

namespace Vellum
{
// Answers every level with the whole data block (reporting any level but layer 0, mip 0). The bytes belong
// to the caller of the reader, who keeps them alive and unchanged while this object lives.
class SingleLevelTextureData : public TextureData
{
public:
    // formatName ("Tex1", "Tex2") is used in the reports; a string literal.
    SingleLevelTextureData(const char* formatName, const u8* data, u32 size);

    const u8* GetLayer(u32 layer, u32 mipMap, u32& layerSize) override;

private:
    const char* m_formatName;
    const u8* m_data; // not owned
    u32 m_size;
};
} // namespace Vellum
