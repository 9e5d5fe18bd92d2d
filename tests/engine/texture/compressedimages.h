// Test helpers: block-compressed images of random blocks (any bytes are valid DXT and ETC1 blocks) with the
// colours they must draw as, taken from the engine's own block decoders.
#pragma once

#include "engine/texture/compression/blockdecoder.h"
#include "engine/texture/memoryblocktexturesource.h"
#include "tests/engine/texture/texturedraw.h"

#include <random>
#include <string>
#include <vector>

namespace VellumTest
{
struct CompressedImage
{
    Vellum::TextureInfo info;
    std::vector<Vellum::u8> blocks;
    std::vector<Rgba> colours; // row by row; alpha 255 where the format has none
};

// A format of the given method and settings with the channels given (number format all zero, as the GL
// table describes compressed data).
inline Vellum::TexturePixelFormat Compressed(Vellum::TextureCompression method, Vellum::u8 settings,
                                             std::vector<Vellum::TextureChannel> channels = {})
{
    Vellum::TexturePixelFormat format{Vellum::u8(method), settings, Vellum::TextureNumberFormat{0, 0}, {}};
    for (size_t i = 0; i < channels.size() && i < Vellum::kTextureMaxChannels; ++i)
    {
        format.channels[i] = channels[i];
    }
    return format;
}

inline Vellum::TexturePixelFormat Dxt(Vellum::u8 variant)
{
    using T = Vellum::TextureChannelType;
    using Vellum::TextureChannel;
    return Compressed(Vellum::TextureCompression::DXT, variant,
                      {TextureChannel::Make(T::Blue, 8), TextureChannel::Make(T::Green, 8),
                       TextureChannel::Make(T::Red, 8), TextureChannel::Make(variant == 1 ? T::None : T::Alpha, 8)});
}

inline Vellum::TexturePixelFormat Etc1()
{
    return Compressed(Vellum::TextureCompression::ETC, 1);
}

// width x height texels (multiples of 4) of random blocks of blockBytes each.
inline CompressedImage MakeCompressedImage(const Vellum::TexturePixelFormat& format, Vellum::u32 blockBytes,
                                           Vellum::u16 width, Vellum::u16 height, Vellum::u32 seed)
{
    using namespace Vellum;
    CompressedImage image;
    image.info = TextureInfo(TextureInfo::TT_2D, format, width, height, 1, 1);
    std::mt19937 random(seed);
    image.blocks.resize(size_t(width / 4) * (height / 4) * blockBytes);
    for (u8& byte : image.blocks)
    {
        byte = u8(random());
    }
    const TexturePixelFormat decodedFormat = GetDecodedFormat(format);
    const u32 texelBytes = decodedFormat.GetBitsPerPixel() / 8;
    std::vector<u8> decoded(size_t(width) * height * texelBytes);
    DecodeCompressedLevel(format, image.blocks.data(), u32(image.blocks.size()), width, height, decoded.data(),
                          decoded.size());
    for (size_t i = 0; i < size_t(width) * height; ++i)
    {
        const u8* texel = &decoded[i * texelBytes];
        Rgba colour{255, 255, 255, 255};
        for (u32 c = 0; c < kTextureMaxChannels; ++c)
        {
            const TextureChannel& channel = decodedFormat.channels[c];
            const int slot = channel.GetType() == TextureChannelType::Red     ? 0
                             : channel.GetType() == TextureChannelType::Green ? 1
                             : channel.GetType() == TextureChannelType::Blue  ? 2
                             : channel.GetType() == TextureChannelType::Alpha ? 3
                                                                              : -1;
            if (slot >= 0 && channel.bits == 8)
            {
                colour[size_t(slot)] = texel[c];
            }
        }
        image.colours.push_back(colour);
    }
    return image;
}

inline Vellum::SmartPtr<Vellum::MemoryBlockTextureSource> SourceOf(const CompressedImage& image,
                                                                   const char* name)
{
    return Vellum::SmartPtr<Vellum::MemoryBlockTextureSource>(new Vellum::MemoryBlockTextureSource(
        image.info, image.blocks.data(), Vellum::u32(image.blocks.size()), name));
}

// The first few texels (by index) whose drawn colour differs from the expected one by more than tolerance in
// a compared channel (alpha only when compareAlpha), as text; empty when all match.
inline std::string ColourMismatches(const std::vector<Rgba>& drawn, const std::vector<Rgba>& expected,
                                    int tolerance, bool compareAlpha)
{
    if (drawn.size() != expected.size())
    {
        return "drew " + std::to_string(drawn.size()) + " texels, expected " + std::to_string(expected.size());
    }
    std::string text;
    int shown = 0;
    for (size_t i = 0; i < drawn.size() && shown < 4; ++i)
    {
        for (int c = 0; c < (compareAlpha ? 4 : 3); ++c)
        {
            if (std::abs(drawn[i][size_t(c)] - expected[i][size_t(c)]) > tolerance)
            {
                text += "texel " + std::to_string(i) + " channel " + std::to_string(c) + ": drawn " +
                        std::to_string(drawn[i][size_t(c)]) + ", expected " +
                        std::to_string(expected[i][size_t(c)]) + "\n";
                ++shown;
                break;
            }
        }
    }
    return text;
}
} // namespace VellumTest
