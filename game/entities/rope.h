// A short hanging rope of ten point masses on springs, for whatever hangs from its free end (the pinata, and
// a challenge's fruit or bomb on a rope). The owner steps it every frame and then places itself at the last
// mass (velocity = end - position, position = end), so the load swings, bounces and can be knocked about.
// It can be hit (a short push of the end), retracted (its top pulled up by its length over a second, now or
// after a delay) and held below a limit plane, and is drawn as a textured strip.
#pragma once

#include "engine/containers/vector3.h"

namespace Pulpstrike
{
struct Mass;
class RopeSimulation;

// Main thread only. Play-field units; times in seconds. The rope owns its simulation.
class Rope
{
public:
    // A rope fixed at anchor whose masses lie evenly on the line towards end (the last at nine tenths of the
    // way), each spring resting at length / 10; the loaded end gets a downward tug for half a second. A
    // length that is negative or not a finite number is logged and taken as 0.
    Rope(const Vector3& anchor, const Vector3& end, float length);
    virtual ~Rope();
    Rope(const Rope&) = delete;
    Rope& operator=(const Rope&) = delete;

    // Once per frame by the owner: counts down a pending retract, raises the top while retracting, then
    // steps the simulation in 1 ms steps covering dt (dt taken as 1 ms at least and 1/30 s at most), so the
    // rope runs ahead of the frame by less than a step.
    void Update(float dt);
    // Draws the strip in the owner's draw pass; nothing while the rope texture is not loaded.
    void Draw() const;

    // The load's mass; owners read its position after Update.
    Mass* GetLastMass() const;
    const Vector3& GetEndPosition() const;
    // The top of the rope (the first mass's held point): the anchor, raised while retracting.
    const Vector3& GetTopPosition() const;
    const Vector3& GetAnchor() const { return m_anchor; }

    // A cut or tap on the load: a 0.1 s push of the end along direction with a random sideways part, harder
    // for a higher strength (clamped to 0..20). A direction of no length or not finite adds no push of its
    // own; the sideways part still acts.
    void Hit(Vector3 direction, int strength);
    // Lifts the rope away: over the next second the top rises by the rope's length and stays there; the end
    // loses its load and is flicked along direction (no flick for a direction of no length); the limit goes.
    void Retract(Vector3 direction);
    // Retracts along direction once delay seconds of updates have passed; a delay of 0 or less schedules
    // nothing (and cancels a pending one).
    void SetRetract(float delay, Vector3 direction);
    // Holds the end below the limit plane (120 units up): every unit above it pushes the end down by 100.
    void EnableLimit();

    const RopeSimulation& GetSimulation() const { return *m_simulation; }

private:
    RopeSimulation* m_simulation;
    Vector3 m_anchor;
    float m_retractTimeLeft = 0.0f; // seconds of the retract's rise still to run
    bool m_retracting = false;      // rising; ends one update after the time runs out, at the full length
    float m_length;
    float m_retractDelay = 0.0f; // seconds until a pending retract; 0 = none
    Vector3 m_retractDirection{0.0f, 1.0f, 0.0f};
};

// The rope texture shared by every rope, "textures/effects/pinataRope.tex": loaded at start-up with the
// super fruit's resources, released at unload. A missing file is logged by the texture manager and leaves
// ropes undrawn.
void LoadRopeTexture();
void ReleaseRopeTexture();
bool IsRopeTextureLoaded();
} // namespace Pulpstrike
