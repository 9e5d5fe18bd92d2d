// The rope's life and motion: building the chain, the per-frame steps with the retract's rise, hits and
// retracts.
#include "game/entities/rope.h"

#include "engine/debug/debugreport.h"
#include "engine/math/random.h"
#include "game/core/gamehelpers.h"
#include "game/entities/mass.h"
#include "game/entities/ropesimulation.h"

#include <cmath>

namespace Pulpstrike
{
namespace
{
constexpr int kMassCount = 10;
constexpr float kMassWeight = 0.01f;
constexpr float kLoadWeight = 0.1f; // the last mass while it carries its load
constexpr float kSpringK = 1000.0f;
constexpr float kSpringFriction = 0.1f;
constexpr Vector3 kGravity(0.0f, -2000.0f, 0.0f);
constexpr float kAirFriction = 0.000001f;
constexpr float kLimitRepulsion = -100.0f;
constexpr float kLimitAbsorption = 0.0f;
constexpr float kLimitBelowTop = 40.0f; // the limit plane's distance below the top of the screen

constexpr float kStep = 0.001f;             // seconds per simulation step
constexpr float kLongestFrame = 0.033333335f; // a longer frame is cut to this

constexpr Vector3 kStartTug(0.0f, -100.0f, 0.0f);
constexpr float kStartTugTime = 0.5f;
constexpr float kHitForce = 400.0f;
constexpr float kHitSideForce = kHitForce * 0.7f;
constexpr int kHitMaxStrength = 20;
constexpr float kHitTime = 0.1f;
constexpr float kRetractForce = 200.0f;
constexpr float kRetractTime = 1.0f;

// direction made unit length; zero when it has no length or is not finite, so no push comes of it.
Vector3 UnitOrZero(const Vector3& direction)
{
    const float length = direction.Length();
    if (!(length > 0.0f) || !std::isfinite(length))
    {
        return Vector3(0.0f, 0.0f, 0.0f);
    }
    return direction / length;
}

float CheckedLength(float length)
{
    if (!std::isfinite(length) || length < 0.0f)
    {
        DEBUG_LOG("Rope::Rope> the length %f is not a finite length; the rope is made 0 long.", length);
        return 0.0f;
    }
    return length;
}
} // namespace

Rope::Rope(const Vector3& anchor, const Vector3& end, float length)
    : m_anchor(anchor), m_length(CheckedLength(length))
{
    // Each rope rests at its own length: a shared value would let whichever rope came first set every
    // later rope's feel.
    m_simulation =
        new RopeSimulation(kMassCount, kMassWeight, kSpringK, m_length / float(kMassCount), kSpringFriction,
                           kGravity, kAirFriction, kLimitRepulsion, kLimitAbsorption,
                           GetScreenHeight() * 0.5f - kLimitBelowTop);
    for (int i = 0; i < kMassCount; ++i)
    {
        m_simulation->GetMass(i)->position = anchor + (end - anchor) * (float(i) / float(kMassCount));
    }
    m_simulation->SetConnectionPosition(anchor);
    Mass* last = GetLastMass();
    last->m = kLoadWeight;
    last->SetTimedForce(kStartTug, kStartTugTime);
}

Rope::~Rope()
{
    m_simulation->Release();
    delete m_simulation;
}

void Rope::Update(float dt)
{
    m_simulation->SetConnectionVelocity(Vector3(0.0f, 0.0f, 0.0f));
    if (m_retractDelay > 0.0f)
    {
        m_retractDelay -= dt;
        if (m_retractDelay <= 0.0f)
        {
            Retract(m_retractDirection);
        }
    }
    if (m_retracting)
    {
        // The time left only counts down after the top is placed, so the first update leaves it at the
        // anchor; the update after the time runs out places it at the full length, where it stays.
        const float raised = 1.0f - (m_retractTimeLeft > 0.0f ? m_retractTimeLeft : 0.0f);
        m_simulation->SetConnectionPosition(m_anchor + Vector3(0.0f, m_length * raised, 0.0f));
        if (m_retractTimeLeft > 0.0f)
        {
            m_retractTimeLeft -= dt;
        }
        else
        {
            m_retracting = false;
        }
    }
    const float h = dt <= kStep ? kStep : (dt < kLongestFrame ? dt : kLongestFrame);
    const float steps = h / kStep;
    for (int n = 0; float(n) < steps; ++n)
    {
        m_simulation->Operate(kStep);
    }
}

Mass* Rope::GetLastMass() const
{
    return m_simulation->GetMass(m_simulation->GetMassCount() - 1);
}

const Vector3& Rope::GetEndPosition() const
{
    return GetLastMass()->position;
}

const Vector3& Rope::GetTopPosition() const
{
    return m_simulation->GetMass(0)->position;
}

void Rope::Hit(Vector3 direction, int strength)
{
    const int s = strength < 0 ? 0 : (strength > kHitMaxStrength ? kHitMaxStrength : strength);
    const float scale = float(s + 6) / 16.0f;
    direction = UnitOrZero(direction) * kHitForce;
    Vellum::Math::Random& random = Vellum::Math::GetGlobalRandom();
    const float r1 = random.GetRandomFloat(1.0f);
    const float r2 = random.GetRandomFloat(1.0f);
    const Vector3 side = UnitOrZero(Vector3(r2 - 0.5f, r1 - 0.5f, 0.0f)) * kHitSideForce;
    GetLastMass()->SetTimedForce((direction + side) * scale, kHitTime);
}

void Rope::Retract(Vector3 direction)
{
    m_retractTimeLeft = kRetractTime;
    m_retracting = true;
    Mass* last = GetLastMass();
    last->m = kMassWeight;
    m_simulation->SetLimit(false);
    last->SetTimedForce(UnitOrZero(direction) * kRetractForce, kRetractTime);
}

void Rope::SetRetract(float delay, Vector3 direction)
{
    m_retractDelay = delay > 0.0f ? delay : 0.0f;
    m_retractDirection = direction;
}

void Rope::EnableLimit()
{
    m_simulation->SetLimit(true);
}
} // namespace Pulpstrike
