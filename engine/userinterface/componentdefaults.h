// Values UI components start from: the default vertex that quads and hulls are filled with, and the empty
// vertex list a component hands out when it has none of its own.
#pragma once

#include "engine/basicgraphics/quadcustomvertex.h"

#include <vector>

namespace Vellum
{
// Position (0, 0, 0), normal (0, 0, 1), opaque white from the packed 0xFFFFFFFF, texture coordinate (0, 0).
inline constexpr QUADCUSTOMVERTEX DefaultVertex2D = []
{
    QUADCUSTOMVERTEX vertex{0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
    vertex.SetColour(0xFFFFFFFFu);
    return vertex;
}();

// The shared empty list, built on first use and living until exit; never modified.
const std::vector<QUADCUSTOMVERTEX>& EmptyVertexList();
} // namespace Vellum
