// The spawn modifier: its spawners read from "Spawn" children, cloned with their types resolved, and one
// fruit per spawner thrown at once every "delay" seconds of the modifier's own time.
#include "tests/game/powerups/modifierplaytesting.h"

#include "game/powerups/spawnmodifier.h"

#include <memory>

namespace
{
using namespace Pulpstrike;

class SpawnModifierTest : public PulpstrikeTest::ModifierPlayTest
{
protected:
    void SetUp() override
    {
        ModifierPlayTest::SetUp();
        // A wave that throws nothing of its own for a long time: every fruit below is the modifier's.
        StartWith("<WaveInfo><NextWaveDelay delay=\"100\"/><Spawn type=\"kiwifruit\" min=\"0\" "
                  "max=\"0\"/></WaveInfo>");
    }
    // A loaded prototype of the element and a clone ready to run.
    std::unique_ptr<SpawnModifier> Clone(const std::string& xml)
    {
        // The document ends with this call while the prototype and the clone live on, so the
        // spawners cannot depend on its elements.
        TiXmlDocument document;
        prototype = std::make_unique<SpawnModifier>();
        prototype->Load(PulpstrikeTest::ParseElement(document, xml));
        std::unique_ptr<SpawnModifier> clone(static_cast<SpawnModifier*>(prototype->Clone()));
        clone->Start(false, nullptr);
        return clone;
    }

    // Kept in the fixture so that a test can compare it with its clone. Each call of Clone
    // replaces it, and it outlives a clone held in the test body.
    std::unique_ptr<SpawnModifier> prototype;
};

TEST_F(SpawnModifierTest, EachSpawnerThrowsOneFruitPerWholeDelayAtOnce)
{
    // Two of the five-second modifier's four children are there to be passed over: one with
    // another name, and one that differs from Spawn only in its case.
    auto spawn = Clone("<spawn_mod length=\"5\"><Spawn type=\"plum\" delay=\"0.5\" placement=\"LEFT\"/>"
                       "<other/><Spawn type=\"apple,plum\" delay=\"0\"/><spawn/></spawn_mod>");
    ASSERT_EQ(prototype->GetSpawners().size(), 2u) << "only children named exactly Spawn";
    // Loading leaves the type at the random placeholder, and the fruit name becomes an id only in
    // the clone. Code that reads types from a prototype would therefore not see plum.
    EXPECT_EQ(prototype->GetSpawners()[0]->typeIds[0], kSpawnTypeRandom) << "the prototype resolves nothing";
    ASSERT_EQ(spawn->GetSpawners().size(), 2u);
    EXPECT_EQ(spawn->GetSpawners()[0]->typeIds[0], kPlum) << "the clone's types are resolved";
    EXPECT_EQ(spawn->GetSpawners()[0]->timer, 0.5f) << "and its timer set from the delay";
    EXPECT_NE(spawn->GetSpawners()[0].get(), prototype->GetSpawners()[0].get());

    // Indexed by tick, so entry 0 is a filler. With a delay of 0.5 and ticks of 0.25 the plum
    // spawner comes due on every second tick: after six ticks, 1.5 s, it has thrown three fruits.
    // Both numbers are exact in binary, so no launch slips by a tick.
    const std::vector<int> expected = {0, 0, 1, 1, 2, 2, 3};
    for (size_t tick = 1; tick < expected.size(); ++tick)
    {
        SCOPED_TRACE(tick);
        // False means the modifier is still running, as only 1.5 of its 5 seconds are used by the
        // last tick.
        EXPECT_FALSE(spawn->Update(0.25f));
        EXPECT_EQ(Live(kEntityTypeFruit), expected[tick]) << "launches in the 2nd, 4th and 6th ticks only";
    }
    EXPECT_FLOAT_EQ(spawn->GetElapsed(), 1.5f);
    Pulpstrike::ActorManager::Iterator it;
    for (Entity* e = actors->GetFirst(kEntityTypeFruit, it); e != nullptr;
         e = actors->GetNext(kEntityTypeFruit, it))
    {
        // The cast relies on the iteration asking for the fruit list alone.
        const auto* fruit = static_cast<const Fruit*>(e);
        // The second spawner names plum too, so it is the totals above that show it throwing
        // nothing; this check adds that no apple turned up.
        EXPECT_EQ(fruit->GetFruitType(), kPlum) << "the delay-0 spawner never throws";
        EXPECT_LE(fruit->m_launchDelay, 0.0f) << "thrown at once";
        EXPECT_LT(fruit->m_position.x, -240.0f) << "from its spawner's side";
    }
}

TEST_F(SpawnModifierTest, ASpawnerWithoutTypesThrowsAndDrawsNothing)
{
    auto spawn = Clone("<spawn_mod length=\"5\"><Spawn delay=\"0.25\"/></spawn_mod>");
    ASSERT_EQ(spawn->GetSpawners().size(), 1u);
    // The draw is made on a temporary built from the wave generator, so it tells what the real one
    // would give next without moving it on. The final check draws from the real one and must get
    // the same number.
    const Vellum::u32 before = Vellum::Math::Random(waves.GetRandomGenerator()).GetRandom(0);
    // The delay equals the tick, so the spawner comes due in each of the four ticks and still has
    // no type to throw.
    for (int tick = 0; tick < 4; ++tick)
    {
        spawn->Update(0.25f);
    }
    EXPECT_EQ(Live(kEntityTypeFruit), 0);
    EXPECT_EQ(waves.GetRandom(0), before) << "the wave generator is untouched";
}

TEST_F(SpawnModifierTest, TheLoaderMakesSpawnModifiersOfPowers)
{
    PutPowers(PulpstrikeTest::PowerXml(
        "rain", "", "<spawn_mod length=\"2\"><Spawn type=\"plum\" delay=\"0.5\"/></spawn_mod>"));
    ASSERT_NE(Activate("rain"), nullptr);
    // Here the modifier is driven through the wave manager instead of by direct updates. Four
    // frames make 1 s, which holds two delays of 0.5 s and so two plums.
    for (int frame = 0; frame < 4; ++frame)
    {
        waves.Update(0.25f);
    }
    EXPECT_EQ(Live(kEntityTypeFruit), 2);
}
} // namespace

namespace
{
using WaveAndSpawnListTest = PulpstrikeTest::ModifierPlayTest;

TEST_F(WaveAndSpawnListTest, DamagedWaveAndSpawnPowersLoadWhatFitsAndPlayWithoutCrashing)
{
    const std::string list =
        "<powerInfoFile>" +
        PulpstrikeTest::PowerXml(
            "calm", "single=\"true\"",
            "<wave_mod length=\"2\" fruitMultiplyer=\"0\" bombMultiplyer=\"0.5\" bombScale=\"2\" "
            "criticalChance=\"3\" powerUpDtMod=\"0.5\" waveOveride=\"1\"/>") +
        PulpstrikeTest::PowerXml(
            "rain", "",
            "<spawn_mod length=\"2\"><Spawn type=\"plum,apple\" delay=\"0.25\" placement=\"LEFT\"/>"
            "<Spawn type=\"bomb,nothing\" delay=\"0.5\" velX=\"3\" velY=\"9\"/></spawn_mod>") +
        "</powerInfoFile>";
    // The waves follow each other without delay, but the "calm" power's fruit factor of 0 holds
    // their fruit back while it runs.
    StartWith(
        "<WaveInfo><NextWaveDelay delay=\"0\"/><Spawn type=\"kiwifruit\" min=\"1\" max=\"2\"/></WaveInfo>");
    // The list has to be stored before the manager loads it. The damaged copies below go through
    // this same path.
    const auto load = [&](const std::string& text)
    {
        files.Put(PowerUpManager::kPowerUpListFile, text);
        powers().Load();
    };
    load(list);
    ASSERT_NE(Activate("calm"), nullptr);
    ASSERT_NE(Activate("rain"), nullptr);
    Play(1.0f);
    ASSERT_GE(Live(Pulpstrike::kEntityTypeFruit), 3)
        << "the whole list plays (at half speed: its own wave factor)";
    int played = 0;
    for (const std::string& copy : VellumTest::DamagedCopies(list, 40, 300))
    {
        load(copy);
        // Damage may have changed or removed a name, so the powers are started from what was
        // actually loaded. Whether each one starts is not checked.
        for (const PowerUp* definition : powers().GetAllDefinitions())
        {
            Activate(definition->GetName());
        }
        Play(2.5f);
        // Counts the copies that still gave at least one definition. Without the check on this
        // count the loop could pass by loading nothing at all.
        played += powers().GetAllDefinitions().empty() ? 0 : 1;
        // Bounds a damaged delay or count that would flood the field. The entities are destroyed
        // after each copy, so the limit of 200 does not add up over the run.
        ASSERT_LE(Live(Pulpstrike::kEntityTypeFruit), 200);
        actors->DestroyAllEntities();
    }
    EXPECT_GT(played, 10) << "some damaged copies still hold a power";
}
} // namespace
