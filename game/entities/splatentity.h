// One juice splat: a blot of fruit juice thrown at the viewer when a fruit is cut or dripped off the blade.
// It flies for a moment, lands on the screen as a textured quad of one of six shapes, slides down and
// stretches as it ages, and fades out. Splats are not entities of the actor manager: they live in the splat
// pool (splatpool.h), which updates and draws them once a frame.
#pragma once

#include "engine/containers/colour.h"
#include "engine/containers/vector3.h"
#include "engine/mesh/gles2/immediatevertex.h"
#include "engine/types/basictypes.h"

namespace Pulpstrike
{
// Shapes of a landed splat: four round blots and two drips; kSplatFlying while it flies.
constexpr int kSplatFlying = -1;
constexpr int kSplatShapeCount = 6;
constexpr int kSplatFirstDripShape = 4;

// Where a landed splat's shape sits in "effects/white_splash.tex" and how it grows and slides. The left half
// of the texture holds the plain shapes, the right half the same with seeds (u + 0.5).
struct SplatShape
{
    float slideSpeed; // units per aged second, once the splat's life is down to 1.25
    float sizeFactor; // the size is multiplied by this x 2.5 when the splat lands
    float uLeft, uRight, vFirst, vSecond;
};
const SplatShape& GetSplatShape(int shape);

// The members are public: the fruit's split scales a started splat's velocity and size, and the game-over
// step shortens every splat's life. Units: the play field's (x, y on the screen plane, z the height above
// it, towards the viewer negative); velocities per second; times in seconds; angles in degrees.
class SplatEntity
{
public:
    // Vertices WriteQuad writes for a landed splat (two triangles).
    static constexpr int kQuadVertexCount = 6;

    // Flying (shape kSplatFlying) and active.
    void Init();
    // Starts the splat at position (z ignored) thrown with velocity, in the colour of fruitType's juice:
    // types from MAX_FRUIT_TYPES on are the critical look of type % MAX_FRUIT_TYPES, and the blade's splat
    // colour, when it has one, replaces an ordinary type's juice. A quarter of the splats (and a third of an
    // "onlySprinkle" type's) are dropped at once, as is every splat whose colour is fully transparent; a
    // dropped splat is inactive. A negative type, or no fruit list, is asserted and leaves it inactive.
    void Start(const Vector3& position, const Vector3& velocity, bool isDrip, bool silent, int fruitType);
    // One update of an active splat: it moves by its velocity over gameWork.scaledFrameTime against the
    // background's movement, lands once below the screen plane, and once landed ages by dt (unscaled
    // seconds) times the pool's ageing factor until its life is spent.
    void Update(float dt);
    // Writes the two triangles of a landed splat into out (kQuadVertexCount vertices, colours times tint's
    // red, green and blue, each 0 to 1) and returns the number written: 0 for an inactive or flying splat.
    int WriteQuad(Vellum::ImmediateVertex* out, const Vector3& tint) const;

    bool IsCritical() const;
    // The fruit type the splat's juice comes from, the critical offset taken off; -1 without a fruit list.
    int GetBaseFruitType() const;

    float m_criticalTimer = 0.0f; // 1.5 for a critical splat, counting down to 0
    Colour m_colour;              // the current colour; its alpha is the drawn alpha
    float m_alpha = 0.0f;         // the base alpha, 0 to 255
    float m_angle = 0.0f;
    int m_fruitType = 0;
    bool m_isDrip = false;
    bool m_seeded = false; // drawn from the seeded half of the texture
    Vector3 m_axisU{0.0f, 0.0f, 0.0f}; // half-axes of the quad
    Vector3 m_axisV{0.0f, 0.0f, 0.0f};
    bool m_mirrored = false; // the texture's v coordinates swapped
    Vector3 m_position{0.0f, 0.0f, 0.0f};
    Vector3 m_size{0.0f, 0.0f, 0.0f}; // x and y scale of the quad (y negative)
    Vector3 m_velocity{0.0f, 0.0f, 0.0f};
    float m_life = 0.0f;     // 3.75 to 6.25 after landing
    float m_fadeRate = 0.0f; // life lost per aged second
    int m_shape = kSplatFlying;
    bool m_active = false;
    bool m_silent = false; // lands without a sound

private:
    void Land();
    void Age(float dt);
    // The juice colour the critical look blends into, and an ordinary splat's colour.
    Colour BaseColour() const;
    // Half-axes along the angle, the second across it at half length when narrow.
    void SetAxes(bool narrow);
};
} // namespace Pulpstrike
