// The window component: its type, properties, loading hooks, the nine-patch layout, batching and drawing.
// The segmentation file is read in componentwindow_segmentation.cpp.
#include "engine/userinterface/components/componentwindow.h"

#include "engine/basicgraphics/simple2dsystem.h"
#include "engine/debug/debugreport.h"
#include "engine/texture/texturemanager.h"

#include <algorithm>
#include <cstring>

namespace Vellum
{
namespace
{
// The patches in the order they are laid out and batched: the centre first, so that a main body texture
// starts its own batch and the window texture's patches follow in one.
constexpr int kPatchOrder[] = {WindowSegmentation::M,  WindowSegmentation::L,  WindowSegmentation::T,
                               WindowSegmentation::R,  WindowSegmentation::B,  WindowSegmentation::TL,
                               WindowSegmentation::TR, WindowSegmentation::BL, WindowSegmentation::BR};
} // namespace

const ComponentType& ComponentWindow::GetStaticType()
{
    static const ComponentType s_type("ComponentWindow", UICT_ComponentWindow,
                                      &ComponentTexture::GetStaticType());
    return s_type;
}

ComponentWindow::ComponentWindow()
{
    m_typeInfo = &GetStaticType();
    // Both cuts start as the default one, so a layout has usable rectangles before any
    // segmentation file is read.
    m_layout = GetDefaultSegmentation();
    m_textureCut = GetDefaultSegmentation();
    m_componentScale.Register(this, "componentscale", 1.0f);
    m_segmentationFile.Register(this, "smetafile", AsciiString());
    m_mainBodyName.Register(this, "mainbody", AsciiString());
    m_drawNinePatch.Register(this, "drawninepatch", true);
    m_scaleIfTooSmall.Register(this, "scaleIfTooSmall", false);
    SetPlaceholderIndex(1);
    for (VellumRectangleT<float>& rect : m_patchRects)
    {
        rect = VellumRectangleT<float>(0.0f, 0.0f, 0.0f, 0.0f);
    }
    for (std::vector<QUADCUSTOMVERTEX>& polygon : m_patchPolygons)
    {
        // A four-cornered patch clipped by a four-cornered hull has at most eight corners, so this
        // covers the usual case without a later allocation.
        polygon.reserve(8);
    }
    m_patchHull.Reserve(4);
    // Nine uncut patches of two triangles each, six vertices a patch. Two batches are enough for a
    // main body texture and the window texture.
    m_triangles.reserve(9 * 6);
    m_batches.reserve(2);
}

ComponentWindow::~ComponentWindow()
{
    m_mainBody = SmartPtr<Texture2D>();
}

void ComponentWindow::OnFinishedLoading()
{
    ComponentTexture::OnFinishedLoading();
    LoadSegmentation();
    LoadMainBody();
}

void ComponentWindow::OnPropertyChanged(const UIPropertyMapEntryGeneric* entry)
{
    ComponentTexture::OnPropertyChanged(entry);
    // Until loading has finished nothing is read here, since OnFinishedLoading loads both files
    // from the final property values.
    if (!IsInitialised())
    {
        return;
    }
    if (m_segmentationFile == entry)
    {
        LoadSegmentation();
    }
    else if (m_mainBodyName == entry)
    {
        LoadMainBody();
    }
}

void ComponentWindow::LoadMainBody()
{
    const AsciiString name = m_mainBodyName.GetValue();
    if (name.IsEmpty())
    {
        // Dropping the texture gives the centre back to the window image, here and when the name
        // is refused below.
        m_mainBody = SmartPtr<Texture2D>();
        return;
    }
    if (!IsSafeReference(name))
    {
        DEBUG_LOG("ComponentWindow::LoadMainBody> Sorry, '%s' is not a path inside the game's data.",
                  name.c_str());
        m_mainBody = SmartPtr<Texture2D>();
        return;
    }
    // A missing texture is reported by the texture manager; the centre then shows the window image.
    m_mainBody = Texture2D::Cast(TextureManager::GetInstance().Load(name.c_str()));
}

// Corners keep their scaled size, edges stretch along one axis and the centre along both. With a
// 100 x 100 image, 10 pixel borders, scale 1 and a 300 x 50 window, the top edge spans x 10 to
// 290, the top right corner 290 to 300, and the centre covers 10 to 290 by 10 to 40.
void ComponentWindow::ComputePatchRects(const WindowSegmentation& layout, const Vector2& size, float scale,
                                        bool scaleIfTooSmall,
                                        VellumRectangleT<float> out[WindowSegmentation::Count])
{
    using Seg = WindowSegmentation;
    const WindowRect& w = layout[Seg::W];
    const float imageWidth = float(w.Width());
    const float imageHeight = float(w.Height());
    float sx = scale;
    float sy = scale;
    // Shrinks each axis on its own until the whole image fits: a 100 pixel wide image at scale 1
    // in an 80 wide window gets sx = 0.8, while sy stays 1 if the height is sufficient. The lower
    // bound of -scale limits the factor when the size is negative.
    if (scaleIfTooSmall)
    {
        // A zero-size image never reaches here (the segmentation falls back to the default cut), but a
        // division by zero must not turn the whole window into NaNs either.
        if (imageWidth != 0.0f && size.x < imageWidth * scale)
        {
            sx = std::max(size.x / imageWidth, -scale);
        }
        if (imageHeight != 0.0f && size.y < imageHeight * scale)
        {
            sy = std::max(size.y / imageHeight, -scale);
        }
    }
    out[Seg::W] = VellumRectangleT<float>(0.0f, 0.0f, size.x, size.y);
    // The loop relies on the enum order: W, the whole window, comes before TL and is set
    // separately above.
    for (int part = Seg::TL; part < Seg::Count; ++part)
    {
        const WindowRect& r = layout[part];
        // Rectangles become relative to the corner of "w". The differences are taken in 64 bits,
        // so extreme coordinates can't overflow before the conversion.
        VellumRectangleT<float> rect(float(s64(r.left) - w.left), float(s64(r.top) - w.top),
                                     float(s64(r.right) - w.left), float(s64(r.bottom) - w.top));
        // Distances from the patch to the right and bottom edges of the image. They need the
        // unscaled rectangle, so they are taken before the scaling below.
        const float dr = (imageWidth - rect.right) * sx;
        const float db = (imageHeight - rect.bottom) * sy;
        rect.left *= sx;
        rect.right *= sx;
        rect.top *= sy;
        rect.bottom *= sy;
        // The scaled size is saved here because the right column and bottom row are moved as a
        // whole and must keep it.
        const float width = rect.right - rect.left;
        const float height = rect.bottom - rect.top;
        const bool stretchX = part == Seg::T || part == Seg::M || part == Seg::B;
        const bool stretchY = part == Seg::L || part == Seg::M || part == Seg::R;
        const bool rightColumn = part == Seg::TR || part == Seg::R || part == Seg::BR;
        const bool bottomRow = part == Seg::BL || part == Seg::B || part == Seg::BR;
        if (stretchX)
        {
            // In a window narrower than its borders the edge would turn inside out; it ends at
            // zero width instead, and LayoutNinePatch drops it.
            rect.right = std::max(size.x - dr, rect.left);
        }
        if (stretchY)
        {
            rect.bottom = std::max(size.y - db, rect.top);
        }
        // Placed from the far edge inward: right first, then left from the saved width. The left
        // column and top row need no step of their own, as scaling alone puts them in place.
        if (rightColumn)
        {
            rect.right = size.x - dr;
            rect.left = rect.right - width;
        }
        if (bottomRow)
        {
            rect.bottom = size.y - db;
            rect.top = rect.bottom - height;
        }
        out[part] = rect;
    }
}

void ComponentWindow::ClearPatches()
{
    // Forces a full layout next time, even if the inputs equal the recorded ones. Clearing the
    // vectors keeps their memory for that layout.
    m_laidOut = false;
    for (std::vector<QUADCUSTOMVERTEX>& polygon : m_patchPolygons)
    {
        polygon.clear();
    }
    m_triangles.clear();
    m_batches.clear();
}

void ComponentWindow::LayoutNinePatch()
{
    using Seg = WindowSegmentation;
    if (!GetTexture())
    {
        // Batches kept past the texture's release would go on drawing an image the window no longer shows.
        ClearPatches();
        return;
    }
    // The old batches may stay here, because Draw tests the same two conditions and doesn't use
    // them meanwhile.
    if (!m_drawNinePatch.GetValue() || !m_bOnScreen)
    {
        return;
    }
    const Component* parent = GetParent();
    const ClipHull& clip = parent != nullptr ? parent->GetClippingHull() : ClipHull::Empty();
    // This call also records the current inputs and clip, so m_lastInputs read below is already
    // this frame's.
    if (KeepsLastLayout(clip))
    {
        return;
    }
    const LayoutInputs& in = m_lastInputs;
    VellumRectangleT<float> rects[Seg::Count];
    ComputePatchRects(m_layout, in.size, in.scale, in.scaleIfTooSmall, rects);
    const Vector3 origin = in.origin;
    for (int part = 0; part < Seg::Count; ++part)
    {
        VellumRectangleT<float>& rect = rects[part];
        rect.left -= origin.x;
        rect.right -= origin.x;
        rect.top -= origin.y;
        rect.bottom -= origin.y;
        m_patchRects[part] = rect;
    }

    // Texture rectangles: the cut's pixels over the "w" rectangle's size, inside the texture-coordinate area
    // (and the atlas image's rectangle).
    const Vector2& p = in.uvPosition;
    const Vector2& s = in.uvSize;
    const WindowRect& v = m_textureCut[Seg::W];
    // Texture coordinates per pixel of the cut: with a 100 pixel wide "w" and an area 1.0 wide, du
    // is 0.01 and a cut starting at pixel 10 starts at u = 0.1. A zero size gives 0 instead of a
    // division by zero.
    const float du = v.Width() != 0 ? s.x / float(v.Width()) : 0.0f;
    const float dv = v.Height() != 0 ? s.y / float(v.Height()) : 0.0f;

    // Most windows lie wholly inside their clipping hull: then no patch needs cutting.
    const bool inside = clip.Size() > 2 && ClassifyRectAgainstHull(clip, PatchBounds()) == HullInside;
    const Colour& colour = in.colour;
    const bool mainBody = bool(m_mainBody);
    for (const int part : kPatchOrder)
    {
        std::vector<QUADCUSTOMVERTEX>& polygon = m_patchPolygons[part];
        const VellumRectangleT<float>& rect = m_patchRects[part];
        // A patch squeezed to nothing (a window smaller than its borders) draws nothing.
        if (clip.Size() <= 2 || !(rect.right > rect.left) || !(rect.bottom > rect.top))
        {
            polygon.clear();
            continue;
        }
        // A main body texture is an image of its own, so the centre shows its whole "w" area and
        // not the middle cut of the window image.
        const WindowRect& cut = m_textureCut[part == Seg::M && mainBody ? int(Seg::W) : part];
        const float u0 = p.x + float(cut.left) * du;
        const float u1 = p.x + float(cut.right) * du;
        const float v0 = p.y + float(cut.top) * dv;
        const float v1 = p.y + float(cut.bottom) * dv;
        MakeRectHull(m_patchRects[part], m_patchHull);
        const float uv[4][2] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
        for (u32 i = 0; i < 4; ++i)
        {
            m_patchHull[i].u = uv[i][0];
            m_patchHull[i].v = uv[i][1];
        }
        // The patch is moved into world space before clipping, because the parent's hull is
        // compared there.
        TransformHull(m_patchHull, m_worldTransform, m_patchHull);
        const ClipHull* clipped = &m_patchHull;
        if (!inside)
        {
            // Clipping a quad by a convex hull of n corners leaves at most n + 4, such as 8 for a
            // rectangular clip. Both buffers get that room before the hulls are intersected.
            const u32 bound = std::max(clip.Size(), clip.Capacity()) + 4;
            m_clipResult.Reserve(bound);
            m_clipScratch.Reserve(bound);
            IntersectHulls(clip, m_patchHull, m_clipResult, m_clipScratch);
            clipped = &m_clipResult;
        }
        const u32 count = clipped->Size();
        if (count < 3)
        {
            polygon.clear();
            continue;
        }
        // Every vertex is written below: a polygon of the last layout's size is not cleared first.
        polygon.resize(count);
        for (u32 i = 0; i < count; ++i)
        {
            // Copied from last to first, which reverses the winding. Each vertex keeps its
            // position and texture coordinates and takes the window's colour.
            QUADCUSTOMVERTEX vertex = (*clipped)[count - 1 - i];
            vertex.r = float(colour.r);
            vertex.g = float(colour.g);
            vertex.b = float(colour.b);
            vertex.a = float(colour.a);
            polygon[i] = vertex;
        }
    }
    BuildPatchBatches();
    // Set last, so KeepsLastLayout can rely on finished patches and batches when it sees the flag.
    m_laidOut = true;
}

namespace
{
template <typename T> bool SameBits(const T& a, const T& b)
{
    // Comparing bytes makes a NaN equal to itself, so it doesn't cause a new layout each frame.
    // 0.0 and -0.0 count as different, which costs one extra layout at most per change.
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}
} // namespace

// Together with the clip comparison this decides whether the old vertices are reused. Whatever
// else the layout comes to depend on must be added here and filled in by KeepsLastLayout, or a
// change to it will leave old patches on screen.
bool ComponentWindow::LayoutInputs::SameAs(const LayoutInputs& o) const
{
    return texture == o.texture && mainBody == o.mainBody && blendMode == o.blendMode &&
           scaleIfTooSmall == o.scaleIfTooSmall && worldType == o.worldType && layout == o.layout &&
           textureCut == o.textureCut && SameBits(size, o.size) && SameBits(scale, o.scale) &&
           SameBits(origin, o.origin) && SameBits(uvPosition, o.uvPosition) && SameBits(uvSize, o.uvSize) &&
           SameBits(world, o.world) && SameBits(colour, o.colour);
}

bool ComponentWindow::KeepsLastLayout(const ClipHull& clip)
{
    LayoutInputs in;
    in.texture = GetTexture().Get();
    in.mainBody = m_mainBody.Get();
    in.blendMode = u32(GetBlendMode());
    in.layout = m_layout;
    in.textureCut = m_textureCut;
    in.size = GetSize();
    in.scale = m_componentScale.GetValue();
    in.scaleIfTooSmall = m_scaleIfTooSmall.GetValue();
    in.origin = GetEffectiveOrigin();
    in.uvPosition = GetTexCoordPos();
    in.uvSize = GetTexCoordSize();
    // Moves the texture area into the atlas image's rectangle. With UV0.x = 0.5 and UV1.x = 0.75,
    // an area at 0 of width 1 becomes one at 0.5 of width 0.25.
    if (const TextureAtlasRec* record = GetAtlasRecord(); record != nullptr)
    {
        const Vector2& uv0 = record->GetUV0();
        const Vector2 d(record->GetUV1().x - uv0.x, record->GetUV1().y - uv0.y);
        in.uvPosition = Vector2(uv0.x + in.uvPosition.x * d.x, uv0.y + in.uvPosition.y * d.y);
        in.uvSize = Vector2(in.uvSize.x * d.x, in.uvSize.y * d.y);
    }
    std::memcpy(in.world, m_worldTransform.GetMatrix(), sizeof(in.world));
    in.worldType = m_worldTransform.GetType();
    in.colour = m_worldColour;

    // An empty clip is settled by its size, so memcmp isn't given the pointer of an empty list.
    const bool sameClip = m_lastClip.size() == clip.Size() &&
                          (clip.Size() == 0 || std::memcmp(m_lastClip.data(), clip.Data(),
                                                           clip.Size() * sizeof(QUADCUSTOMVERTEX)) == 0);
    const bool same = m_laidOut && sameClip && in.SameAs(m_lastInputs);
    // Stored whatever the answer, since the layout that follows a false result works from this
    // record.
    m_lastInputs = in;
    if (!sameClip)
    {
        m_lastClip.assign(clip.Data(), clip.Data() + clip.Size());
    }
    return same;
}

VellumRectangleT<float> ComponentWindow::PatchBounds() const
{
    VellumRectangleT<float> local = m_patchRects[WindowSegmentation::W];
    // The union of all patches is needed, because in a window smaller than its borders the corners
    // can reach past the window rectangle.
    for (const VellumRectangleT<float>& rect : m_patchRects)
    {
        local.left = std::min(local.left, rect.left);
        local.top = std::min(local.top, rect.top);
        local.right = std::max(local.right, rect.right);
        local.bottom = std::max(local.bottom, rect.bottom);
    }
    const Vector2 corners[4] = {Vector2(local.left, local.top), Vector2(local.right, local.top),
                                Vector2(local.right, local.bottom), Vector2(local.left, local.bottom)};
    VellumRectangleT<float> bounds;
    // All four corners are transformed, as a rotation can make any of them the outermost. The box
    // may be larger than the patches; that can lead to needless clipping but doesn't skip clipping
    // that is needed.
    for (int i = 0; i < 4; ++i)
    {
        const Vector2 p = UIComponentTransform::TransformPoint2(m_worldTransform, corners[i]);
        bounds = i == 0 ? VellumRectangleT<float>(p.x, p.y, p.x, p.y)
                        : VellumRectangleT<float>(std::min(bounds.left, p.x), std::min(bounds.top, p.y),
                                                  std::max(bounds.right, p.x), std::max(bounds.bottom, p.y));
    }
    return bounds;
}

// Cuts the convex polygon into a fan around corner 0: corners 0 to 3 give triangles 0 1 2 and 0 2
// 3, six vertices. They go straight into m_triangles from index at, which is then moved on, so
// BuildPatchBatches must have sized the list first.
void ComponentWindow::AddPatch(int part, const SmartPtr<Texture2D>& texture, u32 blendMode, u32& at)
{
    const std::vector<QUADCUSTOMVERTEX>& polygon = m_patchPolygons[part];
    if (polygon.size() < 3)
    {
        return;
    }
    const u32 first = at;
    QUADCUSTOMVERTEX* out = m_triangles.data() + first;
    for (size_t i = 2; i < polygon.size(); ++i)
    {
        *out++ = polygon[0];
        *out++ = polygon[i - 1];
        *out++ = polygon[i];
    }
    const u32 count = u32(out - m_triangles.data()) - first;
    at = first + count;
    // Joining the last batch works because patches are written one after another, so the new
    // vertices directly follow that batch's own.
    if (!m_batches.empty() && m_batches.back().texture == texture && m_batches.back().blendMode == blendMode)
    {
        m_batches.back().vertexCount += count;
        return;
    }
    m_batches.push_back(PatchBatch{first, count, texture, blendMode});
}

void ComponentWindow::BuildPatchBatches()
{
    m_batches.clear();
    const SmartPtr<Texture2D>& texture = GetTexture();
    if (!texture)
    {
        m_triangles.clear();
        return;
    }
    // Sized once, so a window laid out again with as many triangles writes over the last list in place.
    size_t vertices = 0;
    for (const int part : kPatchOrder)
    {
        const size_t corners = m_patchPolygons[part].size();
        // Must match what AddPatch writes, (corners - 2) * 3 and nothing below three corners, or
        // its writes would run past the end of the list.
        vertices += corners >= 3 ? (corners - 2) * 3 : 0;
    }
    m_triangles.resize(vertices);
    const u32 blendMode = u32(GetBlendMode());
    u32 at = 0;
    for (const int part : kPatchOrder)
    {
        const bool centre = part == WindowSegmentation::M;
        // With a main body and nine uncut patches this gives a batch of 6 vertices for the centre
        // and one of 48 for the rest; without one, a single batch of 54.
        AddPatch(part, centre && m_mainBody ? m_mainBody : texture, blendMode, at);
    }
}

void ComponentWindow::Update(float dt)
{
    ComponentTexture::Update(dt);
    // Laid out after the base update, so changes made there count in the same frame.
    LayoutNinePatch();
}

void ComponentWindow::Draw()
{
    // With the nine-patch turned off the base class draws the image instead, and the batches are
    // not used.
    if (!m_drawNinePatch.GetValue())
    {
        ComponentTexture::Draw();
        return;
    }
    if (!m_bOnScreen || m_worldColour.a == 0)
    {
        return;
    }
    Simple2DSystem* renderer = Simple2DSystem::GetInstance();
    for (const PatchBatch& batch : m_batches)
    {
        // Draws what the last layout left behind; nothing is computed here, so a change shows
        // after the next Update.
        renderer->DrawPrimitives(batch.texture, m_triangles.data() + batch.firstVertex,
                                 int(batch.vertexCount), PRIMITIVE_TRIANGLES, int(batch.blendMode));
    }
}

Component* ComponentWindow::Clone()
{
    Component* copy = ComponentTexture::Clone();
    ComponentWindow* window = copy != nullptr ? copy->Cast<ComponentWindow>() : nullptr;
    if (window == nullptr)
    {
        return copy;
    }
    // The copy takes over the cuts already read, and shares the main body texture through the
    // smart pointer, which keeps it alive for both windows.
    window->m_layout = m_layout;
    window->m_textureCut = m_textureCut;
    window->m_mainBody = m_mainBody;
    return copy;
}
} // namespace Vellum
