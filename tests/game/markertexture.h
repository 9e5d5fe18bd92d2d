// Test helper: a texture that only stands for itself (nothing is uploaded), for code that only passes
// textures on or checks them for null.
#pragma once

#include "engine/texture/texture.h"
#include "engine/types/referencecounter.h"

namespace PulpstrikeTest
{
class MarkerTexture : public Vellum::Texture
{
public:
    void Set() override {}
    void Unset(Vellum::u32 unused) override { (void)unused; }
    Vellum::u32 GetNameHash() const override { return 0; }
    Vellum::u32 GetGLName() const override { return 0; }
    void OnContextLost(Vellum::DisplayManager* display) override { (void)display; }
    void OnContextRestored(Vellum::DisplayManager* display) override { (void)display; }
};

inline Vellum::SmartPtr<Vellum::Texture> MakeMarkerTexture()
{
    return Vellum::MakeSmartPtr<Vellum::Texture>(new MarkerTexture());
}
} // namespace PulpstrikeTest
