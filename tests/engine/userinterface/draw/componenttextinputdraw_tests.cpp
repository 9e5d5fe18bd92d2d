// A text field drawn by its layer on the EGL pbuffer and read back: green text, and while the field edits a
// red caret just after the last glyph, gone once editing ends.
#include "engine/font/fontinterface.h"
#include "engine/mesh/meshfactory.h"
#include "tests/engine/userinterface/components/componenttextinputtesting.h"
#include "tests/engine/userinterface/draw/uipbuffertest.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace Vellum;

namespace
{
constexpr int kTextInputLayer = 3;

// Smallest box of pixels matching a test, in UI coordinates (y down), inclusive; empty when left > right.
struct PixelBox
{
    int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;
    bool Empty() const { return left > right; }
};

class ComponentTextInputDrawTest : public VellumTest::UIPbufferTest<VellumTest::UITextInputTest>
{
protected:
    void SetUp() override
    {
        UIPbufferTest::SetUp();
        if (HasFatalFailure())
        {
            return;
        }
        screen->SetLayer(kTextInputLayer);
        ui->SetPlaceholderTexture(2, MeshFactory::GetPlaceholderTexture());
    }
    void TearDown() override
    {
        ui->SetPlaceholderTexture(2, SmartPtr<Texture2D>());
        UIPbufferTest::TearDown();
    }

    // frames updates of 1/60 s, the glyph pages uploaded, and the layer drawn on black.
    void Render(int frames)
    {
        for (int i = 0; i < frames; ++i)
        {
            ui->Update(1.0f / 60.0f);
        }
        FontInterface::GetInstance().UpdateAtlas();
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        ui->DrawLayer(kTextInputLayer, &kFullDepthRange, true, false);
    }

    // Where the pixels are mostly red (the caret) or mostly green (the text).
    static PixelBox Find(bool red)
    {
        const int w = VellumTest::kPbufferWidth;
        const int h = VellumTest::kPbufferHeight;
        std::vector<unsigned char> rgba(size_t(w * h * 4));
        glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        PixelBox box;
        for (int y = 0; y < h; ++y)
        {
            for (int x = 0; x < w; ++x)
            {
                const unsigned char* p = &rgba[size_t((y * w + x) * 4)];
                const bool match = red ? (p[0] > 150 && p[1] < 80) : (p[1] > 100 && p[0] < 80);
                if (match)
                {
                    const int uiY = h - 1 - y;
                    box.left = std::min(box.left, x);
                    box.right = std::max(box.right, x);
                    box.top = std::min(box.top, uiY);
                    box.bottom = std::max(box.bottom, uiY);
                }
            }
        }
        return box;
    }
};
} // namespace

// The pbuffer is 64 x 32 pixels; the workspace is its size, so design units are pixels.
TEST_F(ComponentTextInputDrawTest, TheCaretIsDrawnAfterTheTextWhileEditingAndNotAfter)
{
    ComponentTextInput* field = Unloaded("field", true, 60.0f, 28.0f, 2.0f, 2.0f);
    field->SetProperty<float>("fontSize", 12.0f);
    field->SetProperty<float>("strokeSize", 0.0f);
    field->SetProperty<float>("softShadowSize", 0.0f);
    field->SetProperty<bool>("useGradient",
                             true); // plain text takes the field's colour, which the caret would too
    field->SetProperty<Colour>("insideColour", Colour(0, 255, 0, 255));
    field->SetProperty<Colour>("outsideColour", Colour(0, 255, 0, 255));
    field->SetProperty<AsciiString>("unfocusAlign", "left");
    field->FinishLoading();
    field->SetFocus();
    Type("hi");

    Render(1); // 0.42 s after the edit: the caret waits for the second half of its period
    const PixelBox text = Find(false);
    ASSERT_FALSE(text.Empty()) << "the text is not drawn";
    EXPECT_TRUE(Find(true).Empty()) << "the caret shows only in the second half of its period";

    Render(5);
    const PixelBox caret = Find(true);
    ASSERT_FALSE(caret.Empty()) << "no caret while editing";
    EXPECT_GE(caret.left, text.right - 1) << "the caret follows the last glyph";
    EXPECT_LE(caret.left, text.right + 4);
    EXPECT_LE(caret.right - caret.left, 2) << "2 pixels wide";
    EXPECT_LE(caret.top, text.top) << "as tall as the line, over the glyphs";
    EXPECT_GE(caret.bottom, text.bottom);
    EXPECT_GE(caret.top, 2);
    EXPECT_LE(caret.bottom, 29);

    ui->SetFocus(nullptr);
    Render(1);
    EXPECT_TRUE(Find(true).Empty()) << "the caret goes when editing ends";
    EXPECT_FALSE(Find(false).Empty()) << "the text stays";
}
