// The particle manager's emitters: the pool limit, unknown names, the schedule of bursts and continuous
// emission, retirement, release and pause.
#include "tests/game/utils/particletestfiles.h"

#include "engine/debug/lookuprecorder.h"

#include <gtest/gtest.h>

namespace
{
using Pulpstrike::EmitterInstance;
using PulpstrikeTest::EmitterXml;
using PulpstrikeTest::ParticleSetXml;
using PulpstrikeTest::ParticleTemplateXml;

// Emitters run here through updates with chosen time steps, and the tests compare the counts of
// running emitters and live particles after them. Start loads one template whose particles live
// 600 frames, or 10 s, longer than any test that uses it runs, so the live count equals the number
// spawned so far. Many tests hand CreateEmitter an owner slot and store the returned pointer in it
// themselves; the manager sets that slot to null when the emitter ends, which is how they see a
// retirement or release.
class ParticleEmitterTest : public PulpstrikeTest::ParticleFileTest
{
protected:
    // One template of 10 s and one emitter "e" of the given life (frames) and sets.
    EmitterInstance* Start(const std::string& life, const std::string& sets, EmitterInstance** owner = nullptr)
    {
        // EXPECT is used because ASSERT returns without a value and does not compile in a function
        // that returns a pointer. Callers check the result where they need it.
        EXPECT_TRUE(LoadBody(ParticleTemplateXml("t", "600") + EmitterXml("e", life, sets)));
        return manager.CreateEmitter(Hash("e"), owner, false);
    }
};

TEST_F(ParticleEmitterTest, AtMost119EmittersRunAtOnce)
{
    ASSERT_NE(Start("0", ""), nullptr);
    // Start has already created one emitter, so counting from 1 to 118 brings the total to 119.
    // The last argument alternates to show that both kinds share the same limit.
    for (int i = 1; i < 119; ++i)
    {
        ASSERT_NE(manager.CreateEmitter(Hash("e"), nullptr, i % 2 == 0), nullptr) << i;
    }
    EmitterInstance* owner = reinterpret_cast<EmitterInstance*>(&owner);
    EmitterInstance* const untouched = owner;
    EXPECT_EQ(manager.CreateEmitter(Hash("e"), &owner, false), nullptr);
    // A full pool leaves the owner slot as it was, unlike an unknown name, which sets it to null.
    EXPECT_EQ(owner, untouched);
    EXPECT_EQ(manager.GetActiveEmitterCount(), 119u);
}

TEST_F(ParticleEmitterTest, AnUnknownNameIsReportedInHexadecimalAndClearsTheOwner)
{
    // Definitions must be loaded first: with none, CreateEmitter also returns null, but without
    // reporting the name.
    Start("0", "");
    EmitterInstance* owner = reinterpret_cast<EmitterInstance*>(&owner);
    EXPECT_EQ(manager.CreateEmitter(0x1234ABCDu, &owner, false), nullptr);
    EXPECT_EQ(owner, nullptr);
    EXPECT_TRUE(log.HasMessage("Emmitter hash 0x1234ABCD not found!")) << log.Error();
}

TEST_F(ParticleEmitterTest, WithTheLookupRecorderOnAnUnknownNameIsALookupMissAndAKnownOneIsNot)
{
    Start("0", "");
    Vellum::SetLookupRecorderOn(true);
    // The miss count is global, so the test compares it with its value before the calls instead of
    // with zero.
    const Vellum::u32 before = Vellum::GetLookupMissCount();
    manager.CreateEmitter(Hash("e"), nullptr, false);
    EXPECT_EQ(Vellum::GetLookupMissCount(), before);
    manager.CreateEmitter(0x1234ABCDu, nullptr, false);
    // The switch is global too and is turned off before the last checks, so later tests run
    // without the recorder.
    Vellum::SetLookupRecorderOn(false);
    EXPECT_EQ(Vellum::GetLookupMissCount(), before + 1);
    EXPECT_TRUE(log.HasMessage("LookupMiss> emitter 0x1234ABCD")) << log.Error();
}

TEST_F(ParticleEmitterTest, RetirementFollowsTheLifeAndTheEndlessSets)
{
    const struct
    {
        const char* life;
        const char* stop;
        const char* perSec;
        int updatesAlive; // of ten updates of 0.25 s; 10 = never retired
    } cases[] = {
        {"0", "0", "5", 10}, // no life, endless set: runs until released
        {"0", "0", "0", 0},  // no life, no endless set: retired at the first update
        {"0", "1", "5", 0},  // a stop time is not endless
        {"60", "0", "5", 3}, // 1 s of life: retired by the update that reaches it
    };
    for (const auto& c : cases)
    {
        EmitterInstance* owner = nullptr;
        // The slot is passed in and then filled with the returned pointer. Retirement sets it to
        // null, and that ends the loop below.
        owner = Start(c.life, ParticleSetXml("t", "0", c.stop, "0", c.perSec), &owner);
        ASSERT_NE(owner, nullptr);
        int alive = 0;
        for (int i = 0; i < 10 && owner != nullptr; ++i)
        {
            manager.Update(0.25f, false);
            // Only updates that the emitter survives are counted. With 1 s of life it is alive
            // after 0.25, 0.5 and 0.75 s and gone at 1.0 s, which gives 3.
            alive += owner != nullptr ? 1 : 0;
        }
        EXPECT_EQ(alive, c.updatesAlive) << c.life << " " << c.stop << " " << c.perSec;
        manager.Unload();
    }
}

TEST_F(ParticleEmitterTest, BurstsComeInTheUpdateThatPassesTheirStart)
{
    // The third set is endless and keeps the emitter running. With life 0 and only the two bursts
    // it would be retired at the first update, before the burst at 0.5 s.
    EmitterInstance* e = Start("0", ParticleSetXml("t", "0.5", "0", "3", "0") + ParticleSetXml("t", "0", "0", "2", "0") +
                                        ParticleSetXml("t", "0", "0", "0", "1"));
    ASSERT_NE(e, nullptr);
    // The clock reads 0, 0.25, 0.5, 0.6 and 1.6 s. Reaching 0.5 exactly does not fire the burst
    // that starts there; the update to 0.6 passes it and adds 3. By 1.6 s the rate of 1 a second
    // has added one more.
    const float steps[] = {0.0f, 0.25f, 0.25f, 0.1f, 1.0f};
    const Vellum::u32 expected[] = {0, 2, 2, 5, 6}; // nothing until the clock moves; the rate adds 1 per second
    for (int i = 0; i < 5; ++i)
    {
        manager.Update(steps[i], false);
        EXPECT_EQ(manager.GetLiveParticleCount(), expected[i]) << "after update " << i;
    }
}

TEST_F(ParticleEmitterTest, ContinuousEmissionFollowsTheRateTimeScaleAndStop)
{
    // The set has a stop time and so is not endless; the life of 600 frames keeps the emitter
    // running past that stop.
    EmitterInstance* e = Start("600", ParticleSetXml("t", "0", "1", "0", "10"));
    e->m_timeScale = 0.5f;
    for (int i = 0; i < 8; ++i)
    {
        manager.Update(0.25f, false); // 0.125 s of emitter time each
    }
    EXPECT_EQ(manager.GetLiveParticleCount(), 10u);
    // Half speed turns this second into 0.5 s of emitter time, from 1.0 to 1.5, and 10 a second
    // adds 5. The next update starts after the stop time and adds nothing.
    manager.Update(1.0f, false);
    EXPECT_EQ(manager.GetLiveParticleCount(), 15u) << "the update that starts at the stop time still emits";
    manager.Update(1.0f, false);
    EXPECT_EQ(manager.GetLiveParticleCount(), 15u);
}

TEST_F(ParticleEmitterTest, AStoppedEmitterNeitherSpawnsNorAges)
{
    EmitterInstance* owner = nullptr;
    EmitterInstance* e = Start("30", ParticleSetXml("t", "0", "0", "1", "10"), &owner);
    owner = e; // the caller keeps the emitter in the slot it handed over
    // The unary plus turns each lambda into a plain function pointer. Without it the two would
    // have different types and could not share one list.
    for (auto stop : {+[](EmitterInstance& x) { x.m_rate = 0.0f; }, +[](EmitterInstance& x) { x.m_emitting = 0; }})
    {
        stop(*e);
        for (int i = 0; i < 10; ++i)
        {
            manager.Update(1.0f, false);
        }
        // Ten seconds pass against a life of 30 frames, or 0.5 s, so any ageing at all would have
        // retired the emitter.
        EXPECT_EQ(e->m_time, 0.0f);
        EXPECT_EQ(manager.GetLiveParticleCount(), 0u);
        EXPECT_EQ(owner, e) << "lives until released";
        // Both fields are restored, because each case changes only one of them and must be tested
        // alone.
        e->m_rate = 1.0f;
        e->m_emitting = 1;
    }
}

TEST_F(ParticleEmitterTest, PausedEmittersWaitUnlessTheyRunWhilePaused)
{
    EmitterInstance* e = Start("0", ParticleSetXml("t", "0", "0", "0", "4"));
    manager.Update(1.0f, true);
    EXPECT_EQ(manager.GetLiveParticleCount(), 0u);
    e->m_updateWhenPaused = true;
    manager.Update(1.0f, true);
    // Four and not eight: the second spent paused is not made up for later.
    EXPECT_EQ(manager.GetLiveParticleCount(), 4u);
}

TEST_F(ParticleEmitterTest, ReleaseEndsTheEmitterButNotItsParticles)
{
    EmitterInstance* owner = nullptr;
    EmitterInstance* e = Start("0", ParticleSetXml("t", "0", "0", "5", "5"), &owner);
    owner = e;
    // The burst gives 5; the rate adds 5 x 0.1 = 0.5, not yet a whole particle.
    manager.Update(0.1f, false);
    manager.ReleaseEmitter(e);
    EXPECT_EQ(owner, nullptr);
    EXPECT_EQ(manager.GetActiveEmitterCount(), 0u);
    EXPECT_EQ(manager.GetLiveParticleCount(), 5u);
    manager.Update(1.0f, false);
    EXPECT_EQ(manager.GetLiveParticleCount(), 5u) << "released: spawns no more";
    manager.ReleaseEmitter(e); // no longer running: ignored
    manager.Reset();
    EXPECT_EQ(manager.GetLiveParticleCount(), 0u);
}

TEST_F(ParticleEmitterTest, ThePoolHolds1023ParticlesAndSkipsTheRest)
{
    // The burst and the rate together ask for far more than the pool holds, so the first update
    // has to cope with a huge count and the second with a pool that is already full.
    EmitterInstance* e = Start("0", ParticleSetXml("t", "0", "0", "255", "1e30"));
    ASSERT_NE(e, nullptr);
    manager.Update(1.0f, false);
    manager.Update(1.0f, false);
    EXPECT_EQ(manager.GetLiveParticleCount(), 1023u);
}

TEST_F(ParticleEmitterTest, SpawnedParticlesTakeTheEmittersPlaceDirectionAndScales)
{
    ASSERT_TRUE(LoadBody(ParticleTemplateXml("g", "60") + ParticleTemplateXml("l", "60", "<system>Local</system>") +
                         EmitterXml("e", "0",
                                    ParticleSetXml("g", "0", "0", "1", "0", "10 0 4") +
                                        ParticleSetXml("l", "0", "0", "1", "0", "10 0 4"))));
    EmitterInstance* e = manager.CreateEmitter(Hash("e"), nullptr, false);
    // These fields are set after creation but before the first update, because the burst reads
    // them when it spawns.
    e->m_position = Vector3(5, 6, 7);
    e->m_dirCos = 0.0f; // turned a quarter: +x becomes -y
    e->m_dirSin = 1.0f;
    e->m_velocityScale = 2.0f;
    e->m_lifeScale = 0.5f;
    e->m_noForceField = true;
    manager.Update(0.1f, false);
    // Each template heads its own list of live particles, and each set bursts one particle, so the
    // head is the one to check.
    const Pulpstrike::Particle* global = manager.GetParticle(manager.GetParticleTemplateAt(0)->liveHead);
    const Pulpstrike::Particle* local = manager.GetParticle(manager.GetParticleTemplateAt(1)->liveHead);
    ASSERT_NE(global, nullptr);
    ASSERT_NE(local, nullptr);
    // The particle is still exactly at the emitter although it has a velocity: it does not move in
    // the update that spawns it. The local one holds a position relative to the emitter, hence
    // zero.
    EXPECT_EQ(global->position, Vector3(5, 6, 7));
    EXPECT_EQ(local->position, Vector3(0, 0, 0));
    // (10, 0, 4) doubled is (20, 0, 8), turned it is (0, -20, 8), and halved it is (0, -10, 4).
    // The turn leaves z alone.
    EXPECT_EQ(global->velocity, Vector3(0, -10, 4)) << "scaled by 2, turned, halved";
    EXPECT_FLOAT_EQ(global->deathThreshold, 0.5f);
    EXPECT_TRUE(global->ignoresForceField);
    EXPECT_EQ(global->emitter, e);
}
} // namespace
