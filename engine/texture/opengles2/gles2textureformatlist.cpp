// The GL upload format table and the choice of the nearest row.
#include "engine/texture/opengles2/gles2textureformatlist.h"

#include "engine/debug/debugreport.h"
#include "engine/texture/textureformattable.h"

#include <algorithm>

namespace Vellum
{
GLES2TextureFormatList& GLES2TextureFormatList::GetInstance()
{
    static GLES2TextureFormatList s_list;
    return s_list;
}

GLES2TextureFormatList::GLES2TextureFormatList()
{
    // The shared uncompressed rows list A8L8 twice; the table keeps one row per format.
    m_mappings.reserve(kBaseRowCount);
    for (const UncompressedTextureFormat& row : kUncompressedTextureFormats)
    {
        const bool known =
            std::any_of(m_mappings.begin(), m_mappings.end(),
                        [&](const FormatMapping& mapping) { return mapping.format == row.pixelFormat; });
        if (!known)
        {
            m_mappings.push_back(FormatMapping{row.glFormat, row.glType, row.pixelFormat});
        }
    }
    const u32 written = u32(m_mappings.size());
    DEBUG_ASSERT_MSG(
        written == kBaseRowCount,
        "Critical error while trying to generate list, something is seriously wrong somewhere if "
        "this gets hit!");
    std::stable_sort(m_mappings.begin(), m_mappings.end(),
                     [](const FormatMapping& a, const FormatMapping& b)
                     { return Compare(a.format, b.format) < 0; });
}

const FormatMapping* GLES2TextureFormatList::FindBestFormat(const TexturePixelFormat& source) const
{
    return FindBestFormat(m_mappings.data(), GetMappingCount(), source);
}

const FormatMapping* GLES2TextureFormatList::FindBestFormat(const FormatMapping* rows, u32 count,
                                                            const TexturePixelFormat& source)
{
    if (rows == nullptr || count == 0)
    {
        return nullptr;
    }
    const FormatMapping* end = rows + count;
    const FormatMapping* lower =
        std::lower_bound(rows, end, source,
                         [](const FormatMapping& row, const TexturePixelFormat& format)
                         { return Compare(row.format, format) < 0; });
    if (lower != end && Compare(lower->format, source) == 0)
    {
        return lower;
    }
    for (const FormatMapping* row = rows; row != end; ++row)
    {
        if (Compare(row->format, source) == 0)
        {
            DEBUG_PANIC(
                "Texture: ERROR: Couldn't find texture format with 'lower_bound' but could find with it");
            return row;
        }
    }

    const FormatMapping* best = nullptr;
    u32 bestDistance = 0;
    for (const FormatMapping* row = rows; row != end; ++row)
    {
        if (row->format.IsCompressed())
        {
            continue;
        }
        const u32 distance = ChannelDistance(source.channels, row->format.channels, kTextureMaxChannels);
        if (best == nullptr || distance < bestDistance)
        {
            best = row;
            bestDistance = distance;
        }
    }
    return best;
}
} // namespace Vellum
