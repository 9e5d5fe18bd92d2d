// Test helper: texture files for the game's texture look-ups, held in memory ahead of every other mount, on
// the pbuffer display (textures upload to GL). Each file is a one-colour SVG drawing, which the texture
// manager reads whatever the file's extension.
#pragma once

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

    VellumTest::UIDataFiles files;
};
} // namespace PulpstrikeTest
