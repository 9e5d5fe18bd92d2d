// Test helpers for the HUD's small widgets: a quad backend that records where each picture went, and the
// game's touch table driven by hand (pictures of a given size are in sizedtexture.h).
#pragma once

#include "tests/game/sizedtexture.h"

#include "game/gamework.h"
#include "game/hud/hudcontrol3d.h"
#include "game/hud/hudquadbackend.h"
#include "game/touchtable.h"

#include <vector>

namespace PulpstrikeTest
{
// One drawn quad: its picture (null: untextured), centre, size, colour and texture range.
struct RecordedQuad
{
    Vellum::Texture* texture = nullptr;
    Vector3 centre{0.0f, 0.0f, 0.0f};
    Vector2 size{0.0f, 0.0f};
    Colour colour{0, 0, 0, 0};
    float uMin = 0.0f, uMax = 0.0f, vMin = 0.0f, vMax = 0.0f;
};

// Put under every HUD quad while it lives. Quads without rotation only (the widgets draw none).
class QuadRecorder : public Pulpstrike::HUDQuadBackend
{
public:
    QuadRecorder() { m_previous = Pulpstrike::HUDControl3d::SetQuadBackend(this); }
    ~QuadRecorder() override { Pulpstrike::HUDControl3d::SetQuadBackend(m_previous); }
    void SetTexture(Vellum::Texture* texture) override { m_texture = texture; }
    void SetWorld(const Matrix44& world) override { m_world = world; }
    void DrawQuad(Colour colour, float uMin, float uMax, float vMin, float vMax) override
    {
        RecordedQuad quad;
        quad.texture = m_texture;
        quad.centre = Vector3(m_world.m[12], m_world.m[13], m_world.m[14]);
        quad.size = Vector2(m_world.m[0], m_world.m[5]);
        quad.colour = colour;
        quad.uMin = uMin;
        quad.uMax = uMax;
        quad.vMin = vMin;
        quad.vMax = vMax;
        quads.push_back(quad);
        m_texture = nullptr;
    }
    void UnsetTexture(Vellum::Texture* texture) override { (void)texture; }

    std::vector<RecordedQuad> quads;

private:
    Pulpstrike::HUDQuadBackend* m_previous = nullptr;
    Vellum::Texture* m_texture = nullptr;
    Matrix44 m_world;
};

// The touch table as the game's input leaves it for one frame.
inline void ClearTouches()
{
    for (Vector3& touch : Pulpstrike::gameWork.touches)
    {
        touch = Vector3(0.0f, 0.0f, Pulpstrike::kTouchUp);
    }
}
inline void PressTouch(int slot, float x, float y)
{
    Pulpstrike::gameWork.touches[slot] = Vector3(x, y, Pulpstrike::kTouchPressed);
}
inline void HoldTouch(int slot, float x, float y)
{
    Pulpstrike::gameWork.touches[slot] = Vector3(x, y, Pulpstrike::kTouchHeld);
}
// The slot's last frame: its position stays, its state says released.
inline void ReleaseTouch(int slot)
{
    Pulpstrike::gameWork.touches[slot].z = Pulpstrike::kTouchReleased;
}
} // namespace PulpstrikeTest
