// The debug wire boxes of model bounds, drawn through the immediate primitives: the drawer that
// BinModelBounds::DebugDraw (engine/renderer, which cannot include the mesh area) calls once it is installed.
#pragma once

#include "engine/containers/colour.h"
#include "engine/containers/vector3.h"

namespace Vellum
{
// Draws the box from worldMin to worldMax in world coordinates: alpha blending off, the world stack reset to
// the identity and applied alone, then, every vertex in colour, the lower face (z = worldMin.z) and the upper
// face as closed line strips of five vertices and the four upright edges as strips of two, lower corner
// first. Render thread, with the GL context and the shader manager made.
void DrawBoundsWireBox(const Vector3T<float>& worldMin, const Vector3T<float>& worldMax, Colour colour);

// Makes DrawBoundsWireBox the drawer of every BinModelBounds::DebugDraw. Whoever shows the debug boxes (the
// owner of a scene graph whose m_drawBounds is set) calls it once; again changes nothing.
void InstallBoundsWireBoxDrawer();
} // namespace Vellum
