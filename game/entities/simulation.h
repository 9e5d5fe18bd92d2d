// A set of point masses stepped together: each step clears and gathers their forces (Init, Solve) and then
// integrates them (Simulate). Derived simulations add their forces in Solve.
#pragma once

#include "engine/debug/debugreport.h"

namespace Pulpstrike
{
struct Mass;

// Owns its masses. There is no virtual destructor: the owner calls Release, then deletes the object as its
// concrete type (the destructor is protected, so nothing deletes through this base).
class Simulation
{
public:
    // count masses of mass m each, every other field zero. A count below 1 asserts and makes none.
    Simulation(int count, float m);
    Simulation(const Simulation&) = delete;
    Simulation& operator=(const Simulation&) = delete;

    // Deletes the masses and their array; a second call does nothing.
    virtual void Release();
    // Starts a step on every mass (Mass::Init).
    virtual void Init();
    // Applies the simulation's forces; none here.
    virtual void Solve() {}
    // Integrates every mass over dt seconds.
    virtual void Simulate(float dt);
    // One whole step of dt seconds: Init, Solve, Simulate.
    virtual void Operate(float dt);

    int GetMassCount() const { return m_massCount; }
    // Mass index, 0 to the count - 1; an index out of range asserts and gives null.
    Mass* GetMass(int index) const;

protected:
    ~Simulation() = default;
    // items[index] of an owned array of count pointers; an index out of range asserts and gives null.
    template <typename T> static T* Element(T* const* items, int count, int index);
    // Deletes each of an owned array of count pointers and the array, leaving it null and the count 0.
    template <typename T> static void DeleteAll(T**& items, int& count);

    int m_massCount = 0;
    Mass** m_masses = nullptr;
};

template <typename T> T* Simulation::Element(T* const* items, int count, int index)
{
    DEBUG_ASSERT(index >= 0 && index < count);
    if (index < 0 || index >= count)
    {
        return nullptr;
    }
    return items[index];
}

template <typename T> void Simulation::DeleteAll(T**& items, int& count)
{
    for (int i = 0; i < count; ++i)
    {
        delete items[i];
    }
    delete[] items;
    items = nullptr;
    count = 0;
}
} // namespace Pulpstrike
