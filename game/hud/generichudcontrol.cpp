// The data-driven animated HUD control.
#include "game/hud/generichudcontrol.h"

#include "engine/display/matrixstack.h"
#include "engine/font/bakedstringbox.h"
#include "engine/math/enginemath_common.h"
#include "game/core/gamework.h"
#include "game/sound/gamesound.h"
#include "game/utils/inverselerp.h"

#include <algorithm>
#include <cmath>

namespace Pulpstrike
{
// Drives a textured quad and an optional text box from a private clock, m_time. Update advances
// that clock and plays the sound cues it crosses. DrawBelow then turns the clock into position,
// size, rotation and alpha, and DrawLayer draws with those values, so DrawBelow must run first in
// each pass, as HUD::Draw arranges. The animated fields of the base class are rebuilt in every
// pass; lasting changes belong in m_homePosition, m_extraOffset, m_baseSize, m_baseRotation and
// the curves.
GenericHUDControl::GenericHUDControl(float startTime, float endTime, const Vellum::SmartPtr<Vellum::Texture>& texture,
                                     const Vector2* uv, const Vector3& position, const Vector3& size, Colour colour,
                                     Vellum::u32 layerMask)
    : m_homePosition(position), m_startTime(startTime), m_endTime(endTime)
{
    // DrawBelow multiplies the size by this curve but adds the rotation curve, so the resting
    // values are 1 here and 0 there.
    m_scaleCurve.outMin = 1.0f;
    m_scaleCurve.outMax = 1.0f;
    m_rotationCurve.outMin = 0.0f;
    m_rotationCurve.outMax = 0.0f;
    m_rotationPulse.restValue = 0.0f;
    m_rotationPulse.curve.outMin = 1.0f;
    m_rotationPulse.curve.outMax = 0.0f;
    m_texture = texture;
    m_colour = colour;
    m_layerMask = layerMask;
    // Must precede the sizing below, which reads m_uvMin and m_uvMax.
    if (uv != nullptr)
    {
        m_uvMin = uv[0];
        m_uvMax = uv[1];
    }
    if (size.x == 0.0f && size.y == 0.0f)
    {
        const float factor = size.z == 0.0f ? 1.0f : size.z;
        if (texture)
        {
            // A 128 x 64 texture with u and v both 0 to 0.5 and size.z 2 gives 128 x 64: half of
            // each side, doubled.
            const float w = float(texture->GetInfo().GetWidth()) * (m_uvMax.x - m_uvMin.x);
            const float h = float(texture->GetInfo().GetHeight()) * (m_uvMax.y - m_uvMin.y);
            m_baseSize = Vector3(w * factor, h * factor, 0.0f);
        }
        else
        {
            // The factor goes into z as well because DrawLayer uses m_scale.z as the text's scale.
            m_baseSize = Vector3(factor, factor, factor);
        }
    }
    else
    {
        m_baseSize = size;
    }
    m_scale = Vector3(0.0f, 0.0f, 0.0f);
    m_position = position;
}

GenericHUDControl::~GenericHUDControl()
{
    GenericHUDControl::Release();
}

void GenericHUDControl::Release()
{
    delete m_textBox;
    // Lets the destructor call Release again after an explicit Release without deleting the box
    // twice.
    m_textBox = nullptr;
}

void GenericHUDControl::SetAngle(float degrees, float distance)
{
    m_rotation = degrees;
    m_baseRotation = degrees;
    if (distance > 0.0f)
    {
        // Going through int lets negative angles wrap: -90 degrees gives -16380, which becomes
        // 49156. Converting a negative float straight to an unsigned type is undefined.
        const Vellum::u16 angle = Vellum::u16(int(degrees * 182.0f));
        const Vector3 offset(distance * Vellum::CosIdx(angle), distance * Vellum::SinIdx(angle), 0.0f);
        m_startOffset = offset;
        m_pulseOffset = offset;
    }
}

void GenericHUDControl::SetTextBox(Vellum::BakedStringBox* box)
{
    // Without this test, setting the same box again would delete it and keep a dangling pointer.
    if (box == m_textBox)
    {
        return;
    }
    delete m_textBox;
    m_textBox = box;
}

void GenericHUDControl::AddSound(const char* name, float volume, float pitch)
{
    // The start time is copied now, so changing m_startTime later does not move the cue.
    AddSound(name, volume, pitch, m_startTime, 0.0f);
}

void GenericHUDControl::AddSound(const char* name, float volume, float pitch, float start, float interval)
{
    SoundCue cue;
    cue.start = start;
    cue.interval = interval;
    cue.pitch = pitch;
    cue.volume = volume;
    cue.name = name != nullptr ? name : "";
    m_sounds.push_back(cue);
}

bool GenericHUDControl::StepCue(const SoundCue& cue, float previous)
{
    bool play = false;
    bool done = false;
    // The window includes the old time and excludes the new one, so adjoining steps cannot both
    // play a start. With start 0.5, the step 0.25 to 0.5 is silent and 0.5 to 0.75 plays. A
    // one-shot must be added before the clock passes its start.
    if (previous <= cue.start && cue.start < m_time)
    {
        play = true;
        done = cue.interval <= 0.0f;
    }
    else if (cue.interval > 0.0f && cue.start < previous)
    {
        // Compares whole intervals elapsed before and after the step. With start 1 and interval
        // 0.5, going from 1.25 to 1.75 changes the count from 0 to 1 and plays. A step crossing
        // several intervals still plays once.
        play = std::trunc((m_time - cue.start) / cue.interval) != std::trunc((previous - cue.start) / cue.interval);
    }
    if (play)
    {
        ++m_cuesPlayed;
        if (gameWork.gameSound != nullptr)
        {
            gameWork.gameSound->PlaySFX(cue.name.c_str(), 1.0f, cue.volume, SoundFinishedCallback(), cue.pitch);
        }
    }
    return done;
}

void GenericHUDControl::Update(float dt)
{
    const float previous = m_time;
    m_time += dt;
    // StepCue reads the advanced m_time as the end of its window. It may play sounds inside the
    // predicate because std::remove_if applies it exactly once per cue.
    m_sounds.erase(std::remove_if(m_sounds.begin(), m_sounds.end(),
                                  [&](const SoundCue& cue) { return StepCue(cue, previous); }),
                   m_sounds.end());
}

void GenericHUDControl::DrawBelow(const Vector3* tint)
{
    (void)tint;
    // The intro curves follow t, while the pulses take the raw clock.
    const float t = InverseLerp(m_time, m_startTime, m_endTime, true);
    // Computed afresh from the home position, so offsets never accumulate. A slide value of 0.25
    // leaves 75 units of a 100-unit start offset.
    m_position = m_extraOffset + m_homePosition + m_startOffset * (1.0f - m_slideCurve.Evaluate(t)) +
                 m_pulseOffset * m_offsetPulse.Evaluate(m_time);
    m_scale = m_baseSize * (m_scaleCurve.Evaluate(t) * m_scalePulse.Evaluate(m_time));
    m_rotation = m_rotationCurve.Evaluate(t) + m_baseRotation + m_rotationPulse.Evaluate(m_time);
    const float alpha = std::trunc(m_alphaCurve.Evaluate(t) * m_alphaPulse.Evaluate(m_time) * 255.0f);
    // Clamped first because converting an out-of-range float to u8 is undefined. This replaces the
    // alpha given at construction.
    m_colour.a = Vellum::u8(std::clamp(alpha, 0.0f, 255.0f));
}

void GenericHUDControl::DrawLayer(const Vector3* tint, Vellum::u32 layerMask)
{
    (void)layerMask;
    HUDControl3d::Draw(tint);
    if (m_textBox != nullptr)
    {
        m_textBox->SetPosition(m_position, false);
        m_textBox->Draw(m_scale.z, m_rotation, true);
    }
}
} // namespace Pulpstrike
