// The vector image texture source: locks forward to the renderer.
#include "engine/texture/vectorimageview.h"

#include "engine/debug/debugreport.h"

namespace Vellum
{
// Draws nothing itself: each Lock asks the shared renderer for an image with the stored
// parameters, and Unlock hands that image back. The setters store first and notify last, so a
// listener that locks from inside the notification gets the new state.
VectorImageView::VectorImageView(const SmartPtr<VectorImageRenderer>& renderer, const RenderParams& params)
    : m_renderer(renderer), m_params(params)
{
}

void VectorImageView::SetRenderParams(const RenderParams& params)
{
    m_params = params;
    NotifyChanged();
}

void VectorImageView::SetRenderer(const SmartPtr<VectorImageRenderer>& renderer, const RenderParams& params)
{
    m_renderer = renderer;
    m_params = params;
    NotifyChanged();
}

void VectorImageView::SetRenderer(const SmartPtr<VectorImageRenderer>& renderer)
{
    m_renderer = renderer;
    NotifyChanged();
}

TextureData* VectorImageView::Lock()
{
    if (m_renderer == nullptr)
    {
        DEBUG_LOG("VectorImageView::Lock> The view has no renderer; there is nothing to draw");
        return nullptr;
    }
    return m_renderer->Render(m_params);
}

void VectorImageView::Unlock(TextureData* data)
{
    if (m_renderer != nullptr)
    {
        m_renderer->ReleaseLayerData(data);
    }
    else
    {
        // Reached when the renderer was set to null after Lock, or with Lock's own null result,
        // whose deletion does nothing.
        delete data;
    }
}

AsciiString VectorImageView::Describe() const
{
    return AsciiString("Vector image");
}
} // namespace Vellum
