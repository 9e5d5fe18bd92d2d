// The flat texture that sprites, UI components, fonts and the 2D renderer draw with, and its checked cast
// from the general texture.
#pragma once

#include "engine/texture/texture.h"
#include "engine/texture/textureclipmesh.h"

namespace Vellum
{
// Its description's type is TT_2D. The platform's 2D texture fills the description and the clip mesh when
// it uploads.
class Texture2D : public Texture, public TextureClipMesh
{
public:
    ~Texture2D() override;

    // The hash of the texture's file name, 0 when it has none; also the key of its clip mesh.
    u32 GetNameHash() const override = 0;

    // The same object as a Texture2D. Null for null; null after the panic "Tried to use a non-2D 'Texture'
    // instance as a 'Texture2D'" when the texture is not a 2D texture.
    static Texture2D* Cast(Texture* texture);
    static SmartPtr<Texture2D> Cast(const SmartPtr<Texture>& texture);

protected:
    Texture2D();
};
} // namespace Vellum
