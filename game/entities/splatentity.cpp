// A juice splat's start, flight, landing, ageing and quad.
#include "game/entities/splatentity.h"

#include "engine/debug/debugreport.h"
#include "engine/math/enginemath.h"
#include "engine/math/enginemath_common.h"
#include "engine/math/random.h"
#include "engine/types/stringhash.h"
#include "game/core/gamework.h"
#include "game/entities/fruitlist.h"
#include "game/entities/splatpool.h"

#include <algorithm>

namespace Pulpstrike
{
using Vellum::s32;
using Vellum::u16;
using Vellum::u8;

namespace
{
// Shapes 0 to 3 are the round blots of the texture's 2 x 2 grid, 4 and 5 the wide drips below them.
constexpr SplatShape kShapes[kSplatShapeCount] = {
    {2.5f, 1.6f, 0.0f, 0.25f, 0.0f, 0.25f},  {2.5f, 1.6f, 0.25f, 0.5f, 0.0f, 0.25f},
    {2.5f, 1.6f, 0.0f, 0.25f, 0.25f, 0.5f},  {2.9f, 1.6f, 0.25f, 0.5f, 0.25f, 0.5f},
    {0.0f, 2.9f, 0.0f, 0.5f, 0.5f, 0.75f},   {0.0f, 2.9f, 0.0f, 0.5f, 0.75f, 1.0f},
};
// Moves a shape into the seeded half: u 0.25 to 0.5 becomes 0.75 to 1.0.
constexpr float kSeedsOffsetU = 0.5f;
constexpr float kLandingSizeScale = 2.5f;
// Heights: a splat starts on the screen plane and lands when it has come this far towards the viewer.
constexpr float kLandingHeight = -50.0f;
// Flight: the throw towards the viewer, the upward boost and the overall speed-up of a start.
constexpr float kThrowSpeedFactor = 0.5f;
constexpr float kThrowBaseSpeed = 150.0f;
constexpr float kThrowSpeedSpread = 10.0f;
constexpr float kThrowRiseFactor = 1.5f;
constexpr float kThrowScale = 6.0f;
constexpr float kFlightFall = 10.0f; // units per second per second
// Size: 10 to 20 at the start.
constexpr float kStartSize = 10.0f;
constexpr float kStartSizeSpread = 10.0f;
// Life after landing, and how fast ageing uses it up.
constexpr float kLifeBase = 3.75f;
constexpr float kLifeSpread = 2.5f;
constexpr float kFadeRateBase = 0.375f;
// At the lowest ageing factor, 1.25, a landed splat lasts from 4.8 seconds (life 3.75, rate 0.625)
// to about 13.3 (life 6.25, rate 0.375).
constexpr float kFadeRateSpread = 0.25f;
// Below this life a round blot slides down and stretches, to these limits.
constexpr float kSlideLife = 1.25f;
constexpr float kSlideSpeedLimit = -50.0f;
constexpr float kStretchLimit = -200.0f;
constexpr float kCriticalTime = 1.5f;
// Degrees to 16-bit angle units.
constexpr float kAngleUnitsPerDegree = 182.0f;

Vellum::Math::Random& EffectsRandom()
{
    return Vellum::Math::GetGlobalRandom();
}

u16 EngineAngle(float degrees)
{
    // Going through s32 lets angles beyond a full turn wrap: 449 degrees gives 81718, which
    // becomes 16182, about 89 degrees.
    return u16(s32(degrees * kAngleUnitsPerDegree));
}

u8 Blend(u8 from, u8 to, float t)
{
    // Blends in float because to may be below from: 200 to 100 at 0.25 gives 175. t must lie
    // within 0 to 1 for the result to fit.
    return u8(float(from) + (float(to) - float(from)) * t);
}

bool IsCoconut(int type)
{
    static const Vellum::u32 s_coconut = Vellum::HashStringNoCase("coconut");
    return GetFruitNameId(type) == s_coconut;
}
} // namespace

const SplatShape& GetSplatShape(int shape)
{
    DEBUG_ASSERT(shape >= 0 && shape < kSplatShapeCount);
    // The clamp keeps the index inside the table; kSplatFlying would read shape 0.
    return kShapes[std::clamp(shape, 0, kSplatShapeCount - 1)];
}

void SplatEntity::Init()
{
    m_shape = kSplatFlying;
    m_active = true;
}

bool SplatEntity::IsCritical() const
{
    // With 20 fruit types, type 23 is the critical look of type 3.
    return m_fruitType >= MAX_FRUIT_TYPES;
}

int SplatEntity::GetBaseFruitType() const
{
    // The first test also keeps the modulo from dividing by zero when there is no fruit list.
    return MAX_FRUIT_TYPES > 0 && m_fruitType >= 0 ? m_fruitType % MAX_FRUIT_TYPES : -1;
}

Colour SplatEntity::BaseColour() const
{
    const Colour blade = GetBladeSplatColour();
    // Black stands for no blade colour, so black itself cannot be chosen as one.
    if (blade != Colour::Black)
    {
        return blade;
    }
    const int type = GetBaseFruitType();
    return type >= 0 ? GetFruitJuiceColour(type) : m_colour;
}

void SplatEntity::SetAxes(bool narrow)
{
    const u16 along = EngineAngle(m_angle);
    const u16 across = EngineAngle(m_angle + 90.0f);
    // Half-axes of length 0.5 span a quad of side 1, which m_size then scales. A narrow quad is
    // half as thick across.
    m_axisU = Vector3(Vellum::CosIdx(along), Vellum::SinIdx(along), 0.0f) * 0.5f;
    m_axisV = Vector3(Vellum::CosIdx(across), Vellum::SinIdx(across), 0.0f) * (narrow ? 0.25f : 0.5f);
}

void SplatEntity::Start(const Vector3& position, const Vector3& velocity, bool isDrip, bool silent, int fruitType)
{
    // Cleared first, so a reused splat that fails the checks below does not live on with its old
    // state.
    m_active = false;
    DEBUG_ASSERT_MSG(fruitType >= 0 && MAX_FRUIT_TYPES > 0, "SplatEntity::Start> fruit type %d of %d", fruitType,
                     MAX_FRUIT_TYPES);
    if (fruitType < 0 || MAX_FRUIT_TYPES <= 0)
    {
        return;
    }
    Vellum::Math::Random& random = EffectsRandom();
    // Set before the colour is chosen, since IsCritical and BaseColour both read it.
    m_fruitType = fruitType;
    m_isDrip = isDrip;
    m_silent = silent;
    const FruitInfo* info = GetFruitTypeInfo(GetBaseFruitType());
    if (IsCritical())
    {
        m_criticalTimer = kCriticalTime;
        m_colour = GetFruitCriticalSettings().colour;
    }
    else
    {
        m_criticalTimer = 0.0f;
        m_colour = BaseColour();
    }
    m_mirrored = random.GetRandom(2) != 0;
    m_alpha = float(m_colour.a);

    m_position = Vector3(position.x, position.y, 0.0f);
    m_velocity = velocity;
    // Length is taken from the incoming velocity, before the boosts. A throw of (30, 40, 0) has
    // length 50, so z is -175 to -185; after the rise and the scale the splat leaves at (180, 360,
    // -1050 to -1110) and lands in about 0.05 seconds.
    m_velocity.z =
        -kThrowSpeedFactor * velocity.Length() - kThrowBaseSpeed - random.GetRandomFloat(kThrowSpeedSpread);
    m_velocity.y *= kThrowRiseFactor;
    m_velocity *= kThrowScale;

    m_angle = float(random.GetRandom(360));
    m_seeded = info->hasSplatSeeds;
    const float s = kStartSize + random.GetRandomFloat(kStartSizeSpread);
    // The negative y turns the quad over; ageing stretches it by making y more negative.
    m_size = Vector3(s, -s, s);

    Init();
    // Init has just made the splat active, so a drop has to undo that. Of an onlySprinkle type's
    // ordinary splats, 3/4 x 2/3 = half survive.
    if (random.GetRandom(4) == 0 || m_colour.a == 0 ||
        (!IsCritical() && info->onlySprinkle && random.GetRandom(3) == 0))
    {
        m_active = false;
        return;
    }
    SetAxes(false);
}

void SplatEntity::Update(float dt)
{
    if (!m_active)
    {
        return;
    }
    // Movement follows the game's scaled time, while dt is used only for ageing.
    const float step = gameWork.scaledFrameTime;
    const Vector2& background = gameWork.backgroundDelta;
    m_position += m_velocity * step - Vector3(background.x, -background.y, 0.0f);
    if (m_shape != kSplatFlying)
    {
        Age(dt);
    }
    else if (m_position.z < kLandingHeight)
    {
        // Tested after the move; the splat starts to age on the next update.
        Land();
    }
    else
    {
        m_velocity.y -= kFlightFall * step;
    }
}

void SplatEntity::Land()
{
    Vellum::Math::Random& random = EffectsRandom();
    int shape;
    // A splat that is not a drip gets shape 1 in 62.5% of cases and shapes 0, 2 and 3 in 12.5%
    // each. Half of the drips then change to shape 4 or 5.
    if (random.GetRandom(4) != 0)
    {
        shape = random.GetRandom(6) != 0 ? 1 : 0;
    }
    else
    {
        shape = random.GetRandom(2) != 0 ? 3 : 2;
    }
    if (m_isDrip && random.GetRandom(2) == 0)
    {
        shape = random.GetRandom(2) == 0 ? 4 : 5;
    }
    const int type = GetBaseFruitType();
    const FruitInfo* info = type >= 0 ? GetFruitTypeInfo(type) : nullptr;
    // Comes last, so an onlySprinkle type overrides even a drip shape.
    if (!IsCritical() && info != nullptr && info->onlySprinkle)
    {
        shape = random.GetRandom(2) == 0 ? 2 : 3;
    }
    m_shape = shape;

    if (shape >= kSplatFirstDripShape)
    {
        // A drip runs along its flight: the quad's long axis follows the velocity, turned by up to 22 degrees.
        const float flight = float(Vellum::Atan2Idx(m_velocity.y, m_velocity.x)) / kAngleUnitsPerDegree;
        m_angle = -flight + random.GetRandomFloat(45.0f) - 22.0f;
        SetAxes(true);
    }
    // Takes back any overshoot, so landed splats share one depth. The velocity is cleared only now
    // because a drip's angle was read from it above.
    m_position.z = kLandingHeight;
    m_velocity = Vector3(0.0f, 0.0f, 0.0f);
    // A start size of 10 becomes 10 x 1.6 x 2.5 = 40 for shape 1 and 72.5 for a drip.
    m_size *= GetSplatShape(shape).sizeFactor * kLandingSizeScale;

    if (!m_silent)
    {
        int size = 1;
        if (type >= 0 && IsCoconut(type))
        {
            size = 0;
        }
        else if (m_size.x > 100.0f)
        {
            // PlaySplatSound clamps its argument to 2, so this class shares the medium sounds.
            size = 3;
        }
        else if (m_size.x > 30.0f)
        {
            size = 2;
        }
        PlaySplatSound(size);
    }
    m_life = kLifeBase + random.GetRandomFloat(kLifeSpread);
    m_fadeRate = kFadeRateBase + random.GetRandomFloat(kFadeRateSpread);
    // Outside the silent check, so a silent splat can queue a drip too.
    if (random.GetRandom(10) == 0)
    {
        QueuePulpDrip();
    }
}

void SplatEntity::Age(float dt)
{
    const float aged = dt * GetSplatAgeingFactor();
    if (m_life <= kSlideLife)
    {
        // Drip shapes have slide speed 0, so they neither slide nor stretch.
        const float slide = aged * GetSplatShape(m_shape).slideSpeed;
        m_velocity.y = std::max(m_velocity.y - slide, kSlideSpeedLimit);
        // Stretching stops at the limit; a splat that landed longer than that keeps its length.
        if (m_size.y > kStretchLimit)
        {
            m_size.y = std::max(m_size.y - slide, kStretchLimit);
        }
    }
    if (m_criticalTimer > 0.0f)
    {
        m_criticalTimer = std::max(m_criticalTimer - gameWork.scaledFrameTime, 0.0f);
        // The critical colour holds until half a second is left on the timer, then blends: 0.25
        // seconds left gives t = 0.5. The timer runs only from landing, as flying splats do not
        // age.
        const float t = 1.0f - std::clamp(2.0f * m_criticalTimer, 0.0f, 1.0f);
        const Colour critical = GetFruitCriticalSettings().colour;
        const Colour base = BaseColour();
        m_colour = Colour(Blend(critical.r, base.r, t), Blend(critical.g, base.g, t), Blend(critical.b, base.b, t),
                          Blend(critical.a, base.a, t));
        // Kept apart from m_colour.a, which the fade below overwrites.
        m_alpha = float(critical.a) + (float(base.a) - float(critical.a)) * t;
    }
    m_life -= aged * m_fadeRate;
    if (m_life <= 0.0f)
    {
        m_active = false;
        return;
    }
    // Full alpha until the life drops below 1, then in proportion: base alpha 200 at life 0.5
    // gives 100. Starting from m_alpha keeps the fade from compounding from one update to the
    // next.
    m_colour.a = u8(std::min(m_alpha, m_alpha * m_life));
}

int SplatEntity::WriteQuad(Vellum::ImmediateVertex* out, const Vector3& tint) const
{
    if (!m_active || m_shape == kSplatFlying)
    {
        return 0;
    }
    const SplatShape& shape = GetSplatShape(m_shape);
    const float seeds = m_seeded ? kSeedsOffsetU : 0.0f;
    const float uLeft = shape.uLeft + seeds;
    const float uRight = shape.uRight + seeds;
    // Swapping the v coordinates mirrors the blot without changing its corners or winding.
    const float vFirst = m_mirrored ? shape.vSecond : shape.vFirst;
    const float vSecond = m_mirrored ? shape.vFirst : shape.vSecond;

    // The corners are sums and differences of the half-axes. At angle 0 with size (40, -40), A
    // lies at about (20, -20) from the centre, B at (-20, -20), C at (20, 20) and D at (-20, 20).
    const Vector3 sum = m_axisU + m_axisV;
    const Vector3 across = m_axisV - m_axisU;
    const float r = float(m_colour.r) * tint.x;
    const float g = float(m_colour.g) * tint.y;
    const float b = float(m_colour.b) * tint.z;
    // The tint leaves alpha alone, so it cannot change the fade.
    const float a = float(m_colour.a);
    auto corner = [&](Vellum::ImmediateVertex& v, const Vector3& offset, float u, float tv)
    {
        // The size scales the offset after the axes were turned, so a growing y stretches the
        // splat down the screen whatever its angle.
        v = Vellum::ImmediateVertex{m_position.x + offset.x * m_size.x,
                                    m_position.y + offset.y * m_size.y,
                                    m_position.z,
                                    0.0f,
                                    0.0f,
                                    1.0f,
                                    r,
                                    g,
                                    b,
                                    a,
                                    u,
                                    tv};
    };
    // Triangles (A, B, C) and (C, B, D).
    corner(out[0], sum, uRight, vFirst);     // A
    corner(out[1], across, uLeft, vFirst);   // B
    corner(out[2], -across, uRight, vSecond); // C
    // The second triangle repeats the shared corners C and B, as the batch is drawn as separate
    // triangles without indices.
    out[3] = out[2];
    out[4] = out[1];
    corner(out[5], -sum, uLeft, vSecond); // D
    return kQuadVertexCount;
}
} // namespace Pulpstrike
