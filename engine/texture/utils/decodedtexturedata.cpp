// Decoding every level of compressed texture data into an all-levels buffer.
#include "engine/texture/utils/decodedtexturedata.h"

#include "engine/debug/debugreport.h"
#include "engine/texture/compression/blockdecoder.h"

namespace Vellum
{
// Copies the source's description, swaps in the decoded format and only then allocates, because
// Allocate sizes the levels from m_info. Each layer of each mip level is then decoded straight
// into its place in the new buffer. The first level that fails deletes the whole buffer, so the
// caller has nothing to free after a null result.
TextureDataBuffer* MakeDecodedCopy(TextureData& source)
{
    TextureDataBuffer* decoded = new TextureDataBuffer();
    decoded->m_info = source.m_info;
    decoded->m_info.format = GetDecodedFormat(source.m_info.format);
    if (!decoded->Allocate())
    {
        delete decoded;
        return nullptr;
    }
    const TextureInfo& info = source.m_info;
    for (u32 mip = 0; mip < info.mipmaps; ++mip)
    {
        // Sizes halve rounding down but stop at 1: a 16 x 4 image is 2 x 1 at mip 3.
        const u32 width = (info.width >> mip) > 0 ? (info.width >> mip) : 1;
        const u32 height = (info.height >> mip) > 0 ? (info.height >> mip) : 1;
        for (u32 layer = 0; layer < info.layers; ++layer)
        {
            u32 srcSize = 0;
            u32 outSize = 0;
            const u8* src = source.GetLayer(layer, mip, srcSize);
            u8* out = decoded->GetWritableLayer(layer, mip, outSize);
            if (src == nullptr || out == nullptr ||
                !DecodeCompressedLevel(info.format, src, srcSize, width, height, out, outSize))
            {
                DEBUG_LOG("MakeDecodedCopy> Layer %u, mip level %u could not be decoded", layer, mip);
                delete decoded;
                return nullptr;
            }
        }
    }
    return decoded;
}
} // namespace Vellum
