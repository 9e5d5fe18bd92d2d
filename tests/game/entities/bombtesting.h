// Test helper: bombs in play through the real actor manager and factory, on the fruit's play fixture (its
// effect player counts the sounds) or the challenge's, with the fruit list's bomb settings (size 50,
// collision 60), the waves' bomb multiplier at 1, and recorders in place of the game flow's bomb-hit
// handlers.
#pragma once

#include "tests/game/entities/fruittesting.h"

#include "engine/collision/colsphere.h"
#include "game/entities/bomb.h"
#include "game/entities/bombblast.h"

#include <vector>

namespace PulpstrikeTest
{
template <typename Base> class BombPlayTestOn : public Base
{
protected:
    void SetUp() override
    {
        Base::SetUp();
        Pulpstrike::gameWork.bombSize = 50.0f;
        Pulpstrike::gameWork.bombCollision = 60.0f;
        Pulpstrike::WaveManager::GetInstance().SetBombMultiplier(1.0f);
        s_hits.clear();
        s_challengeHits.clear();
        Pulpstrike::SetBombHitHandlers(&RecordHit, &RecordChallengeHit);
    }
    void TearDown() override
    {
        Pulpstrike::SetBombHitHandlers(nullptr, nullptr);
        Pulpstrike::WaveManager::GetInstance().SetBombMultiplier(1.0f);
        Pulpstrike::ReleaseBombResources();
        Base::TearDown();
    }

    // A bomb at position with velocity; with a delay it waits that long (SetLaunchDelay), else it flies.
    Pulpstrike::Bomb* ThrowBomb(Vector3 position, Vector3 velocity, float delay = 0.0f)
    {
        auto* bomb = static_cast<Pulpstrike::Bomb*>(this->actors->CreateEntity(Pulpstrike::kEntityTypeBomb));
        EXPECT_NE(bomb, nullptr);
        bomb->Init(0, 0, 0);
        bomb->m_position = position;
        bomb->m_velocity = velocity;
        if (bomb->m_shape != nullptr)
        {
            bomb->m_shape->m_position = Vector3(position.x, position.y, 0.0f); // as after a frame in flight
        }
        if (delay > 0.0f)
        {
            bomb->SetLaunchDelay(delay);
        }
        return bomb;
    }
    int LiveOfType(int type) const
    {
        int n = 0;
        for (Vellum::u32 i = 0; i < this->actors->GetCount(type); ++i)
        {
            n += this->Alive(this->actors->GetEntityAt(type, int(i))) ? 1 : 0;
        }
        return n;
    }

    static void RecordHit(const Vector3& point) { s_hits.push_back(point); }
    static void RecordChallengeHit(const Vector3& point) { s_challengeHits.push_back(point); }
    static inline std::vector<Vector3> s_hits;
    static inline std::vector<Vector3> s_challengeHits;
};

using BombPlayTest = BombPlayTestOn<FruitPlayTest>;
} // namespace PulpstrikeTest
