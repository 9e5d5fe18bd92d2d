// The byte size of one uncompressed texture level.
#include "engine/texture/fileformats/texturelevelsize.h"

namespace Vellum
{
u64 GetRawLevelSize(const TextureInfo& info, u32 mip)
{
    const u64 width = mip < 16 && (info.width >> mip) > 0 ? (info.width >> mip) : 1;
    const u64 height = mip < 16 && (info.height >> mip) > 0 ? (info.height >> mip) : 1;
    return ((width * info.GetBitsPerPixel() + 7) / 8) * height;
}
} // namespace Vellum
