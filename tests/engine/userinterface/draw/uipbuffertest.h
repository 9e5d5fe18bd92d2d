// UI component fixtures drawing on the EGL pbuffer: a workspace the size of the pbuffer (the screen's scale is 1
// and pixels are design units), the 2D renderer started, depth test and culling off and a white global colour;
// pixels are read back in UI coordinates (y down).
#pragma once

#include "engine/basicgraphics/simple2dsystem.h"
#include "engine/containers/colour.h"
#include "engine/display/matrixstack.h"
#include "tests/engine/display/pbufferdisplay.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>

namespace VellumTest
{

using Pixel = std::array<int, 4>;

// The pure colours the draw tests paint and look for, opaque.
inline constexpr Pixel kBlack = {0, 0, 0, 255};
inline constexpr Pixel kRed = {255, 0, 0, 255};
inline constexpr Pixel kGreen = {0, 255, 0, 255};
inline constexpr Pixel kBlue = {0, 0, 255, 255};
inline constexpr Pixel kWhite = {255, 255, 255, 255};

// Whether red, green and blue each lie within tolerance of the other pixel's (alpha is not compared).
inline bool Near(const Pixel& a, const Pixel& b, int tolerance)
{
    for (size_t i = 0; i < 3; ++i)
    {
        if (std::abs(a[i] - b[i]) > tolerance)
        {
            return false;
        }
    }
    return true;
}

// Base is one of the UI component fixtures taking the workspace's width and height.
template <typename Base>
class UIPbufferTest : public Base
{
protected:
    UIPbufferTest() : Base(kPbufferWidth, kPbufferHeight) {}

    void SetUp() override
    {
        Base::SetUp();
        if (this->HasFatalFailure())
        {
            return;
        }
        m_display = StartPbufferDisplay();
        ASSERT_NE(m_display, nullptr) << "the EGL pbuffer on Mesa's surfaceless platform did not start";
        Vellum::Simple2DSystem* renderer = Vellum::Simple2DSystem::GetInstance();
        if (renderer->GetGroupCount() == 0)
        {
            renderer->Init(2, nullptr);
        }
        this->SetDisplaySize(kPbufferWidth, kPbufferHeight);
        m_display->SetDepthTest(false);
        m_display->SetCullMode(Vellum::CULL_NONE);
        m_display->SetGlobalColour(::Colour(255, 255, 255, 255));
    }

    void TearDown() override
    {
        Vellum::MatrixStack& stacks = Vellum::MatrixStack::GetInstance();
        stacks.Reset(Vellum::MatrixStack::STACK_PROJECTION);
        stacks.Reset(Vellum::MatrixStack::STACK_VIEW);
        Base::TearDown();
    }

    // A pixel of the pbuffer in UI coordinates (y down).
    static Pixel At(int x, int y) { return ReadPixel(x, kPbufferHeight - 1 - y); }

    Vellum::DisplayManagerPC_GLES2* m_display = nullptr;
};

} // namespace VellumTest
