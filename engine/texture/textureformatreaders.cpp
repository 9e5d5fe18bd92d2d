// The texture file reader table and the probe over it.
#include "engine/texture/textureformatreaders.h"

#include "engine/texture/fileformats/ddsreader.h"
#include "engine/texture/fileformats/svgtexturereader.h"
#include "engine/texture/fileformats/tex1reader.h"
#include "engine/texture/fileformats/tex2reader.h"
#include "engine/texture/fileformats/tex3reader.h"

namespace Vellum
{
// Offers a file's bytes to each reader in turn and hands the first result to the caller, so the
// table's order decides when several readers would accept the same bytes.
const TextureFormatReader g_textureFormatReaders[kTextureFormatReaderCount] = {
    &ReadTex3, &ReadDds, &ReadSVGTexture, &ReadTex2, &ReadTex1,
};

TextureData* ProbeTextureFormats(const u8* data, u32 size)
{
    for (TextureFormatReader reader : g_textureFormatReaders)
    {
        // Slots without an initializer are null, so the table may be shorter than its count.
        if (reader == nullptr)
        {
            continue;
        }
        if (TextureData* texture = reader(data, size))
        {
            return texture;
        }
    }
    return nullptr;
}
} // namespace Vellum
