// The light-probe projection onto spherical harmonics.
#include "engine/renderer/scenegraph/zephrane/gamescenezephranelightingimage.h"

#include "engine/debug/debugreport.h"
#include "engine/file/file.h"
#include "engine/texture/textureloader.h"
#include "engine/texture/texturesourcelock.h"
#include "engine/texture/utils/textureconverter.h"

#include <cmath>
#include <string>

namespace Vellum
{
// Turns a square light-probe image into nine colour coefficients of environment light. Load reads
// the file, brings it to 24-bit pixels and hands them to BuildFromPixels, which checks the
// dimensions and has Project visit the texels. Project works out a direction and a weight for each
// texel inside the circle, and AddSample adds its colour to the sums in m_coefficients. Only after
// the last texel are the sums multiplied by m_scale and copied out, so the scale must be set
// before the image is given.
std::unique_ptr<Vector3T<float>[]> GameScene_Zephrane_LightingImage::Load(const AsciiString& path)
{
    std::string name = path.c_str();
    for (char& c : name)
    {
        c = c == '\\' ? '/' : c;
    }
    if (!File::Exists(name.c_str()))
    {
        return nullptr;
    }
    TextureSourceLock lock(TextureLoader::CreateFromFile(name.c_str()));
    if (!lock.IsLocked())
    {
        DEBUG_LOG("GameScene_Zephrane_LightingImage::Load> '%s' could not be read.", name.c_str());
        return nullptr;
    }
    TextureData* data = lock.GetData();
    TextureData* converted = nullptr;
    if (!(data->m_info.format == TextureInfo::kFormatRGB888))
    {
        converted = TextureConverter::Convert(data, TextureInfo::kFormatRGB888);
        if (converted == nullptr)
        {
            DEBUG_LOG("GameScene_Zephrane_LightingImage::Load> '%s' cannot be converted to 24-bit colour.",
                      name.c_str());
            return nullptr;
        }
    }
    // Either the loaded image itself, which the lock owns, or the converted copy, which has to be
    // released below.
    TextureData* rgb = converted != nullptr ? converted : data;
    const s32 width = s32(rgb->m_info.width);
    const s32 height = s32(rgb->m_info.height);
    u32 size = 0;
    const u8* pixels = rgb->GetLayer(0, 0, size);
    std::unique_ptr<Vector3T<float>[]> result;
    // The product is taken in 64 bits because the size limit is checked later, in BuildFromPixels;
    // a 1024 x 1024 image needs 3145728 bytes here.
    if (pixels == nullptr || u64(size) < u64(width) * u64(height) * 3u)
    {
        DEBUG_LOG("GameScene_Zephrane_LightingImage::Load> '%s' holds fewer pixels than its size says.",
                  name.c_str());
    }
    else
    {
        result = BuildFromPixels(pixels, width, height);
    }
    // Released only after the projection, since pixels may point into this copy. The result holds
    // its own floats and does not depend on it.
    TextureConverter::ReleaseConverted(converted);
    return result;
}

std::unique_ptr<Vector3T<float>[]> GameScene_Zephrane_LightingImage::BuildFromPixels(const u8* pixels,
                                                                                     s32 width, s32 height)
{
    if (width > kMaxSize || height > kMaxSize)
    {
        DEBUG_LOG("Lighting image too big. Aborting.");
        return nullptr;
    }
    if (pixels == nullptr || width <= 0 || width != height)
    {
        DEBUG_LOG(
            "GameScene_Zephrane_LightingImage::BuildFromPixels> A light probe is a square image; %d x %d "
            "is refused.",
            width, height);
        return nullptr;
    }
    Project(pixels, width, height);
    std::unique_ptr<Vector3T<float>[]> result(new Vector3T<float>[kCoefficientCount]);
    for (u32 i = 0; i < kCoefficientCount; ++i)
    {
        result[i] =
            Vector3T<float>(float(m_coefficients[i][0]) * m_scale, float(m_coefficients[i][1]) * m_scale,
                            float(m_coefficients[i][2]) * m_scale);
    }
    return result;
}

void GameScene_Zephrane_LightingImage::Project(const u8* pixels, s32 width, s32 height)
{
    const float half = float(width) / 2.0f;
    // The radius of the map stands for an angle of pi, so its full width spans 2 pi. At 256 pixels
    // one texel covers about 0.0245 radians, and its square, about 0.0006, is the solid angle
    // before the distortion is corrected.
    const float texelAngle = 2.0f * m_pi / float(width);
    const float solidAngle = texelAngle * texelAngle;
    for (s32 y = 0; y < height; ++y)
    {
        for (s32 x = 0; x < width; ++x)
        {
            // Maps the pixel to -1 to 1 around the centre, with v turned over because rows run
            // downwards. For a width of 4, x = 0, 1, 2, 3 gives u = -1, -0.5, 0, 0.5.
            const float u = (float(x) - half) / half;
            const float v = (half - float(y)) / half;
            const float r = std::sqrt(u * u + v * v);
            if (r > 1.0f)
            {
                continue;
            }
            // The angle from -z grows linearly with the radius: r = 0 gives (0, 0, -1), r = 0.5 a
            // direction with z = 0, and r = 1 gives +z.
            const float theta = m_pi * r;
            const float phi = std::atan2(v, u);
            const float dx = std::sin(theta) * std::cos(phi);
            const float dy = std::sin(theta) * std::sin(phi);
            const float dz = -std::cos(theta);
            // In the image a ring's area grows with theta, on the sphere with sin(theta), so this
            // ratio corrects the weight. It falls to nearly 0 at the rim, where the whole circle
            // is one direction. The limit 1 is used near the centre to avoid 0 / 0.
            const float sinc = std::fabs(theta) < 0.0001f ? 1.0f : std::sin(theta) / theta;
            const u8* p = pixels + (size_t(y) * size_t(width) + size_t(x)) * 3u;
            const float colour[3] = {float(p[0]) / 255.0f, float(p[1]) / 255.0f, float(p[2]) / 255.0f};
            AddSample(colour, sinc * solidAngle, dx, dy, dz);
        }
    }
}

void GameScene_Zephrane_LightingImage::AddSample(const float pixel[3], float weight, float x, float y,
                                                 float z)
{
    // The direction must have unit length, because the 3zz - 1 term relies on it. For (0, 0, -1)
    // the third entry is -0.488603, the seventh 0.630784, and the others that depend on direction
    // are 0.
    const float basis[kCoefficientCount] = {
        0.282095f,
        0.488603f * y,
        0.488603f * z,
        0.488603f * x,
        1.092548f * x * y,
        1.092548f * y * z,
        0.315392f * (3.0f * z * z - 1.0f),
        1.092548f * x * z,
        0.546274f * (x * x - y * y),
    };
    for (u32 i = 0; i < kCoefficientCount; ++i)
    {
        for (u32 c = 0; c < 3; ++c)
        {
            m_coefficients[i][c] += double(pixel[c] * weight * basis[i]);
        }
    }
}
} // namespace Vellum
