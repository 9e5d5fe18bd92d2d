// Tex1 reading: the header's format id picks the pixel format and the bits per texel the length must match.
#include "engine/texture/fileformats/tex1reader.h"

#include "engine/debug/debugreport.h"
#include "engine/texture/fileformats/channelletter.h"
#include "engine/texture/fileformats/singleleveltexturedata.h"

namespace Vellum
{
namespace
{
// Bytes 0 and 1 hold the base-2 logarithms of width and height, byte 2 the format id, bytes 4 to 7
// the image size as two little-endian u16. The reader looks at no other header byte.
constexpr u32 kHeaderSize = 12;
constexpr u32 kMaxLog2Size = 15; // 32768 texels, the largest power of two a u16 size holds
constexpr u32 kGroupsZero = 0;   // the number format stays all zero

// A row's place in kFormats is the format id stored in the file, so moving or dropping a row
// changes how existing files are read.
struct Tex1Format
{
    TextureCompression method;
    u8 settings;
    char channels[4][2]; // type letter and bits of channels 0 to 3; type '-' absent
    u32 groups;
    u32 bitsPerTexel; // 0: not checked
};

// Letters: A alpha, R red, G green, B blue.
constexpr Tex1Format kFormats[] = {
    {TextureCompression::Raw, 0, {{'R', 8}, {'G', 8}, {'B', 8}, {'-', 0}}, 1, 24},              // TF_8R8G8B
    {TextureCompression::Raw, 0, {{'A', 8}, {'B', 8}, {'G', 8}, {'R', 8}}, 4, 32},              // TF_8R8G8B8A
    {TextureCompression::Raw, 0, {{'A', 8}, {'B', 8}, {'G', 8}, {'R', 8}}, 4, 32},              // TF_8A8B8G8R
    {TextureCompression::Raw, 0, {{'A', 1}, {'B', 5}, {'G', 5}, {'R', 5}}, 2, 16},              // TF_1A5B5G5R
    {TextureCompression::Raw, 0, {{'A', 4}, {'B', 4}, {'G', 4}, {'R', 4}}, 2, 16},              // TF_4A4B4G4R
    {TextureCompression::Palette, 8, {{'A', 8}, {'B', 8}, {'G', 8}, {'R', 8}}, kGroupsZero, 8}, // _IDX8
    {TextureCompression::Palette, 4, {{'A', 8}, {'B', 8}, {'G', 8}, {'R', 8}}, kGroupsZero, 4}, // _IDX4
    {TextureCompression::Palette, 8, {{'A', 1}, {'B', 5}, {'G', 5}, {'R', 5}}, kGroupsZero, 8},
    {TextureCompression::Palette, 4, {{'A', 1}, {'B', 5}, {'G', 5}, {'R', 5}}, kGroupsZero, 4},
    {TextureCompression::Palette, 8, {{'A', 4}, {'B', 4}, {'G', 4}, {'R', 4}}, kGroupsZero, 8},
    {TextureCompression::Palette, 4, {{'A', 4}, {'B', 4}, {'G', 4}, {'R', 4}}, kGroupsZero, 4},
    {TextureCompression::PVR, 2, {{'R', 8}, {'G', 8}, {'B', 8}, {'A', 8}}, kGroupsZero, 0}, // TF_PVRTC2_RGBA
    {TextureCompression::PVR, 4, {{'R', 8}, {'G', 8}, {'B', 8}, {'A', 8}}, kGroupsZero, 0}, // TF_PVRTC4_RGBA
    {TextureCompression::PVR, 2, {{'R', 8}, {'G', 8}, {'B', 8}, {'-', 0}}, kGroupsZero, 0}, // TF_PVRTC2_RGB
    {TextureCompression::PVR, 4, {{'R', 8}, {'G', 8}, {'B', 8}, {'-', 0}}, kGroupsZero, 0}, // TF_PVRTC4_RGB
    {TextureCompression::Raw, 0, {{'R', 5}, {'G', 5}, {'B', 5}, {'A', 1}}, 2, 16},          // TF_5R5G5B1A
    {TextureCompression::Raw, 0, {{'R', 4}, {'G', 4}, {'B', 4}, {'A', 4}}, 2, 16},          // TF_4R4G4B4A
    {TextureCompression::Raw, 0, {{'R', 5}, {'G', 6}, {'B', 5}, {'-', 0}}, 2, 16},          // TF_5R6G5B
};
constexpr u32 kFormatCount = sizeof(kFormats) / sizeof(kFormats[0]);
// Catches an added or lost row, but not two swapped ones.
static_assert(kFormatCount == 18, "format ids 0 to 17");
constexpr u32 kDoubtfulOrderId = 2;

TexturePixelFormat MakePixelFormat(const Tex1Format& entry)
{
    TexturePixelFormat format{};
    format.compression = u8(entry.method);
    format.compressionSettings = entry.settings;
    // Palette and PVR rows take the all-zero number format; raw rows build theirs from their group
    // count.
    format.numberFormat = entry.groups == kGroupsZero ? TextureNumberFormat{0, 0}
                                                      : TextureNumberFormat::MakeInteger(1, entry.groups);
    for (u32 i = 0; i < kTextureMaxChannels; ++i)
    {
        format.channels[i] =
            TextureChannel::Make(ChannelTypeFromLetter(entry.channels[i][0]), u32(entry.channels[i][1]));
    }
    return format;
}

u16 ReadU16(const u8* bytes)
{
    // Joined byte by byte, so the result depends on neither the alignment of bytes nor the
    // machine's byte order: 0x00, 0x02 gives 512.
    return u16(bytes[0] | (bytes[1] << 8));
}
} // namespace

TextureData* ReadTex1(const u8* data, u32 size)
{
    // A bare header without texels is refused too. Past this test the 12 header bytes can be read
    // without further checks.
    if (data == nullptr || size <= kHeaderSize)
    {
        return nullptr;
    }
    const u32 log2Width = data[0];
    const u32 log2Height = data[1];
    const u32 id = data[2];
    // Must come before the table lookup and the shifts: a logarithm of 16 would turn the u16 size
    // below into 0.
    if (id >= kFormatCount || log2Width > kMaxLog2Size || log2Height > kMaxLog2Size)
    {
        return nullptr;
    }
    const Tex1Format& entry = kFormats[id];
    // The PVR rows (ids 11 to 14) hold 0 here, so for them the id and the size limits alone
    // decide.
    if (entry.bitsPerTexel != 0)
    {
        // Rows are rounded up to whole bytes: one texel of 4 bits takes (4 + 7) >> 3 = 1 byte. The
        // sum is 64 bits wide because 32768 x 32768 texels of 32 bits make 2^32 bytes, one more
        // than a u32 holds.
        const u64 rowBytes = ((u64(1) << log2Width) * entry.bitsPerTexel + 7) >> 3;
        // The match is exact, so trailing bytes refuse the file as well. With id 4 and logarithms
        // 3 and 2, 8 x 4 texels of 16 bits need 12 + 16 x 4 = 76 bytes.
        if (u64(size) != kHeaderSize + rowBytes * (u64(1) << log2Height))
        {
            return nullptr;
        }
    }
    // Allocated only after the last refusal, so no early return has to free it.
    SingleLevelTextureData* texture =
        new SingleLevelTextureData("Tex1", data + kHeaderSize, size - kHeaderSize);
    TextureInfo& info = texture->m_info;
    // The file still loads, with the same channel order as id 1. Warning this late keeps data of
    // other formats that fails the checks out of the log.
    if (id == kDoubtfulOrderId)
    {
        DEBUG_WARNING(
            "This may show up incorrectly, will need to have a look at the actual data to figure out "
            "what order this should be in");
    }
    // Replaces the whole description, so the image size has to be filled in afterwards.
    info = TextureInfo(TextureInfo::TT_2D, MakePixelFormat(entry), u16(1u << log2Width),
                       u16(1u << log2Height), 1, 1);
    info.imageWidth = ReadU16(data + 4);
    info.imageHeight = ReadU16(data + 6);
    return texture;
}
} // namespace Vellum
