// The example application's 2D demo: a few thousand textured quads that drift, spin and bounce around the
// 480 x 320 logical screen, some of them translucent, drawn every frame through the batched 2D renderer.
#pragma once

#include "engine/basicgraphics/simple2dsystem.h"
#include "engine/types/basictypes.h"
#include "engine/types/referencecounter.h"

#include <vector>

namespace Vellum
{
// Main thread only. Owns its textures; uses the renderer's one instance, which it sets up in Init and tears
// down in Shutdown.
class ExampleDemo2D
{
public:
    static constexpr int kDefaultQuadCount = 3000;
    static constexpr int kTextureCount = 8;
    static constexpr int kTextureSize = 32; // pixels, square

    ExampleDemo2D() = default;
    ~ExampleDemo2D();
    ExampleDemo2D(const ExampleDemo2D&) = delete;
    ExampleDemo2D& operator=(const ExampleDemo2D&) = delete;

    // Makes the textures and the quads (placed by a fixed seed) and sets up the renderer with one group of
    // quadCount records. Needs the display's GL context. False, with a log line, when a texture could not be
    // made; the demo then draws nothing.
    bool Init(int quadCount = kDefaultQuadCount);
    // Moves and turns the quads by frameTime seconds (capped at a tenth of a second).
    void Update(float frameTime);
    // Records every quad and draws them; call between the display's BeginFrame and EndFrame.
    void Draw();
    // Releases the textures and the renderer's arrays.
    void Shutdown();

    bool IsRunning() const { return m_running; }
    int GetQuadCount() const { return int(m_quads.size()); }

private:
    struct Quad
    {
        Vector2 position; // logical screen units, origin at the centre, y up
        Vector2 velocity; // units per second
        float size;
        float rotation; // degrees
        float spin;     // degrees per second
        int texture;
        Colour colour;
    };

    std::vector<Quad> m_quads;
    std::vector<SmartPtr<Texture2D>> m_textures;
    bool m_running = false;
};
} // namespace Vellum
