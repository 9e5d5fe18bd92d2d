// A batch of soft shadow quads under one texture (the fruit's in play, or the menu fruit's and bombs'):
// built on the stack every frame, filled quad by quad and drawn as one triangle strip per 85 quads.
#pragma once

#include "engine/mesh/gles2/immediatevertex.h"
#include "engine/texture/texture.h"
#include "engine/types/referencecounter.h"
#include "game/utils/quadvertices.h"

namespace Pulpstrike
{
class ShadowBatch
{
public:
    // What one 24576-byte buffer of 48-byte vertices holds in whole quads.
    static constexpr int kQuads = 85;

    // Without a texture nothing is added or drawn.
    explicit ShadowBatch(Vellum::SmartPtr<Vellum::Texture> texture);

    // One white quad of centre (x, y) and half-size halfSize at z -5000, alpha clamped to 0..255. A full
    // batch is drawn before the next quad, so any number of shadows fit.
    void Add(float x, float y, float halfSize, int alpha);
    // Draws what was added under the texture and the world stack, and empties the batch.
    void Flush();

    int GetQuadCount() const { return m_quads; }
    const Vellum::ImmediateVertex* GetVertices() const { return m_vertices; }

private:
    Vellum::SmartPtr<Vellum::Texture> m_texture;
    Vellum::ImmediateVertex m_vertices[kQuads * kQuadVertexCount];
    int m_quads = 0;
};
} // namespace Pulpstrike
