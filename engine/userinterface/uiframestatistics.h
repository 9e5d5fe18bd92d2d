// The UI manager's frame counters: layer draws of this and the previous frame, components updated this
// frame, and the highest layer drawn so far.
#pragma once

#include "engine/types/basictypes.h"

namespace Vellum
{
class Component;

class UIFrameStatistics
{
public:
    // A layer draw of this frame; remembers the layer when it is the highest drawn so far.
    void OnLayerDrawn(int layer);
    // A component update of this frame (the component is not looked at).
    void OnComponentUpdated(Component* component);
    // Turns the frame over: this frame's layer draws become the last frame's, the counts restart at 0.
    // The highest layer drawn is kept.
    void EndFrame();
    // Forgets the highest layer drawn (back to -1).
    void ResetHighestLayerDrawn() { m_highestLayerDrawn = -1; }

    s32 GetHighestLayerDrawn() const { return m_highestLayerDrawn; }
    s32 GetLayerDrawsLastFrame() const { return m_layerDrawsLastFrame; }
    s32 GetLayerDrawsThisFrame() const { return m_layerDrawsThisFrame; }
    s32 GetComponentsUpdatedThisFrame() const { return m_componentsUpdatedThisFrame; }

private:
    s32 m_highestLayerDrawn = -1;
    s32 m_layerDrawsLastFrame = 0;
    s32 m_layerDrawsThisFrame = 0;
    s32 m_componentsUpdatedThisFrame = 0;
};
} // namespace Vellum
