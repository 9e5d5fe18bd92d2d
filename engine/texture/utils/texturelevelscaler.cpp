// The channel layout, the horizontal and the vertical resampling of one level.
#include "engine/texture/utils/texturelevelscaler.h"

#include "engine/debug/debugreport.h"
#include "engine/texture/utils/endiangroupswap.h"

#include <algorithm>
#include <cstring>

namespace Vellum
{
namespace
{
// Resamples a level through 32-bit channel values. Setup turns the pixel format into byte offsets
// and masks and has to succeed before ScaleLevel runs. ScaleLevel then fetches source rows through
// ResampledRow, which brings them into stream order and resamples them to the target width,
// combines them vertically, and writes them with WriteRow. Positions and steps are 16.16 fixed
// point, and a row number kept beside a row buffer tells which source row it holds.
constexpr u64 kOne = 0x10000; // 1.0 in 16.16 fixed point
constexpr u32 kNoRow = 0xFFFFFFFFu;

// The two weights add up to 1.0, so the result stays within the two inputs, and 0x8000 rounds to
// nearest: 10 and 13 at fraction 0x4000 make 10.75, which becomes 11.
u32 Interpolate(u64 first, u64 second, u64 fraction)
{
    return u32((first * (kOne - fraction) + second * fraction + 0x8000) >> 16);
}

// The box filter's average of a sum of covered values over a span of step (16.16).
u32 BoxAverage(u64 sum, u64 step)
{
    // Dividing by the span turns the weighted sum into an average: halving has step 0x20000, so
    // texels 10 and 20 sum to 30 and give 15.
    const u64 average = ((sum << 16) + 0x8000) / step;
    return average > 0xFFFFFFFFu ? 0xFFFFFFFFu : u32(average);
}
} // namespace

bool TextureLevelScaler::Setup(const TexturePixelFormat& format)
{
    m_channels.clear();
    const u32 bits = format.GetBitsPerPixel();
    if (bits == 0 || (bits & 7) != 0)
    {
        DEBUG_LOG("TextureLevelScaler::Setup> Texels of %u bits are not whole bytes", bits);
        return false;
    }
    m_bytesPerTexel = bits / 8;
    m_numberFormat = format.numberFormat;
    u32 first = 0;
    for (const TextureChannel& channel : format.channels)
    {
        if (channel.bits == 0)
        {
            // Skipped channels get no layout, so resampled rows hold values for the present
            // channels only.
            continue;
        }
        // Channels are packed one after another. With widths 5, 6 and 5, the second covers bits 5
        // to 10: offset 0, count 2, masks 0x07 and 0xE0; the third has offset 1 and mask 0x1F.
        const u32 last = first + channel.bits - 1;
        ChannelLayout layout{};
        layout.offset = first / 8;
        layout.count = last / 8 + 1 - first / 8;
        // The masks array and the 32-bit channel value both hold four bytes at most.
        if (layout.count > 4)
        {
            DEBUG_LOG("TextureLevelScaler::Setup> A channel of %u bits at bit %u spans %u bytes",
                      u32(channel.bits), first, layout.count);
            return false;
        }
        for (u32 j = 0; j < layout.count; ++j)
        {
            // Bits are counted from the most significant bit of the texel's first byte.
            for (u32 p = 0; p < 8; ++p)
            {
                const u32 bit = (layout.offset + j) * 8 + p;
                if (bit >= first && bit <= last)
                {
                    layout.masks[j] |= u8(0x80u >> p);
                }
            }
        }
        m_channels.push_back(layout);
        first = last + 1;
    }
    return true;
}

u32 TextureLevelScaler::ReadChannel(const u8* texel, const ChannelLayout& channel) const
{
    u32 value = 0;
    for (u32 j = 0; j < channel.count; ++j)
    {
        value = (value << 8) | (texel[channel.offset + j] & channel.masks[j]);
    }
    // Moves the first byte to the top: the 6-bit channel with masks 0x07 and 0xE0, all bits set,
    // reads 0x07E0 and becomes 0x07E00000. WriteChannel undoes this shift.
    return channel.count == 4 ? value : value << (8 * (4 - channel.count));
}

void TextureLevelScaler::WriteChannel(u8* texel, const ChannelLayout& channel, u32 value) const
{
    const u32 aligned = channel.count == 4 ? value : value >> (8 * (4 - channel.count));
    for (u32 j = 0; j < channel.count; ++j)
    {
        const u8 byte = u8(aligned >> (8 * (channel.count - 1 - j)));
        u8& target = texel[channel.offset + j];
        // Merges into the byte, so neighbouring channels survive. Interpolated bits below the
        // channel's lowest bit are dropped by the mask.
        target = u8((target & ~channel.masks[j]) | (byte & channel.masks[j]));
    }
}

void TextureLevelScaler::ReadTexel(const u8* row, u32 x, u32* values) const
{
    const u8* texel = row + size_t(x) * m_bytesPerTexel;
    for (size_t c = 0; c < m_channels.size(); ++c)
    {
        values[c] = ReadChannel(texel, m_channels[c]);
    }
}

void TextureLevelScaler::ResampleRow(const u8* row, u32 sw, u32 dw, u32* out) const
{
    const size_t channels = m_channels.size();
    if (dw == sw)
    {
        for (u32 x = 0; x < dw; ++x)
        {
            ReadTexel(row, x, out + x * channels);
        }
        return;
    }
    // Source texels per target texel, rounded down, so dw steps never run past the end of the row:
    // 5 to 3 gives 0x1AAAA, and three of them end just below 5.0.
    const u64 step = (u64(sw) << 16) / dw;
    if (dw > sw)
    {
        // Bilinear: the left sample starts as nothing (zero), the right one as texel 0.
        u32 left[4] = {0, 0, 0, 0};
        u32 right[4];
        ReadTexel(row, 0, right);
        u64 p = 0;
        for (u32 x = 0; x < dw; ++x, p += step)
        {
            const u64 fraction = p & 0xFFFF;
            // Enlarging makes step less than 1.0, so a fraction below step means p has just
            // entered a new source texel. For 2 to 4 texels, step is 0x8000 and the pair advances
            // at x = 0 and x = 2, giving texel 0, the midpoint, texel 1 and texel 1.
            if (fraction < step)
            {
                std::memcpy(left, right, sizeof(left));
                // The clamp repeats the last texel instead of reading past the row.
                ReadTexel(row, std::min(u32(p >> 16) + 1, sw - 1), right);
            }
            for (size_t c = 0; c < channels; ++c)
            {
                out[x * channels + c] = Interpolate(left[c], right[c], fraction);
            }
        }
        return;
    }
    // Box filter: target texel x covers [p, p + step) of the source row.
    u32 values[4];
    u64 p = 0;
    for (u32 x = 0; x < dw; ++x, p += step)
    {
        u64 sums[4] = {0, 0, 0, 0};
        const u64 end = p + step;
        u32 i = u32(p >> 16);
        // The rest of a texel that the previous target texel covered in part. For 5 to 4, step is
        // 0x14000: target 0 takes texel 0 and a quarter of texel 1, target 1 the other three
        // quarters and half of texel 2. A reducing step is at least 1.0, so the span always
        // reaches the end of this first texel.
        if ((p & 0xFFFF) != 0)
        {
            ReadTexel(row, i, values);
            for (size_t c = 0; c < channels; ++c)
            {
                sums[c] += (u64(values[c]) * (kOne - (p & 0xFFFF))) >> 16;
            }
            ++i;
        }
        for (; i < u32(end >> 16); ++i)
        {
            ReadTexel(row, i, values);
            for (size_t c = 0; c < channels; ++c)
            {
                sums[c] += values[c];
            }
        }
        if ((end & 0xFFFF) != 0 && i < sw)
        {
            ReadTexel(row, i, values);
            for (size_t c = 0; c < channels; ++c)
            {
                sums[c] += (u64(values[c]) * (end & 0xFFFF)) >> 16;
            }
        }
        for (size_t c = 0; c < channels; ++c)
        {
            out[x * channels + c] = BoxAverage(sums[c], step);
        }
    }
}

void TextureLevelScaler::WriteRow(u8* dstRow, u32 dw, const u32* values) const
{
    const size_t channels = m_channels.size();
    for (u32 x = 0; x < dw; ++x)
    {
        u8* texel = dstRow + size_t(x) * m_bytesPerTexel;
        for (size_t c = 0; c < channels; ++c)
        {
            WriteChannel(texel, m_channels[c], values[x * channels + c]);
        }
    }
}

// The result points into src or into m_rowBuffer; in the second case the next call overwrites it.
const u8* TextureLevelScaler::StreamRow(const u8* src, u32 sw, u32 row)
{
    const u8* stored = src + size_t(row) * sw * m_bytesPerTexel;
    if (m_numberFormat.GetEndianNumGroups() == 1)
    {
        return stored;
    }
    m_rowBuffer.resize(size_t(sw) * m_bytesPerTexel);
    SwapEndianGroups(m_rowBuffer.data(), stored, u32(m_rowBuffer.size()), m_numberFormat);
    return m_rowBuffer.data();
}

const u32* TextureLevelScaler::ResampledRow(const u8* src, u32 sw, u32 row, u32 dw, std::vector<u32>& out,
                                            u32& cachedRow)
{
    // The row number must travel with its buffer, and out must already hold dw values per channel.
    if (cachedRow != row)
    {
        ResampleRow(StreamRow(src, sw, row), sw, dw, out.data());
        cachedRow = row;
    }
    return out.data();
}

void TextureLevelScaler::ScaleLevel(const u8* src, u32 sw, u32 sh, u8* dst, u32 dw, u32 dh)
{
    const size_t channels = m_channels.size();
    const size_t rowValues = size_t(dw) * channels;
    const size_t dstStride = size_t(dw) * m_bytesPerTexel;
    m_upper.assign(rowValues, 0);
    m_lower.assign(rowValues, 0);
    // WriteChannel keeps bits outside its masks, so bits that belong to no channel would otherwise
    // retain whatever dst held.
    std::memset(dst, 0, dstStride * dh);

    u32 lowerRow = kNoRow;
    if (dh == sh)
    {
        for (u32 y = 0; y < dh; ++y)
        {
            WriteRow(dst + y * dstStride, dw, ResampledRow(src, sw, y, dw, m_lower, lowerRow));
        }
    }
    else if (dh > sh)
    {
        // Bilinear between an upper and a lower row; the upper row starts as nothing (zero).
        const u64 step = (u64(sh) << 16) / dh;
        std::vector<u32> blended(rowValues);
        u32 upperRow = kNoRow;
        // Row 0 is loaded as the lower row because the first pass of the loop swaps it into the
        // upper place.
        ResampledRow(src, sw, 0, dw, m_lower, lowerRow);
        u64 q = 0;
        for (u32 y = 0; y < dh; ++y, q += step)
        {
            const u64 fraction = q & 0xFFFF;
            if (fraction < step)
            {
                std::swap(m_upper, m_lower);
                // The row numbers swap with the buffers; otherwise the next call could take a
                // stale row for a cached one.
                std::swap(upperRow, lowerRow);
                ResampledRow(src, sw, std::min(u32(q >> 16) + 1, sh - 1), dw, m_lower, lowerRow);
            }
            for (size_t i = 0; i < rowValues; ++i)
            {
                blended[i] = Interpolate(m_upper[i], m_lower[i], fraction);
            }
            WriteRow(dst + y * dstStride, dw, blended.data());
        }
    }
    else
    {
        // Box filter over the rows that target row y covers, [q, q + step).
        const u64 step = (u64(sh) << 16) / dh;
        std::vector<u32> averaged(rowValues);
        m_sums.resize(rowValues);
        u64 q = 0;
        for (u32 y = 0; y < dh; ++y, q += step)
        {
            std::fill(m_sums.begin(), m_sums.end(), 0);
            auto add = [&](u32 row, u64 weight)
            {
                // A row split between two target rows is resampled once: it ends one span and
                // starts the next, and m_lower still holds it.
                const u32* values = ResampledRow(src, sw, row, dw, m_lower, lowerRow);
                for (size_t i = 0; i < rowValues; ++i)
                {
                    m_sums[i] += weight == kOne ? values[i] : (u64(values[i]) * weight) >> 16;
                }
            };
            const u64 end = q + step;
            u32 row = u32(q >> 16);
            if ((q & 0xFFFF) != 0)
            {
                add(row++, kOne - (q & 0xFFFF));
            }
            for (; row < u32(end >> 16); ++row)
            {
                add(row, kOne);
            }
            if ((end & 0xFFFF) != 0 && row < sh)
            {
                add(row, end & 0xFFFF);
            }
            for (size_t i = 0; i < rowValues; ++i)
            {
                averaged[i] = BoxAverage(m_sums[i], step);
            }
            WriteRow(dst + y * dstStride, dw, averaged.data());
        }
    }
    // Back from stream order to storage order.
    SwapEndianGroups(dst, dst, u32(dstStride * dh), m_numberFormat);
}
} // namespace Vellum
