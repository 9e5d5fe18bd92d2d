// The flat texture interface, its clip mesh and the checked cast.
#include "engine/texture/texture2d.h"

#include "engine/debug/debugreport.h"

namespace Vellum
{
TextureClipMesh::~TextureClipMesh() = default;

Texture2D::Texture2D()
{
    m_info.type = TextureInfo::TT_2D;
}

Texture2D::~Texture2D() = default;

Texture2D* Texture2D::Cast(Texture* texture)
{
    if (texture == nullptr)
    {
        return nullptr;
    }
    // The type decides; the class check keeps a mislabelled texture from being used as the wrong class.
    Texture2D* flat =
        texture->GetInfo().type == TextureInfo::TT_2D ? dynamic_cast<Texture2D*>(texture) : nullptr;
    if (flat == nullptr)
    {
        DEBUG_PANIC("Tried to use a non-2D 'Texture' instance as a 'Texture2D'");
    }
    return flat;
}

SmartPtr<Texture2D> Texture2D::Cast(const SmartPtr<Texture>& texture)
{
    return SmartPtr<Texture2D>(Cast(texture.Get()));
}
} // namespace Vellum
