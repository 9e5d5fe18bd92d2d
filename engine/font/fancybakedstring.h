// One line of styled TrueType text as a stack of up to six baked strings of the same text, font, size and
// letter spacing, differing only in glyph effect and colour: drop shadow, stroke, main text, inner glow and
// two bevel layers lit from opposite sides. Drawn one over the other, each aligned on the main layer's
// bounds, they give shadowed, outlined, glowing and bevelled text.
//
//   FancyBakedString title(font, "Game over", 32.0f, Colour::White, 0, 0.0f, 2.0f, Colour::Black, 3.0f,
//                          Colour(0, 0, 0, 128), 0.0f, Colour::Black, 0, 0.0f, 0.0f, 0.0f, 0.0f,
//                          Colour::White, Colour::Black, nullptr, 0);
//   title.Draw(Vector3(400, 300, 0), 1.0f, 0.0f, BakedStringTTF::ALIGN_CENTRE);
#pragma once

#include "engine/containers/colour.h"
#include "engine/containers/matrix.h"
#include "engine/containers/plane2d.h"
#include "engine/containers/vector2.h"
#include "engine/containers/vector3.h"
#include "engine/containers/vector4.h"
#include "engine/types/basictypes.h"

#include <array>
#include <memory>
#include <vector>

namespace Vellum
{
class BakedStringTTF;
class FontCacheObjectTTF;
class FontColouriser;

// Owns its layers. The font, its manager and the colouriser must outlive it. Main thread only.
class FancyBakedString
{
public:
    // Drop-shadow styles.
    static constexpr s32 kSoftShadow = 0; // blurred
    static constexpr s32 kHardShadow = 1; // the glyph shape widened by a stroke of the shadow size

    // Bakes every layer the style asks for: the main layer always (no effect, colour); a stroke layer when
    // strokeSize > 0; a drop shadow when dropShadowSize > 0 with the soft style or >= 0 with the hard style;
    // an inner glow when innerGlowSize > 0; both bevel layers when bevelSize > 0, the second lit from
    // bevelAzimuth + pi. Every layer has text, size and letterSpacing, and is bent onto arcRadius when that
    // is not 0. colouriser and firstCharacterIndex go to the main layer only.
    FancyBakedString(FontCacheObjectTTF* font, const char* text, float size, const Colour& colour,
                     s32 letterSpacing, float arcRadius, float strokeSize, const Colour& strokeColour,
                     float dropShadowSize, const Colour& dropShadowColour, float innerGlowSize,
                     const Colour& innerGlowColour, s32 dropShadowStyle, float bevelSize, float bevelDepth,
                     float bevelAzimuth, float bevelZenith, const Colour& bevelColourA,
                     const Colour& bevelColourB, FontColouriser* colouriser, s32 firstCharacterIndex);
    ~FancyBakedString();
    FancyBakedString(const FancyBakedString&) = delete;
    FancyBakedString& operator=(const FancyBakedString&) = delete;

    // Every layer's size for the next bake (SetText bakes them).
    void SetSize(float size);
    // New text on every layer, each baked again.
    void SetText(const char* text);
    // The same, the main layer's character indices (the colouriser's) now counting from firstCharacterIndex.
    void SetText(const char* text, s32 firstCharacterIndex);

    // Draws the layers (drop shadow, stroke, main, inner glow, bevel A, bevel B) at position, each aligned
    // by alignment (BakedStringTTF::Alignment) on the main layer's bounds; the drop shadow moved by the
    // drop-shadow offset. The main layer is baked first when it is not.
    void Draw(const Vector3& position, const Vector2& scale, float rotationDegrees, s32 alignment);
    void Draw(const Vector3& position, float scale, float rotationDegrees, s32 alignment);
    // The same under matrix; the drop shadow's copy has the offset added to its translation row.
    void Draw(const Matrix44& matrix, s32 alignment);

    BakedStringTTF* GetMainText() const { return m_mainText.get(); }
    bool HasDropShadow() const { return m_dropShadowText != nullptr; }
    // Reported as an assertion failure, and null, on a string without a drop shadow.
    BakedStringTTF* GetDropShadowText() const;
    BakedStringTTF* GetStrokeText() const { return m_strokeText.get(); }
    BakedStringTTF* GetInnerGlowText() const { return m_innerGlowText.get(); }
    BakedStringTTF* GetBevelTextA() const { return m_bevelTextA.get(); }
    BakedStringTTF* GetBevelTextB() const { return m_bevelTextB.get(); }

    // Colours of the main layer.
    void SetColour(const Colour& colour);
    void SetGradientColours(const Colour& top, const Colour& bottom);
    void SetThreeColourGradient(const Colour& top, const Colour& middle, const Colour& bottom);
    // A narrow metallic band: b just above the middle, c just below it.
    void SetMetallicGradient(const Colour& a, const Colour& b, const Colour& c, const Colour& d);
    void AddGradientPoint(const Colour& colour, float position);
    // Colours of the stroke layer (nothing without one).
    void SetStrokeColour(const Colour& colour);
    void SetStrokeGradientColours(const Colour& top, const Colour& bottom);
    void SetStrokeThreeColourGradient(const Colour& top, const Colour& middle, const Colour& bottom);

    // Fades every layer: the drop shadow and stroke keep their own alpha in proportion, the others get alpha.
    void SetAlpha(u8 alpha);

    void ResetClip();
    void ClipToPlanes(const Vector4* planes, s32 count);
    // Clips every layer but the drop shadow by a UI hull, placed by the main layer's left edge and the line
    // offset.
    void ClipToHull(const std::vector<Plane2D>& hull);
    // The drop-shadow layer alone, so that shadows may have a hull of their own.
    void ClipShadowToHull(const std::vector<Plane2D>& hull);
    // Font reload: every layer drops its glyphs.
    void ReleaseGlyphs();

    // (x / 255) (y / 255) 255, truncated.
    static u8 MultiplyAlpha(u8 x, u8 y);

    // Added, unscaled and unturned, to the drop shadow's draw position.
    Vector3 m_dropShadowOffset{0.0f, 0.0f, 0.0f};
    // Where a text box put this line; read by hull clipping.
    Vector3 m_lineOffset{0.0f, 0.0f, 0.0f};

private:
    // The layers in drawing order (null where absent); a plain array, as every draw walks it.
    std::array<BakedStringTTF*, 6> Layers() const;
    Vector2 HullOffset() const;
    // top to bottom on layer, with middle at the half way line when given; nothing without the layer.
    static void SetLayerGradient(BakedStringTTF* layer, const Colour& top, const Colour& bottom,
                                 const Colour* middle = nullptr);

    std::unique_ptr<BakedStringTTF> m_dropShadowText;
    std::unique_ptr<BakedStringTTF> m_strokeText;
    std::unique_ptr<BakedStringTTF> m_mainText;
    std::unique_ptr<BakedStringTTF> m_innerGlowText;
    std::unique_ptr<BakedStringTTF> m_bevelTextA;
    std::unique_ptr<BakedStringTTF> m_bevelTextB;
    Colour m_dropShadowColour;
    Colour m_strokeColour;
    FontColouriser* m_colouriser; // not owned
    s32 m_firstCharacterIndex;
};
} // namespace Vellum
