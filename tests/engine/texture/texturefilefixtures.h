// Test helpers for the texture file readers: little-endian byte building, and the damage sweep every reader
// must survive.
#pragma once

#include "engine/texture/texturesource.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace VellumTest
{
// Appends little-endian values to a byte vector.
struct Bytes
{
    std::vector<Vellum::u8> data;

    Bytes& U8(Vellum::u32 v)
    {
        data.push_back(Vellum::u8(v));
        return *this;
    }
    Bytes& U16(Vellum::u32 v) { return U8(v).U8(v >> 8); }
    Bytes& U32(Vellum::u32 v) { return U16(v).U16(v >> 16); }
    Bytes& F32(float f)
    {
        Vellum::u32 v = 0;
        std::memcpy(&v, &f, 4);
        return U32(v);
    }
    Bytes& Fill(Vellum::u32 count, Vellum::u8 first = 0)
    {
        for (Vellum::u32 i = 0; i < count; ++i)
        {
            data.push_back(Vellum::u8(first + i));
        }
        return *this;
    }
    Bytes& Append(const std::vector<Vellum::u8>& more)
    {
        data.insert(data.end(), more.begin(), more.end());
        return *this;
    }
    Vellum::u32 Size() const { return Vellum::u32(data.size()); }
};

// The four channels as "R5 G6 B5 X0" (X for type None), for comparing descriptions.
inline std::string ChannelsText(const Vellum::TexturePixelFormat& format)
{
    static const char* kLetters = "XARGBL";
    std::string text;
    for (const Vellum::TextureChannel& channel : format.channels)
    {
        text += (text.empty() ? "" : " ") + std::string(1, kLetters[Vellum::u32(channel.GetType()) % 6]) +
                std::to_string(channel.bits);
    }
    return text;
}

using TextureReader = Vellum::TextureData* (*)(const Vellum::u8* data, Vellum::u32 size);

// Reads every level the result describes, byte by byte, so that a level pointing outside its file shows
// under AddressSanitizer.
inline void TouchEveryLevel(Vellum::TextureData& texture)
{
    for (Vellum::u32 layer = 0; layer < texture.m_info.layers; ++layer)
    {
        for (Vellum::u32 mip = 0; mip < texture.m_info.mipmaps; ++mip)
        {
            Vellum::u32 size = 0;
            const Vellum::u8* level = texture.GetLayer(layer, mip, size);
            volatile Vellum::u32 sum = 0;
            for (Vellum::u32 i = 0; level != nullptr && i < size; ++i)
            {
                sum = sum + level[i];
            }
        }
    }
}

// Every strict prefix of a valid file is refused; random damages (a few bytes changed, possibly cut short)
// either are refused or give a texture whose levels can all be read. Each case reads from a heap copy of
// exactly its length, so reads past the end show under AddressSanitizer.
inline void ExpectTruncationsRefusedAndDamageSurvived(TextureReader reader,
                                                      const std::vector<Vellum::u8>& valid,
                                                      Vellum::u32 damages = 400)
{
    ReportCapture quiet;
    auto readCopy = [&](const std::vector<Vellum::u8>& bytes)
    {
        std::unique_ptr<Vellum::u8[]> copy(new Vellum::u8[bytes.empty() ? 1 : bytes.size()]);
        std::copy(bytes.begin(), bytes.end(), copy.get());
        std::unique_ptr<Vellum::TextureData> texture(reader(copy.get(), Vellum::u32(bytes.size())));
        if (texture)
        {
            TouchEveryLevel(*texture);
        }
        return texture != nullptr;
    };
    ASSERT_TRUE(readCopy(valid)) << "the valid file is not read";
    for (size_t length = 0; length < valid.size(); ++length)
    {
        const std::vector<Vellum::u8> prefix(valid.begin(), valid.begin() + std::ptrdiff_t(length));
        EXPECT_FALSE(readCopy(prefix))
            << "a prefix of " << length << " of " << valid.size() << " bytes was accepted";
    }
    std::mt19937 random(12345);
    for (Vellum::u32 i = 0; i < damages; ++i)
    {
        std::vector<Vellum::u8> damaged = valid;
        const Vellum::u32 changes = 1 + random() % 4;
        for (Vellum::u32 c = 0; c < changes; ++c)
        {
            // Mostly the header, where the counts and sizes live.
            const size_t span = random() % 2 ? std::min<size_t>(damaged.size(), 64) : damaged.size();
            damaged[random() % span] = Vellum::u8(random());
        }
        if (random() % 3 == 0)
        {
            damaged.resize(random() % damaged.size());
        }
        readCopy(damaged);
    }
}
} // namespace VellumTest
