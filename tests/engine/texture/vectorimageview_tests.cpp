// The vector image view: change notifications, a fresh image per lock at the view's parameters, its
// description and name hash, and its hold on the renderer.
#include "engine/texture/vectorimageview.h"
#include "engine/texture/vectorrenderers/aggimagesource.h"
#include "engine/texture/vectorrenderers/svgparser.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

#include <string>

using namespace Vellum;
using VellumTest::ReportCapture;

namespace
{
// Puts a view over a renderer that raises a flag when it is destroyed, and checks what the view
// adds to it: notifications, image size and ownership. A listener counts changes as parameters and
// renderer are set. Each Lock asks for an image at the view's current size, and each image goes
// back through Unlock. The flag tells when the last reference to the renderer has gone.
struct ChangeCount
{
    void OnChanged() { ++changes; }
    int changes = 0;
};

// An AGG renderer over a one-rectangle document that tells when it is destroyed.
class WatchedRenderer : public AggImageSource
{
public:
    explicit WatchedRenderer(bool* destroyed) : m_destroyed(destroyed)
    {
        // The rectangle fills the whole view box, so each pixel is opaque blue at whatever size
        // the view asks for.
        const std::string text = "<svg viewBox=\"0 0 4 4\"><rect width=\"4\" height=\"4\" fill=\"#00f\"/></svg>";
        // release() gives up the unique_ptr's hold and the true argument makes the renderer the
        // owner; with one and not the other the document would leak or be deleted twice.
        SetDocument(SVGParser::ParseSVGText(text.c_str(), u32(text.size()), "view.svg").release(), true);
    }
    ~WatchedRenderer() override { *m_destroyed = true; }

private:
    // Must outlive the renderer, which writes to it from its destructor; the tests declare the
    // flag first, so it is destroyed last.
    bool* m_destroyed;
};

RenderParams Size(u32 width, u32 height)
{
    RenderParams params;
    params.width = width;
    params.height = height;
    return params;
}
} // namespace

TEST(VectorImageView, ParameterChangesAlwaysNotifyConstructionDoesNot)
{
    bool destroyed = false;
    SmartPtr<VectorImageRenderer> renderer = MakeSmartPtr(new WatchedRenderer(&destroyed));
    SmartPtr<VectorImageView> view = MakeSmartPtr(new VectorImageView(renderer, RenderParams()));
    ChangeCount count;
    view->m_onChanged.Add(&count, &ChangeCount::OnChanged);
    EXPECT_EQ(0, count.changes);
    view->SetRenderParams(Size(8, 8));
    EXPECT_EQ(1, count.changes);
    view->SetRenderParams(Size(8, 8));
    EXPECT_EQ(2, count.changes) << "equal parameters notify as well";
    // Both overloads notify even though the renderer is the one already set, which takes the count
    // from 2 to 4.
    view->SetRenderer(renderer);
    view->SetRenderer(renderer, Size(2, 2));
    EXPECT_EQ(4, count.changes);
    // The counter is declared after the view and so dies first; removing it keeps the view from
    // holding a dead listener.
    view->m_onChanged.Remove(&count, &ChangeCount::OnChanged);
}

TEST(VectorImageView, EveryLockRendersAFreshImageAtTheViewsSize)
{
    bool destroyed = false;
    SmartPtr<VectorImageView> view =
        MakeSmartPtr(new VectorImageView(MakeSmartPtr(new WatchedRenderer(&destroyed)), Size(6, 3)));
    TextureData* first = view->Lock();
    TextureData* second = view->Lock();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // Both images are still held here, so the addresses differ because the images do; after an
    // Unlock an address could be used again.
    EXPECT_NE(first, second);
    EXPECT_EQ(6, first->m_info.width);
    EXPECT_EQ(3, first->m_info.height);
    u32 size = 0;
    const u8* pixels = first->GetLayer(0, 0, size);
    // 6 x 3 pixels of 4 bytes are 72 bytes.
    ASSERT_EQ(72u, size);
    EXPECT_EQ(0xFF, pixels[0]) << "blue, the first byte of a BGRA pixel";
    EXPECT_EQ(0xFF, pixels[3]);
    view->Unlock(first);
    view->Unlock(second);

    // The new size counts from the next lock on, and its shape need not match the square view box.
    view->SetRenderParams(Size(2, 5));
    TextureData* third = view->Lock();
    EXPECT_EQ(2, third->m_info.width);
    EXPECT_EQ(5, third->m_info.height);
    view->Unlock(third);
}

TEST(VectorImageView, DescribesItselfHasNoFileAndHoldsItsRenderer)
{
    bool destroyed = false;
    SmartPtr<VectorImageView> view =
        MakeSmartPtr(new VectorImageView(MakeSmartPtr(new WatchedRenderer(&destroyed)), RenderParams()));
    ReportCapture capture;
    EXPECT_EQ(AsciiString("Vector image"), view->Describe());
    EXPECT_EQ(0u, view->GetNameHash());
    EXPECT_TRUE(capture.Reports().empty()) << "the name hash is a plain answer, not a panic";
    EXPECT_FALSE(destroyed);
    // The renderer was created inside the constructor call, so the view holds the one reference to
    // it.
    view = nullptr;
    EXPECT_TRUE(destroyed) << "the last reference to the view released the renderer";
}

TEST(VectorImageView, WithoutARendererLocksGiveNothing)
{
    ReportCapture capture;
    SmartPtr<VectorImageView> view =
        MakeSmartPtr(new VectorImageView(SmartPtr<VectorImageRenderer>(), Size(4, 4)));
    EXPECT_EQ(nullptr, view->Lock());
    // Null is accepted, so a caller may pair Unlock with a Lock that gave nothing.
    view->Unlock(nullptr);
}
