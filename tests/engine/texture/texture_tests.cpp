// Creating textures from sources by their kind, and the checked cast to the flat texture.
#include "engine/texture/memoryblocktexturesource.h"
#include "engine/texture/opengles2/texture2d_gles2.h"
#include "engine/texture/texture2d.h"
#include "tests/engine/display/pbufferdisplay.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

using namespace Vellum;
using VellumTest::ReportCapture;

namespace
{
// The kind is written into info through a cast after construction, so a test can also pass a
// number such as 7, for which it expects the error about an undetermined type. The pixel is
// static, so its memory is still there after the function returns.
SmartPtr<TextureSource> SourceOfType(s32 type, const char* name)
{
    static const u8 pixel[4] = {1, 2, 3, 4};
    TextureInfo info(TextureInfo::TT_2D, TextureInfo::kFormatRGBA8888, 1, 1, 1, 1);
    info.type = TextureInfo::TextureType(type);
    return SmartPtr<TextureSource>(new MemoryBlockTextureSource(info, pixel, 4, name));
}

// Lock fails by returning null, which drives CreateTexture into its lock error. The text from
// Describe is what that error quotes between its quotation marks.
class Unlockable : public TextureSource
{
public:
    TextureData* Lock() override { return nullptr; }
    void Unlock(TextureData*) override {}
    u32 GetNameHash() const override { return 0; }
    AsciiString Describe() const override { return AsciiString("<no data>"); }
};

// A texture that says it is a volume.
class VolumeTexture : public Texture
{
public:
    // The type in the inherited m_info marks the object as not flat. Describe is left to the base
    // class, whose own text the cast test checks at its end.
    VolumeTexture() { m_info.type = TextureInfo::TT_3D; }
    void OnContextLost(DisplayManager*) override {}
    void OnContextRestored(DisplayManager*) override {}
    void Set() override {}
    void Unset(u32) override {}
    u32 GetNameHash() const override { return 0; }
    u32 GetGLName() const override { return 0; }
};
} // namespace

TEST(CreateTexture, FlatSourcesBecomeGLES2Textures)
{
    REQUIRE_PBUFFER_DISPLAY(display);
    ReportCapture capture;
    SmartPtr<Texture> texture = CreateTexture(SourceOfType(TextureInfo::TT_2D, "flat"), 1);
    ASSERT_TRUE(texture);
    EXPECT_EQ(capture.Reports().size(), 0u);
    EXPECT_NE(texture->GetGLName(), 0u);
    EXPECT_EQ(texture->Describe(), "Texture2D(<MemoryBlockTextureSource: flat>)");
    SmartPtr<Texture2D> flat = Texture2D::Cast(texture);
    ASSERT_TRUE(flat);
    // The static_cast relies on CreateTexture having made a Texture2D_GLES2 for a flat source. The
    // 1 given to CreateTexture as its second argument comes back here as the fit mode.
    EXPECT_EQ(static_cast<Texture2D_GLES2*>(flat.Get())->GetFitMode(), 1u);
}

TEST(CreateTexture, OtherKindsAndFailuresGiveNull)
{
    struct Case
    {
        SmartPtr<TextureSource> source;
        const char* panic;
    };
    const Case cases[] = {
        {SourceOfType(TextureInfo::TT_CUBE, "cube"), "Not implemented!"},
        {SourceOfType(TextureInfo::TT_3D, "volume"), "Not implemented!"},
        {SourceOfType(7, "seven"), "Failed to determine the texture type!"},
        {SmartPtr<TextureSource>(new Unlockable()), "Failed to lock the texture source '<no data>'"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.panic);
        // Each case gets a new capture, so the count of one panic belongs to that case alone.
        ReportCapture capture;
        EXPECT_FALSE(CreateTexture(c.source, 1));
        EXPECT_EQ(capture.Panics(), 1u);
        EXPECT_TRUE(capture.HasMessage(c.panic));
    }
    ReportCapture capture;
    // A missing source gives null without a report, whereas a source that cannot be locked gives
    // null and one panic.
    EXPECT_FALSE(CreateTexture(SmartPtr<TextureSource>(), 1));
    EXPECT_EQ(capture.Reports().size(), 0u);
}

TEST(Texture2DCast, NullPassesAndOtherKindsAreReported)
{
    ReportCapture capture;
    // A null pointer is a valid input to the cast: it comes back as null and leaves no report,
    // unlike the volume below.
    EXPECT_EQ(Texture2D::Cast(static_cast<Texture*>(nullptr)), nullptr);
    EXPECT_EQ(capture.Reports().size(), 0u);

    SmartPtr<Texture> volume(new VolumeTexture());
    EXPECT_FALSE(Texture2D::Cast(volume));
    EXPECT_TRUE(capture.HasMessage("Tried to use a non-2D 'Texture' instance as a 'Texture2D'"));
    EXPECT_EQ(volume->Describe(), "<Texture base class>(Not overloaded!)");
}
