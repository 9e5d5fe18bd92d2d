// The misuse report of the integer number format constructor, and the ordering and matching of formats.
#include "engine/texture/texturepixelformat.h"

#include "engine/debug/debugreport.h"


namespace Vellum
{
// Formats are judged here in three ways. Compare walks two descriptions field by field and stops
// at the first difference, ChannelDistance prices how well one channel list can stand in for
// another, and HaveSameByteLayout tries Compare first and then works out which memory bytes hold
// each channel of a raw integer format. The functions work on their arguments alone and keep no
// state, so they can be called in any order.
void ReportTextureNumberFormatRange(u32 bytesPerGroup, u32 numGroups)
{
    DEBUG_ASSERT(BETWEEN(bytesPerGroup, 1, 8));
    DEBUG_ASSERT(BETWEEN(numGroups, 1, 8));
}
} // namespace Vellum

namespace Vellum
{
namespace
{
int CompareValues(u32 a, u32 b)
{
    // Compares instead of subtracting, because an unsigned difference can wrap to the wrong sign:
    // 0 - 0xC0000000 gives 0x40000000, which reads as positive.
    return a < b ? -1 : (a > b ? 1 : 0);
}

int CompareChannels(const TextureChannel& a, const TextureChannel& b)
{
    if (a.bits != b.bits)
    {
        return CompareValues(a.bits, b.bits);
    }
    if (a.bits == 0)
    {
        return 0; // absent channels match whatever type they carry
    }
    if (a.GetType() != b.GetType())
    {
        return CompareValues(u32(a.GetType()), u32(b.GetType()));
    }
    return CompareValues(a.IsSigned(), b.IsSigned());
}

constexpr u32 kTypeMismatchCost = 0x8000000u;
constexpr u32 kColourLuminanceCost = 0x20000u;

bool IsColour(TextureChannelType type)
{
    return type == TextureChannelType::Red || type == TextureChannelType::Green ||
           type == TextureChannelType::Blue;
}

// The cost of representing channel s by channel d.
u32 ChannelCost(const TextureChannel& s, const TextureChannel& d)
{
    const TextureChannelType sourceType = s.GetType();
    u32 typeCost = 0;
    // The type field has seven bits, so values above Luminance can occur; as a source they skip
    // the switch and are priced by width alone.
    if (sourceType != d.GetType() && u32(sourceType) <= u32(TextureChannelType::Luminance))
    {
        switch (sourceType)
        {
        case TextureChannelType::None:
            return 0; // padding costs nothing to drop
        case TextureChannelType::Luminance:
            typeCost = IsColour(d.GetType()) ? kColourLuminanceCost : kTypeMismatchCost;
            break;
        case TextureChannelType::Red:
        case TextureChannelType::Green:
        case TextureChannelType::Blue:
            typeCost =
                d.GetType() == TextureChannelType::Luminance ? kColourLuminanceCost : kTypeMismatchCost;
            break;
        default: // Alpha
            typeCost = kTypeMismatchCost;
            break;
        }
    }
    const u32 difference = s.bits > d.bits ? u32(s.bits - d.bits) : u32(d.bits - s.bits);
    // Each bit of difference doubles the cost, and widening costs twice as much as narrowing by
    // the same amount. Equal widths give 1 << 3 = 8, 8 bits into 5 gives 1 << 6 = 64, and 5 bits
    // into 8 gives 1 << 7 = 128.
    const u32 shift = difference + (s.bits < d.bits ? 1u : 0u) + 3u;
    const u32 bitCost = 1u << (shift < 31 ? shift : 31); // saturates for absurd widths instead of wrapping
    // The largest result is 0x8000000 + 0x80000000 = 0x88000000, so the sum still fits in 32 bits.
    return typeCost + bitCost;
}
} // namespace

int Compare(const TexturePixelFormat& a, const TexturePixelFormat& b)
{
    if (int order = CompareValues(a.compression, b.compression))
    {
        return order;
    }
    if (int order = CompareValues(a.compressionSettings, b.compressionSettings))
    {
        return order;
    }
    if (int order = CompareValues(a.GetBitsPerPixel(), b.GetBitsPerPixel()))
    {
        return order;
    }
    for (u32 i = 0; i < kTextureMaxChannels; ++i)
    {
        if (int order = CompareChannels(a.channels[i], b.channels[i]))
        {
            return order;
        }
    }
    if (int order = CompareValues(a.numberFormat.fractionBits, b.numberFormat.fractionBits))
    {
        return order;
    }
    if (int order = CompareValues(a.numberFormat.IsFloatingPoint(), b.numberFormat.IsFloatingPoint()))
    {
        return order;
    }
    if (int order = CompareValues(a.numberFormat.GetEndianGroupSize(), b.numberFormat.GetEndianGroupSize()))
    {
        return order;
    }
    return CompareValues(a.numberFormat.GetEndianNumGroups(), b.numberFormat.GetEndianNumGroups());
}

u32 ChannelDistance(const TextureChannel* src, const TextureChannel* dst, u32 count)
{
    u32 distance = 0;
    for (u32 i = 0; i < count; ++i)
    {
        u32 bestCost = 0;
        u32 bestPosition = 0;
        for (u32 j = 0; j < count; ++j)
        {
            const u32 cost = ChannelCost(src[i], dst[j]);
            if (j == 0 || cost < bestCost)
            {
                bestCost = cost;
                bestPosition = j;
            }
        }
        // An equal-width match costs 8, which the division turns into 0, leaving only the position
        // term. R8 G8 B8 A8 against itself therefore gives 0 + 8 + 16 + 24 = 48, not 0; the result
        // is meaningful only relative to other distances.
        distance += bestCost / 16 + 8 * bestPosition;
    }
    return distance;
}

namespace
{
// Where one whole-byte channel lies: its type and sign, and the memory bytes of the texel that hold it, most
// significant first.
struct ChannelBytes
{
    u8 typeAndSign;
    u8 count;
    // The widest whole-byte channel has 248 bits, or 31 bytes, so these 32 entries are enough.
    u8 bytes[kTextureMaxChannels * 8];

    bool operator==(const ChannelBytes& o) const
    {
        if (typeAndSign != o.typeAndSign || count != o.count)
        {
            return false;
        }
        // Only the first count entries are compared, since LocateChannelBytes leaves the rest
        // unwritten.
        for (u32 i = 0; i < count; ++i)
        {
            if (bytes[i] != o.bytes[i])
            {
                return false;
            }
        }
        return true;
    }
};

// The channels of a raw integer format as memory bytes; false when some channel is not whole bytes or the
// endian chunk does not divide the texel.
bool LocateChannelBytes(const TexturePixelFormat& format, ChannelBytes (&located)[kTextureMaxChannels],
                        u32& channelCount)
{
    const TextureNumberFormat& number = format.numberFormat;
    if (format.compression != u8(TextureCompression::Raw) || number.fractionBits != 0 ||
        number.IsFloatingPoint())
    {
        return false;
    }
    const u32 bits = format.GetBitsPerPixel();
    const u32 groupSize = number.GetEndianGroupSize();
    const u32 groups = number.GetEndianNumGroups();
    const u32 chunk = groupSize * groups;
    // The getters return at least 1, so chunk is never 0 and the remainder is defined.
    if (bits == 0 || (bits & 7) != 0 || (bits / 8) % chunk != 0)
    {
        return false;
    }
    channelCount = 0;
    u32 start = 0; // in the texel's plain bit string, most significant bit first
    for (const TextureChannel& channel : format.channels)
    {
        if (channel.bits == 0)
        {
            // Absent channels get no entry, so the slot in which a format leaves its gap does not
            // affect the comparison. Padding that has bits is recorded like any other channel.
            continue;
        }
        if ((channel.bits & 7) != 0 || (start & 7) != 0)
        {
            return false;
        }
        ChannelBytes& out = located[channelCount++];
        out.typeAndSign = channel.typeAndSign;
        out.count = u8(channel.bits / 8);
        for (u32 i = 0; i < out.count; ++i)
        {
            // Plain byte p of the texel lies in chunk p / chunk; inside it, the groups are stored in reverse.
            const u32 plain = start / 8 + i;
            const u32 inChunk = plain % chunk;
            const u32 storedGroup = groups - 1 - inChunk / groupSize;
            // With four groups of one byte, plain byte 0 has storedGroup 3 and lands in byte 3.
            // With two groups of two bytes, plain byte 1 lands in byte 0 + 1 * 2 + 1 = 3: groups
            // swap places, but bytes inside a group keep their order.
            out.bytes[i] = u8(plain - inChunk + storedGroup * groupSize + inChunk % groupSize);
        }
        start += channel.bits;
    }
    return true;
}
} // namespace

bool HaveSameByteLayout(const TexturePixelFormat& a, const TexturePixelFormat& b)
{
    // Equal descriptions must be accepted here, because LocateChannelBytes rejects compressed,
    // fractional and floating-point formats even when both sides are identical.
    if (Compare(a, b) == 0)
    {
        return true;
    }
    if (a.GetBitsPerPixel() != b.GetBitsPerPixel())
    {
        return false;
    }
    ChannelBytes first[kTextureMaxChannels];
    ChannelBytes second[kTextureMaxChannels];
    u32 firstCount = 0;
    u32 secondCount = 0;
    if (!LocateChannelBytes(a, first, firstCount) || !LocateChannelBytes(b, second, secondCount) ||
        firstCount != secondCount)
    {
        return false;
    }
    // Searching in one direction is enough: the counts are equal and the channels of one format
    // occupy separate bytes, so two entries of first can't match the same entry of second.
    for (u32 i = 0; i < firstCount; ++i)
    {
        bool found = false;
        for (u32 j = 0; j < secondCount && !found; ++j)
        {
            found = first[i] == second[j];
        }
        if (!found)
        {
            return false;
        }
    }
    return true;
}

u32 CountBits(u32 value)
{
    u32 count = 0;
    // Each step clears the lowest set bit, so the loop runs once per set bit: 1100 becomes 1000,
    // then 0, giving 2.
    for (; value != 0; value &= value - 1)
    {
        ++count;
    }
    return count;
}
} // namespace Vellum
