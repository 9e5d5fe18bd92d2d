// A texture source whose pixels a vector image renderer draws on demand, at the size and placement the owner
// asks for (the vector image quad sets them from the quad's on-screen shape).
#pragma once

#include "engine/texture/texturesource.h"
#include "engine/texture/vectorrenderers/vectorimagerenderer.h"

namespace Vellum
{
// Keeps no pixels: every Lock renders anew with the current parameters and returns a new image, handed back
// to the renderer by Unlock. Changing the parameters or the renderer fires the change event (always, even for
// equal values), so textures over the view upload again. Held through SmartPtr; main thread only.
class VectorImageView : public TextureSource
{
public:
    // Holds a reference to renderer (which must not be null). Fires nothing.
    VectorImageView(const SmartPtr<VectorImageRenderer>& renderer, const RenderParams& params);

    void SetRenderParams(const RenderParams& params);
    void SetRenderer(const SmartPtr<VectorImageRenderer>& renderer, const RenderParams& params);
    void SetRenderer(const SmartPtr<VectorImageRenderer>& renderer);
    const RenderParams& GetRenderParams() const { return m_params; }

    // A new image from the renderer (owned by the caller until Unlock); null without a renderer.
    TextureData* Lock() override;
    void Unlock(TextureData* data) override;
    // 0: the pixels come from no file.
    u32 GetNameHash() const override { return 0; }
    // "Vector image".
    AsciiString Describe() const override;

private:
    SmartPtr<VectorImageRenderer> m_renderer;
    RenderParams m_params;
};
} // namespace Vellum
