// Projects an angular light-probe image onto the nine second-order spherical-harmonic coefficients per
// colour channel: the diffuse environment light the zephrane scene's core materials evaluate per normal.
#pragma once

#include "engine/containers/vector3.h"
#include "engine/types/asciistring.h"
#include "engine/types/basictypes.h"

#include <memory>

namespace Vellum
{
// Angular map: an N x N image whose centre looks along -z and whose rim circle along +z; pixels outside the
// inscribed circle are ignored. Use one object per image (the sums are not cleared between loads).
class GameScene_Zephrane_LightingImage
{
public:
    // The largest side accepted, in pixels.
    static constexpr s32 kMaxSize = 1024;
    static constexpr u32 kCoefficientCount = 9;

    GameScene_Zephrane_LightingImage() = default;

    // Multiplies the result.
    void SetScale(float scale) { m_scale = scale; }

    // The coefficients of the texture file at path ('\' read as '/'), in the order L00, L1-1, L10, L11, L2-2,
    // L2-1, L20, L21, L22, red, green and blue each; owned by the caller. Null without a message when the
    // file does not exist; null with a log line when it cannot be read or converted to 24-bit colour, or
    // when BuildFromPixels refuses it.
    std::unique_ptr<Vector3T<float>[]> Load(const AsciiString& path);
    // The same from width x height pixels of three bytes (red, green, blue), rows top first. Null with the
    // log "Lighting image too big. Aborting." when a side is above 1024, and with a log line when the image
    // is empty or not square.
    std::unique_ptr<Vector3T<float>[]> BuildFromPixels(const u8* pixels, s32 width, s32 height);

private:
    // Adds every pixel inside the circle, weighted by the solid angle it covers.
    void Project(const u8* pixels, s32 width, s32 height);
    void AddSample(const float pixel[3], float weight, float x, float y, float z);

    // pi in single precision, as the projection uses it.
    const float m_pi = 3.14159274f;
    // Sums per coefficient and channel, kept in double so a large image does not lose its small samples.
    double m_coefficients[kCoefficientCount][3] = {};
    float m_scale = 1.0f;
};
} // namespace Vellum
