// A plain rectangle in the component's world colour, clipped like every visual: drawn as one triangle fan
// of its clipped hull with the UI manager's white placeholder texture (2). Main thread only.
#pragma once

#include "engine/basicgraphics/quadcustomvertex.h"
#include "engine/userinterface/componentvisual.h"

#include <vector>

namespace Vellum
{
class ComponentQuad : public ComponentVisual
{
public:
    ComponentQuad();
    ~ComponentQuad() override = default;

    static const ComponentType& GetStaticType();

    // The visual's step, then the draw list: the clipped hull in reverse order in the world colour, empty
    // when the hull is (off screen or clipped away).
    void Update(float dt) override;
    // Records the draw list into the 2D renderer's open block, unless it is empty or there is no placeholder
    // texture 2. The list stays in place until the next update, as the renderer needs until its End.
    void Draw() override;
    // The local rectangle with texture coordinates (0, 0) to (1, 1) from the top-left corner.
    void BuildQuad(ClipHull& hull) override;

    const std::vector<QUADCUSTOMVERTEX>& GetDrawList() const { return m_drawList; }

private:
    std::vector<QUADCUSTOMVERTEX> m_drawList;
};
} // namespace Vellum
