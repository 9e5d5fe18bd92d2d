// A bomb blast (entity type 5): one light ray thrown by an exploded bomb, a wedge narrow at the bomb and
// wide at its far end, turned at a random angle, that grows for 3 s and is then recycled. Rays draw nothing
// themselves: DrawBombBlasts writes every live ray into one vertex array and draws them in one call.
// Units: play-field units and seconds. Main thread only.
#pragma once

#include "engine/containers/vector3.h"
#include "engine/mesh/gles2/immediatevertex.h"
#include "game/entity/entity.h"

namespace Pulpstrike
{
class BombBlast : public Entity
{
public:
    // Vertices a ray takes, and the rays one frame can draw.
    static constexpr int kVerticesPerRay = 6;
    static constexpr int kMaxRays = 512;
    // Seconds a ray lives; its growth per second in width and length.
    static constexpr float kLifetime = 3.0f;
    static constexpr float kWidthGrowth = 100.0f;
    static constexpr float kLengthGrowth = 2500.0f;

    BombBlast();

    // Set-up at the position the caller has set: a random angle, the growth factors (5, 50); the three
    // words are ignored.
    void Init(EntityWord a, EntityWord b, EntityWord c) override;
    // Grows the ray by the frame time; dead once older than kLifetime.
    void Update(float dt) override;
    void Draw() override {}
    void UpdateAnimation(float dt) override { (void)dt; }

    // The ray's six vertices into out (room for kVerticesPerRay): (p + W + L), (p - W + L), (p + W / 4), its
    // copy, the copy of the second, (p - W / 4), all white at z 0, u 1 on the W side and v 0 at the far end.
    void FillVertices(Vellum::ImmediateVertex* out) const;

    const Vector3& GetHalfWidth() const { return m_halfWidth; }
    const Vector3& GetLength() const { return m_length; }
    float GetAge() const { return m_age; }

private:
    Vector3 m_halfWidth;     // the current half-width vector
    Vector3 m_length;        // the current length vector
    Vector3 m_baseHalfWidth; // half-width direction, length 0.5
    Vector3 m_baseLength;    // unit length direction, a quarter turn less 4 units from the half-width
    float m_age;
};

// The blast texture "textures/effects/bomb_explode.tex" (a ray, bright at its narrow end): the first bomb
// set-up loads it; a missing file is logged once and leaves the rays undrawn until the next release.
void LoadBombBlastTexture();
void ReleaseBombBlastTexture();
bool IsBombBlastTextureLoaded();
// Every listed ray in one textured triangle list under the world stack reset to the identity; nothing
// without the texture or without rays. Rays past kMaxRays are left out, logged once. Returns the rays drawn.
int DrawBombBlasts();
} // namespace Pulpstrike
