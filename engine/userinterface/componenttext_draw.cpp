// The text component's placement and drawing: where the text block sits in the rectangle, clipping it in
// text space against the hull that applies to the component, and the draw pass (box text through the world
// transform seen with y upwards, arc text at the rectangle's centre).
#include "engine/containers/matrix.h"
#include "engine/display/matrixstack.h"
#include "engine/font/bakedstringbox.h"
#include "engine/font/fancybakedstring.h"
#include "engine/font/fontinterface.h"
#include "engine/userinterface/componenttext.h"
#include "engine/userinterface/uicomponenttransform.h"

#include <algorithm>

namespace Vellum
{
namespace
{
// Places baked text inside the component's rectangle, works out how much of it the clipping hull
// leaves visible, and draws it. UpdatePlacement runs first: it carries the hull into text space,
// sets m_bVisible and stores the hulls in members. Draw then relies on that flag and, for arc
// text, on the stored hull. Placement works with y downwards while the font layer draws with y
// upwards, so signs flip wherever the two meet.
constexpr float kLineMetricsDefault = 30.0f; // line and block height without a box
constexpr float kShadowSizeEpsilon = 0.0001f;
constexpr s32 kArcDrawAlignment = 5; // left and top

// The box's bounds in text space (y downwards), whichever way the font layer mirrors at the moment.
VellumRectangleT<float> ToTextSpace(VellumRectangleT<float> r)
{
    // Only top and bottom change sign, and only while the font layer's vertical sign is positive:
    // top 10 and bottom -5 become -10 and 5.
    if (FontInterface::GetInstance().GetVerticalSign() > 0.0f)
    {
        r.top = -r.top;
        r.bottom = -r.bottom;
    }
    return r;
}

// The hull's edges as the font layer's clipping lines (inside: normal . p - distance >= 0).
void ToPlanes(const ClipHull& hull, std::vector<Plane2D>& out)
{
    out.clear();
    for (ClipHullEdgeIterator edge(hull); edge.IsValid(); edge.Next())
    {
        const ClipHullEdgeLine& line = edge.GetLine();
        out.emplace_back(Vector2(line.normal.x, line.normal.y), line.d);
    }
}
} // namespace

VellumRectangleT<int> ComponentText::GetMargins() const
{
    return VellumRectangleT<int>(m_marginsLeft.GetValue(), m_marginsTop.GetValue(), m_marginsRight.GetValue(),
                                 m_marginsBottom.GetValue());
}

// A width of 200 with margins of 10 and 15 leaves 175. Margins larger than the component give a
// negative result, which BuildTextBox turns away.
float ComponentText::GetTextAreaWidth() const
{
    return GetWidth() - float(m_marginsLeft.GetValue()) - float(m_marginsRight.GetValue());
}

float ComponentText::GetTextAreaHeight() const
{
    return GetHeight() - float(m_marginsTop.GetValue()) - float(m_marginsBottom.GetValue());
}

// Gives the text block's top left corner relative to the component's effective origin, ready for
// the world transform. When the text is aligned to its mesh bounds, only the margins and the
// origin count here, because the box then does the vertical alignment itself.
Vector3 ComponentText::GetTextOffset()
{
    Vector3 offset(0.0f, 0.0f, 0.0f);
    const float areaHeight = GetTextAreaHeight();
    int code = m_alignmentFlags;
    if (code == kAlignTextBox)
    {
        // Exactly this code, with no other flag set, is placed as vertically centred.
        code = kAlignVCentre;
    }
    if (!m_alignToFontMeshBounds.GetValue())
    {
        int lineCount = 1;
        float lineHeight = kLineMetricsDefault;
        float blockHeight = kLineMetricsDefault;
        if (m_bakedStringBox != nullptr)
        {
            // An empty box counts as one line, so the block never has zero lines.
            lineCount = std::max(1, int(m_bakedStringBox->GetLines().size()));
            lineHeight = float(m_bakedStringBox->GetLineHeight());
            blockHeight = 0.0f;
            for (int i = 0; i < lineCount; ++i)
            {
                blockHeight += lineHeight;
            }
        }
        const float h = lineCount == 1 ? lineHeight : blockHeight;
        // The centre value doubles as the mask for the vertical bits. In an area 100 high, a
        // single line of 30 starts at 70 for bottom and at 35 for centre; with neither, it stays
        // at the top.
        switch (code & kAlignVCentre)
        {
        case kAlignBottom:
            offset.y = areaHeight - h;
            break;
        case kAlignVCentre:
            offset.y = areaHeight * 0.5f - h * 0.5f;
            break;
        default:
            break;
        }
        if (m_confineToHeight.GetValue() && m_bakedStringBox != nullptr)
        {
            const float d = areaHeight - blockHeight + float(m_bakedStringBox->GetTextBounds().bottom);
            // Taking the smaller value means that confining can move the text up but never down.
            offset.y = std::min(offset.y, d);
        }
    }
    offset.x += float(m_marginsLeft.GetValue());
    offset.y += float(m_marginsTop.GetValue());
    const Vector3 origin = GetEffectiveOrigin();
    return Vector3(offset.x - origin.x, offset.y - origin.y, offset.z - origin.z);
}

Vector3 ComponentText::GetTextOrigin()
{
    return UIComponentTransform::TransformPoint3(m_worldTransform, GetTextOffset());
}

void ComponentText::OffsetHull(ClipHull& hull, float dx, float dy)
{
    for (u32 i = 0; i < hull.Size(); ++i)
    {
        hull[i].x += dx;
        hull[i].y += dy;
    }
}

void ComponentText::SetBoxClipHulls(bool clip)
{
    if (!clip)
    {
        m_bakedStringBox->SetClipHull(nullptr, nullptr);
        return;
    }
    ToPlanes(m_textClipHull, m_textClipPlanes);
    ToPlanes(m_shadowClipHull, m_shadowClipPlanes);
    m_bakedStringBox->SetClipHull(&m_textClipPlanes, &m_shadowClipPlanes);
}

void ComponentText::UpdatePlacement()
{
    if (m_bakedStringBox == nullptr && m_arcString == nullptr)
    {
        return;
    }
    if (m_bakedStringBox != nullptr)
    {
        // The lines and bounds read below must belong to the current text, so the box is brought
        // up to date first.
        m_bakedStringBox->Update();
        if (m_bakedStringBox->GetLines().empty())
        {
            // This return and the two below leave before m_bPlacementDirty is cleared, so a
            // pending placement stays pending.
            return;
        }
    }
    const ClipHull& hull = GetClippingHull();
    if (!IsValidHull(hull))
    {
        m_bVisible = false;
        return;
    }
    UIComponentTransform inverse;
    // A transform that cannot be inverted, such as one with a scale of zero, has no text space to
    // clip in, so the text is hidden.
    if (!UIComponentTransform::Invert(m_worldTransform, inverse))
    {
        m_bVisible = false;
        return;
    }
    const Vector3 offset = GetTextOffset();
    // Taking the offset off the translation makes the inverse end in text space: a world point
    // that lands on (50, 20) in the component, with an offset of (10, 5), becomes (40, 15).
    inverse[12] -= offset.x;
    inverse[13] -= offset.y;
    TransformHull(hull, inverse, m_textClipHull);
    m_shadowClipHull = hull;
    const Vector3& shadowOffset = m_softShadowOffset.GetValue();
    // The hull moves instead of the shadow, in the opposite direction. An offset of (3, 4) shifts
    // the hull by (-3, 4), which has the same effect as shifting the shadow by (3, -4).
    OffsetHull(m_shadowClipHull, -shadowOffset.x, shadowOffset.y);
    // Source and destination are the same hull, so TransformHull has to cope with being given one
    // object for both.
    TransformHull(m_shadowClipHull, inverse, m_shadowClipHull);

    if (m_bakedStringBox != nullptr)
    {
        HullClassification c =
            ClassifyRectAgainstHull(m_textClipHull, ToTextSpace(m_bakedStringBox->GetBounds()));
        if (c != HullCrossing && m_softShadowSize.GetValue() >= kShadowSizeEpsilon)
        {
            c = ClassifyRectAgainstHull(m_shadowClipHull,
                                        ToTextSpace(m_bakedStringBox->GetDropShadowBounds()));
        }
        m_bVisible = c != HullOutside;
        if (c != HullOutside)
        {
            // Clip planes are set only when an edge crosses; otherwise this call removes those
            // left by an earlier placement.
            SetBoxClipHulls(c == HullCrossing);
        }
    }
    if (m_arcString != nullptr)
    {
        m_bVisible = true;
    }
    m_bPlacementDirty = false;
}

void ComponentText::Draw()
{
    if (!IsOnScreen() || !m_bVisible || (m_bakedStringBox == nullptr && m_arcString == nullptr) ||
        m_worldColour.a <= kAlphaThreshold)
    {
        return;
    }
    MatrixStack& stacks = MatrixStack::GetInstance();
    if (m_bakedStringBox != nullptr)
    {
        const Vector3 origin = GetTextOrigin();
        Matrix44 m;
        const float* w = m_worldTransform.GetMatrix();
        std::copy(w, w + 16, m.m);
        // The world transform seen with y upwards (the font layer's convention), placed at the text origin.
        for (int i : {1, 4, 6, 9})
        {
            m.m[i] = -m.m[i];
        }
        m.m[12] = origin.x;
        m.m[13] = -origin.y;
        m.m[14] = origin.z;
        m_bakedStringBox->Draw(m);
        stacks.Reset(MatrixStack::STACK_WORLD);
        return;
    }
    const Vector3& worldScale = GetWorldScale();
    // Mirroring y reverses the sense of rotation, so the angle is negated along with the
    // position's y below.
    const float angle = -GetWorldRotation();
    const Vector3 origin = GetEffectiveOrigin();
    const Vector2 centre(GetWidth() * 0.5f - origin.x, GetHeight() * 0.5f - origin.y);
    const Vector2 p = UIComponentTransform::TransformPoint2(m_worldTransform, centre);
    const Vector3 position(p.x, -p.y, GetAbsolutePosition().z);
    // Clears the last draw's clipping first, so that none remains once the component stops
    // clipping.
    m_arcString->ResetClip();
    if (ClipsChildren())
    {
        ToPlanes(m_textClipHull, m_textClipPlanes);
        m_arcString->ClipToHull(m_textClipPlanes);
    }
    m_arcString->Draw(position, Vector2(worldScale.x, worldScale.y), angle, kArcDrawAlignment);
    stacks.Reset(MatrixStack::STACK_WORLD);
}
} // namespace Vellum
