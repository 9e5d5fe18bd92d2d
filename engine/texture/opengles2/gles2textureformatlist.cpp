// The GL upload format table and the choice of the nearest row.
#include "engine/texture/opengles2/gles2textureformatlist.h"

#include "engine/debug/debugreport.h"
#include "engine/texture/compression/blockdecoder.h"
#include "engine/texture/opengl/apihelper_opengl.h"
#include "engine/texture/opengles2/compressedformatlist.h"
#include "engine/texture/textureformattable.h"

#include <algorithm>

namespace Vellum
{
namespace
{
using T = TextureChannelType;

// A compressed row: when it is enabled, and its descriptor (number format all zero).
struct CompressedRow
{
    // Chooses which question Rebuild asks for a row: Listed looks glFormat up in the
    // CompressedFormatList, the other two go by extension names.
    enum class Enabled
    {
        Listed, // the context lists glFormat among its compressed formats
        Dxt1,   // either S3TC extension
        S3tc,   // "GL_EXT_texture_compression_s3tc"
    };
    u32 glFormat;
    Enabled enabled;
    u8 compression;
    // The meaning depends on the method. CompressedLevelBytes in texture2d_gles2.cpp reads it as
    // bits per pixel for PVR, and as "without alpha" for 0 in ATC rows; DXT rows pass it on to
    // GetDxtLevelBytes.
    u8 settings;
    TextureChannel channels[kTextureMaxChannels];
};

constexpr TextureChannel C(T type, u32 bits)
{
    return TextureChannel::Make(type, bits);
}
constexpr TextureChannel kNone = TextureChannel::Make(T::None, 0);
constexpr u8 kPvr = u8(TextureCompression::PVR);
constexpr u8 kEtc = u8(TextureCompression::ETC);
constexpr u8 kDxt = u8(TextureCompression::DXT);
// CompressedLevelBytes in texture2d_gles2.cpp tests for the same number as a plain 5, so the two
// must change together.
constexpr u8 kAtc = 5; // a method the engine's format list has no name for

using E = CompressedRow::Enabled;
// The order here is free, because Rebuild sorts the finished table. The array size comes from the
// header's constant: a row too many does not compile, while a row too few leaves a zeroed entry
// that Rebuild would look up as format 0. A new compression method also needs its own case in
// CompressedLevelBytes.
constexpr CompressedRow kCompressedRows[GLES2TextureFormatList::kCompressedRowCount] = {
    {0x8C01, E::Listed, kPvr, 2, {C(T::Red, 8), C(T::Green, 8), C(T::Blue, 8), kNone}}, // PVRTC RGB 2 bpp
    {0x8C00, E::Listed, kPvr, 4, {C(T::Red, 8), C(T::Green, 8), C(T::Blue, 8), kNone}}, // PVRTC RGB 4 bpp
    {0x8C03, E::Listed, kPvr, 2, {C(T::Red, 8), C(T::Green, 8), C(T::Blue, 8), C(T::Alpha, 8)}},
    {0x8C02, E::Listed, kPvr, 4, {C(T::Red, 8), C(T::Green, 8), C(T::Blue, 8), C(T::Alpha, 8)}},
    {0x8D64, E::Listed, kEtc, 1, {kNone, kNone, kNone, kNone}}, // ETC1 RGB8
    {0x8C92, E::Listed, kAtc, 0, {kNone, kNone, kNone, kNone}}, // ATC RGB
    {0x8C93, E::Listed, kAtc, 1, {kNone, kNone, kNone, kNone}}, // ATC RGBA, explicit alpha
    {0x87EE, E::Listed, kAtc, 2, {kNone, kNone, kNone, kNone}}, // ATC RGBA, interpolated alpha
    {0x83F1, E::Dxt1, kDxt, 1, {C(T::Blue, 8), C(T::Green, 8), C(T::Red, 8), C(T::None, 8)}},
    {0x83F2, E::S3tc, kDxt, 3, {C(T::Blue, 8), C(T::Green, 8), C(T::Red, 8), C(T::Alpha, 8)}},
    {0x83F3, E::S3tc, kDxt, 5, {C(T::Blue, 8), C(T::Green, 8), C(T::Red, 8), C(T::Alpha, 8)}},
};
} // namespace

GLES2TextureFormatList& GLES2TextureFormatList::GetInstance()
{
    // Becomes true once and stays so. From then on GetInstance leaves the table alone, which lets
    // a table put in place with Rebuild survive later calls.
    static bool s_fromDevice = false;
    static GLES2TextureFormatList s_list(APIHelper_OpenGL::GetInstance(), CompressedFormatList::FromDevice());
    // A table made before any context knew the driver is made again once one does.
    if (!s_fromDevice)
    {
        APIHelper_OpenGL::GetInstance(); // reads the driver's list when a context is current now
        s_fromDevice = APIHelper_OpenGL::HasReadDevice();
        if (s_fromDevice)
        {
            // Refills the same object, so references handed out earlier stay valid, but pointers
            // to its rows do not.
            s_list.RebuildFromDevice();
        }
    }
    return s_list;
}

GLES2TextureFormatList::GLES2TextureFormatList(const APIHelper_OpenGL& extensions,
                                               const CompressedFormatList& compressed)
{
    Rebuild(extensions, compressed);
}

void GLES2TextureFormatList::RebuildFromDevice()
{
    Rebuild(APIHelper_OpenGL::GetInstance(), CompressedFormatList::FromDevice());
}

// Works in three steps: pick the compressed rows the device offers, refill m_mappings with the raw
// rows followed by those, then sort. Row pointers obtained earlier from FindBestFormat or
// GetMappings must not be used after this call.
void GLES2TextureFormatList::Rebuild(const APIHelper_OpenGL& extensions, const CompressedFormatList& compressed)
{
    const bool s3tc = extensions.IsExtensionSupported("GL_EXT_texture_compression_s3tc");
    // The full S3TC extension includes DXT1. With only the dxt1 extension, s3tc is false and dxt1
    // true, so 0x83F1 is enabled while 0x83F2 and 0x83F3 are left out.
    const bool dxt1 = s3tc || extensions.IsExtensionSupported("GL_EXT_texture_compression_dxt1");
    std::vector<const CompressedRow*> enabled;
    for (const CompressedRow& row : kCompressedRows)
    {
        const bool on = row.enabled == E::Listed ? compressed.Contains(row.glFormat)
                        : row.enabled == E::Dxt1 ? dxt1
                                                 : s3tc;
        if (on)
        {
            // Pointers are enough here, since the rows live in a constant table with static
            // storage.
            enabled.push_back(&row);
        }
    }

    // The shared uncompressed rows list A8L8 twice; the table keeps one row per format.
    m_mappings.clear();
    m_mappings.reserve(kBaseRowCount + enabled.size());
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
    for (const CompressedRow* row : enabled)
    {
        TexturePixelFormat format{row->compression, row->settings, TextureNumberFormat{0, 0}, {}};
        std::copy(std::begin(row->channels), std::end(row->channels), format.channels);
        // The GL type is 0 because glCompressedTexImage2D takes no pixel type.
        m_mappings.push_back(FormatMapping{row->glFormat, 0, format});
    }
    // Catches a change to the shared uncompressed list that adds or removes a distinct format
    // without kBaseRowCount following. With two compressed rows enabled, 7 + 2 = 9 rows are
    // expected.
    DEBUG_ASSERT_MSG(
        u32(m_mappings.size()) == kBaseRowCount + u32(enabled.size()),
        "Critical error while trying to generate list, something is seriously wrong somewhere if "
        "this gets hit!");
    // FindBestFormat searches by halves with this same Compare, so the sort and the search must
    // keep using one ordering.
    std::stable_sort(m_mappings.begin(), m_mappings.end(),
                     [](const FormatMapping& a, const FormatMapping& b)
                     { return Compare(a.format, b.format) < 0; });
}

// Looks at the rows one by one and so does not depend on their order.
bool GLES2TextureFormatList::HasRow(const TexturePixelFormat& format) const
{
    return std::any_of(m_mappings.begin(), m_mappings.end(),
                       [&](const FormatMapping& mapping) { return Compare(mapping.format, format) == 0; });
}

// The result points into m_mappings: it belongs to the table and lasts until the next Rebuild.
const FormatMapping* GLES2TextureFormatList::FindBestFormat(const TexturePixelFormat& source) const
{
    return FindBestFormat(m_mappings.data(), GetMappingCount(), source);
}

// Tries an exact match by binary search, then an exact match by a full pass, and only then
// measures distances.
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
    // lower_bound gives the first row not below the source, which may be a larger one or the end,
    // so equality has to be checked separately.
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

    // Channels of 0 bits store nothing; measured as typed, an empty alpha slot would pull RGB data to a row
    // with alpha and fewer colour bits.
    TexturePixelFormat measured = GetBlockFormat(source);
    for (TextureChannel& channel : measured.channels)
    {
        if (channel.bits == 0)
        {
            channel = TextureChannel::Make(TextureChannelType::None, 0);
        }
    }
    const FormatMapping* best = nullptr;
    u32 bestDistance = 0;
    for (const FormatMapping* row = rows; row != end; ++row)
    {
        // A compressed row is returned on an exact match only. The nearest row is the one the
        // pixels get converted to, and that target has to be raw.
        if (row->format.IsCompressed())
        {
            continue;
        }
        const u32 distance = ChannelDistance(measured.channels, row->format.channels, kTextureMaxChannels);
        // The null test lets the first raw row in whatever its distance, so the starting value of
        // bestDistance is never compared. The strict comparison keeps the earlier row: with
        // distances 8, 4, 4 the second row wins.
        if (best == nullptr || distance < bestDistance)
        {
            best = row;
            bestDistance = distance;
        }
    }
    return best;
}
} // namespace Vellum
