// The news panel: a background picture that slides up into the logical screen, the news text laid out in it
// with a bitmap font, at most one link drawn as a button in the text, a scrollbar that fades in while the
// text moves, touch scrolling with momentum and a rubber band past either end, and tap-to-close.
//
// Coordinates are the 480 x 320 logical screen's: (0, 0) its centre, x to the right, y upwards, one unit a
// logical pixel. Main thread only; the renderer keeps no locks.
//
// News mark-up: plain 8-bit text with one link written "[url=target]label[/url]" (each tag letter in either
// case). Only the first complete tag of a text is a link; a tag that never closes, and any tag after the
// link, stay in the text as ordinary characters.
#pragma once

#include "engine/containers/colour.h"
#include "engine/containers/rectangle.h"
#include "engine/containers/vector2.h"
#include "engine/containers/vector3.h"
#include "engine/network/networkmanagernewspanel.h"
#include "engine/texture/texture.h"
#include "engine/types/basictypes.h"
#include "engine/types/smartptr.h"

namespace Vellum
{
class Font;

// What the owner may change between two Show calls.
struct NewsRendererSettings
{
    SmartPtr<Texture> background; // panel picture; set by Show
    SmartPtr<Texture> scrollbar;  // scrollbar strip; null: no scrollbar
    SmartPtr<Texture> linkButton; // link button, unpressed top half and pressed bottom half; null: no button
    Font* font = nullptr;         // not owned; set by Show
    bool upperCase = false;       // print the text in capitals (the link's target and label keep their case)
    Colour textColour = Colour(62, 36, 9, 255);
    u32 lineHeight = 16;                       // font scale and line pitch of the text, units
    Vector3 textOffset{-160.0f, 43.0f, 0.0f};  // text origin relative to the panel centre
    Vector3 shownPosition{0.0f, -55.0f, 0.0f}; // panel centre when fully shown
    u32 width = 360;                           // wrap width of the text and of the label's box
    // Touches inside a close zone never scroll; a tap inside one closes the panel. Edges count as inside.
    VellumRectangleT<long> closeZone1{-240, 160, 240, -160};
    VellumRectangleT<long> closeZone2{-9999, -9999, -9999, -9999};
    // The text window when shown (left, top, right, bottom; top the larger y). The renderer's constructor
    // computes it from the defaults above; later changes to shownPosition or width do not move it.
    VellumRectangleT<float> view{0.0f, 0.0f, 0.0f, 0.0f};
    float scale = 1.0f; // of the background, the scrollbar's width and the button
};

class NewsRenderer final : public NetworkManagerNewsPanel
{
public:
    enum State : u32
    {
        STATE_SLIDING_IN = 0,
        STATE_SHOWN = 1,
        STATE_DRAGGING = 2,
        STATE_SLIDING_OUT = 3,
    };
    static constexpr int kTextSize = 4096;
    static constexpr int kLinkSize = 512;
    static constexpr float kSlideSeconds = 0.25f;

    // Hands an address to the browser; true when it was handed over. Tests replace it.
    using UrlOpener = bool (*)(const char* url);
    // The text LoadDefaultText shows (not owned, read at once); null reads as "".
    using NewsTextSource = const char* (*)();

    // The process's renderer, built on first use and destroyed at exit.
    static NewsRenderer& GetInstance();

    NewsRenderer();
    NewsRenderer(const NewsRenderer&) = delete;
    NewsRenderer& operator=(const NewsRenderer&) = delete;

    // Starts the slide-in from below the shown position, then LoadDefaultText. A null background or font is
    // refused with a log line and nothing changes (the panel reads the background's height at once and
    // prints with the font every frame).
    void Show(Texture* background, Font* font) override;
    // Releases the three textures and forgets the font. Draw must not run again until the next Show.
    void ReleaseResources() override;
    // Slides, momentum and bounce-back; dt in seconds. False only at the update that ends the slide-out (the
    // resources are released then).
    bool Update(float dt) override;
    void Draw() override;
    // Measures the laid-out text's height once per text (Draw does it on its first frame); needs the font.
    void MeasureText();
    // A touch that began or moved; x and y are fractions of the display (0..1, origin top left).
    void OnTouch(float x, float y) override;
    void OnTouchEnded(float x, float y) override;
    // Copies at most 4095 characters of text (null reads as "") and lays it out.
    void SetText(const char* text);
    // The news source's text, laid out.
    void LoadDefaultText();

    NewsRendererSettings& GetSettings() { return m_settings; }
    NewsRendererSettings* GetPanelSettings() override { return &m_settings; }

    // Replaces the opener of the link (null restores the browser); returns the previous one.
    static UrlOpener SetUrlOpener(UrlOpener opener);
    // Replaces where LoadDefaultText reads its text (null: an empty text); returns the previous one.
    static NewsTextSource SetNewsTextSource(NewsTextSource source);

    // Whether the laid-out text keeps the byte (read as a signed 8-bit value): digits, capitals, small
    // letters unless upperCase, the line break and a set of punctuation; never a control character other
    // than the line break, nor a byte from 128 up.
    bool IsAllowedCharacter(char c) const;
    // Cuts a quad (centre, size, vertical texture range t0..t1) to the clip rectangle vertically. False when
    // the quad lies wholly outside; a null clip accepts everything.
    static bool ClipQuadToRect(Vector3& centre, Vector2& size, float& t0, float& t1,
                               const VellumRectangleT<float>* clip);

    u32 GetState() const { return m_state; }
    const Vector3& GetPosition() const { return m_position; }
    const Vector2& GetScroll() const { return m_scroll; }
    float GetVelocity() const { return m_velocity; }
    float GetTextHeight() const { return m_textHeight; }
    float GetLinkOffset() const { return m_linkOffset; }
    float GetLinkWidth() const { return m_linkWidth; }
    bool IsLinkPressed() const { return m_linkPressed; }
    u8 GetScrollbarAlpha() const { return m_scrollbarAlpha; }
    float GetDragDistance() const { return m_dragDistance; }
    const char* GetText() const { return m_text; }
    const char* GetLinkUrl() const { return m_linkUrl; }
    const char* GetLinkLabel() const { return m_linkLabel; }
    bool HasLink() const { return m_linkOffset != -1.0f; }
    // The link button's centre and size in the logical screen (size.y from the button texture's half height).
    void GetLinkButtonRect(Vector3& centre, Vector2& size) const;

private:
    void LayoutText();
    // Reads a link tag starting at text[start] (a '['), looking no further than end. The distance from
    // start to the tag's closing ']' when the tag completes, else 0. Fills the link's target and label.
    int ParseLinkTag(int start, int end);
    void DrawLinkButton(const VellumRectangleT<float>* clip);
    void StartSlideOut();
    // Highest scroll before the text springs back: the text's height beyond the view, or 0.
    float MaxScroll() const;
    float ViewHeight() const;
    // The display's size for turning touch fractions into logical units.
    static Vector2 TouchToPanel(float x, float y);
    bool InCloseZone(const Vector2& p) const;
    // One quad of texture through the world stack; the texture is set for it (the caller unsets it).
    static void DrawQuad(Texture& texture, const Vector3& centre, const Vector2& size, Colour colour,
                         float u0, float u1, float v0, float v1);

    NewsRendererSettings m_settings;
    Vector3 m_position{0.0f, 0.0f, 0.0f};
    Vector3 m_slideTarget{0.0f, 0.0f, 0.0f};
    Vector3 m_slideStart{0.0f, 0.0f, 0.0f};
    Vector2 m_touch{0.0f, 0.0f};
    Vector2 m_dragAnchor{0.0f, 0.0f};
    Vector2 m_scroll{0.0f, 0.0f};
    u32 m_state = STATE_SLIDING_IN;
    char m_text[kTextSize] = {};
    float m_slideTime = 0.0f;
    float m_textHeight = -1.0f; // -1: not measured yet
    float m_velocity = 0.0f;    // units per update
    int m_stillCount = 0;
    float m_linkOffset = -1.0f; // from the text origin down to the button's centre; -1: no link
    float m_linkWidth = 0.0f;
    bool m_linkPressed = false;
    u8 m_scrollbarAlpha = 0;
    float m_linkTextScale = 20.0f;
    float m_dragDistance = 0.0f;
    char m_linkUrl[kLinkSize] = {};
    char m_linkLabel[kLinkSize] = {};
};
} // namespace Vellum
