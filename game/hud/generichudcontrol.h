// A picture, a block of baked text or both that animate from data alone: an intro between a start and an end
// time (a slide in from an offset, a scale, a turn and a fade, each through its own curve), four repeating
// pulses (offset, scale, rotation and alpha) and sound cues at times of the control's own clock. The screen
// that owns one sets up its curves and cues after construction.
#pragma once

#include "engine/containers/colour.h"
#include "engine/containers/vector2.h"
#include "game/core/transitioncurve.h"
#include "game/hud/hudcontrol3d.h"
#include "game/utils/periodictransition.h"

#include <string>
#include <vector>

namespace Vellum
{
class BakedStringBox;
}

namespace Pulpstrike
{
// A sound the control plays at start seconds of its clock, then every interval seconds (once when the
// interval is 0 or less). Plain data.
struct SoundCue
{
    float start = 0.0f;
    float interval = 0.0f;
    float pitch = 1.0f;
    float volume = 1.0f;
    std::string name;
};

// Main thread only.
class GenericHUDControl : public HUDControl3d
{
public:
    // uv (min, max; null: the whole picture) selects the part of texture shown. With size.x and size.y both 0,
    // the size is the shown part's pixel size (1 x 1 without a texture) times size.z (0 counts as 1), depth 0;
    // otherwise size as given. Invisible (scale 0) until its first draw pass.
    GenericHUDControl(float startTime, float endTime, const Vellum::SmartPtr<Vellum::Texture>& texture,
                      const Vector2* uv, const Vector3& position, const Vector3& size, Colour colour,
                      Vellum::u32 layerMask);
    ~GenericHUDControl() override;

    // The rotation and the base rotation become degrees; a distance above 0 also sets the slide-in and pulse
    // offsets to distance along that angle.
    void SetAngle(float degrees, float distance);
    // Takes ownership of box (null: none), deleting the current one unless it is the same.
    void SetTextBox(Vellum::BakedStringBox* box);
    Vellum::BakedStringBox* GetTextBox() const { return m_textBox; }
    // A cue played once at the start time.
    void AddSound(const char* name, float volume, float pitch);
    void AddSound(const char* name, float volume, float pitch, float start, float interval);

    // Deletes the text box.
    void Release() override;
    // Works out the animated place, size, turn and alpha for the clock (the tint is not used).
    void DrawBelow(const Vector3* tint) override;
    // The picture with the tint, then the text box at m_position, uniformly scaled by m_scale.z, turned with
    // the control, centred.
    void DrawLayer(const Vector3* tint, Vellum::u32 layerMask) override;
    // Advances the clock and plays the cues whose time it crosses; one-shot cues then go.
    void Update(float dt) override;

    float GetTime() const { return m_time; }
    size_t GetSoundCount() const { return m_sounds.size(); }
    // Cues played so far (each play counts, with or without a sound player).
    int GetCuesPlayed() const { return m_cuesPlayed; }

    std::vector<SoundCue> m_sounds;
    float m_time = 0.0f;
    TransitionCurve m_slideCurve;
    TransitionCurve m_scaleCurve;
    TransitionCurve m_rotationCurve;
    TransitionCurve m_alphaCurve;
    PeriodicTransition m_offsetPulse;
    PeriodicTransition m_scalePulse;
    PeriodicTransition m_rotationPulse;
    PeriodicTransition m_alphaPulse;
    Vector3 m_homePosition{0.0f, 0.0f, 0.0f};
    Vector3 m_startOffset{0.0f, 0.0f, 0.0f};
    Vector3 m_pulseOffset{0.0f, 0.0f, 0.0f};
    Vector3 m_baseSize{0.0f, 0.0f, 0.0f};
    Vector3 m_extraOffset{0.0f, 0.0f, 0.0f};
    float m_baseRotation = 0.0f;
    float m_startTime = 0.0f;
    float m_endTime = 0.0f;

private:
    // Whether the cue must go after this step (a one-shot cue once played); plays it when its time is crossed.
    bool StepCue(const SoundCue& cue, float previous);

    Vellum::BakedStringBox* m_textBox = nullptr; // owned
    int m_cuesPlayed = 0;
};
} // namespace Pulpstrike
