// The steps the super-fruit kinds share: gather, the end phase with its shock wave, the fruit rays, the rings,
// the hit texts, a hit's impact streak and the white flash.
#include "game/controls/superfruitcontrol.h"

#include "engine/font/bakedstringttf.h"
#include "engine/font/fancybakedstring.h"
#include "engine/math/enginemath.h"
#include "game/core/gamehelpers.h"
#include "game/core/gamework.h"
#include "game/entities/actormanager.h"
#include "game/entities/bomb.h"
#include "game/entities/entitytypes.h"
#include "game/entities/fruit.h"
#include "game/entities/fruitlist.h"
#include "game/entities/fruitray.h"
#include "game/entities/fruitrotation.h"
#include "game/entities/jiblet.h"
#include "game/entities/slashentity.h"
#include "game/entities/sliceflash.h"
#include "game/utils/inverselerp.h"
#include "game/utils/particlemanager.h"
#include "game/wavemanager/wavemanager.h"

#include <algorithm>
#include <cmath>

namespace Pulpstrike
{
namespace
{
int s_rayCounter = 0;

constexpr int kRayOrder[8] = {1, 3, 5, 7, 2, 4, 0, 6};

const Vector3 kAxisX(1.0f, 0.0f, 0.0f);
const Vector3 kAxisY(0.0f, 1.0f, 0.0f);
const Vector3 kAxisZ(0.0f, 0.0f, 1.0f);

// The texts' colour ramps, three stops each from cold (few hits) to hot.
const Colour kMainRamp[3] = {Colour(255, 218, 46, 255), Colour(255, 119, 54, 255), Colour(137, 46, 255, 255)};
const Colour kDarkRamp[3] = {Colour(170, 120, 0, 255), Colour(170, 35, 0, 255), Colour(55, 0, 170, 255)};
const Colour kLightRamp[3] = {Colour(255, 244, 196, 255), Colour(255, 213, 194, 255), Colour(220, 194, 255, 255)};
const Colour kMiddleRamp[3] = {Colour(217, 166, 46, 255), Colour(240, 86, 64, 255), Colour(109, 46, 239, 255)};

Vellum::u8 BlendChannel(Vellum::u8 a, Vellum::u8 b, float f)
{
    return Vellum::u8(float(a) + (float(b) - float(a)) * f);
}

float ClampedInverseLerp(float value, float start, float end)
{
    return InverseLerp(value, start, end, true);
}

// The unit vector from 'from' to 'to' in the x-y plane (zero when they coincide) and the distance.
Vector3 AwayFrom(const Vector3& from, const Vector3& to, float& distance)
{
    // Depth is left out, so entities drawn at different depths are measured and pushed only across
    // the screen.
    Vector3 d = to - from;
    d.z = 0.0f;
    distance = d.Length();
    return distance > 0.0f ? d / distance : Vector3(0.0f, 0.0f, 0.0f);
}

} // namespace

Colour SuperFruitControl::ReadColourRamp(const Colour* stops, int count, float c)
{
    if (count <= 0)
    {
        return Colour(255, 255, 255, 255);
    }
    if (c >= 1.0f)
    {
        return stops[count - 1];
    }
    if (c <= 0.0f || count == 1)
    {
        return stops[0];
    }
    // With c below 1, i is at most count - 2, so stops[i + 1] exists; the early returns above are
    // what guarantee it. For three stops, c = 0.75 gives scaled 1.5: halfway from the second stop
    // to the third.
    const float scaled = c * float(count - 1);
    const int i = int(scaled);
    const float f = scaled - float(i);
    const Colour& a = stops[i];
    const Colour& b = stops[i + 1];
    return Colour(BlendChannel(a.r, b.r, f), BlendChannel(a.g, b.g, f), BlendChannel(a.b, b.b, f),
                  BlendChannel(a.a, b.a, f));
}

float SuperFruitControl::RandomFloatInRange(float min, float max, float negateChance)
{
    Vellum::Math::Random& random = GetWaveRandom();
    float value = min + random.GetRandomFloat(max - min);
    // The second draw is taken only when negateChance is above 0. Callers passing 0 therefore use
    // one draw and the others two, which matters to whatever draws from the wave generator next.
    if (negateChance > 0.0f && negateChance >= random.GetRandomFloat(1.0f))
    {
        value = -value;
    }
    return value;
}

int SuperFruitControl::RayOrderIndex(int counter)
{
    // The remainder of a negative number is negative in C++, so 8 is added before the second one.
    // Counter -3 gives index 5, and counter 9 gives index 1.
    return kRayOrder[((counter % 8) + 8) % 8];
}

void SuperFruitControl::DisplayText(const char* text, bool resetPop, Vellum::FancyBakedString** target)
{
    Vellum::FancyBakedString** slot = target != nullptr ? target : &m_hitText;
    // The old text goes before the checks below, so a null text simply clears the slot. Setting
    // the slot to null keeps those early returns from leaving a deleted pointer behind.
    delete *slot;
    *slot = nullptr;
    if (resetPop)
    {
        // Both texts share this pop, and at 0 DrawTexts draws neither until it is raised again.
        m_textPop = 0.0f;
    }
    if (gameWork.gangOfFourBigFont == nullptr || text == nullptr)
    {
        return; // no big font (a headless run): the control plays on without its texts
    }
    // The colours are fixed when the text is built, so a later hit shows only after another call.
    // At 7 hits c is 0.2, two fifths of the way from the first stop to the second, which makes the
    // main colour (255, 178, 49).
    const float c = std::clamp(float(m_hits) / 35.0f, 0.0f, 1.0f);
    const Colour main = ReadColourRamp(kMainRamp, 3, c);
    const Colour dark = ReadColourRamp(kDarkRamp, 3, c);
    const Colour light = ReadColourRamp(kLightRamp, 3, c);
    const Colour middle = ReadColourRamp(kMiddleRamp, 3, c);
    const float stroke = IsFastDevice() ? 3.0f : 0.0f;
    const Colour none(0, 0, 0, 0);
    *slot = new Vellum::FancyBakedString(gameWork.gangOfFourBigFont, text, 50.0f, main, 0, 0.0f, stroke, dark, 0.0f,
                                         none, 0.0f, none, Vellum::FancyBakedString::kSoftShadow, 0.0f, 0.0f, 0.0f,
                                         0.0f, none, none, nullptr, 0);
    (*slot)->AddGradientPoint(light, 0.55f);
    (*slot)->AddGradientPoint(middle, 0.5f);
    (*slot)->AddGradientPoint(main, 0.0f);
}

void SuperFruitControl::DrawTexts(const Vector3* tint)
{
    (void)tint;
    const float scale = m_scale.x * m_textPop;
    if (scale <= 0.0f)
    {
        return;
    }
    const Vector3 position = GetScreenPosition();
    if (m_hitText != nullptr)
    {
        m_hitText->Draw(position, scale, m_rotation, Vellum::BakedStringTTF::ALIGN_CENTRE);
    }
    if (m_secondText != nullptr)
    {
        // Below the hit text in the control's own frame, so the pair turns together.
        const Vellum::u16 angle = Vellum::u16(int(m_rotation * 182.0f));
        // One degree is 182 angle units, with 65536 to a full turn. The cast through int lets a
        // negative rotation wrap round: -90 degrees becomes -16380, then 49156. Unrotated, at
        // scale 0.5, the offset is 20 units straight down.
        const Vector3 down(Vellum::SinIdx(angle) * kSecondTextOffset * scale,
                           -Vellum::CosIdx(angle) * kSecondTextOffset * scale, 0.0f);
        m_secondText->Draw(position + down, scale, m_rotation, Vellum::BakedStringTTF::ALIGN_CENTRE);
    }
}

void SuperFruitControl::ShowHitImpact(Entity* slicer, float size, float strength)
{
    if (m_fruit != nullptr)
    {
        // In front of the fruit, where its effects go.
        const Vector3 at(m_fruit->m_position.x, m_fruit->m_position.y, m_fruit->m_effectDepth - 5.0f);
        // The slice angle is in 182 units a degree and the flash takes degrees, so 16380 becomes
        // 90. A held fruit's effect depth of 10 puts the streak at depth 5.
        AddSliceFlash(at, float(m_fruit->m_sliceAngle) / 182.0f, size, kSliceFlashNormal, nullptr, strength);
    }
    if (slicer != nullptr && slicer->m_type == kEntityTypeSlash)
    {
        static_cast<SlashEntity*>(slicer)->ForgetOwedSplats();
    }
}

void SuperFruitControl::FlashWhite()
{
    const Vector3 at = m_fruit != nullptr ? m_fruit->m_position : m_position;
    StartScreenFlash(at, Colour(255, 255, 255, 255));
}

void SuperFruitControl::Gather()
{
    KillUnlaunchedFruit(false);
    KillUnlaunchedBombs();
    ForEachLiveEntity(kEntityTypeFruit, [this](Entity* entity) {
        Fruit* fruit = static_cast<Fruit*>(entity);
        if (fruit->m_isSuperPomegranate)
        {
            return;
        }
        // A time scale of 0 freezes the fruit until EndPhase sets it back to 1, once the inner
        // ring has a radius.
        fruit->m_timeScale = 0.0f;
        fruit->m_gravity = Vector3(0.0f, 0.0f, 0.0f);
        fruit->SetMoving(false);
        if (fruit->IsSliced())
        {
            float distance = 0.0f;
            const Vector3 n1 = AwayFrom(m_burstPosition, fruit->m_position, distance);
            // Averaging with an outward speed of 5 turns the halves away from the burst: one
            // coming straight at it at 5 ends with no speed. m_burstPosition must be set before
            // Gather runs, or the directions are wrong.
            fruit->m_velocity = (fruit->m_velocity + n1 * 5.0f) / 2.0f;
            const Vector3 n2 = AwayFrom(m_burstPosition, fruit->m_piecePosition, distance);
            fruit->m_pieceVelocity = (fruit->m_pieceVelocity + n2 * 5.0f) / 2.0f;
        }
    });
    ForEachLiveEntity(kEntityTypeBomb, [this](Entity* entity) {
        Bomb* bomb = static_cast<Bomb*>(entity);
        float distance = 0.0f;
        const Vector3 n = AwayFrom(m_burstPosition, bomb->m_position, distance);
        bomb->m_velocity = (bomb->m_velocity + n * 5.0f) / 2.0f;
        bomb->m_gravity = Vector3(0.0f, 0.0f, 0.0f);
        bomb->SetMoving(false);
        bomb->m_timeScale = 0.0f;
    });
}

void SuperFruitControl::EndPhase(float dt)
{
    const float w = GetScreenWidth();
    const float h = GetScreenHeight();
    // For a 400 by 225 screen this gives 600, against a diagonal of about 459. On a screen at
    // least as wide as it is high, a full-grown ring passes everything on screen from a centre on
    // screen.
    const float maxRadius = 1.2f * std::sqrt(w * w + w * h);
    const float t = m_time;
    const float e = m_endTime;
    m_layerMask |= kRingLayer;
    m_innerRingRadius = ClampedInverseLerp(t, e + 0.1f, e + 0.45f) * maxRadius;
    WaveManager& waves = WaveManager::GetInstance();
    // Time runs at a tenth until E + 0.85, at 0.55 at E + 0.95 and at full rate from E + 1.05. The
    // kind has to keep calling EndPhase until then, or the slow motion stays.
    waves.SetTimeMultiplier(0.1f + 0.9f * ClampedInverseLerp(t, e + 0.85f, e + 1.05f));
    m_outerRingRadius = ClampedInverseLerp(t, e + 1.0f, e + 1.65f) * maxRadius;
    ParticleManager& particles = ParticleManager::GetInstance();
    particles.m_forceCentre = m_burstPosition;
    particles.m_forceRadius = m_innerRingRadius * 1.6f;
    // The bounds run backwards on purpose: the strength is 1 up to E + 1.65 and falls to 0 at E +
    // 2.4.
    particles.m_forceStrength = ClampedInverseLerp(t, e + 2.4f, e + 1.65f);
    // Read after this frame's multiplier is set, so the pushes below slow down together with the
    // field.
    const float s = dt * waves.GetTimeMultiplier();
    // The pushing ends here, but the values above still have to be stepped, since the particle
    // force fades until E + 2.4.
    if (t > e + 2.15f)
    {
        return;
    }
    const float inner = m_innerRingRadius;
    const float outer = m_outerRingRadius;
    ForEachLiveEntity(kEntityTypeFruit, [&](Entity* entity) {
        Fruit* fruit = static_cast<Fruit*>(entity);
        // The control's own fruit is pinned: it is neither pushed nor sliced by its own shock
        // wave.
        if (fruit == m_fruit)
        {
            fruit->m_holdTime = 0.5f;
            fruit->m_velocity = Vector3(0.0f, 0.0f, 0.0f);
            fruit->m_pieceVelocity = Vector3(0.0f, 0.0f, 0.0f);
            return;
        }
        if (inner > 0.0f)
        {
            fruit->m_timeScale = 1.0f;
        }
        float d1 = 0.0f;
        const Vector3 dir1 = AwayFrom(m_burstPosition, fruit->m_position, d1);
        if (fruit->IsSliced())
        {
            float d2 = 0.0f;
            const Vector3 dir2 = AwayFrom(m_burstPosition, fruit->m_piecePosition, d2);
            if (outer > d2 && t > e + 0.7f)
            {
                // The push grows with how far the ring has gone past the piece. With the ring at
                // 300, the piece at 100 and s at 0.016, this frame adds 200 * 0.016 * 4 = 12.8 to
                // its speed.
                fruit->m_pieceVelocity += dir2 * (std::max(outer - d2, 0.0f) * s * 4.0f);
            }
            if (outer > d1)
            {
                if (fruit->m_holdTime > 0.0001f)
                {
                    // Once the outer ring has passed, what is left of the hold is cut to almost
                    // nothing, so the halves come free as they are pushed.
                    fruit->m_holdTime = 0.0001f;
                }
                if (t > e + 0.7f)
                {
                    fruit->m_velocity += dir1 * (std::max(outer - d1, 0.0f) * s * 4.0f);
                }
            }
            else if (fruit->m_holdTime > 0.0f && t < e + 1.65f)
            {
                // Halves the outer ring has not reached are kept held by renewing the hold each
                // frame, up to E + 1.65, when the ring is at full size.
                fruit->m_holdTime = 0.5f;
            }
        }
        else if (fruit->HasLaunched() && inner > d1 && inner < maxRadius && t < e + 0.7f)
        {
            // The inner ring is at maxRadius from E + 0.45, so whole fruit is sliced only between
            // E + 0.1 and then, as the ring passes it.
            const Vector3 direction = dir1 * 2.0f;
            fruit->Slice(nullptr, 0, 0, &direction);
            // Tiny but above 0: if it lasts until the next call, the sliced branch raises it to
            // 0.5 and holds the halves for the outer ring.
            fruit->m_holdTime = 0.00001f;
        }
    });
    ForEachLiveEntity(kEntityTypeBomb, [&](Entity* entity) {
        if (inner > 0.0f)
        {
            static_cast<Bomb*>(entity)->m_timeScale = 1.0f;
        }
        float d = 0.0f;
        const Vector3 n = AwayFrom(m_burstPosition, entity->m_position, d);
        if (outer > d)
        {
            entity->m_velocity += n * ((outer - d) * s * 5.0f);
        }
    });
    ForEachLiveEntity(kEntityTypeJiblet, [&](Entity* entity) {
        float d = 0.0f;
        const Vector3 n = AwayFrom(m_burstPosition, entity->m_position, d);
        if (outer > d)
        {
            entity->m_velocity += n * ((outer - d) * s * 5.0f);
        }
    });
}

void SuperFruitControl::SpawnFruitRay()
{
    ++s_rayCounter;
    // Eight rays in a row take eight different sectors, the first four values of k tilted one way
    // and the rest the other. Counter 2 gives k = 5: a tilt of 5 to 70 and a turn of 90 to 170
    // degrees. The 80-degree span leaves a gap of 10 between neighbouring turns.
    const int k = RayOrderIndex(s_rayCounter);
    const float tiltLow = k < 4 ? -35.0f : 5.0f;
    const float tiltHigh = k < 4 ? -5.0f : 70.0f;
    const float turnLow = float(k % 4) * 90.0f;
    // Three separate statements fix the order of the draws; inside the product below, the compiler
    // could choose it.
    const float a = RandomFloatInRange(0.0f, 180.0f, 0.0f);
    const float b = RandomFloatInRange(tiltLow, tiltHigh, 0.0f);
    const float c = RandomFloatInRange(turnLow, turnLow + 80.0f, 0.0f);
    const Quaternion orientation = AxisRotation(kAxisZ, Vellum::u16(int(a * 182.0f))) *
                                   AxisRotation(kAxisY, Vellum::u16(int(b * 182.0f))) *
                                   AxisRotation(kAxisX, Vellum::u16(int(c * 182.0f)));
    Entity* entity = ActorManager::GetInstance()->CreateEntity(kEntityTypeFruitRay);
    if (entity == nullptr)
    {
        return;
    }
    static_cast<FruitRay*>(entity)->Start(m_fruit, orientation);
}

void SuperFruitControl::StopRays()
{
    FadeAllFruitRays();
    if (m_fruit != nullptr)
    {
        m_fruit->m_spin[0] = Vector3(0.0f, 0.0f, 0.0f);
        m_fruit->m_spin[1] = Vector3(0.0f, 0.0f, 0.0f);
    }
}

void SuperFruitControl::MarkFruitRaysDead()
{
    // The rays are only flagged, not deleted, so the list is not changed while it is being walked.
    ForEachLiveEntity(kEntityTypeFruitRay, [](Entity* entity) { entity->m_flags |= Entity::FLAG_DEAD; });
}

void SuperFruitControl::DrawRings()
{
    const Vellum::SmartPtr<Vellum::Texture>& texture = GetRingTexture();
    if (texture == nullptr)
    {
        return;
    }
    const float starts[2] = {m_endTime + 0.45f, m_endTime + 1.65f};
    const float radii[2] = {m_innerRingRadius, m_outerRingRadius};
    for (int i = 0; i < 2; ++i)
    {
        // Each fade starts when its ring reaches full size. The bounds run backwards, so a is 1
        // before that and 0 a quarter second later; halfway, alpha is 64. The radius test hides a
        // ring that has not begun to grow.
        const float a = ClampedInverseLerp(m_time, starts[i] + 0.25f, starts[i]);
        if (a <= 0.0f || radii[i] <= 0.0f)
        {
            continue;
        }
        const float size = 2.0f * radii[i] / 0.84375f;
        const int alpha = std::min(std::max(int(a * 128.0f), 0), 255);
        DrawTexturedQuad(texture.Get(), Vector3(size, size, size), m_burstPosition,
                         Colour(255, 150, 175, Vellum::u8(alpha)));
    }
}
} // namespace Pulpstrike
