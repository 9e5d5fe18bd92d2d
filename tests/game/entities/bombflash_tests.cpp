// The pooled bomb flash: its fade in over 0.2 s and out over 0.4 s, and the pool that hands out idle
// flashes first (none without a pool).
#include "game/entities/bombflash.h"

#include <gtest/gtest.h>

using Pulpstrike::BombFlash;

TEST(BombFlash, FadesInOverAFifthOfASecondAndOutOverTwoFifthsFromThePoolsIdleFlashes)
{
    EXPECT_EQ(BombFlash::StartPooled(Vector3(0.0f, 0.0f, 0.0f)), nullptr) << "no pool";
    BombFlash::CreatePool(2);
    BombFlash* first = BombFlash::StartPooled(Vector3(10.0f, 20.0f, 0.0f));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetPosition(), Vector3(10.0f, 20.0f, 0.0f));
    const struct
    {
        float step;
        float alpha;
        bool active;
    } steps[] = {{0.0f, 0.0f, true}, {0.1f, 0.5f, true}, {0.1f, 1.0f, true}, {0.2f, 0.5f, true},
                 {0.2f, 0.0f, false}};
    BombFlash* second = nullptr;
    for (const auto& s : steps)
    {
        BombFlash::UpdatePool(s.step);
        EXPECT_NEAR(first->GetAlpha(), s.alpha, 1e-5f);
        EXPECT_EQ(first->IsActive(), s.active);
        if (second == nullptr)
        {
            second = BombFlash::StartPooled(Vector3(0.0f, 0.0f, 0.0f));
            EXPECT_NE(second, first) << "an idle flash first";
        }
    }
    // Both running: the oldest is taken over.
    first->Start(Vector3(0.0f, 0.0f, 0.0f));
    BombFlash::UpdatePool(0.05f);
    second->Start(Vector3(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(BombFlash::StartPooled(Vector3(5.0f, 5.0f, 0.0f)), first);
    BombFlash::DestroyPool();
    EXPECT_EQ(BombFlash::GetPoolCount(), 0);
}
