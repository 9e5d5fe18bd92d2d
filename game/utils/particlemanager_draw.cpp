// The particle manager's layer pass: each live particle of the layer's templates dies, or is written as a
// textured quad and then moved and aged by the pass's time step.
#include "game/utils/particlemanager.h"

#include "engine/display/matrixstack.h"
#include "engine/mesh/gles2/immediateprimitives.h"
#include "game/core/gamehelpers.h"
#include "game/core/gamework.h"
#include "game/utils/particlemath.h"

namespace Pulpstrike
{
using namespace ParticleMath;
using Vellum::ImmediateVertex;
using Vellum::s32;
using Vellum::u16;
using Vellum::u32;

namespace
{
// The quads of one pass, all templates of the layer one after another: six vertices for each of the 1,023
// particles fit. The normal is never written.
ImmediateVertex s_vertices[ParticleManager::kVertexCount];

// The longest time step one move takes; a longer one is taken as two halves.
constexpr float kMaxParticleStep = 0.025f;

float SnapToGrid(float value, float spacing, float extent)
{
    // Rounds to the nearest line of a grid that starts at -extent. With spacing 10 and extent 160,
    // a value of 7 gives 16.7 + 0.5, cut to 17, hence 10; a value of 3 gives 16.8, cut to 16,
    // hence 0.
    return float(Trunc((extent + value) / spacing + 0.5f)) * spacing - extent;
}

void WriteVertex(ImmediateVertex& vertex, float x, float y, float z, const float colour[4], float u, float v)
{
    vertex.x = x;
    vertex.y = y;
    vertex.z = z;
    vertex.r = colour[0];
    vertex.g = colour[1];
    vertex.b = colour[2];
    vertex.a = colour[3];
    vertex.u = u;
    vertex.v = v;
}
} // namespace

void ParticleManager::Draw(float dt, bool paused, int layer)
{
    Vellum::MatrixStack& stacks = Vellum::MatrixStack::GetInstance();
    // The quad corners are written as finished positions, emitter offset included, so no earlier
    // world transform may remain on the stack.
    stacks.Reset(Vellum::MatrixStack::STACK_WORLD);
    stacks.Apply(true);
    u32 vertex = 0;
    for (int i = 0; i < m_templateCount; ++i)
    {
        ParticleTemplate& t = m_templates[i];
        // Particles age, move and die only in the pass of their template's layer. If that pass is
        // not run they stand still and keep their pool records.
        if (t.liveHead == 0 || t.layer != layer)
        {
            continue;
        }
        const u32 written = DrawTemplate(t, dt, paused, vertex);
        // A template without a texture has still been walked, so its particles age and die as
        // usual; only the draw call is left out.
        if (written > 0 && t.texture)
        {
            t.texture->Set();
            Vellum::DrawImmediateTriangles(s_vertices + vertex, written, false, nullptr,
                                           Vellum::SmartPtr<Vellum::Texture>());
            t.texture->Unset(1);
        }
        // The next template writes behind this one, so vertices already handed to a draw call are
        // not overwritten during the pass.
        vertex += written;
    }
}

u32 ParticleManager::DrawTemplate(ParticleTemplate& t, float dt, bool paused, u32 vertex)
{
    const u32 first = vertex;
    u32 previous = 0;
    u32 index = t.liveHead;
    while (index != 0)
    {
        Particle& p = m_particles[index];
        const u32 next = p.next & 0xFFFF;
        // The life was reduced after the quad was written in an earlier pass, so a particle that
        // has run out is freed here, before it is drawn again. This happens while paused too.
        if (p.deathThreshold >= p.life)
        {
            if (previous == 0)
            {
                t.liveHead = u16(next);
            }
            else
            {
                m_particles[previous].next = next;
            }
            // The record becomes the head of the free list. Its old successor was saved in next
            // above, and previous stays as it is because this particle has left the live list.
            p.next = m_freeHead;
            m_freeHead = u16(index);
            index = next;
            continue;
        }

        const float age = t.life - p.life;
        // f is the share of the template's life already spent: with a life of 2 and 0.5 remaining,
        // the age is 1.5 and f is 0.75. A template life of 0 keeps f at 0 instead of dividing by
        // it.
        const float f = t.life > 0.0f ? age / t.life : 0.0f;
        float colour[4];
        float size;
        // Colours are computed in Colour byte order (blue, green, red, alpha); the vertex wants red first.
        static constexpr int kVertexChannel[4] = {2, 1, 0, 3};
        // Each half of the life has its own straight line, with g running from 0 to 1. A channel
        // born at 100 with steps of +50 and -100 is 125 at f 0.25, 150 at 0.5 and 100 at 0.75;
        // both branches agree at the middle key.
        if (f < 0.5f)
        {
            const float g = 2.0f * f;
            for (int c = 0; c < 4; ++c)
            {
                colour[kVertexChannel[c]] = float(Trunc(p.colour[c] + p.colourToMiddle[c] * g));
            }
            size = p.size + p.sizeToMiddle * g;
        }
        else
        {
            const float g = 2.0f * (f - 0.5f);
            for (int c = 0; c < 4; ++c)
            {
                colour[kVertexChannel[c]] = float(Trunc(p.colour[c] + p.colourToMiddle[c] + p.colourToEnd[c] * g));
            }
            size = p.size + p.sizeToMiddle + p.sizeToEnd * g;
        }
        float width = size * t.aspect;
        float height = size;

        const bool animate = !paused || (p.emitter != nullptr && p.emitter->m_updateWhenPaused);
        if (animate)
        {
            const float spin = Lerp(p.spinStart, p.spinEnd, f);
            // Turns covered at constant acceleration. With speed 0.5, acceleration 1, age 2 and
            // offset 0.25 this is (1 + 0.5) * 2 + 0.25 = 3.25 turns, a quarter turn past a whole
            // one, where the sine peaks.
            const float rot = (p.wobbleAcceleration * 0.5f * age + p.wobbleSpeed) * age + p.wobbleOffset;
            const s32 wobble =
                rot == 0.0f ? 0
                            : Trunc(Vellum::SinIdx(TruncAngle(rot * 65536.0f)) *
                                    Lerp(p.wobbleAmplitudeStart, p.wobbleAmplitudeEnd, f) * 182.0f);
            if (spin != 0.0f || wobble != 0)
            {
                // 182 is about 65,536 / 360, the angle units in one degree. Half a turn per second
                // over 0.02 s adds 655 units, about 3.6 degrees. The wobble goes into the axes
                // only, never into angle, so it does not build up.
                p.angle = u16(p.angle + TruncAngle(spin * 360.0f * dt * 182.0f));
                SetAxes(p, u16(p.angle + wobble));
            }
            const float cx = Lerp(p.cycleXStart, p.cycleXEnd, f);
            if (cx != 0.0f)
            {
                p.cycleXPhase = TruncAngle(p.cycleXPhase + cx * 182.0f * 360.0f * dt);
                if (p.cycleXPhase != 0)
                {
                    // The cosine narrows the quad to nothing and then makes the width negative,
                    // which mirrors it, so the sprite seems to turn about its upright axis.
                    width *= Vellum::CosIdx(p.cycleXPhase);
                }
            }
            const float cy = Lerp(p.cycleYStart, p.cycleYEnd, f);
            if (cy != 0.0f)
            {
                p.cycleYPhase = TruncAngle(p.cycleYPhase + cy * 182.0f * 360.0f * dt);
                if (p.cycleYPhase != 0)
                {
                    height *= Vellum::CosIdx(p.cycleYPhase);
                }
            }
        }

        const Vector2 U = p.axisU * width;
        const Vector2 V = p.axisV * height;
        Vector3 at = p.position;
        if (t.system == PARTICLE_LOCAL && p.emitter != nullptr)
        {
            at += p.emitter->m_position;
        }
        // Only the drawn position is snapped. The stored one stays exact, so movement smaller than
        // a grid step still adds up.
        if (t.gridX > 0.0f)
        {
            at.x = SnapToGrid(at.x, t.gridX, GetScreenWidth());
        }
        if (t.gridY > 0.0f)
        {
            at.y = SnapToGrid(at.y, t.gridY, GetScreenHeight());
        }
        if (vertex + 6 <= kVertexCount)
        {
            ImmediateVertex* out = s_vertices + vertex;
            // Size is a half-width, so the corners lie at plus and minus U and V from the centre.
            // The two triangles share the corners out[1] and out[2].
            WriteVertex(out[0], at.x + U.x + V.x, at.y + U.y + V.y, at.z, colour, 1.0f, 0.0f);
            WriteVertex(out[1], at.x - U.x + V.x, at.y - U.y + V.y, at.z, colour, 0.0f, 0.0f);
            WriteVertex(out[2], at.x + U.x - V.x, at.y + U.y - V.y, at.z, colour, 1.0f, 1.0f);
            out[3] = out[2];
            out[4] = out[1];
            WriteVertex(out[5], at.x - U.x - V.x, at.y - U.y - V.y, at.z, colour, 0.0f, 1.0f);
            vertex += 6;
        }

        if (animate)
        {
            const float k = p.emitter != nullptr ? p.emitter->m_timeScale : 1.0f;
            // Ageing and moving follow the emitter's time scale, whereas spin and cycles above use
            // plain dt. Both steps come after the quad is written, so the pass shows the state
            // from before its own time step.
            p.life -= dt * k;
            const float h = dt * k;
            if (h > kMaxParticleStep)
            {
                MoveParticle(p, t, f, h * 0.5f);
                MoveParticle(p, t, f, h * 0.5f);
            }
            else
            {
                MoveParticle(p, t, f, h);
            }
            if (t.system == PARTICLE_GLOBAL)
            {
                // Applied once a pass, outside MoveParticle, so splitting a long step does not
                // count the scroll twice. Local particles take their place from the emitter
                // instead.
                p.position.x -= gameWork.backgroundDelta.x;
                p.position.y += gameWork.backgroundDelta.y;
            }
        }
        previous = index;
        index = next;
    }
    return vertex - first;
}

void ParticleManager::MoveParticle(Particle& p, const ParticleTemplate& t, float f, float h) const
{
    const Vector3 friction = Lerp(t.frictionStart, t.frictionEnd, f);
    Vector3 velocity = p.acceleration * h + p.velocity;
    // Friction is a factor per move and is not scaled by h: 0.9 leaves 0.9 of the speed after one
    // move and 0.81 after the two halves of a split step.
    velocity.x *= friction.x;
    velocity.y *= friction.y;
    velocity.z *= friction.z;
    // A particle exactly at the centre has no direction to be pushed in, so it is left out before
    // Normalise.
    if (m_forceRadius > 0.0f && t.system == PARTICLE_GLOBAL && p.position != m_forceCentre &&
        !p.ignoresForceField)
    {
        Vector3 d = p.position - m_forceCentre;
        const float length = d.Normalise();
        if (length < m_forceRadius)
        {
            // The push is strongest near the centre and fades to nothing at the radius. With
            // radius 100, distance 60, h 0.02 and strength 1 it adds 40 * 0.02 * 10 = 8 units per
            // second.
            velocity += d * ((m_forceRadius - length) * h * 10.0f * m_forceStrength);
        }
    }
    p.velocity = velocity;
    // The position uses the velocity just computed, so gravity, friction and the force field act
    // within the same step.
    p.position += velocity * h;
}
} // namespace Pulpstrike
