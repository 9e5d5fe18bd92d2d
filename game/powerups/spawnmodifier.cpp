// The spawn modifier's spawners, cloning and timed launches.
#include "game/powerups/spawnmodifier.h"

#include "game/wavemanager/wavelist.h"
#include "game/wavemanager/wavemanager.h"

#include <cstring>
#include <tinyxml.h>

namespace Pulpstrike
{
namespace
{
// A launched spawner's timer: below the launch-delay threshold, so the fruit flies at once.
constexpr float kLaunchNow = -20.0f;
} // namespace

// Launches fruit on a timer from spawner records that the modifier owns. LoadParams collects the
// records, Clone goes through the copy constructor to give each clone its own prepared set, and
// Tick compares the elapsed time before and after the step to find due launches.
SpawnModifier::~SpawnModifier() = default;

SpawnModifier::SpawnModifier(const SpawnModifier& other) : GameModifier(other), m_elapsed(other.m_elapsed)
{
    m_loaded = false;
    WaveManager& waves = WaveManager::GetInstance();
    m_spawners.reserve(other.m_spawners.size());
    for (const std::unique_ptr<SPAWNER_INFO>& spawner : other.m_spawners)
    {
        // The record itself is copied, not the pointer, so resetting it or changing its timer in
        // one clone leaves the source untouched.
        auto copy = std::make_unique<SPAWNER_INFO>(*spawner);
        waves.ResetSpawner(copy.get(), 0.0f);
        m_spawners.push_back(std::move(copy));
    }
}

GameModifier* SpawnModifier::Clone() const
{
    return new SpawnModifier(*this);
}

void SpawnModifier::LoadParams(const TiXmlElement* element)
{
    for (const TiXmlElement* child = element->FirstChildElement(); child != nullptr;
         child = child->NextSiblingElement())
    {
        if (std::strcmp(child->Value(), "Spawn") != 0)
        {
            continue;
        }
        auto spawner = std::make_unique<SPAWNER_INFO>();
        // A record that ReadSpawner refuses is freed when the unique_ptr goes out of scope.
        if (ReadSpawner(child, spawner.get()))
        {
            m_spawners.push_back(std::move(spawner));
        }
    }
}

bool SpawnModifier::Tick(float dt)
{
    const float old = m_elapsed;
    m_elapsed += dt;
    WaveManager& waves = WaveManager::GetInstance();
    for (const std::unique_ptr<SPAWNER_INFO>& spawner : m_spawners)
    {
        SPAWNER_INFO& s = *spawner;
        // This also guards the code below: no division by a zero delay and no draw from an empty
        // list.
        if (s.delay <= 0.0f || s.typeIds.empty())
        {
            continue;
        }
        // The draw comes before the launch test, so it uses up a wave generator number on every
        // tick. Moving it inside the test would change the random sequence that later draws see.
        const int type = s.typeIds[size_t(waves.DrawBelow(int(s.typeIds.size())))];
        // With a delay of 2, going from 3.9 to 4.1 seconds changes the quotient from 1 to 2 and
        // launches. A step across several delays still launches one fruit.
        if (int(m_elapsed / s.delay) != int(old / s.delay))
        {
            s.timer = kLaunchNow;
            waves.SpawnFruit(1, type, &s, 0);
        }
    }
    return false;
}
} // namespace Pulpstrike
