// The score modifier's parameters, its per-frame terms and its deferred-points filter.
#include "game/powerups/scoremodifier.h"

#include "engine/debug/debugreport.h"
#include "game/modes/gamescore.h"
#include "game/powerups/powerup.h"
#include "game/powerups/powerupmanager.h"

#include <cstring>
#include <tinyxml.h>

namespace Pulpstrike
{
// Turns a power-up's running time into score changes by one of two routes. LoadParams sets the
// terms and picks the route, Clone yields an idle instance, and Start marks it running and adds a
// stack. A deferring instance binds AddDeferredPoints as the score filter, which banks points with
// m_power and returns 0; otherwise Tick feeds the gain and loss terms to PowerUpManager. Stop
// makes the manager refresh the filter, and the destructor calls it if the instance is still
// running.
ScoreModifier::~ScoreModifier()
{
    if (m_running)
    {
        ScoreModifier::Stop();
    }
}

void ScoreModifier::Reset()
{
    m_gainAdd = 0;
    m_gainMultiply = 1;
    m_lossAdd = 0;
    m_lossMultiply = 1;
}

void ScoreModifier::LoadParams(const TiXmlElement* parent)
{
    DEBUG_ASSERT(parent);
    if (parent == nullptr)
    {
        return;
    }
    Reset();
    const TiXmlElement* multiplier = parent->FirstChildElement("multiplier");
    if (multiplier == nullptr)
    {
        return;
    }
    multiplier->QueryIntAttribute("gainAdd", &m_gainAdd);
    multiplier->QueryIntAttribute("gainMultiply", &m_gainMultiply);
    multiplier->QueryIntAttribute("lossAdd", &m_lossAdd);
    multiplier->QueryIntAttribute("lossMultiply", &m_lossMultiply);
    const char* defer = multiplier->Attribute("deferPoints");
    m_deferPoints = defer != nullptr && std::strcmp(defer, "true") == 0;
}

GameModifier* ScoreModifier::Clone() const
{
    ScoreModifier* clone = CloneOf(*this);
    // A copy taken from a running modifier must not count as running, or its destructor would call
    // Stop without a Start.
    clone->m_running = false;
    return clone;
}

void ScoreModifier::Start(bool restoring, const float* duration)
{
    GameModifier::Start(restoring, duration);
    m_running = true;
    if (m_deferPoints)
    {
        if (m_power != nullptr)
        {
            m_power->AddDeferredPoints(0);
        }
        InstallFilter();
    }
    ++m_stacks;
}

void ScoreModifier::InstallFilter()
{
    SetScoreFilter(Vellum::Delegate1<int, int>(Vellum::MakeCallee(this, &ScoreModifier::AddDeferredPoints)));
}

void ScoreModifier::Stop()
{
    // Cleared before the refresh, so the manager's search for a running deferring clone passes
    // this one over.
    m_running = false;
    if (m_deferPoints)
    {
        // Not the identity outright: another deferring power may still be running and must keep banking.
        PowerUpManager::GetInstance().RefreshScoreFilter();
    }
}

int ScoreModifier::AddDeferredPoints(int points)
{
    if (m_power != nullptr)
    {
        m_power->AddDeferredPoints(points);
    }
    m_bankedTotal += points;
    return 0;
}

bool ScoreModifier::Tick(float dt)
{
    (void)dt;
    if (m_deferPoints)
    {
        return false;
    }
    PowerUpManager& manager = PowerUpManager::GetInstance();
    manager.AddGain(m_gainAdd * m_stacks);
    manager.AddLoss(m_lossAdd * m_stacks);
    // Multipliers compound per stack while the added terms grow linearly: with 3 stacks, a
    // gainMultiply of 2 gives 8 and a gainAdd of 10 gives 30.
    for (int i = 0; i < m_stacks; ++i)
    {
        manager.MultiplyGain(m_gainMultiply);
        manager.MultiplyLoss(m_lossMultiply);
    }
    return false;
}
} // namespace Pulpstrike
