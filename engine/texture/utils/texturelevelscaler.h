// Resampling one texture level to another size, channel by channel, for any pixel format of whole-byte
// texels: bilinear when enlarging, a box filter when reducing.
#pragma once

#include "engine/texture/texturepixelformat.h"

#include <vector>

namespace Vellum
{
// Each channel is read from its bytes as one number whose first byte is the top byte of 32 bits (so channels
// that share a byte keep their own bits), resampled in 16.16 fixed point with 64-bit sums, and written back
// through the byte masks of its bits. Rows are resampled horizontally first, then the rows vertically.
// Formats of several endian groups are brought into stream order for reading and back for storing.
// Holds its work rows between calls; not shared between threads.
class TextureLevelScaler
{
public:
    // Prepares for levels of format. False, with a logged error, when its texels are not whole bytes or one
    // channel spans more than four bytes.
    bool Setup(const TexturePixelFormat& format);

    // Writes the dw x dh level dst from the sw x sh level src (rows without padding, texels of the set-up
    // format). Every size must be at least 1; the caller sizes both buffers.
    void ScaleLevel(const u8* src, u32 sw, u32 sh, u8* dst, u32 dw, u32 dh);

private:
    struct ChannelLayout
    {
        u32 offset; // first byte inside the texel
        u32 count;  // bytes the channel touches, 1 to 4
        u8 masks[4];
    };

    const u8* StreamRow(const u8* src, u32 sw, u32 row);
    u32 ReadChannel(const u8* texel, const ChannelLayout& channel) const;
    void WriteChannel(u8* texel, const ChannelLayout& channel, u32 value) const;
    void ReadTexel(const u8* row, u32 x, u32* values) const;
    // Resamples row of sw texels to dw channel values per channel (texel-major) in out.
    void ResampleRow(const u8* row, u32 sw, u32 dw, u32* out) const;
    void WriteRow(u8* dstRow, u32 dw, const u32* values) const;
    // out = row `row` of src, resampled to dw (kept when it is already the cached row).
    const u32* ResampledRow(const u8* src, u32 sw, u32 row, u32 dw, std::vector<u32>& out, u32& cachedRow);

    std::vector<ChannelLayout> m_channels;
    u32 m_bytesPerTexel = 0;
    TextureNumberFormat m_numberFormat{};
    std::vector<u8> m_rowBuffer; // one source row in stream order, for formats of several endian groups
    std::vector<u32> m_upper;    // resampled rows, dw x channels values
    std::vector<u32> m_lower;
    std::vector<u64> m_sums; // the box filter's column sums
};
} // namespace Vellum
