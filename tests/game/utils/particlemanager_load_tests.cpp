// The particle definition file: every element form, its defaults, damaged and missing data, and loads that
// fail.
#include "tests/game/utils/particletestfiles.h"

#include <gtest/gtest.h>

namespace
{
using Pulpstrike::EmitterTemplate;
using Pulpstrike::ParticleTemplate;
using PulpstrikeTest::EmitterXml;
using PulpstrikeTest::ParticleSetXml;
using PulpstrikeTest::ParticleTemplateXml;

// Each test writes a small XML body into an in-memory mount, loads it and compares the resulting
// templates and emitters with values worked out by hand. LoadBody clears the log before it loads,
// so the messages checked afterwards belong to the latest load. The manager keeps its definitions
// between loads, so tests that load several good bodies take a new manager or call Unload in
// between, except the one that checks loading over existing definitions. Asserts guard the counts
// and pointers that later lines rely on.
class ParticleLoadTest : public PulpstrikeTest::ParticleFileTest
{
};

// Nearly every number differs from its neighbours, so a value read into the wrong slot shows up in
// the comparison. cycleY leaves out its end pair on purpose: it covers the rule that the end
// repeats the start. The damage test at the end of the file uses the same text as its raw
// material.
const char* kFullTemplate =
    "<particleTemplate name=\"Juice\" useDepth=\"2\"><texture name=\"dot\"/><life>60</life>"
    "<type>Vortex</type><system>Local</system><gravity>1 -2 3</gravity><gravity_max>4 5 6</gravity_max>"
    "<color startMin=\"0 0 0 31\" startMax=\"31 31 31 31\" midMin=\"1 2 3 4\" midMax=\"5 6 7 8\" "
    "endMin=\"0 0 0 0\" endMax=\"10 10 10 10\"/>"
    "<friction start=\"0.5 0.25 1\" end=\"0 1 0.75\"/>"
    "<size startMin=\"10\" startMax=\"20\" midMin=\"7\" midMax=\"9\" endMin=\"1\" endMax=\"2\"/>"
    "<cycleX startMin=\"1\" startMax=\"2\" endMin=\"3\" endMax=\"4\"/><cycleY startMin=\"5\" startMax=\"6\"/>"
    "<rotateCycle startMin=\"10\" startMax=\"20\" endMin=\"30\" endMax=\"40\" speedStartMin=\"1\" "
    "speedStartMax=\"2\" speedEndMin=\"3\" speedEndMax=\"4\" offsetMin=\"0.25\" offsetMax=\"0.5\"/>"
    "<angle min=\"-45\" max=\"90\"/><spin startMin=\"100\" startMax=\"200\" endMin=\"-100\" endMax=\"0\"/>"
    "<gridLock x=\"16\" y=\"8\"/><SourceBlend>SourceAlpha</SourceBlend>"
    "<DestinationBlend>InverseSourceAlpha</DestinationBlend></particleTemplate>";

TEST_F(ParticleLoadTest, AFileWithEveryElementFormFillsEveryField)
{
    // The first set spells the template name in capitals, and the second names a template that
    // does not exist, so both name lookup and the fallback to the first template run in one load.
    const std::string sets = ParticleSetXml("JUICE", "0.5", "2", "7", "12.5", "1 2 3") +
                             ParticleSetXml("nothing-by-this-name", "0", "0", "1", "0");
    ASSERT_TRUE(LoadBody(std::string(kFullTemplate) + EmitterXml("Spray", "120", sets)));
    ASSERT_EQ(manager.GetParticleTemplateCount(), 1);
    const ParticleTemplate& t = *manager.GetParticleTemplateAt(0);
    // Life is written in frames and kept in seconds at 60 frames a second: 60 / 60 = 1. The
    // emitter's 120 frames become 2 in the same way.
    EXPECT_FLOAT_EQ(t.life, 1.0f);
    EXPECT_EQ(t.layer, 2);
    EXPECT_EQ(t.type, Pulpstrike::PARTICLE_VORTEX);
    EXPECT_EQ(t.system, Pulpstrike::PARTICLE_LOCAL);
    EXPECT_EQ(t.gravityMin, Vector3(1, -2, 3));
    EXPECT_EQ(t.gravityMax, Vector3(4, 5, 6));
    // Keys maximum first; 31 is 255, 10 is trunc(10 x 8.226) = 82.
    EXPECT_EQ(t.colours[0].GetRGBA(), 0xFFFFFFFFu);
    // The minimum of the start key is "0 0 0 31": black with full alpha, and alpha sits in the top
    // byte of GetRGBA.
    EXPECT_EQ(t.colours[1].GetRGBA(), 0xFF000000u);
    // Each component is cut down, not rounded: 5 x 8.226 = 41.13 gives 41, and 8 x 8.226 = 65.8
    // gives 65.
    EXPECT_EQ(t.colours[2].GetRGBA(), Colour(41, 49, 57, 65).GetRGBA());
    EXPECT_EQ(t.colours[3].GetRGBA(), Colour(8, 16, 24, 32).GetRGBA());
    EXPECT_EQ(t.colours[4].GetRGBA(), Colour(82, 82, 82, 82).GetRGBA());
    EXPECT_EQ(t.colours[5].GetRGBA(), 0u);
    EXPECT_EQ(t.frictionStart, Vector3(0.5f, 0.25f, 1.0f));
    EXPECT_EQ(t.frictionEnd, Vector3(0.0f, 1.0f, 0.75f));
    // Sizes run start, mid, end with the minimum first in each pair, the reverse of the colour
    // keys above, which put the maximum first.
    const Vellum::u8 sizes[6] = {10, 20, 7, 9, 1, 2};
    // The end values of cycleY are missing in the file, so its start pair 5, 6 is expected twice.
    const Vellum::s16 cycleX[4] = {1, 2, 3, 4}, cycleY[4] = {5, 6, 5, 6}, spin[4] = {100, 200, -100, 0};
    // The ten wobble values follow the order of the rotateCycle attributes: amplitude at the start
    // and end, speed at the start and end, then the offset, each as minimum and maximum.
    const float wobble[10] = {10, 20, 30, 40, 1, 2, 3, 4, 0.25f, 0.5f};
    for (int i = 0; i < 6; ++i)
    {
        EXPECT_EQ(t.sizes[i], sizes[i]) << i;
    }
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(t.cycleX[i], cycleX[i]) << i;
        EXPECT_EQ(t.cycleY[i], cycleY[i]) << i;
        EXPECT_EQ(t.spin[i], spin[i]) << i;
    }
    for (int i = 0; i < 10; ++i)
    {
        EXPECT_FLOAT_EQ(t.wobble[i], wobble[i]) << i;
    }
    EXPECT_EQ(t.angle[0], -45);
    EXPECT_EQ(t.angle[1], 90);
    EXPECT_FLOAT_EQ(t.gridX, 16.0f);
    EXPECT_FLOAT_EQ(t.gridY, 8.0f);

    // The hash ignores case, so "SPRAY" finds the emitter written as "Spray", while the stored
    // name keeps the spelling of the file.
    ASSERT_TRUE(manager.HasEmitter(Hash("SPRAY")));
    const EmitterTemplate& e = *manager.GetTemplateAt(0);
    EXPECT_STREQ(e.name, "Spray");
    EXPECT_FLOAT_EQ(e.life, 2.0f);
    ASSERT_EQ(e.particleSetNum, 2);
    EXPECT_EQ(e.GetSet(0).particle, &t);
    EXPECT_FLOAT_EQ(e.GetSet(0).startTime, 0.5f); // seconds, not frames
    EXPECT_FLOAT_EQ(e.GetSet(0).stopTime, 2.0f);
    EXPECT_EQ(e.GetSet(0).initialCount, 7);
    EXPECT_FLOAT_EQ(e.GetSet(0).rate, 12.5f);
    EXPECT_EQ(e.GetSet(0).velocityMin, Vector3(1, 2, 3));
    EXPECT_EQ(e.GetSet(1).particle, &t); // no match: the first template
}

TEST_F(ParticleLoadTest, OptionalElementsTakeTheirDefaults)
{
    // This template leaves out type, system, friction, gravity_max and the mid and end colours. It
    // uses the short attributes start and speedStart instead of minimum and maximum pairs, and
    // gives cycleX only half of its start pair.
    const std::string plain =
        "<particleTemplate name=\"plain\"><texture name=\"dot\"/><life>30</life><gravity>0 -12 0</gravity>"
        "<color startMin=\"31 31 31 31\" startMax=\"31 31 31 31\"/>"
        "<size startMin=\"10\" startMax=\"20\" endMin=\"0\" endMax=\"0\"/><rotateCycle start=\"30\" "
        "speedStart=\"1\"/><cycleX startMin=\"3\"/><SourceBlend>SourceAlpha</SourceBlend>"
        "<DestinationBlend>One</DestinationBlend></particleTemplate>";
    ASSERT_TRUE(LoadBody(plain + ParticleTemplateXml("bare", "1")));
    const ParticleTemplate& t = *manager.GetParticleTemplateAt(0);
    EXPECT_EQ(t.layer, 0);
    EXPECT_EQ(t.type, Pulpstrike::PARTICLE_POINT);
    EXPECT_EQ(t.system, Pulpstrike::PARTICLE_GLOBAL);
    // Without gravity_max the maximum equals the minimum, so gravity does not vary between
    // particles.
    EXPECT_EQ(t.gravityMax, Vector3(0, -12, 0));
    for (int k = 0; k < 6; ++k)
    {
        EXPECT_EQ(t.colours[k].GetRGBA(), 0xFFFFFFFFu) << "white and opaque throughout, key " << k;
    }
    EXPECT_EQ(t.frictionStart, Vector3(0, 0, 0)); // no friction element: particles stop at once
    EXPECT_EQ(t.frictionEnd, Vector3(0, 0, 0));
    // A missing mid size lies halfway between start and end: (10 + 0) / 2 = 5 for the minimum and
    // (20 + 0) / 2 = 10 for the maximum.
    EXPECT_EQ(t.sizes[Pulpstrike::KEY_MID_MIN], 5);
    EXPECT_EQ(t.sizes[Pulpstrike::KEY_MID_MAX], 10);
    EXPECT_EQ(t.cycleX[0], 0); // one attribute of the pair is not enough
    // Only start and speedStart: amplitude 30 at both ends, speed 1 throughout, offset 0.
    const float wobble[10] = {30, 30, 30, 30, 1, 1, 1, 1, 0, 0};
    for (int i = 0; i < 10; ++i)
    {
        EXPECT_FLOAT_EQ(t.wobble[i], wobble[i]) << i;
    }
    // Without the element the offset maximum is 1.
    EXPECT_FLOAT_EQ(manager.GetParticleTemplateAt(1)->wobble[9], 1.0f);
    // Leaving out an optional element is legal, so none of the defaults above may raise a panic.
    EXPECT_EQ(log.Panics(), 0u);
}

TEST_F(ParticleLoadTest, TypeAndSystemTextsAreCaseSensitive)
{
    const struct
    {
        const char* type;
        const char* system;
        Vellum::u8 expectedType;
        Vellum::u8 expectedSystem;
    } cases[] = {
        {"Direction", "Global", Pulpstrike::PARTICLE_DIRECTION, Pulpstrike::PARTICLE_GLOBAL},
        {"Angular", "Local", Pulpstrike::PARTICLE_ANGULAR, Pulpstrike::PARTICLE_LOCAL},
        {"point", "local", Pulpstrike::PARTICLE_POINT, Pulpstrike::PARTICLE_GLOBAL},
        {"vortex", "anything", Pulpstrike::PARTICLE_POINT, Pulpstrike::PARTICLE_GLOBAL},
    };
    for (const auto& c : cases)
    {
        // A new manager for each row keeps index 0 pointing at the template of that row and avoids
        // the report for loading over existing definitions.
        Pulpstrike::ParticleManager fresh;
        files.Put("particles/test.xml",
                  PulpstrikeTest::ParticleFileXml(ParticleTemplateXml(
                      "t", "1", std::string("<type>") + c.type + "</type><system>" + c.system + "</system>")));
        ASSERT_TRUE(fresh.Load("particles", "particles/test.xml"));
        EXPECT_EQ(fresh.GetParticleTemplateAt(0)->type, c.expectedType) << c.type;
        EXPECT_EQ(fresh.GetParticleTemplateAt(0)->system, c.expectedSystem) << c.system;
    }
}

TEST_F(ParticleLoadTest, SetsUseTheFirstTemplateOfADuplicatedName)
{
    // Both templates have the same name once case is ignored. The set's "smoke" matches either,
    // and the earlier one in the file, index 0, must win.
    ASSERT_TRUE(LoadBody(ParticleTemplateXml("Smoke", "1") + ParticleTemplateXml("SMOKE", "2") +
                         EmitterXml("puff", "0", ParticleSetXml("smoke", "0", "0", "1", "0"))));
    EXPECT_EQ(manager.GetTemplateAt(0)->GetSet(0).particle, manager.GetParticleTemplateAt(0));
}

TEST_F(ParticleLoadTest, MissingRequiredItemsReadAsZeroAndAreNamed)
{
    // Life, gravity and size are missing, and color has startMin without startMax, so both a
    // missing element and a missing attribute are covered. The emitter below adds a set that has
    // nothing but a name.
    const std::string broken = "<particleTemplate name=\"bad\"><texture name=\"dot\"/><color startMin=\"31 31 "
                               "31 31\"/><SourceBlend>SourceAlpha</SourceBlend><DestinationBlend>One"
                               "</DestinationBlend></particleTemplate>";
    ASSERT_TRUE(LoadBody(broken + EmitterXml("e", "10", "<particleSet name=\"bad\"/>")));
    // Each message has to say which item is missing, and for the life and time entries also which
    // template or emitter lacks it. The load itself still succeeds.
    for (const char* item : {"particleTemplate \"bad\" has no \"life\"", "has no \"gravity\"",
                             "has no \"color\" attribute \"startMax\"", "has no \"size\"",
                             "emitter \"e\" has no \"time\"", "has no \"particleNumber\"", "has no \"velocity\""})
    {
        EXPECT_TRUE(log.MessageContains(item)) << item << "\n" << log.Output();
    }
    const ParticleTemplate& t = *manager.GetParticleTemplateAt(0);
    EXPECT_EQ(t.life, 0.0f);
    // Each colour key is read on its own: the missing startMax becomes 0 in slot 0, while the
    // startMin that is present still fills slot 1 with opaque white.
    EXPECT_EQ(t.colours[0].GetRGBA(), 0u);
    EXPECT_EQ(t.colours[1].GetRGBA(), 0xFFFFFFFFu);
    EXPECT_EQ(manager.GetTemplateAt(0)->GetSet(0).rate, 0.0f);
}

TEST_F(ParticleLoadTest, TextsShortOfNumbersReadTheMissingOnesAsZero)
{
    const struct
    {
        const char* gravity;
        Vector3 expected;
    } cases[] = {{"3 4", Vector3(3, 4, 0)}, {"", Vector3(0, 0, 0)}, {"7 x 9", Vector3(7, 0, 0)},
                 {"99999999999999 -5 2", Vector3(2147483647.0f, -5, 2)}};
    for (const auto& c : cases)
    {
        std::string t = ParticleTemplateXml("g", "1");
        // The 14 characters replaced are the opening tag (9) and "0 0 0" (5); the closing tag
        // stays, so the XML remains well formed even for the empty text.
        t.replace(t.find("<gravity>0 0 0"), 14, std::string("<gravity>") + c.gravity);
        ASSERT_TRUE(LoadBody(t));
        EXPECT_EQ(manager.GetParticleTemplateAt(0)->gravityMin, c.expected) << c.gravity;
        // Without this the next round would load over existing definitions, which is a reported
        // case of its own.
        manager.Unload();
    }
    // The colour texts stop after two numbers and after one: "31 31" becomes 255, 255, 0, 0 and
    // "31" becomes 255, 0, 0, 0. Missing alpha therefore means transparent, not opaque.
    ASSERT_TRUE(LoadBody(
        "<particleTemplate name=\"c\"><color startMin=\"31 31\" startMax=\"31\"/><life>nan</life></particleTemplate>"));
    EXPECT_EQ(manager.GetParticleTemplateAt(0)->colours[1].GetRGBA(), Colour(255, 255, 0, 0).GetRGBA());
    EXPECT_EQ(manager.GetParticleTemplateAt(0)->colours[0].GetRGBA(), Colour(255, 0, 0, 0).GetRGBA());
    EXPECT_EQ(manager.GetParticleTemplateAt(0)->life, 0.0f) << "a number that is not finite reads as 0";
}

TEST_F(ParticleLoadTest, LongEmitterNamesAreCutAndStillFoundByTheWholeName)
{
    const std::string longName(80, 'n');
    ASSERT_TRUE(LoadBody(ParticleTemplateXml("t", "1") + EmitterXml(longName, "0", "")));
    EXPECT_EQ(std::string(manager.GetTemplateAt(0)->name), longName.substr(0, 63));
    // The hash is taken from all 80 characters before the name is cut to 63, so callers that hash
    // the full name still find the emitter.
    EXPECT_TRUE(manager.HasEmitter(Hash(longName.c_str())));
    EXPECT_TRUE(log.MessageContains("is longer than 63 characters"));
}

TEST_F(ParticleLoadTest, AnEmitterKeepsAtMost255SetsAndTheNextEmitterFollowsThem)
{
    std::string sets;
    for (int i = 0; i < 300; ++i)
    {
        sets += ParticleSetXml("t", "0", "0", "1", "0");
    }
    // The second emitter has a burst of 2 where the repeated sets have 1. If the 45 dropped sets
    // were not skipped properly, its first set would show the wrong count.
    ASSERT_TRUE(LoadBody(ParticleTemplateXml("t", "1") + EmitterXml("many", "0", sets) +
                         EmitterXml("after", "5", ParticleSetXml("t", "1", "0", "2", "0"))));
    EXPECT_EQ(manager.GetTemplateAt(0)->particleSetNum, 255);
    EXPECT_TRUE(log.MessageContains("emitter \"many\" has 300 particle sets; the first 255 are kept"));
    const EmitterTemplate* after = manager.GetTemplateAt(1);
    ASSERT_NE(after, nullptr);
    EXPECT_STREQ(after->name, "after");
    EXPECT_EQ(after->GetSet(0).initialCount, 2);
    // An index one past the last emitter returns null, which also shows that the surplus sets did
    // not turn into an emitter.
    EXPECT_EQ(manager.GetTemplateAt(2), nullptr);
}

TEST_F(ParticleLoadTest, EmittersWithoutAnyTemplateKeepNoSets)
{
    // A set with an unknown name normally falls back to the first template. Here there is no
    // template at all, so the set is dropped and the emitter is kept with none.
    ASSERT_TRUE(LoadBody(EmitterXml("lonely", "0", ParticleSetXml("t", "0", "0", "5", "5"))));
    EXPECT_EQ(manager.GetTemplateAt(0)->particleSetNum, 0);
    EXPECT_NE(manager.CreateEmitter(Hash("lonely"), nullptr, false), nullptr);
    manager.Update(1.0f, false); // nothing to spawn from, and no set is endless: retired
    EXPECT_EQ(manager.GetActiveEmitterCount(), 0u);
}

TEST_F(ParticleLoadTest, AnUnknownBlendIsReportedAndTheLoadGoesOn)
{
    std::string t = ParticleTemplateXml("t", "1");
    // The only "One" in the helper's text is the destination blend, so this replaces just that
    // value.
    t.replace(t.find("One"), 3, "Zero");
    ASSERT_TRUE(LoadBody(t));
    EXPECT_TRUE(log.HasMessage("unknowen blend"));
    EXPECT_EQ(manager.GetParticleTemplateCount(), 1);
}

TEST_F(ParticleLoadTest, AFileThatCannotBeLoadedLeavesTheGameWithoutParticles)
{
    // Three kinds of bad content: an empty file, XML that is cut off before its closing tags, and
    // well-formed XML with the wrong root element.
    for (const char* contents : {"", "<particle_file><body>", "<other/>"})
    {
        files.Put("particles/test.xml", contents);
        log.Clear();
        EXPECT_FALSE(manager.Load("particles", "particles/test.xml")) << contents;
        EXPECT_TRUE(log.MessageContains("the game runs without particles")) << contents;
    }
    log.Clear();
    // This path was never written to the mount, so opening the file fails, and the message gives
    // the path and the number of tries.
    EXPECT_FALSE(manager.Load("particles", "particles/none.xml"));
    EXPECT_TRUE(log.MessageContains("particles/none.xml: cannot be loaded after 3 tries"));
    // The slot starts with a non-null value, its own address, so finding null afterwards proves
    // that CreateEmitter cleared it. The value is never followed as a pointer.
    Pulpstrike::EmitterInstance* owner = reinterpret_cast<Pulpstrike::EmitterInstance*>(&owner);
    EXPECT_EQ(manager.CreateEmitter(Hash("juice"), &owner, false), nullptr);
    EXPECT_EQ(owner, nullptr);
    EXPECT_EQ(log.Panics(), 0u) << "effects are off, not missing";
}

TEST_F(ParticleLoadTest, ASecondLoadIsReportedAndReplacesTheDefinitions)
{
    // The set has a rate of 5 and no stop time, so one update of a second leaves particles alive
    // for the second load to clear.
    ASSERT_TRUE(LoadBody(ParticleTemplateXml("t", "60") + EmitterXml("first", "0",
                                                                     ParticleSetXml("t", "0", "0", "0", "5"))));
    Pulpstrike::EmitterInstance* running = nullptr;
    ASSERT_NE(manager.CreateEmitter(Hash("first"), &running, false), nullptr);
    manager.Update(1.0f, false);
    ASSERT_GT(manager.GetLiveParticleCount(), 0u);
    // A second load still returns true: it reports the clash, then drops the old emitters and
    // particles and keeps only the new definitions.
    ASSERT_TRUE(LoadBody(ParticleTemplateXml("u", "60") + EmitterXml("second", "0", "")));
    EXPECT_TRUE(log.HasMessage("We already have a Particle Template"));
    EXPECT_EQ(running, nullptr);
    EXPECT_EQ(manager.GetLiveParticleCount(), 0u);
    EXPECT_FALSE(manager.HasEmitter(Hash("first")));
    EXPECT_TRUE(manager.HasEmitter(Hash("second")));
}

// Every cut of a complete file and 400 copies with random damage load or fail with a log line; none
// crashes or reads outside its data (run under AddressSanitizer too).
TEST_F(ParticleLoadTest, TruncatedAndDamagedFilesLoadOrFailWithTheirLog)
{
    // The intact file already strains the pool: bursts of 200 and 255, and rates of 900 and 1e30 a
    // second. Copies that still load therefore test spawning as well as parsing.
    const std::string full = PulpstrikeTest::ParticleFileXml(
        std::string(kFullTemplate) + ParticleTemplateXml("dot", "30") +
        EmitterXml("Spray", "120", ParticleSetXml("Juice", "0", "0", "200", "900", "5 6 7")) +
        EmitterXml("Pop", "0", ParticleSetXml("dot", "0.1", "0", "255", "1e30")));
    for (const std::string& copy : VellumTest::DamagedCopies(full, 150, 400))
    {
        // Every copy gets its own manager, so nothing left by one damaged file can affect the
        // next.
        Pulpstrike::ParticleManager fresh;
        files.Put("particles/test.xml", copy);
        log.Clear();
        if (!fresh.Load("particles", "particles/test.xml"))
        {
            EXPECT_TRUE(log.MessageContains("the game runs without particles"));
            continue;
        }
        for (int i = 0; i < fresh.GetEmitterTemplateCount(); ++i)
        {
            // Emitters are started by the hash stored in the loaded template, since damage may
            // have changed the names and fixed ones would miss them.
            fresh.CreateEmitter(fresh.GetTemplateAt(i)->nameHash, nullptr, false);
        }
        // The first step passes both start times, 0 and 0.1 s, so the bursts fire; the second runs
        // the emitters that are still alive on a pool that is already in use.
        fresh.Update(0.5f, false);
        fresh.Update(0.5f, false);
        // However large the rate, the live count has to stay strictly below kParticleCount.
        EXPECT_LT(fresh.GetLiveParticleCount(), Pulpstrike::ParticleManager::kParticleCount);
    }
}
} // namespace
