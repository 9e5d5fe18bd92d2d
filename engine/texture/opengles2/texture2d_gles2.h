// The OpenGL ES 2 flat texture: a GL texture object uploaded from a texture source, bound for drawing with
// Set, and dropped and rebuilt around a GL context loss or a change of its source.
#pragma once

#include "engine/containers/rectangle.h"
#include "engine/texture/texture2d.h"
#include "engine/texture/texturesource.h"

namespace Vellum
{
// Uploads level 0 of layer 0 of its source in the table row that FindBestFormat picks
// (GLES2TextureFormatList), with the display manager's wrap and filter settings, rows of any width, and
// generated mip maps. The description afterwards holds the source's description with the row's pixel format,
// one mip level, and the alpha flag of the source's format.
//
// Not in this build yet, and where they join:
// - The power-of-two fitting sources (fitMode 0 pads, 1 scales): Create records fitMode, and the source is
//   uploaded at its own size, which OpenGL ES 2 devices with non-power-of-two support (Mesa) take as it is.
// - The pixel-format converter: a source whose format has no row with the same bytes in memory
//   (HaveSameByteLayout: luminance-only, BGR-ordered, block-compressed data) is not uploaded; Upload logs why
//   and the texture stays without a GL object until its source changes or the context is rebuilt.
//
// A texture whose source cannot be locked, or whose data is shorter than its description says, also stays
// without a GL object; Set on it binds nothing. Main thread only, with the GL context current; uploads hold
// the display manager's lock.
class Texture2D_GLES2 : public Texture2D
{
public:
    // A new texture over source, uploaded at once when a context is current (else on its first Set). Null
    // for a null source. The second argument is ignored; fitMode is 0 or 1 (see above).
    static SmartPtr<Texture2D> Create(SmartPtr<TextureSource> source, u32 unused, u32 fitMode);
    // A texture over an existing GL texture name, with no source: a context loss forgets it for good.
    // ownsName: ReleaseGL deletes the GL object.
    static SmartPtr<Texture2D> CreateFromGLName(u32 glName, bool ownsName);

    ~Texture2D_GLES2() override;

    // ReleaseGL.
    void OnContextLost(DisplayManager* displayManager) override;
    // Upload.
    void OnContextRestored(DisplayManager* displayManager) override;
    // Records this as the currently set and active texture (reporting one that is still set), uploads when
    // there is no GL object, and binds the GL object, if any, to GL_TEXTURE_2D of the active unit.
    void Set() override;
    // Clears the currently set and active texture; the GL binding stays.
    void Unset(u32 unused = 1) override;
    // The source's name hash; 0 without a source.
    u32 GetNameHash() const override;
    // "Texture2D(" + the source's description + ")".
    AsciiString Describe() const override;
    u32 GetGLName() const override { return m_glName; }
    // Deletes the GL object when this texture owns it; the name becomes 0 in every case.
    void ReleaseGL() override;
    // Builds the GL object from the source unless there is one already (or no source).
    void Upload() override;

    const SmartPtr<TextureSource>& GetSource() const { return m_source; }
    u32 GetFitMode() const { return m_fitMode; }

private:
    Texture2D_GLES2() = default;
    void Init(SmartPtr<TextureSource> source, u32 unused, u32 fitMode);
    // Drops the GL object and uploads it again from the source.
    void Reload();
    void OnSourceChanged();
    void OnSourceRegionChanged(VellumRectangleT<s32> region);

    u32 m_glName = 0;
    SmartPtr<TextureSource> m_source;
    bool m_ownsGLName = true;
    u32 m_fitMode = 1;
    // Set when the source's data cannot be uploaded as it is; cleared when the source changes or the context
    // is rebuilt, so the same data is not retried on every Set.
    bool m_uploadRefused = false;
};

// The texture between its Set and Unset, or null.
Texture* GetCurrentlySetTexture();
// The texture drawing uses: written together with the currently set one. The immediate primitives read it
// to choose textured drawing and blending.
Texture* GetActiveTexture();
} // namespace Vellum
