// The magic bean's extra-life flight keeps one trail for its whole flight and ends it with itself.
#include "game/originalmode/beanlifeeffect.h"

#include "game/utils/particlemanager.h"
#include "tests/game/utils/particletestfiles.h"

#include <gtest/gtest.h>

namespace
{
using Pulpstrike::BeanLifeEffect;
using Pulpstrike::ParticleManager;
using namespace PulpstrikeTest;

class BeanLifeEffectTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // An endless trail, so that only its owner ends it.
        const std::string trail = EmitterXml("beanLife", "0", ParticleSetXml("t", "0", "0", "0", "30"));
        files.Put("particles/test.xml", ParticleFileXml(ParticleTemplateXml("t", "600") + trail));
        ASSERT_TRUE(ParticleManager::GetInstance().Load("particles", "particles/test.xml"));
    }
    void TearDown() override { ParticleManager::GetInstance().Unload(); }

    VellumTest::UIDataFiles files;
    VellumTest::ReportCapture log;
};

TEST_F(BeanLifeEffectTest, AFlightKeepsOneTrailThatFollowsItAndEndsWithTheFlight)
{
    ParticleManager& particles = ParticleManager::GetInstance();
    {
        BeanLifeEffect effect(Vector3(0.0f, 0.0f, 0.0f), Vector3(100.0f, 50.0f, 0.0f), 1, true);
        for (int frame = 0; frame < 10; ++frame)
        {
            effect.Update();
        }
        EXPECT_EQ(particles.GetActiveEmitterCount(), 1u);
    }
    // A trail left running would still hold a slot inside the freed flight and write into it when it ends.
    EXPECT_EQ(particles.GetActiveEmitterCount(), 0u);

    BeanLifeEffect finished(Vector3(0.0f, 0.0f, 0.0f), Vector3(10.0f, 0.0f, 0.0f), 0, true);
    while (!finished.IsFinished())
    {
        finished.Update();
    }
    finished.Update();
    EXPECT_EQ(particles.GetActiveEmitterCount(), 0u);
}
} // namespace
