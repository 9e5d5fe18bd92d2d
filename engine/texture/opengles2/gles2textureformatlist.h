// The table of pixel formats that OpenGL ES 2 takes as they are, each with the GL format and type to upload
// it with, and the choice of the row a texture's pixels are uploaded in.
#pragma once

#include "engine/texture/texturepixelformat.h"
#include "engine/types/basictypes.h"

#include <vector>

namespace Vellum
{
// One row: the GL enum passed as both internal format and format of glTexImage2D, the GL pixel type, and
// the engine pixel format it uploads.
struct FormatMapping
{
    u32 glFormat;
    u32 glType;
    TexturePixelFormat format;
};

// The rows sorted ascending by Compare of their formats: A8, R4G4B4A4, R5G5B5A1, R5G6B5, A8L8, R8G8B8,
// A8B8G8R8. These are the uncompressed rows every OpenGL ES 2 device takes. The compressed rows that a device
// offers (PVRTC, ETC1, ATC, S3TC) join this table, sorted after the raw rows, together with compressed
// uploads; until then compressed data has no row and goes to its nearest raw row.
//
// Built on first use and kept until exit. Main thread only.
class GLES2TextureFormatList
{
public:
    static constexpr u32 kBaseRowCount = 7;

    static GLES2TextureFormatList& GetInstance();

    // The row for a source format: the row equal to it (by Compare), else the raw row with the smallest
    // ChannelDistance from it (the earlier row on a tie). Null only when the table has no raw row.
    const FormatMapping* FindBestFormat(const TexturePixelFormat& source) const;

    // FindBestFormat over any table of count rows, which must be sorted by Compare; an equal row that the
    // binary search misses (an unsorted table) is reported and returned.
    static const FormatMapping* FindBestFormat(const FormatMapping* rows, u32 count,
                                               const TexturePixelFormat& source);

    u32 GetMappingCount() const { return u32(m_mappings.size()); }
    const FormatMapping* GetMappings() const { return m_mappings.data(); }

private:
    GLES2TextureFormatList();

    std::vector<FormatMapping> m_mappings;
};
} // namespace Vellum
