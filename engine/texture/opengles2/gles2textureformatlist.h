// The table of pixel formats that OpenGL ES 2 takes as they are, each with the GL format and type to upload
// it with, and the choice of the row a texture's pixels are uploaded in.
#pragma once

#include "engine/texture/texturepixelformat.h"
#include "engine/types/asciistring.h"
#include "engine/types/basictypes.h"

#include <vector>

namespace Vellum
{
class APIHelper_OpenGL;
class CompressedFormatList;

// One row: the GL enum passed as both internal format and format of glTexImage2D (or as the internal format
// of glCompressedTexImage2D), the GL pixel type (0 in compressed rows), and the engine pixel format it
// uploads.
struct FormatMapping
{
    u32 glFormat;
    u32 glType;
    TexturePixelFormat format;
};

// The rows sorted ascending by Compare of their formats: the uncompressed rows every OpenGL ES 2 device takes
// (A8, R4G4B4A4, R5G5B5A1, R5G6B5, A8L8, R8G8B8, A8B8G8R8), then the compressed rows the device offers: the
// PVRTC, ETC1 and ATC rows when the context lists their enums among its compressed formats, DXT1 with the
// extension "GL_EXT_texture_compression_s3tc" or "GL_EXT_texture_compression_dxt1", DXT3 and DXT5 with the
// first only.
//
// The shared table is built on first use from the current context and kept until exit; Rebuild replaces it
// with the table for given lists (tests drive both the compressed and the converted paths on one driver that
// way). Main thread only.
class GLES2TextureFormatList
{
public:
    static constexpr u32 kBaseRowCount = 7;
    static constexpr u32 kCompressedRowCount = 11;

    // The table of the current context's driver; made again once a context answers when it was made
    // without one.
    static GLES2TextureFormatList& GetInstance();

    // The table for a device with these extensions and compressed formats.
    GLES2TextureFormatList(const APIHelper_OpenGL& extensions, const CompressedFormatList& compressed);

    // Replaces the rows by the table for the given lists. Textures already uploaded keep their GL objects.
    void Rebuild(const APIHelper_OpenGL& extensions, const CompressedFormatList& compressed);
    // Replaces the rows by the table for the current context's own lists.
    void RebuildFromDevice();
    // Whether a row uploads exactly this format.
    bool HasRow(const TexturePixelFormat& format) const;

    // The row for a source format: the row equal to it (by Compare), else the raw row with the smallest
    // ChannelDistance from it (the earlier row on a tie); a compressed source is measured by the channels its
    // decoder writes (GetBlockFormat), so ETC1 data, described without channels, goes to R8G8B8. Null only
    // when the table has no raw row.
    const FormatMapping* FindBestFormat(const TexturePixelFormat& source) const;

    // FindBestFormat over any table of count rows, which must be sorted by Compare; an equal row that the
    // binary search misses (an unsorted table) is reported and returned.
    static const FormatMapping* FindBestFormat(const FormatMapping* rows, u32 count,
                                               const TexturePixelFormat& source);

    u32 GetMappingCount() const { return u32(m_mappings.size()); }
    const FormatMapping* GetMappings() const { return m_mappings.data(); }

private:
    std::vector<FormatMapping> m_mappings;
};
} // namespace Vellum
