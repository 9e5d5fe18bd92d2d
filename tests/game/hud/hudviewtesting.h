// Test helper: the pbuffer (64 x 32) showing the HUD from x -320 to 320 and y -160 to 160, ten units a
// pixel, with no depth test, culling or blending, cleared to opaque black; and the pixel under a HUD point.
#pragma once

#include "engine/display/displaymanager.h"
#include "engine/display/matrixstack.h"
#include "tests/engine/texture/texturedraw.h"

#include <array>

namespace PulpstrikeTest
{
inline void ShowHUDView(Vellum::DisplayManagerPC_GLES2* display)
{
    display->SetDepthTest(false);
    display->SetCullMode(Vellum::CULL_NONE);
    display->SetAlphaBlend(false);
    Vellum::MatrixStack& stacks = Vellum::MatrixStack::GetInstance();
    stacks.Reset(Vellum::MatrixStack::STACK_VIEW);
    stacks.Ortho(160.0f, -160.0f, -320.0f, 320.0f, -10.0f, 10.0f);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
}

inline std::array<int, 4> HUDPixel(float x, float y)
{
    return VellumTest::ReadPixel(int((x + 320.0f) / 10.0f), int((y + 160.0f) / 10.0f));
}
} // namespace PulpstrikeTest
