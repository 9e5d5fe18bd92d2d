// The spawn modifier: its spawners read from "Spawn" children, cloned with their types resolved, and one
// fruit per spawner thrown at once every "delay" seconds of the modifier's own time.
#include "tests/game/utils/modifierplaytesting.h"

#include "game/utils/spawnmodifier.h"

#include <memory>

namespace
{
using namespace Pulpstrike;

// Runs a SpawnModifier cloned from a prototype loaded from XML, as well as one activated through a
// power. The fixture starts a wave that throws no fruit itself, so a count of live fruit is a
// count of the modifier's launches. Clone loads the prototype, copies it and starts the copy,
// after which a test drives time through Update, on the modifier itself or on the wave manager.
// The prototype stays in the fixture so that it can be compared with its clone.
class SpawnModifierTest : public PulpstrikeTest::ModifierPlayTest
{
protected:
    void SetUp() override
    {
        ModifierPlayTest::SetUp();
        // A wave that throws nothing of its own for a long time: every fruit below is the modifier's.
        StartWith("<WaveInfo><NextWaveDelay delay=\"100\"/><Spawn type=\"kiwifruit\" min=\"0\" max=\"0\"/></WaveInfo>");
    }
    // A loaded prototype of the element and a clone ready to run.
    std::unique_ptr<SpawnModifier> Clone(const std::string& xml)
    {
        // The document ends with this method while the prototype lives on, so nothing loaded may
        // still point into the XML.
        TiXmlDocument document;
        prototype = std::make_unique<SpawnModifier>();
        prototype->Load(PulpstrikeTest::ParseElement(document, xml));
        // The clone comes back as a raw pointer that the caller owns, so it goes straight into a
        // unique_ptr.
        std::unique_ptr<SpawnModifier> clone(static_cast<SpawnModifier*>(prototype->Clone()));
        clone->Start(false, nullptr);
        return clone;
    }

    std::unique_ptr<SpawnModifier> prototype;
};

TEST_F(SpawnModifierTest, EachSpawnerThrowsOneFruitPerWholeDelayAtOnce)
{
    auto spawn = Clone("<spawn_mod length=\"5\"><Spawn type=\"plum\" delay=\"0.5\" placement=\"LEFT\"/>"
                       "<other/><Spawn type=\"apple,plum\" delay=\"0\"/><spawn/></spawn_mod>");
    // Of the four children, "other" and the lower-case "spawn" are passed over.
    ASSERT_EQ(prototype->GetSpawners().size(), 2u) << "only children named exactly Spawn";
    EXPECT_EQ(prototype->GetSpawners()[0]->typeIds[0], kSpawnTypeRandom) << "the prototype resolves nothing";
    ASSERT_EQ(spawn->GetSpawners().size(), 2u);
    EXPECT_EQ(spawn->GetSpawners()[0]->typeIds[0], kPlum) << "the clone's types are resolved";
    // The timer starts at the full delay, so the first fruit comes after 0.5 seconds and not at
    // the start.
    EXPECT_EQ(spawn->GetSpawners()[0]->timer, 0.5f) << "and its timer set from the delay";
    EXPECT_NE(spawn->GetSpawners()[0].get(), prototype->GetSpawners()[0].get());

    // Running totals by tick, with index 0 as the count before the first. A delay of 0.5 in steps
    // of 0.25 launches on every second tick.
    const std::vector<int> expected = {0, 0, 1, 1, 2, 2, 3};
    for (size_t tick = 1; tick < expected.size(); ++tick)
    {
        SCOPED_TRACE(tick);
        EXPECT_FALSE(spawn->Update(0.25f));
        EXPECT_EQ(Live(kEntityTypeFruit), expected[tick]) << "launches in the 2nd, 4th and 6th ticks only";
    }
    // Six ticks of 0.25 make 1.5 seconds, well short of the length of 5, which is why each Update
    // above returned false.
    EXPECT_FLOAT_EQ(spawn->GetElapsed(), 1.5f);
    Pulpstrike::ActorManager::Iterator it;
    for (Entity* e = actors->GetFirst(kEntityTypeFruit, it); e != nullptr; e = actors->GetNext(kEntityTypeFruit, it))
    {
        const auto* fruit = static_cast<const Fruit*>(e);
        EXPECT_EQ(fruit->GetFruitType(), kPlum) << "the delay-0 spawner never throws";
        EXPECT_LE(fruit->m_launchDelay, 0.0f) << "thrown at once";
        EXPECT_LT(fruit->m_position.x, -240.0f) << "from its spawner's side";
    }
}

TEST_F(SpawnModifierTest, ASpawnerWithoutTypesThrowsAndDrawsNothing)
{
    auto spawn = Clone("<spawn_mod length=\"5\"><Spawn delay=\"0.25\"/></spawn_mod>");
    ASSERT_EQ(spawn->GetSpawners().size(), 1u);
    // This draws from a copy of the wave generator, so the original does not move. The real draw
    // at the end gives the same number only if the updates between took none.
    const Vellum::u32 before = Vellum::Math::Random(waves.GetRandomGenerator()).GetRandom(0);
    for (int tick = 0; tick < 4; ++tick)
    {
        spawn->Update(0.25f);
    }
    EXPECT_EQ(Live(kEntityTypeFruit), 0);
    EXPECT_EQ(waves.GetRandom(0), before) << "the wave generator is untouched";
}

TEST_F(SpawnModifierTest, TheLoaderMakesSpawnModifiersOfPowers)
{
    PutPowers(PulpstrikeTest::PowerXml("rain", "", "<spawn_mod length=\"2\"><Spawn type=\"plum\" delay=\"0.5\"/></spawn_mod>"));
    ASSERT_NE(Activate("rain"), nullptr);
    // Four frames of 0.25 make one second, which holds two delays of 0.5 and stays within the
    // length of 2.
    for (int frame = 0; frame < 4; ++frame)
    {
        waves.Update(0.25f);
    }
    EXPECT_EQ(Live(kEntityTypeFruit), 2);
}
} // namespace
