// Test helper: a HUD quad backend that keeps every quad and triangle list the widgets hand it, with the
// world matrix and texture in force, so tests read what was drawn where without a display.
#pragma once

#include "engine/mesh/gles2/immediatevertex.h"
#include "engine/texture/texture.h"
#include "tests/game/sizedtexture.h"
#include "game/hud/hudcontrol3d.h"
#include "game/hud/hudquadbackend.h"

#include <vector>

namespace PulpstrikeTest
{

class HUDRecorder : public Pulpstrike::HUDQuadBackend
{
public:
    struct Quad
    {
        Vellum::Texture* texture;
        Matrix44 world;
        Colour colour;
        float uMin, uMax, vMin, vMax;
        // The quad's centre and size, read from the world matrix (scale, then translation).
        float X() const { return world.m[12]; }
        float Y() const { return world.m[13]; }
        float Z() const { return world.m[14]; }
        float Width() const { return world.m[0]; }
        float Height() const { return world.m[5]; }
    };

    HUDRecorder() { m_previous = Pulpstrike::HUDControl3d::SetQuadBackend(this); }
    ~HUDRecorder() override { Pulpstrike::HUDControl3d::SetQuadBackend(m_previous); }
    HUDRecorder(const HUDRecorder&) = delete;
    HUDRecorder& operator=(const HUDRecorder&) = delete;

    void SetTexture(Vellum::Texture* texture) override { m_texture = texture; }
    void SetWorld(const Matrix44& world) override { m_world = world; }
    void DrawQuad(Colour colour, float uMin, float uMax, float vMin, float vMax) override
    {
        quads.push_back({m_texture, m_world, colour, uMin, uMax, vMin, vMax});
    }
    void UnsetTexture(Vellum::Texture* texture) override
    {
        (void)texture;
        m_texture = nullptr;
    }
    void DrawTriangles(const Vellum::ImmediateVertex* vertices, int count) override
    {
        triangleTextures.push_back(m_texture);
        triangleWorlds.push_back(m_world);
        triangles.assign(vertices, vertices + count);
    }
    // The quads drawn with texture.
    std::vector<Quad> With(const Vellum::Texture* texture) const
    {
        std::vector<Quad> found;
        for (const Quad& quad : quads)
        {
            if (quad.texture == texture)
            {
                found.push_back(quad);
            }
        }
        return found;
    }
    void Clear()
    {
        quads.clear();
        triangles.clear();
        triangleTextures.clear();
        triangleWorlds.clear();
    }

    std::vector<Quad> quads;
    std::vector<Vellum::ImmediateVertex> triangles; // the last list
    std::vector<Vellum::Texture*> triangleTextures;
    std::vector<Matrix44> triangleWorlds;

private:
    Pulpstrike::HUDQuadBackend* m_previous = nullptr;
    Vellum::Texture* m_texture = nullptr;
    Matrix44 m_world;
};
} // namespace PulpstrikeTest
