// Test helper: a texture of a given size that needs no GL and draws nothing, for code that only reads a
// picture's size or passes it on.
#pragma once

#include "engine/texture/texture.h"
#include "engine/types/referencecounter.h"

namespace PulpstrikeTest
{
// A texture of width x height pixels that draws nothing.
class SizedTexture : public Vellum::Texture
{
public:
    SizedTexture(int width, int height)
    {
        static_cast<Vellum::TextureInfo&>(m_info) =
            Vellum::TextureInfo(Vellum::TextureInfo::TT_2D, Vellum::TextureInfo::kFormatRGBA8888, Vellum::u16(width),
                                Vellum::u16(height), 1, 1);
    }
    void Set() override {}
    void Unset(Vellum::u32 unused) override { (void)unused; }
    Vellum::u32 GetNameHash() const override { return 0; }
    Vellum::u32 GetGLName() const override { return 0; }
    void OnContextLost(Vellum::DisplayManager* display) override { (void)display; }
    void OnContextRestored(Vellum::DisplayManager* display) override { (void)display; }
};

inline Vellum::SmartPtr<Vellum::Texture> MakeSizedTexture(int width, int height)
{
    return Vellum::MakeSmartPtr<Vellum::Texture>(new SizedTexture(width, height));
}
} // namespace PulpstrikeTest
