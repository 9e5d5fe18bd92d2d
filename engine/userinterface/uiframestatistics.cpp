// The UI manager's frame counters.
#include "engine/userinterface/uiframestatistics.h"

namespace Vellum
{
void UIFrameStatistics::OnLayerDrawn(int layer)
{
    ++m_layerDrawsThisFrame;
    if (layer > m_highestLayerDrawn)
    {
        m_highestLayerDrawn = layer;
    }
}

void UIFrameStatistics::OnComponentUpdated(Component* /*component*/)
{
    ++m_componentsUpdatedThisFrame;
}

void UIFrameStatistics::EndFrame()
{
    m_componentsUpdatedThisFrame = 0;
    // The copy has to come before the reset below: after 5 draws it hands 5 to the last frame,
    // where the reverse order would always hand over 0.
    m_layerDrawsLastFrame = m_layerDrawsThisFrame;
    m_layerDrawsThisFrame = 0;
}
} // namespace Vellum
