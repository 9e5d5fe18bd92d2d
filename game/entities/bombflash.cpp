// The pooled bomb flash: its fade and its pool.
#include "game/entities/bombflash.h"

#include <algorithm>
#include <memory>

namespace Pulpstrike
{
namespace
{
// The array and its count change together: CreatePool sets both, DestroyPool clears both, and the
// other pool functions go by the count, so they do nothing without a pool. StartPooled returns
// pointers into the array, which end with the pool.
std::unique_ptr<BombFlash[]> s_pool;
int s_poolCount = 0;
} // namespace

void BombFlash::Start(const Vector3& position)
{
    m_position = position;
    m_time = 0.0f;
    m_active = true;
}

void BombFlash::Update(float dt)
{
    if (!m_active)
    {
        return;
    }
    m_time += dt;
    m_active = m_time < kFadeIn + kFadeOut;
}

float BombFlash::GetAlpha() const
{
    if (!m_active)
    {
        return 0.0f;
    }
    if (m_time < kFadeIn)
    {
        return m_time / kFadeIn;
    }
    // At 0.3 s the fade-out is a quarter through: 1 - 0.1 / 0.4 = 0.75.
    return std::clamp(1.0f - (m_time - kFadeIn) / kFadeOut, 0.0f, 1.0f);
}

void BombFlash::CreatePool(int count)
{
    DestroyPool();
    if (count > 0)
    {
        s_pool = std::make_unique<BombFlash[]>(size_t(count));
        s_poolCount = count;
    }
}

void BombFlash::DestroyPool()
{
    s_pool.reset();
    s_poolCount = 0;
}

int BombFlash::GetPoolCount()
{
    return s_poolCount;
}

BombFlash* BombFlash::StartPooled(const Vector3& position)
{
    if (s_poolCount == 0)
    {
        return nullptr;
    }
    BombFlash* chosen = &s_pool[0];
    for (int i = 0; i < s_poolCount; ++i)
    {
        BombFlash& flash = s_pool[size_t(i)];
        if (!flash.m_active)
        {
            chosen = &flash;
            break;
        }
        // Tracks the longest-running flash in case no idle one turns up; on equal times the
        // earlier slot stays chosen.
        chosen = flash.m_time > chosen->m_time ? &flash : chosen;
    }
    chosen->Start(position);
    return chosen;
}

void BombFlash::UpdatePool(float dt)
{
    for (int i = 0; i < s_poolCount; ++i)
    {
        s_pool[size_t(i)].Update(dt);
    }
}
} // namespace Pulpstrike
