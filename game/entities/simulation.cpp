// The mass set's life and its plain step.
#include "game/entities/simulation.h"

#include "engine/debug/debugreport.h"
#include "game/entities/mass.h"

namespace Pulpstrike
{
Simulation::Simulation(int count, float m)
{
    DEBUG_ASSERT(count > 0);
    if (count <= 0)
    {
        // The count stays 0 and the array null, so the loops in the other methods do nothing.
        return;
    }
    m_massCount = count;
    m_masses = new Mass*[count];
    for (int i = 0; i < count; ++i)
    {
        m_masses[i] = new Mass(m);
    }
}

void Simulation::Release()
{
    DeleteAll(m_masses, m_massCount);
}

void Simulation::Init()
{
    for (int i = 0; i < m_massCount; ++i)
    {
        m_masses[i]->Init();
    }
}

void Simulation::Simulate(float dt)
{
    for (int i = 0; i < m_massCount; ++i)
    {
        m_masses[i]->Simulate(dt);
    }
}

void Simulation::Operate(float dt)
{
    // Virtual calls: a derived class such as RopeSimulation replaces single stages and keeps this
    // order. Forces gathered in Solve must be there before Simulate integrates them.
    Init();
    Solve();
    Simulate(dt);
}

Mass* Simulation::GetMass(int index) const
{
    return Element(m_masses, m_massCount, index);
}
} // namespace Pulpstrike
