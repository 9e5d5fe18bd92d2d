// Texture descriptions: construction, the pixel-format text dump and the stream form.
#include "engine/texture/textureinfo.h"

#include "engine/debug/debugreport.h"
#include "engine/file/datastreamreader.h"
#include "engine/file/datastreamwriter.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

namespace Vellum
{
namespace
{
// Builds texture descriptions, prints pixel formats as text and moves descriptions through a
// 32-byte stream form. The dump checks values against the counts below before it looks up a name,
// so a stray value prints as Unknown. The two TextureInfo stream operators mirror each other field
// by field and convert the number format's flags between the memory and stream layouts, so a
// change of order or width in one has to be made in the other too.
constexpr const char* kCompressionNames[] = {"Raw", "DXT", "PVR", "ETC", "Palette"};
constexpr const char* kChannelTypeNames[] = {"None", "Alpha", "Red", "Green", "Blue", "Luminance"};
constexpr u32 kCompressionMethodCount = 5;
constexpr u32 kChannelTypeCount = 6;
static_assert(sizeof(kCompressionNames) / sizeof(kCompressionNames[0]) == kCompressionMethodCount,
              "one name per compression method");
static_assert(sizeof(kChannelTypeNames) / sizeof(kChannelTypeNames[0]) == kChannelTypeCount,
              "one name per channel type");
// The dump indexes the name table with the raw value, so Palette has to own the last slot; if its
// value moves, the build stops here.
static_assert(u32(TextureCompression::Palette) + 1 == kCompressionMethodCount);
static_assert(u32(TextureChannelType::Luminance) + 1 == kChannelTypeCount);

constexpr const char* kLineEnd = "\r\n";

// The attribute counts text as argument 1, which lets the compiler check each call's values
// against its format string.
void AppendLine(std::string& text, const char* format, ...) __attribute__((format(printf, 2, 3)));

void AppendLine(std::string& text, const char* format, ...)
{
    // A line is cut at 255 characters plus the terminating zero; the formats used below stay well
    // under that.
    char line[256];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof(line), format, args);
    va_end(args);
    text += line;
}

constexpr TexturePixelFormat MakeRawByteFormat(bool withAlpha)
{
    using T = TextureChannelType;
    // Without alpha the channels are R8 G8 B8 None, the same values as the byte RGB row of the
    // upload table. That table's byte RGBA row lists A, B, G, R in 4 groups, so the format made
    // here with alpha is not equal to it.
    return TexturePixelFormat{
        u8(TextureCompression::Raw),
        0,
        TextureNumberFormat::MakeInteger(1, 1),
        {TextureChannel::Make(T::Red, 8), TextureChannel::Make(T::Green, 8), TextureChannel::Make(T::Blue, 8),
         withAlpha ? TextureChannel::Make(T::Alpha, 8) : TextureChannel::Make(T::None, 0)}};
}
} // namespace

// Both values are constant-initialised, so static initialisers in other source files can use them
// whatever the order they run in.
const TexturePixelFormat TextureInfo::kFormatRGB888 = MakeRawByteFormat(false);
const TexturePixelFormat TextureInfo::kFormatRGBA8888 = MakeRawByteFormat(true);

TextureInfo::TextureInfo()
    : format{}, type(TT_2D), width(1), height(1), layers(1), mipmaps(1), contentRect(0, 0, 0, 0),
      imageWidth(1), imageHeight(1)
{
}

// The picture is taken to fill the texture; a caller that padded or scaled it has to set
// imageWidth and imageHeight afterwards.
TextureInfo::TextureInfo(TextureType type_, const PixelFormat& format_, u16 width_, u16 height_, u16 layers_,
                         u16 mipmaps_)
    : format(format_), type(type_), width(width_), height(height_), layers(layers_), mipmaps(mipmaps_),
      contentRect(0, 0, 0, 0), imageWidth(width_), imageHeight(height_)
{
}

void TextureInfo::FormatToString(const PixelFormat* pixelFormat, char* out, u32 outSize)
{
    // With outSize 0 the unsigned outSize - 1 below would wrap to a huge length.
    if (out == nullptr || outSize == 0)
    {
        return;
    }
    std::string text;
    if (pixelFormat == nullptr)
    {
        text = "NULL";
    }
    else
    {
        // The field can hold values that name no method, for example after reading a stream, so it
        // is checked before it indexes the name table.
        if (pixelFormat->compression < kCompressionMethodCount)
        {
            AppendLine(text, "Compression : %s, Settings : %i%s", kCompressionNames[pixelFormat->compression],
                       int(pixelFormat->compressionSettings), kLineEnd);
        }
        else
        {
            AppendLine(text, "Compression : Unknown(%i), Settings : %i%s", int(pixelFormat->compression),
                       int(pixelFormat->compressionSettings), kLineEnd);
        }
        const NumberFormat& number = pixelFormat->numberFormat;
        // Group size and count are printed as stored, one less than their real values:
        // kFormatRGBA8888, with one 1-byte group, shows 0 for both.
        AppendLine(
            text,
            "NumberFormat: [ fractionBits=%i, floatingPoint=%i, endianGroupSize=%i, endianNumGroups=%i ]%s",
            int(number.fractionBits), number.IsFloatingPoint() ? 1 : 0, int(number.GetEndianGroupSize() - 1),
            int(number.GetEndianNumGroups() - 1), kLineEnd);
        // Unused channels get a line as well, so the dump has the same number of lines for each
        // format; kFormatRGB888 ends with a None channel of 0 Bits.
        for (u32 i = 0; i < kTextureMaxChannels; ++i)
        {
            const TextureChannel& channel = pixelFormat->channels[i];
            const char* sign = channel.IsSigned() ? "Signed" : "Unsigned";
            const u32 channelType = u32(channel.GetType());
            if (channelType < kChannelTypeCount)
            {
                AppendLine(text, "Channel %i : %s %s, %i Bits%s", int(i), sign,
                           kChannelTypeNames[channelType], int(channel.bits), kLineEnd);
            }
            else
            {
                AppendLine(text, "Channel %i : %s Unknown(%i), %i Bits%s", int(i), sign, int(channelType),
                           int(channel.bits), kLineEnd);
            }
        }
    }
    // One byte is kept for the terminating zero: "NULL" fits whole when outSize is 5 and becomes
    // "NUL" when it is 4.
    const size_t length = text.size() < outSize - 1 ? text.size() : outSize - 1;
    std::memcpy(out, text.data(), length);
    out[length] = '\0';
}

DataStreamReader& operator>>(DataStreamReader& reader, TextureChannel& channel)
{
    reader >> channel.bits;
    reader >> channel.typeAndSign;
    return reader;
}

DataStreamReader& operator>>(DataStreamReader& reader, TextureInfo& info)
{
    reader >> info.format.compression;
    reader >> info.format.compressionSettings;
    reader >> info.format.numberFormat.fractionBits;
    // The stream packs the number format's flags differently from memory: floatingPoint in bit 7, the
    // group size in bits 4 to 6 and the group count in bits 0 to 3.
    u8 packed = 0;
    reader >> packed;
    // In memory floatingPoint is bit 0, the group size bits 1 to 3 and the group count bits 4 to
    // 7. A packed 0x93 splits into 1, 1 and 3 and is stored as 0x33. Size and count are stored
    // less one in both layouts, so neither needs adjusting.
    const u32 floatingPoint = (packed >> 7) & 1u;
    const u32 groupSize = (packed >> 4) & 7u;
    const u32 numGroups = packed & 15u;
    info.format.numberFormat.layout = u8(floatingPoint | (groupSize << 1) | (numGroups << 4));

    DEBUG_ASSERT_MSG(!reader.ReadError(), "DataStreamReader(std::vector): Unexpected end of stream!");
    reader >> info.format.channels;

    s32 value = 0;
    reader >> value;
    DEBUG_ASSERT_MSG(value >= 0 && value < TextureInfo::TT_MAX, "Read bad TextureType value from stream!");
    // The enum has s32 as its fixed underlying type, so the cast is well defined even for a value
    // that names no enumerator.
    info.type = TextureInfo::TextureType(value);
    reader >> info.width;
    reader >> info.height;
    reader >> info.layers;
    reader >> info.mipmaps;
    reader >> info.imageWidth;
    reader >> info.imageHeight;
    return reader;
}

DataStreamWriter& operator<<(DataStreamWriter& writer, const TextureChannel& channel)
{
    writer << channel.bits;
    writer << channel.typeAndSign;
    return writer;
}

DataStreamWriter& operator<<(DataStreamWriter& writer, const TextureInfo& info)
{
    const TextureNumberFormat& number = info.format.numberFormat;
    writer << info.format.compression;
    writer << info.format.compressionSettings;
    writer << number.fractionBits;
    // The stream's packing of the flags: floatingPoint in bit 7, group size - 1 in bits 4 to 6, group
    // count - 1 in bits 0 to 3.
    const u32 packed = (number.IsFloatingPoint() ? 0x80u : 0u) |
                       (((number.GetEndianGroupSize() - 1) & 7u) << 4) |
                       ((number.GetEndianNumGroups() - 1) & 15u);
    // The cast makes this a single byte; written as a u32 it would shift the fields that follow. A
    // group size of 1 with 4 groups gives 0x03.
    writer << u8(packed);
    for (const TextureChannel& channel : info.format.channels)
    {
        writer << channel;
    }
    // Four bytes, matching the s32 the reader takes before it converts to the enum.
    writer << s32(info.type);
    writer << info.width;
    writer << info.height;
    writer << info.layers;
    writer << info.mipmaps;
    writer << info.imageWidth;
    // The total is kStreamSize: 4 single bytes, 4 channels of 2, the type's 4, four 2-byte sizes
    // and two 4-byte picture sizes, 4 + 8 + 4 + 8 + 8 = 32.
    writer << info.imageHeight;
    return writer;
}
} // namespace Vellum
