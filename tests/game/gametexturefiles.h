// Test helper: texture files for the game's texture look-ups, held in memory ahead of every other mount, on
// the pbuffer display (textures upload to GL). Each file is a one-colour SVG drawing, which the texture
// manager reads whatever the file's extension. A pixel-unit view puts play-field drawing at known pixels.
#pragma once

#include "engine/display/matrixstack.h"
#include "tests/engine/texture/texturedraw.h"
#include "tests/engine/userinterface/uidatafiles.h"

#include <string>

namespace PulpstrikeTest
{
class GameTextureTest : public VellumTest::TextureGLTest
{
protected:
    // A 2 x 2 texture of one colour ("#RRGGBB") under path.
    void PutTexture(const std::string& path, const std::string& colour = "#FF8000")
    {
        files.Put(path, "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 2 2\"><rect width=\"2\" "
                        "height=\"2\" fill=\"" +
                            colour + "\"/></svg>");
    }

    // One play-field unit per pixel with the origin at the surface's bottom-left corner, no depth test, z
    // from -10000 to 10000 kept (the play field's draws sit deep), the surface cleared to opaque black.
    void DrawInPixelUnits()
    {
        display->SetDepthTest(false);
        Vellum::MatrixStack& stacks = Vellum::MatrixStack::GetInstance();
        stacks.Reset(Vellum::MatrixStack::STACK_VIEW);
        stacks.Ortho(float(VellumTest::kPbufferHeight), 0.0f, 0.0f, float(VellumTest::kPbufferWidth), -10000.0f,
                     10000.0f);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    }

    VellumTest::UIDataFiles files;
};
} // namespace PulpstrikeTest
