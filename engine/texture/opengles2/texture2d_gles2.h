// The OpenGL ES 2 flat texture: a GL texture object uploaded from a texture source, bound for drawing with
// Set, and dropped and rebuilt around a GL context loss or a change of its source.
#pragma once

#include "engine/containers/rectangle.h"
#include "engine/texture/texture2d.h"
#include "engine/texture/texturesource.h"

namespace Vellum
{
// Reads its source through a power-of-two fitting source (fitMode 0: TextureCrop, which pads; 1:
// TextureLayerScaler, which scales), so the GL texture always has power-of-two sides, and uploads level 0 of
// layer 0 in the table row that FindBestFormat picks (GLES2TextureFormatList): compressed rows as they are,
// with linear filters and no mip maps; raw rows with the display manager's wrap and filter settings, rows of
// any width, and generated mip maps. Data in a format without a row is converted to the nearest raw row
// (TextureConverter) on every upload. The description afterwards holds the fitted data's description with
// the row's pixel format, one mip level, and the alpha flag of the source's format.
//
// An upload that fails (the source cannot be locked, no row or conversion fits, the data is shorter than its
// description says, or GL reports an error) is reported once; the texture is then left without a GL object
// and marked failed, so Set binds nothing and does not try again, until the source reports a change or the
// context is rebuilt. Main thread only, with the GL context current; uploads hold the display manager's
// lock.
class Texture2D_GLES2 : public Texture2D
{
public:
    // A new texture over source, uploaded at once. Null for a null source. The second argument is ignored;
    // fitMode is 0 (pad) or 1 (scale); any other value is reported and scales.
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
    // The caller's source's name hash (the file's, not the fitting source's 0); 0 without a source.
    u32 GetNameHash() const override;
    // The caller's source's file name; empty without a source.
    AsciiString GetFileName() const override;
    // "Texture2D(" + the caller's source's description + ")".
    AsciiString Describe() const override;
    u32 GetGLName() const override { return m_glName; }
    // Deletes the GL object when this texture owns it; the name becomes 0 in every case.
    void ReleaseGL() override;
    // Builds the GL object from the source unless there is one already (or no source).
    void Upload() override;

    // The source given to Create.
    const SmartPtr<TextureSource>& GetSource() const { return m_source; }
    // The fitting source that wraps it, which the uploads read.
    const SmartPtr<TextureSource>& GetUploadSource() const { return m_uploadSource; }
    u32 GetFitMode() const { return m_fitMode; }
    // Whether the last upload failed (see above); cleared by a change of the source and a context rebuild.
    bool HasUploadFailed() const { return m_uploadFailed; }

private:
    Texture2D_GLES2() = default;
    void Init(SmartPtr<TextureSource> source, u32 unused, u32 fitMode);
    // Drops the GL object and uploads it again from the source.
    void Reload();
    void OnSourceChanged();
    void OnSourceRegionChanged(VellumRectangleT<s32> region);

    // The steps of Upload once the source is locked; false when it failed (reported).
    bool UploadLocked(TextureData& data);
    // Reports a failed upload and marks the texture failed.
    void FailUpload();

    u32 m_glName = 0;
    SmartPtr<TextureSource> m_source;       // the caller's; its change events reach this texture
    SmartPtr<TextureSource> m_uploadSource; // the power-of-two fitting source over m_source
    bool m_ownsGLName = true;
    u32 m_fitMode = 1;
    // Set by a failed upload; cleared when the source changes or the context is rebuilt, so the same data
    // is not retried on every Set.
    bool m_uploadFailed = false;
};

// The texture between its Set and Unset, or null.
Texture* GetCurrentlySetTexture();
// The texture drawing uses: written together with the currently set one. The immediate primitives read it
// to choose textured drawing and blending.
Texture* GetActiveTexture();
} // namespace Vellum
