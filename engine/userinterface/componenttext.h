// The text component: a string in a TrueType font, drawn inside the component's rectangle. Everything it
// shows comes from its properties: the text or a string-table key, font and size, line limits and spacing,
// alignment and margins, plain, gradient or metallic colouring, stroke, shadow, inner glow, bevel, colour
// tags, and an optional radius that bends the text along an arc.
//
// It owns one baked-text object of the font layer: a word-wrapped BakedStringBox when "radius" is 0, or a
// FancyBakedString bent on a circle of that radius otherwise. Dirty flags decide what each update redoes:
// a property that shapes the glyphs rebuilds the object, a text change only pushes the new text, a colour
// change only recolours, and a geometry change only places and clips again.
//
// Alignment ("alignment", keywords compared without regard to case): an optional vertical keyword at the
// start ("top" 4, "bottom" 8, "center"/"centre" 12), then one horizontal keyword ("left" 1, "right" 2,
// "center"/"centre" 3, or "textbox" 0x20: no line limit and no shrinking). Text without a keyword keeps 15
// (centre both ways).
//
// Text space: the component's local space (y downwards) moved by GetTextOffset; the box lays its lines out
// from its origin. Main thread only.
#pragma once

#include "engine/containers/bool32.h"
#include "engine/containers/colour.h"
#include "engine/containers/plane2d.h"
#include "engine/containers/vector3.h"
#include "engine/types/asciistring.h"
#include "engine/userinterface/cliphull.h"
#include "engine/userinterface/componentvisual.h"
#include "engine/userinterface/uipropertyref.h"

#include <vector>

namespace Vellum
{
class BakedStringBox;
class FancyBakedString;

// What the current box was built with; compared by IsLayoutStale.
struct TextBoxLayout
{
    AsciiString fontName;
    float fontSize = 0.0f;
    int width = 0;
    int height = 0;
    int alignment = 0; // the component's alignment code
    int maxLines = 0;
    int lineSpacing = 0;
    bool followTextDirection = true;
};

class ComponentText : public ComponentVisual
{
public:
    // Alignment code bits.
    static constexpr int kAlignLeft = 1;
    static constexpr int kAlignRight = 2;
    static constexpr int kAlignHCentre = 3;
    static constexpr int kAlignTop = 4;
    static constexpr int kAlignBottom = 8;
    static constexpr int kAlignVCentre = 12;
    static constexpr int kAlignTextBox = 0x20;
    // Given to the box when this component places the lines vertically itself.
    static constexpr int kAlignByLineMetrics = 0x40;
    static constexpr int kDefaultAlignment = 15;
    // World alpha at or below which nothing is drawn.
    static constexpr u8 kAlphaThreshold = 13;

    ComponentText();
    ~ComponentText() override;

    static const ComponentType& GetStaticType();

    // ---- text ----
    // Sets "text" (through the property, so the change notification runs).
    void SetText(const AsciiString& text);
    // GetDisplayText.
    AsciiString GetText() { return GetDisplayText(); }
    // The string to show: "text", or with "localiseText" the entry of that key in the string table of the
    // nearest screen (the default table when the screen names none). A missing table falls back to the
    // default one; a missing entry shows "!! WRONG TABLE !!" (it is in the default table only) or
    // "STRING NOT FOUND", logged. Without any table the key itself.
    virtual AsciiString GetDisplayText();
    void SetTextOrTexture(const AsciiString& value) override { SetText(value); }

    // ---- fonts ----
    // The font to build with: the UI manager's font override when set, else "fontName", else (blank, unsafe
    // or missing, with a log line or warning) the UI manager's default font.
    AsciiString ResolveFontName();
    // Whether the resolved font exists; when not, reports it (a warning while an editor is connected, else a
    // panic) and answers false.
    bool CheckFont();
    // A font name taken from data: a relative path inside the base file system (no leading separator, no
    // drive, no ".." part).
    static bool IsSafeFontName(const AsciiString& name);

    // ---- state ----
    // True without a box, or when a box built now would differ from the current one.
    bool IsLayoutStale();
    // Runs the box's Update (wrap and bake) when there is a box, so a caller sees the new lines at once.
    void UpdateBakedString();
    // Passes "maxLines" to the box, when there is one.
    void ApplyMaxLines();
    void SetPlacementDirty(bool dirty) { m_bPlacementDirty = dirty; }
    int GetAlignmentFlags() const { return m_alignmentFlags; }
    // The baked text (not owned by the caller; replaced by every rebuild).
    BakedStringBox* GetBakedStringBox() const { return m_bakedStringBox; }
    FancyBakedString* GetArcString() const { return m_arcString; }
    const TextBoxLayout& GetBoxLayout() const { return m_boxLayout; }
    bool IsRebuildRequired() const { return bool(m_bRebuildRequired); }
    bool IsTextDirty() const { return bool(m_bTextDirty); }
    bool AreColoursDirty() const { return bool(m_bColoursDirty); }
    bool IsPlacementDirty() const { return bool(m_bPlacementDirty); }
    // Some part of the text lies inside the clipping hull, as of the last placement.
    bool IsTextVisible() const { return bool(m_bVisible); }
    // 1 "Colourise", 2 "StripTagsOnly", 0 anything else (exact letter case).
    int GetColourisationMode() const;
    // Each channel of colour times (the world colour's channel / 255), truncated.
    Colour Modulate(const Colour& colour) const;

    // ---- baking (componenttext_bake.cpp) ----
    // Builds the box ("radius" 0) or the arc text, then bakes the box; clears the rebuild flag either way.
    void Rebuild();
    void BuildTextBox();
    void BuildArcText();
    // |radius| times maxArcDegrees in radians: the longest arc the text may span.
    static float GetArcLength(float radius, int maxArcDegrees);
    // Text width wider than arcLength (> 0): size shrinks by the ratio and the radius grows away from its
    // centre by what the size lost. Narrower text keeps both.
    static void FitTextToArc(float width, float arcLength, float& size, float& radius);
    // Pushes the display text (and the font size) into the baked text.
    void RebuildText();
    // Stroke, soft shadow, inner glow and bevel into the box.
    void ApplyEffects();
    // The colours, modulated by the world colour, into the baked text.
    void ApplyColours();

    // ---- placement and drawing (componenttext_draw.cpp) ----
    // "marginsLeft", "marginsTop", "marginsRight", "marginsBottom".
    VellumRectangleT<int> GetMargins() const;
    // "width" (height) less the horizontal (vertical) margins.
    float GetTextAreaWidth() const;
    float GetTextAreaHeight() const;
    // Where the text-space origin lies in the component's local space.
    Vector3 GetTextOffset();
    // GetTextOffset through the world transform.
    Vector3 GetTextOrigin();
    // Brings the clipping hull into text space, classifies the text against it and hands the box the hulls
    // it must clip against. Stays pending (flag set) while there is no baked text or the box has no lines.
    void UpdatePlacement();
    // The text (and shadow) clip hulls in text space, as of the last placement.
    const ClipHull& GetTextClipHull() const { return m_textClipHull; }
    const ClipHull& GetShadowClipHull() const { return m_shadowClipHull; }
    static void OffsetHull(ClipHull& hull, float dx, float dy);

    // ---- component virtuals ----
    void Update(float dt) override;
    void Draw() override;
    void DrawOutline(const Colour& colour) override { ComponentVisual::DrawOutline(colour); }
    Component* Clone() override;
    void OnFinishedLoading() override;
    void OnPropertyChanged(const UIPropertyMapEntryGeneric* entry) override;

protected:
    // m_alignmentFlags from "alignment"; marks a rebuild.
    void ParseAlignment();
    void OnResetRebuild(Component* component, bool& handled);
    // The box's Plane2D copies of the clip hulls (what the font layer clips with).
    void SetBoxClipHulls(bool clip);

    int m_alignmentFlags = kDefaultAlignment;
    BakedStringBox* m_bakedStringBox = nullptr; // owned
    TextBoxLayout m_boxLayout;
    FancyBakedString* m_arcString = nullptr; // owned
    ClipHull m_textClipHull;
    ClipHull m_shadowClipHull;
    std::vector<Plane2D> m_textClipPlanes;   // m_textClipHull's edges, handed to the box
    std::vector<Plane2D> m_shadowClipPlanes; // m_shadowClipHull's edges
    Bool32 m_bVisible;
    Bool32 m_bRebuildRequired = Bool32(true);
    Bool32 m_bTextDirty;
    Bool32 m_bColoursDirty;
    u32 m_seenGeometryStamp = 1;
    Bool32 m_bPlacementDirty = Bool32(true);

    UIPropertyRef<AsciiString> m_text;
    UIPropertyRef<float> m_radius;
    UIPropertyRef<AsciiString> m_fontName;
    UIPropertyRef<float> m_fontSize;
    UIPropertyRef<int> m_maxLines;
    UIPropertyRef<Colour> m_insideColour;
    UIPropertyRef<Colour> m_outsideColour;
    UIPropertyRef<int> m_verticalSpacing;
    UIPropertyRef<int> m_horizontalSpacing;
    UIPropertyRef<int> m_dropShadowStyle;
    UIPropertyRef<float> m_strokeSize;
    UIPropertyRef<Colour> m_strokeColour;
    UIPropertyRef<float> m_softShadowSize;
    UIPropertyRef<Colour> m_softShadowColour;
    UIPropertyRef<Vector3> m_softShadowOffset;
    UIPropertyRef<float> m_innerGlowSize;
    UIPropertyRef<Colour> m_innerGlowColour;
    UIPropertyRef<bool> m_bevelEnabled;
    UIPropertyRef<float> m_bevelSize;
    UIPropertyRef<float> m_bevelDepth;
    UIPropertyRef<float> m_bevelAzimuth;
    UIPropertyRef<float> m_bevelZenith;
    UIPropertyRef<Colour> m_bevelColourA;
    UIPropertyRef<Colour> m_bevelColourB;
    UIPropertyRef<AsciiString> m_alignment;
    UIPropertyRef<bool> m_localiseText;
    UIPropertyRef<bool> m_useGradient;
    UIPropertyRef<AsciiString> m_clip; // stored only
    UIPropertyRef<bool> m_confineToHeight;
    UIPropertyRef<int> m_maxArcDegrees;
    UIPropertyRef<bool> m_useMetallicGradient;
    UIPropertyRef<Colour> m_metallicColourA;
    UIPropertyRef<Colour> m_metallicColourB;
    UIPropertyRef<Colour> m_metallicColourC;
    UIPropertyRef<Colour> m_metallicColourD;
    UIPropertyRef<int> m_marginsTop;
    UIPropertyRef<int> m_marginsBottom;
    UIPropertyRef<int> m_marginsLeft;
    UIPropertyRef<int> m_marginsRight;
    UIPropertyRef<bool> m_alignToFontMeshBounds;
    // True: a right-to-left text aligned left starts at the box's right edge; false: it keeps the side given.
    UIPropertyRef<bool> m_followTextDirection;
    UIPropertyRef<AsciiString> m_colourisation;

private:
    void DeleteBakedText();
};
} // namespace Vellum
