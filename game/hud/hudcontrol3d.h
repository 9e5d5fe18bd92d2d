// A HUD control that shows a texture as a quad of its scale, turned by its rotation and placed at its screen
// position, in its colour times the pass's tint.
#pragma once

#include "engine/containers/vector2.h"
#include "engine/renderer/scenegraph/gamebinmodel.h"
#include "engine/texture/texture.h"
#include "engine/types/referencecounter.h"
#include "game/hud/hudcontrol.h"

namespace Pulpstrike
{
class HUDQuadBackend;

// Main thread only.
class HUDControl3d : public HUDControl
{
public:
    HUDControl3d();
    ~HUDControl3d() override;

    // Nothing without a texture or with a colour of alpha 0 (no matrix is touched). Otherwise the quad of
    // m_scale, rotated about z by m_rotation (the 16-bit angle of degrees x 182.0 truncated, table sine and
    // cosine) when it is not 0, moved to GetScreenPosition, showing m_uvMin..m_uvMax in
    // TintColour(m_colour, tint).
    void Draw(const Vector3* tint) override;
    int GetControlType() const override { return kType3d; }

    // The world matrix Draw uses: scale, then rotation, then translation.
    Matrix44 BuildWorldMatrix() const;

    // The widgets' pictures: the unit quad scaled to size (x, y) and moved to centre, with texture set around
    // it (null: untextured), in colour, showing u uMin..uMax and v vMin..vMax.
    static void DrawTextureQuad(Vellum::Texture* texture, const Vector3& centre, const Vector2& size, Colour colour,
                                float uMin = 0.0f, float uMax = 1.0f, float vMin = 0.0f, float vMax = 1.0f);

    // Puts backend (not owned; null: the engine's matrix stack and immediate quad) under every control's
    // Draw and returns the one it replaces.
    static HUDQuadBackend* SetQuadBackend(HUDQuadBackend* backend);
    // The engine's backend, for a backend that passes the draws on (a counter, a tracer).
    static HUDQuadBackend* GetEngineQuadBackend();

    Vellum::SmartPtr<Vellum::Texture> m_texture;
    Vellum::SmartPtr<Vellum::GameBinModel> m_model; // held for subclasses; never drawn here
};
} // namespace Pulpstrike
