// The challenge stacks: the wave manager refills every empty column with a standing stack of the challenge
// fruit and bombs, each tagged with its column's distance from the middle plus its place in the stack.
#include "tests/game/challengemode/challengetesting.h"

#include "game/challengemode/challengecontrol.h"
#include "game/entities/bomb.h"
#include "game/wavemanager/wavemanager.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace
{
using namespace Pulpstrike;

class ChallengeStackTest : public PulpstrikeTest::ChallengePlayTest
{
protected:
    void TearDown() override
    {
        WaveManager::GetInstance().Shutdown();
        ChallengePlayTest::TearDown();
    }
};

TEST_F(ChallengeStackTest, EachStackedEntityIsTaggedWithItsColumnAndHeight)
{
    ASSERT_NE(Control(), nullptr);
    Control()->SetChallengeFruit(kPlum);
    ModBase* stack = ActivateSimple("FruitSuperStack");
    stack->m_point.x = 20.0f;
    WaveManager& waves = WaveManager::GetInstance();
    waves.Update(0.0f);

    // Column (its x) to the tags of the entities stacked in it; the bombs' tags apart.
    std::map<int, std::vector<int>> columns;
    std::vector<int> bombTags;
    for (int type : {kEntityTypeFruit, kEntityTypeBomb})
    {
        ActorManager::Iterator it;
        for (Entity* e = actors->GetFirst(type, it); e != nullptr; e = actors->GetNext(type, it))
        {
            columns[int(std::lround(e->m_position.x))].push_back(e->m_tag);
            if (type == kEntityTypeBomb)
            {
                bombTags.push_back(e->m_tag - std::abs(int(std::lround(e->m_position.x))));
            }
        }
    }
    ASSERT_EQ(columns.size(), 5u) << "five columns";
    for (auto& [x, tags] : columns)
    {
        SCOPED_TRACE(x);
        std::sort(tags.begin(), tags.end());
        const int d = std::abs(x);
        EXPECT_EQ(tags, (std::vector<int>{d, d + 1, d + 2, d + 3})) << "a super stack is four high";
    }
    for (int height : bombTags)
    {
        EXPECT_LT(height, 3) << "the last of a stack is never a bomb";
    }

    // A fruit thrown by a wave afterwards, in a recycled entity, carries no stale tag.
    ActorManager::Iterator it;
    actors->GetFirst(kEntityTypeFruit, it)->m_flags |= Entity::FLAG_DEAD;
    actors->Update(0.0f);
    Fruit* thrown = waves.SpawnFruit(1, kApple, nullptr, 0);
    ASSERT_NE(thrown, nullptr);
    EXPECT_EQ(thrown->m_tag, 0);
}
} // namespace
