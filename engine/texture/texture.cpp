// The general texture, and the creation of a texture from a texture source.
#include "engine/texture/texture.h"

#include "engine/debug/debugreport.h"
#include "engine/texture/opengles2/texture2d_gles2.h"
#include "engine/texture/texturesource.h"
#include "engine/texture/texturesourcelock.h"

#include <utility>

namespace Vellum
{
Texture::~Texture() = default;

AsciiString Texture::Describe() const
{
    return AsciiString("<Texture base class>(Not overloaded!)");
}

void Texture::ReleaseGL() {}

void Texture::Upload() {}

SmartPtr<Texture> CreateTexture(SmartPtr<TextureSource> source, u32 fitMode)
{
    if (!source)
    {
        return SmartPtr<Texture>();
    }
    // Held locked while the texture is made, so its first upload finds the data already loaded.
    TextureSourceLock lock(source);
    if (!lock.IsLocked())
    {
        DEBUG_PANIC("Failed to lock the texture source '%s'", source->Describe().c_str());
        return SmartPtr<Texture>();
    }
    switch (lock.GetData()->m_info.type)
    {
    case TextureInfo::TT_2D:
        return SmartPtr<Texture>(Texture2D_GLES2::Create(source, 0, fitMode));
    case TextureInfo::TT_3D:
    case TextureInfo::TT_CUBE:
        DEBUG_PANIC("Not implemented!");
        return SmartPtr<Texture>();
    default:
        DEBUG_PANIC("Failed to determine the texture type!");
        return SmartPtr<Texture>();
    }
}
} // namespace Vellum
