// The fading screen cover.
#include "game/hud/screenfadecontrol.h"

#include "game/core/gamehelpers.h"

namespace Pulpstrike
{
// Moves a cover's alpha between 0 and 255 over time. Fade stores both ends and restarts the clock,
// Update works out the alpha, and Draw uses it. Being visible and fading are separate states, so a
// cover faded to opaque is still drawn after its fade has stopped.
ScreenFadeControl::ScreenFadeControl()
{
    LoadLocalizedTexture(m_coverTexture, "loading.tex");
    m_layerMask = 2048;
    m_position = Vector3(0.0f, 0.0f, 1.0f);
}

void ScreenFadeControl::Fade(bool toOpaque, float duration, Colour colour, Vellum::Delegate0<void> onFinished)
{
    m_onFinished = onFinished;
    m_elapsed = 0.0f;
    m_duration = duration;
    m_fadeColour = colour;
    m_fromAlpha = toOpaque ? 0 : 255;
    m_toAlpha = toOpaque ? 255 : 0;
    m_startAlpha = m_fromAlpha;
    m_fadeColour.a = m_fromAlpha;
    m_fading = true;
    m_visible = true;
    m_stayVisible = toOpaque;
}

void ScreenFadeControl::Hide()
{
    m_fading = false;
    m_visible = false;
}

void ScreenFadeControl::SetPosition(float x, float y)
{
    m_position = Vector3(x, y, 1.0f);
}

void ScreenFadeControl::Reset()
{
    m_visible = false;
    m_fading = false;
    m_elapsed = 0.0f;
    m_duration = 0.0f;
}

void ScreenFadeControl::Update(float dt)
{
    if (!m_fading)
    {
        return;
    }
    m_elapsed += dt;
    // The test is strict: at exactly the duration the fade still runs, and the callback waits for
    // a later update.
    if (m_duration < m_elapsed)
    {
        m_fadeColour.a = m_toAlpha;
        m_visible = m_visible && m_stayVisible;
        // Cleared before the callback, so that a Fade started from inside it is not switched off
        // here.
        m_fading = false;
        m_onFinished();
        return;
    }
    // A fade of no length has not begun until time passes (no division by its zero duration).
    if (m_duration > 0.0f)
    {
        // Fading out over 2 s, at 0.5 s: 255 - 255 * 0.5 / 2 = 191.25, cut to 191.
        const float alpha = float(m_fromAlpha) + float(int(m_toAlpha) - int(m_fromAlpha)) * m_elapsed / m_duration;
        m_fadeColour.a = Vellum::u8(int(alpha));
    }
}

void ScreenFadeControl::Draw(const Vector3* tint)
{
    (void)tint;
    if (!m_visible)
    {
        return;
    }
    // The cover is the loading picture when it loaded, flat colour otherwise.
    DrawTexturedQuad(m_coverTexture.Get(), Vector3(m_scale.x, m_scale.y, 1.0f), m_position, m_fadeColour);
}

bool ScreenFadeControl::Close()
{
    Reset();
    return false;
}
} // namespace Pulpstrike
