// The particle layer passes on an EGL pbuffer: particles drawn at their pixels in their own layer's pass,
// a template without a texture, and the motion of one pass.
#include "tests/game/gametexturefiles.h"
#include "tests/game/utils/particletestfiles.h"

#include "engine/display/matrixstack.h"
#include "game/core/gamework.h"

#include <gtest/gtest.h>

namespace
{
using Pulpstrike::EmitterInstance;
using PulpstrikeTest::EmitterXml;
using PulpstrikeTest::ParticleSetXml;
using PulpstrikeTest::ParticleTemplateXml;

class ParticleDrawTest : public PulpstrikeTest::GameTextureTest
{
protected:
    void SetUp() override
    {
        GameTextureTest::SetUp();
        PutTexture("particles/dot.tex", "#FFFFFF");
        // Without depth testing and culling, neither the depth nor the winding of a particle's
        // quad can hide it.
        display->SetDepthTest(false);
        display->SetCullMode(Vellum::CULL_NONE);
        // One unit per pixel, origin at the bottom-left corner of the 64 x 32 surface.
        Vellum::MatrixStack& stacks = Vellum::MatrixStack::GetInstance();
        stacks.Reset(Vellum::MatrixStack::STACK_VIEW);
        stacks.Ortho(float(VellumTest::kPbufferHeight), 0.0f, 0.0f, float(VellumTest::kPbufferWidth), -1.0f, 1.0f);
        Clear();
    }
    static void Clear()
    {
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    // Writes the body as a particle file and loads it through the manager, replacing the file of
    // any earlier call in the test.
    bool Load(const std::string& body)
    {
        files.Put("particles/test.xml", PulpstrikeTest::ParticleFileXml(body));
        return manager.Load("particles", "particles/test.xml");
    }
    // Creates the emitter by the hash of its name and then places it. Call it before the Update
    // that emits, so the particles start from this position. Returns null if the emitter was not
    // created.
    EmitterInstance* StartAt(const char* name, float x, float y)
    {
        EmitterInstance* e = manager.CreateEmitter(Vellum::HashStringNoCase(name), nullptr, false);
        if (e != nullptr)
        {
            e->m_position = Vector3(x, y, 0.0f);
        }
        return e;
    }
    // Reads only the red channel, which is enough for white particles on the black background.
    static bool Lit(int x, int y) { return VellumTest::ReadPixel(x, y)[0] > 200; }

    // Declared before the manager, so it is built first and destroyed last and is present for the
    // manager's whole life.
    VellumTest::ReportCapture log;
    Pulpstrike::ParticleManager manager;
};

TEST_F(ParticleDrawTest, AParticleIsDrawnAtItsPlaceInItsLayersPassOnly)
{
    // Half-width 4: a white 8 x 8 square around (20, 16) in layer 1.
    ASSERT_TRUE(Load(ParticleTemplateXml("sq", "600", "", "dot").insert(17, " useDepth=\"1\"") +
                     EmitterXml("e", "0", ParticleSetXml("sq", "0", "0", "1", "0"))));
    // The attribute was spliced in 17 characters into the helper's text, so this test depends on
    // how that text begins.
    ASSERT_NE(StartAt("e", 20.0f, 16.0f), nullptr);
    manager.Update(0.01f, false);
    // The other layers are drawn first because nothing clears the surface in between; after the
    // pass for layer 1 the pixel would be lit anyway. A step of 0 keeps the particle in place.
    for (int layer : {-1, 0, 2, 7})
    {
        manager.Draw(0.0f, false, layer);
    }
    EXPECT_FALSE(Lit(20, 16)) << "other layers draw nothing";
    manager.Draw(0.0f, false, 1);
    EXPECT_TRUE(Lit(20, 16));
    // The square covers x from 16 to 24 and y from 12 to 20, so (17, 13) and (23, 19) lie just
    // inside opposite corners, and 25, 15 and y = 21 just outside.
    EXPECT_TRUE(Lit(17, 13));
    EXPECT_TRUE(Lit(23, 19));
    EXPECT_FALSE(Lit(25, 16));
    EXPECT_FALSE(Lit(15, 16));
    EXPECT_FALSE(Lit(20, 21));
}

TEST_F(ParticleDrawTest, ATemplateWithoutItsTextureAgesAndDiesButDrawsNothing)
{
    ASSERT_TRUE(Load(ParticleTemplateXml("ghost", "6", "", "missing") +
                     EmitterXml("e", "0", ParticleSetXml("ghost", "0", "0", "1", "0"))));
    EXPECT_TRUE(log.MessageContains("texture \"particles/missing.tex\" did not load; its particles draw nothing"));
    ASSERT_NE(StartAt("e", 20.0f, 16.0f), nullptr);
    manager.Update(0.01f, false);
    // The lifetime of 6 in the file is 0.1 s, so after 0.05 s the particle is alive though unseen.
    manager.Draw(0.05f, false, 0);
    EXPECT_FALSE(Lit(20, 16));
    EXPECT_EQ(manager.GetLiveParticleCount(), 1u);
    manager.Draw(0.06f, false, 0); // 0.1 s of life is over
    // The step before brought the age to 0.11 s; this empty pass makes sure that the expired
    // particle has been freed.
    manager.Draw(0.0f, false, 0);
    EXPECT_EQ(manager.GetLiveParticleCount(), 0u);
}

TEST_F(ParticleDrawTest, APassMovesAgesAndKillsItsParticles)
{
    // Velocity 20 per axis in the file is 10 units per second on the particle.
    ASSERT_TRUE(Load(ParticleTemplateXml("mover", "60") + ParticleTemplateXml("still", "60", "", "dot") +
                     EmitterXml("e", "0", ParticleSetXml("mover", "0", "0", "1", "0", "20 0 0"))));
    EmitterInstance* e = StartAt("e", 0.0f, 0.0f);
    // Set before the Update that emits. The life still starts at 1, but the particle ends after
    // 0.5 s: the unpaused steps below add up to 0.02 + 0.05 + 0.43.
    e->m_lifeScale = 0.5f;
    manager.Update(0.01f, false);
    // Template 0 is "mover", the first in the file, and liveHead is the index of its first live
    // particle. The pointer is read only while that particle is alive.
    const Pulpstrike::Particle* p = manager.GetParticle(manager.GetParticleTemplateAt(0)->liveHead);
    ASSERT_NE(p, nullptr);

    manager.Draw(0.02f, true, 0);
    EXPECT_FLOAT_EQ(p->position.x, 0.0f) << "paused: it neither moves nor ages";
    EXPECT_FLOAT_EQ(p->life, 1.0f);
    manager.Draw(0.02f, false, 0);
    EXPECT_FLOAT_EQ(p->position.x, 0.2f);
    // A step above 0.025 s is two half steps, the second from the first's result: the whole distance.
    manager.Draw(0.05f, false, 0);
    // 0.2 from the pass before plus 10 x 0.05 = 0.5.
    EXPECT_NEAR(p->position.x, 0.7f, 1e-5f);
    manager.Draw(0.43f, false, 0); // half the life gone: the next pass frees it
    EXPECT_EQ(manager.GetLiveParticleCount(), 1u);
    manager.Draw(0.0f, false, 0);
    EXPECT_EQ(manager.GetLiveParticleCount(), 0u);
}

TEST_F(ParticleDrawTest, TheForceFieldPushesOnlyGlobalParticlesThatHeedIt)
{
    ASSERT_TRUE(Load(ParticleTemplateXml("g", "60") + ParticleTemplateXml("l", "60", "<system>Local</system>") +
                     EmitterXml("e", "0", ParticleSetXml("g", "0", "0", "1", "0") + ParticleSetXml("l", "0", "0", "1", "0"))));
    // Both emitters stand at the same place, 10 units from the centre, so only the flag can make
    // their particles differ.
    EmitterInstance* heeding = StartAt("e", 10.0f, 0.0f);
    EmitterInstance* ignoring = StartAt("e", 10.0f, 0.0f);
    ignoring->m_noForceField = true;
    manager.Update(0.01f, false);
    manager.m_forceCentre = Vector3(0.0f, 0.0f, 0.0f);
    // The first pass runs with a radius of 0; the second uses 20, which takes in particles 10
    // units away. The push is away from the centre, so it shows as a positive x velocity.
    manager.m_forceRadius = 0.0f;
    manager.Draw(0.02f, false, 0);
    manager.m_forceRadius = 20.0f;
    manager.Draw(0.02f, false, 0);
    int pushed = 0;
    for (int t = 0; t < 2; ++t)
    {
        // Live particles form a list linked by index, in which 0 marks the end.
        for (Vellum::u32 i = manager.GetParticleTemplateAt(t)->liveHead; i != 0; i = manager.GetParticle(i)->next)
        {
            const Pulpstrike::Particle& p = *manager.GetParticle(Vellum::u16(i));
            if (p.velocity.x > 0.0f)
            {
                ++pushed;
                EXPECT_EQ(p.emitter, heeding);
                EXPECT_EQ(t, 0) << "Local particles are never pushed";
            }
        }
    }
    // Two emitters with two sets each give four particles, and only the global one of the heeding
    // emitter may move.
    EXPECT_EQ(pushed, 1);
}
} // namespace

namespace
{
TEST_F(ParticleDrawTest, TheShippedParticleFileLoadsWithEveryTexture)
{
    VellumTest::MountBuildFolder();
    // Forgets anything reported during setup and mounting, so that the count below covers only
    // this load.
    log.Clear();
    ASSERT_TRUE(manager.Load("particles", "particles/particles_fast.xml"));
    EXPECT_EQ(log.Reports().size(), 0u) << log.Output();
    // Stops here if too few templates were read, since the loop below would pass on an empty list.
    ASSERT_GE(manager.GetParticleTemplateCount(), 4);
    for (int i = 0; i < manager.GetParticleTemplateCount(); ++i)
    {
        EXPECT_TRUE(manager.GetParticleTemplateAt(i)->texture) << i;
    }
}
} // namespace
