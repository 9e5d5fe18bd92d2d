// A vertical scroll bar for a list: a bar with an arrow at each end and, for lists of at least five rows, a
// thumb that can be dragged. It holds an integer value between a minimum and a maximum: a tap on an arrow
// steps it (on release), dragging the thumb sets it. The list box makes one when its strings do not fit.
// Layer mask 2048, as the list box's.
#pragma once

#include "engine/texture/texture.h"
#include "engine/types/referencecounter.h"
#include "game/hud/hudcontrol3d.h"
#include "game/hud/touchfollower.h"

namespace Pulpstrike
{
// Main thread only. LoadTextures and UnloadTextures are called around the use of any scroller.
class VerticalScroller : public HUDControl3d
{
public:
    static constexpr int kControlType = 5;

    enum Action
    {
        ACTION_NONE = 0,
        ACTION_UP = 1,   // value + stepping on release
        ACTION_DOWN = 2, // value - stepping on release
        ACTION_DRAG = 3, // the value follows the thumb
    };

    // Not inverted, the top end is the maximum and the upper arrow increases the value; inverted, the top is
    // the minimum and the upper arrow decreases it. size is the list's rows (above 1; the thumb from 5);
    // barWidth and barHeight are texture units (a width of 0 becomes 21), both scaled by scale.y. A maximum
    // not above the minimum is reported and taken as the minimum + 1, a stepping of 0 as 1; the other range
    // checks report and go on.
    VerticalScroller(const Vector3& position, const Vector3& scale, int min, int max, Vellum::u16 stepping,
                     int value, bool inverted, Vellum::u8 size, Vellum::u16 barWidth, Vellum::u16 barHeight);

    // "vbar.tex", "vslider.tex", "arrow.tex" through the localised lookup; a missing one is logged, not drawn
    // and sized 0.
    static void LoadTextures();
    static void UnloadTextures();

    void Init() override {}
    void DrawBelow(const Vector3* tint) override { (void)tint; }
    // The bar, the upper arrow, the lower arrow (the picture turned half a turn) and, from five rows, the
    // thumb at the value's place; white, the tint not used.
    void Draw(const Vector3* tint) override;
    void Update(float dt) override;
    int GetControlType() const override { return kControlType; }

    // The thumb's travel: its centre's highest and lowest y.
    float GetTravelTop() const;
    float GetTravelBottom() const;
    float GetArrowHeight() const;
    float GetThumbHeight() const;
    // The thumb's centre y for the current value.
    float GetThumbY() const;

    int m_min = 0;
    int m_max = 1;
    Vellum::u16 m_stepping = 1;
    int m_value = 0;
    Vellum::u8 m_size = 2;
    Vellum::u16 m_barWidth = 21;
    Vellum::u16 m_barHeight = 0;
    float m_width = 0.0f;
    float m_height = 0.0f;
    Vellum::u8 m_thumbMinSize = 5;
    bool m_inverted = false;
    int m_action = ACTION_NONE;
    TouchFollower m_touch;

    static Vellum::SmartPtr<Vellum::Texture> s_box;
    static Vellum::SmartPtr<Vellum::Texture> s_slider;
    static Vellum::SmartPtr<Vellum::Texture> s_arrow;

private:
    // While the thumb is dragged: the value under the followed touch, linear along the travel (the top the
    // minimum), mirrored unless inverted; above the travel the top's value, below it the bottom's.
    void DragStep();
};
} // namespace Pulpstrike
