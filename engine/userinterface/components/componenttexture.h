// The visual component that shows one image on its rectangle: a texture file, an image inside a texture atlas
// ("atlas file#image name"), one of the UI manager's placeholder textures ("placeholder") or an SVG file
// drawn as a vector image. The texture-coordinate properties pick the part of the image stretched over the
// quad, which is clipped like every visual and drawn in the world colour. Sprite sheets and windows derive
// from it.
//
// The reference in "texture" is resolved on the first update after it changes (or when loading finishes,
// with "loadTextureOnLoad"). References are paths inside the mounted data: absolute paths and ".." folders
// are refused with a log. A reference that fails to resolve is remembered, so it is not tried again until
// it changes. Atlases are shared by every texture component that names the same file (letter case aside)
// while any of them holds it. Main thread only.
#pragma once

#include "engine/basicgraphics/quadcustomvertex.h"
#include "engine/containers/vector2.h"
#include "engine/texture/texture2d.h"
#include "engine/texture/textureatlas.h"
#include "engine/types/smartptr.h"
#include "engine/userinterface/componentvisual.h"
#include "engine/userinterface/components/vectorimagequad.h"

#include <memory>
#include <vector>

namespace Vellum
{
class ComponentTexture : public ComponentVisual
{
public:
    ComponentTexture();
    ~ComponentTexture() override;

    static const ComponentType& GetStaticType();

    // Sets "texture" through its property, so the next update resolves it.
    void SetTextOrTexture(const AsciiString& value) override;
    // The visual's step, the pending resolution, then the draw list: the clipped hull in reverse order in the
    // world colour, empty when the hull has two vertices or fewer.
    void Update(float dt) override;
    // The draw list as one triangle fan with the texture (blended when translucent or when the image has
    // alpha, never with "alphaBlendEnabled" off), or else the vector image; nothing off screen, at a world
    // alpha of 0 or without an image.
    void Draw() override;
    // The visual's copy plus the shown raster image and the loaded name. A copy of a component showing a
    // vector image resolves the reference again on its first update and rasterises its own.
    Component* Clone() override;
    // The visual's dump with "Texture Object Loaded: true|false," and "  AbsoluteColour: r,g,b,a," added.
    AsciiString DumpTree() override;
    // The visual's handling, then LoadTexture when "loadTextureOnLoad" is set.
    void OnFinishedLoading() override;
    void OnPropertyChanged(const UIPropertyMapEntryGeneric* entry) override;
    // The local rectangle with the texture coordinates of GetTexCoordPos and GetTexCoordSize, mapped into
    // the atlas image's rectangle when the image comes from an atlas.
    void BuildQuad(ClipHull& hull) override;

    // The top-left corner and size of the shown part in the 0 to 1 space of the image: "texCoordPos" and
    // "texCoordSize" divided by "texCoordRange" (0 for a range component of 0).
    virtual Vector2 GetTexCoordPos();
    virtual Vector2 GetTexCoordSize();

    // Resolves the reference in "texture" now. An unchanged reference (blanks and tabs around it ignored)
    // does nothing; failures are logged and leave nothing shown.
    void LoadTexture();
    // Releases the texture, the vector image and the atlas. The loaded name stays.
    void ClearTexture();
    // 2 when "alphaBlendEnabled" is off, else 1 when the world colour is translucent, else 0.
    int GetBlendMode() const;

    // The shared atlas loaded from the file (name compared without regard to A-Z case), or null when the
    // file cannot be opened or read (logged) or names a path outside the data.
    static SmartPtr<TextureAtlas> GetAtlas(const AsciiString& fileName);

    // Whether a file name from data stays inside the mounted data: no leading separator, no drive letter and
    // no ".." folder.
    static bool IsSafeReference(const AsciiString& reference);

    // ---- inspection (tests, editor) ----
    const SmartPtr<Texture2D>& GetTexture() const { return m_texture; }
    const SmartPtr<TextureAtlas>& GetAtlasHeld() const { return m_atlas; }
    const TextureAtlasRec* GetAtlasRecord() const { return m_atlasRecord; }
    const VectorImageQuad* GetVectorImage() const { return m_vectorImage.get(); }
    const AsciiString& GetLoadedName() const { return m_loadedName; }
    bool IsReloadPending() const { return bool(m_bReload); }
    const std::vector<QUADCUSTOMVERTEX>& GetDrawList() const { return m_drawList; }

protected:
    // Which placeholder texture "placeholder" shows (0 to 2; windows use 1).
    void SetPlaceholderIndex(int index) { m_placeholderIndex = index; }

    UIPropertyRef<AsciiString> m_textureName;
    UIPropertyRef<Vector2> m_texCoordRange;
    UIPropertyRef<Vector2> m_texCoordPos;
    UIPropertyRef<Vector2> m_texCoordSize;
    UIPropertyRef<int> m_depthFunc; // kept and saved; drawing does not read it
    UIPropertyRef<bool> m_clearTextureOnDisable;
    UIPropertyRef<bool> m_loadTextureOnLoad;

private:
    // "atlas file#image name": the atlas held and the image's record and page, or nothing.
    // The manager's placeholder texture, with no atlas: what "placeholder" and a failed reference show.
    void ShowPlaceholder();
    void LoadFromAtlas(const AsciiString& reference);
    // Parses the SVG file and places a vector image over the component's rectangle; logs a failure.
    void LoadVectorImage(const AsciiString& reference);

    UIPropertyRef<bool> m_enabledProperty; // Component's "enabled", to tell its changes apart
    Bool32 m_bReload;
    int m_placeholderIndex = 0;
    AsciiString m_loadedName;
    SmartPtr<Texture2D> m_texture;
    std::unique_ptr<VectorImageQuad> m_vectorImage;
    QuadCameraMatrices m_camera; // read by m_vectorImage
    SmartPtr<TextureAtlas> m_atlas;
    TextureAtlasRec* m_atlasRecord = nullptr; // owned by m_atlas; null whenever m_atlas is
    std::vector<QUADCUSTOMVERTEX> m_drawList;
};
} // namespace Vellum
