// The texture component that draws its image as a nine-patch: the image is cut into a centre, four edges and
// four corners; the corners keep their size (times "componentscale"), the edges stretch along one axis and
// the centre along both, so one frame image fits a component of any size. Where the cuts lie comes from the
// segmentation file named by "smetafile" (the 32 x 32 default cut when it is empty, missing or damaged). The
// centre may show a second texture, "mainbody". With "drawninepatch" off the component draws exactly like a
// texture component. Buttons and expanding list items derive from it.
//
// Segmentation file (text or binary XML):
//   <segmentationmeta>
//     <segmentation> <w l="0" t="0" r="32" b="32"/> <tl .../> ... <br .../> </segmentation>
//     <segmentationuv> ... </segmentationuv>   (optional: the image's cuts when they differ from the
//     layout's)
//   </segmentationmeta>
// Rectangle names ignore case; a rectangle or attribute that is not given keeps the value it had before the
// block was read (the default cut in "segmentation", the layout's in "segmentationuv").
//
// The patches are laid out on an update while the window is on screen with a texture, and only when
// something they are made from differs from the last layout (bit for bit: the window's size, scales, origin,
// texture, texture area, segmentations, world transform and colour, blend mode and the parent's clipping
// hull); all of them go into one triangle list, and consecutive patches with the same texture and blend mode
// share one draw batch.
// Main thread only.
#pragma once

#include "engine/basicgraphics/quadcustomvertex.h"
#include "engine/containers/rectangle.h"
#include "engine/containers/vector2.h"
#include "engine/texture/texture2d.h"
#include "engine/types/smartptr.h"
#include "engine/userinterface/cliphull.h"
#include "engine/userinterface/components/componenttexture.h"

#include <vector>

namespace Vellum
{
// One rectangle of a segmentation, in pixels of the image.
struct WindowRect
{
    s32 left;
    s32 top;
    s32 right;
    s32 bottom;

    // In 64 bits: any two coordinates of a file subtract without overflow.
    s64 Width() const { return s64(right) - s64(left); }
    s64 Height() const { return s64(bottom) - s64(top); }
    bool operator==(const WindowRect&) const = default;
};

// The ten rectangles of a nine-patch cut: the whole image, then the patches from the top-left corner row by
// row.
struct WindowSegmentation
{
    enum Part : int
    {
        W = 0,
        TL,
        T,
        TR,
        L,
        M,
        R,
        BL,
        B,
        BR,
        Count
    };

    WindowRect rects[Count];

    WindowRect& operator[](int part) { return rects[part]; }
    const WindowRect& operator[](int part) const { return rects[part]; }
    bool operator==(const WindowSegmentation&) const = default;

    // "w", "tl", "t", "tr", "l", "m", "r", "bl", "b", "br"; null outside 0 to Count - 1.
    static const char* PartName(int part);
    // The part of that name (A-Z case ignored), or -1.
    static int FindPart(const char* name);
};

class ComponentWindow : public ComponentTexture
{
public:
    // A run of the triangle list drawn with one texture and blend mode.
    struct PatchBatch
    {
        u32 firstVertex;
        u32 vertexCount;
        SmartPtr<Texture2D> texture;
        u32 blendMode; // GetBlendMode's value
    };

    ComponentWindow();
    ~ComponentWindow() override;

    static const ComponentType& GetStaticType();
    // The 32 x 32 cut used when no segmentation file is named or it cannot be read: 15 pixels on the left and
    // top, 16 on the right and bottom, a one-pixel centre.
    static const WindowSegmentation& GetDefaultSegmentation();

    // The texture component's update, then LayoutNinePatch.
    void Update(float dt) override;
    // The batches as triangles, in order; with "drawninepatch" off, the texture component's draw.
    void Draw() override;
    // The texture component's copy plus both segmentations and the main body texture.
    Component* Clone() override;
    // The texture component's handling, then LoadSegmentation and LoadMainBody.
    void OnFinishedLoading() override;
    // After initialisation a change of "smetafile" reads the segmentation again, one of "mainbody" the main
    // body texture.
    void OnPropertyChanged(const UIPropertyMapEntryGeneric* entry) override;

    // Both segmentations from the file in "smetafile": the default cut when it is empty, and (logged) when
    // the file is refused, missing, damaged, lacks its elements or gives a "w" rectangle of zero width or
    // height.
    void LoadSegmentation();
    // The texture named by "mainbody", or none when it is empty, refused or missing (logged).
    void LoadMainBody();

    // Reads a segmentation document from the file. False (logged with the path) when it cannot be loaded or
    // lacks "segmentationmeta" or its "segmentation"; layout and texture are then the default cut.
    static bool ReadSegmentationFile(const char* path, WindowSegmentation& layout,
                                     WindowSegmentation& texture);

    // The nine patch rectangles (indexed by WindowSegmentation::Part; W is the whole component) of a
    // component of that size, in its local space before the origin is subtracted. With scaleIfTooSmall the
    // border scale shrinks on an axis where the component is smaller than the image's "w" rectangle times
    // scale.
    static void ComputePatchRects(const WindowSegmentation& layout, const Vector2& size, float scale,
                                  bool scaleIfTooSmall,
                                  VellumRectangleT<float> out[WindowSegmentation::Count]);

    // Places, textures, transforms and clips the nine patches, then BuildPatchBatches. Returns at once (the
    // batches kept) unless nine-patch drawing is on, the window is on screen and it holds a texture; without
    // a texture the batches are dropped. When every input is the same as at the last layout, that layout
    // stands.
    void LayoutNinePatch();
    // The triangle list and its batches from the patch polygons: the centre first (with the main body
    // texture when one is held), then the edges and corners.
    void BuildPatchBatches();

    // ---- inspection (tests, editor) ----
    const WindowSegmentation& GetLayoutSegmentation() const { return m_layout; }
    const WindowSegmentation& GetTextureSegmentation() const { return m_textureCut; }
    const SmartPtr<Texture2D>& GetMainBodyTexture() const { return m_mainBody; }
    // A patch's last laid-out rectangle in local space (origin subtracted).
    const VellumRectangleT<float>& GetPatchRect(int part) const { return m_patchRects[part]; }
    // A patch's screen polygon in draw order, empty when clipped away.
    const std::vector<QUADCUSTOMVERTEX>& GetPatchPolygon(int part) const { return m_patchPolygons[part]; }
    const std::vector<QUADCUSTOMVERTEX>& GetTriangles() const { return m_triangles; }
    const std::vector<PatchBatch>& GetBatches() const { return m_batches; }
    bool DrawsNinePatch() const { return m_drawNinePatch.GetValue(); }

protected:
    UIPropertyRef<float> m_componentScale;
    UIPropertyRef<AsciiString> m_segmentationFile;
    UIPropertyRef<AsciiString> m_mainBodyName;
    UIPropertyRef<bool> m_drawNinePatch;
    UIPropertyRef<bool> m_scaleIfTooSmall;

private:
    // What a layout is made from besides the parent's clipping hull, as read for the last one.
    struct LayoutInputs
    {
        const Texture2D* texture = nullptr;
        const Texture2D* mainBody = nullptr;
        u32 blendMode = 0;
        WindowSegmentation layout;
        WindowSegmentation textureCut;
        Vector2 size;
        float scale = 0.0f;
        bool scaleIfTooSmall = false;
        Vector3 origin;
        Vector2 uvPosition; // the texture area, mapped into the atlas image's rectangle
        Vector2 uvSize;
        float world[16] = {};
        s32 worldType = 0;
        Colour colour;

        // Bit for bit, so that a layout is only kept where building it again would give the same bits.
        bool SameAs(const LayoutInputs& other) const;
    };

    // Reads the inputs into m_lastInputs and the parent's hull into m_lastClip; true when they are the same
    // as at the last layout and that layout still stands.
    bool KeepsLastLayout(const ClipHull& clip);

    // Writes the patch's polygon into the triangle list as a fan from vertex number at (moved past it) and
    // extends or starts a batch.
    void AddPatch(int part, const SmartPtr<Texture2D>& texture, u32 blendMode, u32& at);
    void ClearPatches();
    // The screen-space bounds of every patch as last laid out.
    VellumRectangleT<float> PatchBounds() const;

    WindowSegmentation m_layout;     // places the patches on the component
    WindowSegmentation m_textureCut; // the parts of the image mapped onto them
    SmartPtr<Texture2D> m_mainBody;
    VellumRectangleT<float> m_patchRects[WindowSegmentation::Count];
    std::vector<QUADCUSTOMVERTEX> m_patchPolygons[WindowSegmentation::Count]; // W unused
    ClipHull m_patchHull;   // one patch's quad in world space
    ClipHull m_clipResult;  // that quad clipped
    ClipHull m_clipScratch; // the clipper's working memory
    std::vector<QUADCUSTOMVERTEX> m_triangles;
    std::vector<PatchBatch> m_batches;
    LayoutInputs m_lastInputs;
    std::vector<QUADCUSTOMVERTEX> m_lastClip;
    bool m_laidOut = false; // the patches, triangles and batches are the layout of m_lastInputs
};
} // namespace Vellum
