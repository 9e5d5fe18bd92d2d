// The description of a texture or of a block of texture data: its pixel format, kind, size, layers and
// mip levels, the rectangle that holds the picture and the picture's own size. Every texture, texture source
// and texture file reader speaks in these values.
#pragma once

#include "engine/containers/rectangle.h"
#include "engine/texture/texturepixelformat.h"
#include "engine/types/basictypes.h"

namespace Vellum
{
class DataStreamReader;
class DataStreamWriter;

// A plain value, copied as a whole. Mip level i measures max(1, width >> i) by max(1, height >> i) texels;
// rows follow one another without padding, top row first.
class TextureInfo
{
public:
    using PixelFormat = TexturePixelFormat;
    using NumberFormat = TextureNumberFormat;
    using ChannelDescription = TextureChannel;
    using ChannelType = TextureChannelType;
    struct Compression
    {
        using Method = TextureCompression;
    };

    enum TextureType : s32
    {
        TT_2D = 0,   // a flat texture
        TT_3D = 1,   // a volume; layers are its slices
        TT_CUBE = 2, // a cube map; layers are its faces
        TT_MAX = 3,
    };

    // Raw, 1-byte groups, 1 group: R8 G8 B8 and R8 G8 B8 A8.
    static const PixelFormat kFormatRGB888;
    static const PixelFormat kFormatRGBA8888;

    // The stream form's size in bytes (the content rectangle is not stored).
    static constexpr u32 kStreamSize = 32;
    // A FormatToString buffer of this many bytes always holds the whole dump.
    static constexpr u32 kFormatTextCapacity = 512;

    // All-zero pixel format, TT_2D, 1 x 1 with 1 layer and 1 mip level, no content rectangle, picture 1 x 1.
    TextureInfo();
    // The given fields, no content rectangle, and a picture of width x height.
    TextureInfo(TextureType type, const PixelFormat& format, u16 width, u16 height, u16 layers, u16 mipmaps);

    u32 GetBitsPerPixel() const { return format.GetBitsPerPixel(); }
    bool HasChannel(ChannelType channelType) const { return format.HasChannel(channelType); }
    // The picture's size before it was fitted to the texture (imageWidth, imageHeight), in pixels.
    u32 GetWidth() const { return imageWidth; }
    u32 GetHeight() const { return imageHeight; }

    // Writes the text dump of a pixel format ("NULL" for a null format): the compression line, the number
    // format line and one line per channel, each ended by "\r\n". At most outSize bytes are written, the
    // terminating zero included; a dump that does not fit is cut (never with kFormatTextCapacity bytes).
    static void FormatToString(const PixelFormat* format, char* out, u32 outSize);

    PixelFormat format;
    TextureType type;
    u16 width;   // of mip level 0, in texels
    u16 height;  // of mip level 0, in texels
    u16 layers;  // at least 1
    u16 mipmaps; // at least 1
    // The part of the texture that holds the picture; all zero: the whole texture.
    VellumRectangleT<s32> contentRect;
    u32 imageWidth;  // the picture's width before it was fitted (padded or scaled) to the texture
    u32 imageHeight; // the picture's height before it was fitted
};

// The description record a texture keeps: the description of the uploaded image and whether that image
// has an alpha channel (the 2D renderer blends such textures).
struct TextureDescription : public TextureInfo
{
    // True until the first upload says otherwise.
    bool HasAlpha() const { return m_hasAlpha != 0; }
    void SetHasAlpha(bool hasAlpha) { m_hasAlpha = hasAlpha ? 1u : 0u; }

    u32 m_hasAlpha = 1;
};

// Reads the 32-byte stream form (each multi-byte field in the reader's byte order). A type outside 0 to 2
// is reported and kept; a short stream follows the reader's rules (zeros, channels from the failed one on
// zeroed, a report). The content rectangle keeps the value the object had.
DataStreamReader& operator>>(DataStreamReader& reader, TextureInfo& info);
// One channel description of the stream form: bits, then the type in bits 0 to 6 and the sign in bit 7.
DataStreamReader& operator>>(DataStreamReader& reader, TextureChannel& channel);
// Writes the 32-byte stream form, the inverse of the reader above (the content rectangle is not written).
DataStreamWriter& operator<<(DataStreamWriter& writer, const TextureInfo& info);
DataStreamWriter& operator<<(DataStreamWriter& writer, const TextureChannel& channel);
} // namespace Vellum
