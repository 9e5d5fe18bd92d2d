// Reading wave-list files: until windows, games ranges, spawner attributes, delays, names, and damaged files.
#include "engine/types/stringhash.h"
#include "game/wavemanager/wavelist.h"
#include "tests/engine/userinterface/uidatafiles.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

using Pulpstrike::SPAWNER_INFO;
using Pulpstrike::WAVE_INFO;

namespace
{
// Feeds small XML bodies, and the shipped classic list, through LoadWaveList and checks the waves,
// spawners and log messages that result. Load wraps a body in the file's root element, stores it
// under a test path and reads it back, after freeing the waves of the previous call. Tests that
// need a broken file, another root or another path store the file and call LoadWaveList
// themselves. The waves are owned through raw pointers, so Clear has to run before the list is
// reused and once more at the end.
class WaveListTest : public ::testing::Test
{
protected:
    void TearDown() override { Clear(); }
    void Clear()
    {
        for (WAVE_INFO* wave : waves)
        {
            Pulpstrike::DeleteWave(wave);
        }
        waves.clear();
    }
    // Loads a file of that body under "xml/test.xml"; reports go to log.
    void Load(const std::string& body)
    {
        // The old waves go first, so that the indices a test uses count from this load alone.
        Clear();
        files.Put("xml/test.xml", "<?xml version=\"1.0\"?><waveManagerFile>" + body + "</waveManagerFile>");
        // Cleared after the file is stored and just before the read, so that the log holds only
        // what loading reports.
        log.Clear();
        Pulpstrike::LoadWaveList("xml/test.xml", 0, waves, settings);
    }
    // The reference points into a wave, so it is good only until the next Load or Clear. The
    // indices are not checked here.
    const SPAWNER_INFO& Spawner(int wave, int spawner) const { return waves[size_t(wave)]->spawners[size_t(spawner)]; }

    VellumTest::UIDataFiles files;
    VellumTest::ReportCapture log;
    std::vector<WAVE_INFO*> waves;
    Pulpstrike::WaveListSettings settings;
};

TEST_F(WaveListTest, AWaveWithoutUntilEndsBeforeTheNextHigherWaveNumber)
{
    Load("<WaveInfo waveNo=\"0\"/><WaveInfo waveNo=\"5\"/><WaveInfo waveNo=\"5\" until=\"forever\"/>"
         "<WaveInfo waveNo=\"9\"/><WaveInfo waveNo=\"9\" until=\"2\"/>");
    ASSERT_EQ(waves.size(), 5u);
    // The first wave ends at 4, before number 5. The next skips its equal 5 and ends at 8, before
    // number 9. The last has an until of 2, below its own 9, so it runs forever, like the 9 before
    // it with nothing higher to follow.
    const int expected[] = {4, 8, Pulpstrike::kWaveUntilForever, Pulpstrike::kWaveUntilForever,
                            Pulpstrike::kWaveUntilForever};
    for (int i = 0; i < 5; ++i)
    {
        EXPECT_EQ(waves[size_t(i)]->until, expected[i]) << "wave " << i << " (an until below waveNo is ignored)";
        EXPECT_EQ(waves[size_t(i)]->index, i);
    }
    EXPECT_TRUE(log.MessageContains("mode: 0. loaded 5 waves for player 0"));
}

TEST_F(WaveListTest, WaveAttributesAndTheirDefaults)
{
    Load("<defaults waveChance=\"7\" beforeDelay=\"3\" waitForEntities=\"false\" players=\"1,2\"/>"
         "<WaveInfo games=\"3\"/><WaveInfo gamesMax=\"6\" chance=\"-4\"/>"
         "<WaveInfo><NextWaveDelay wait=\"1\"/></WaveInfo>"
         "<WaveInfo><NextWaveDelay wait=\"1\" delay=\"0.5\" waitForProcessing=\"false\"/></WaveInfo>"
         "<WaveInfo excludeTag=\"a, b\" debugName=\"" +
         std::string(70, 'x') + "\"><ChooseFrom types=\"apple, plum\"/></WaveInfo>");
    ASSERT_EQ(waves.size(), 5u);
    // A lone games value sets both ends of the range, and a lone gamesMax sets the lower end too.
    EXPECT_EQ(waves[0]->gamesMin, 3);
    EXPECT_EQ(waves[0]->gamesMax, 3);
    EXPECT_EQ(waves[1]->gamesMin, 6);
    EXPECT_EQ(waves[1]->gamesMax, 6);
    EXPECT_EQ(waves[1]->chance, 7) << "a negative chance keeps the default";
    EXPECT_FLOAT_EQ(waves[0]->beforeDelay, 3.0f);
    EXPECT_FALSE(waves[0]->waitForEntities);
    EXPECT_FLOAT_EQ(waves[2]->beforeDelay, 0.0f) << "a wait drops the default before delay";
    EXPECT_FLOAT_EQ(waves[2]->nextDelay, 1.0f);
    // Here a delay is given next to the wait, so it is used: not the default of 3, nor the 0 of
    // the wave above.
    EXPECT_FLOAT_EQ(waves[3]->beforeDelay, 0.5f);
    EXPECT_FALSE(waves[3]->waitForProcessing);
    EXPECT_STREQ(waves[0]->name, "waveNo. 0");
    // The name of 70 characters keeps 63, which leaves room for the terminator in the fixed
    // buffer.
    EXPECT_EQ(std::string(waves[4]->name), std::string(63, 'x'));
    EXPECT_TRUE(log.MessageContains("cut to 63 characters"));
    EXPECT_TRUE(log.MessageContains("players=\"1,2\" ignored"));
    ASSERT_NE(waves[4]->excludeTags, nullptr);
    // Tags are kept as hashes that ignore case, so "b" in the file equals the hash of "B", and the
    // space after the comma is not part of the tag.
    EXPECT_EQ(*waves[4]->excludeTags, (std::vector<Vellum::u32>{Vellum::HashStringNoCase("a"), Vellum::HashStringNoCase("B")}));
    EXPECT_EQ(waves[4]->chooseFrom, (std::vector<std::string>{"apple", "plum"}));
}

TEST_F(WaveListTest, SpawnerAttributes)
{
    struct Case
    {
        const char* attributes;
        float velXScale, velYScale;
        int placement, overrideMode;
    };
    // The attribute velscale sets both axes and velYscale then replaces only y, giving 2 and 3. An
    // unknown placement falls back to the bottom.
    const Case cases[] = {
        {"velscale=\"2\"", 2.0f, 2.0f, Pulpstrike::SPAWNER_BOTTOM, Pulpstrike::kSpawnerNormal},
        {"velscale=\"2\" velYscale=\"3\" placement=\"left_right\"", 2.0f, 3.0f, Pulpstrike::SPAWNER_LEFT_RIGHT,
         Pulpstrike::kSpawnerNormal},
        {"placement=\"TOP\" override=\"OVERRIDE_ANY\"", 1.0f, 1.0f, Pulpstrike::SPAWNER_TOP, Pulpstrike::kSpawnerOverrideAny},
        {"placement=\"sideways\" override=\"DONT_OVERRIDE\"", 1.0f, 1.0f, Pulpstrike::SPAWNER_BOTTOM,
         Pulpstrike::kSpawnerNeverOverridden},
    };
    for (const Case& c : cases)
    {
        Load(std::string("<WaveInfo><Spawn ") + c.attributes + "/></WaveInfo>");
        ASSERT_EQ(waves.size(), 1u);
        const SPAWNER_INFO& s = Spawner(0, 0);
        EXPECT_FLOAT_EQ(s.velXScale, c.velXScale) << c.attributes;
        EXPECT_FLOAT_EQ(s.velYScale, c.velYScale) << c.attributes;
        EXPECT_EQ(s.placement, c.placement) << c.attributes;
        EXPECT_EQ(s.overrideMode, c.overrideMode) << c.attributes;
    }
    Load("<WaveInfo><Spawn type=\"apple, bomb,,1fruit\" min=\"2\" max=\"5\" gravity=\"0.5,-2\" posX=\"10\" "
         "mirror=\"True\"/><Spawn/></WaveInfo>");
    const SPAWNER_INFO& s = Spawner(0, 0);
    // The empty entry between the two commas is dropped, and "1fruit" is kept whole although it
    // begins with a digit.
    EXPECT_EQ(s.typeNames, (std::vector<std::string>{"apple", "bomb", "1fruit"}));
    // Loading keeps the names as text and leaves one id of -1 for each, without looking the types
    // up.
    EXPECT_EQ(s.typeIds, (std::vector<int>{-1, -1, -1}));
    EXPECT_EQ(s.gravity, Vector3(0.5f, -2.0f, 0.0f));
    EXPECT_EQ(s.posX, 10);
    EXPECT_EQ(s.posY, Pulpstrike::kSpawnerPosNotSet);
    EXPECT_FALSE(s.mirror) << "only \"true\" exactly";
    EXPECT_EQ(Spawner(0, 1).gravity, Vector3(0.0f, -1.0f, 0.0f));
    // The first spawner averages (2 + 5) / 2 = 3.5, which rounds to 4. The second has no min or
    // max and adds 0.
    EXPECT_EQ(waves[0]->expectedFruit, 4) << "trunc(3.5 + 0.5) + trunc(0 + 0.5)";
}

TEST_F(WaveListTest, DamagedFilesGiveWhatFitsAndALog)
{
    {
        // This message is looked for in a capture of its own, which ends with the block before log
        // is used again.
        VellumTest::ReportCapture panic;
        Load("<WaveInfo><Spawn override=\"SOMETIMES\"/></WaveInfo>");
        EXPECT_TRUE(panic.MessageContains("Unrecognised override type SOMETIMES"));
        ASSERT_EQ(waves.size(), 1u);
        EXPECT_EQ(Spawner(0, 0).overrideMode, Pulpstrike::kSpawnerNormal);
    }
    Clear();
    // The text stops inside a tag. It is stored directly because Load would add a closing root
    // element. The wave opened before the cut must not be kept either.
    files.Put("xml/broken.xml", "<waveManagerFile><WaveInfo waveNo=\"1\"><Spawn");
    log.Clear();
    Pulpstrike::LoadWaveList("xml/broken.xml", 1, waves, settings);
    EXPECT_TRUE(waves.empty());
    EXPECT_TRUE(log.MessageContains("Failed to load xml for game mode: 1"));
    // A path with no file behind it gives the ordinary summary line with 0 waves.
    Pulpstrike::LoadWaveList("xml/missing.xml", 0, waves, settings);
    EXPECT_TRUE(log.MessageContains("mode: 0. loaded 0 waves for player 0"));
    // The WaveInfo here is well formed but sits under another root, so it must not be read.
    files.Put("xml/other.xml", "<otherRoot><WaveInfo/></otherRoot>");
    Pulpstrike::LoadWaveList("xml/other.xml", 0, waves, settings);
    EXPECT_TRUE(waves.empty());
    EXPECT_FALSE(Pulpstrike::ReadCoinChances(nullptr, nullptr));
}

TEST_F(WaveListTest, TagsOverlapOnlyWhenBothListsShareATag)
{
    const std::vector<Vellum::u32> a{1, 2}, b{3, 2}, c{4}, empty;
    // The lists share tag 2 at the same position but differ in the first. One common tag is
    // enough, while an empty or null list overlaps with nothing.
    EXPECT_TRUE(Pulpstrike::TagsOverlap(&a, &b));
    EXPECT_FALSE(Pulpstrike::TagsOverlap(&a, &c));
    EXPECT_FALSE(Pulpstrike::TagsOverlap(&a, &empty));
    EXPECT_FALSE(Pulpstrike::TagsOverlap(nullptr, &a));
}

// The shipped classic list: enough waves, bombs only from wave 4, one taking over another spawner's place.
TEST_F(WaveListTest, TheClassicListHasItsWavesAndNoEarlyBombs)
{
    // The file is read from disk relative to the working directory, then stored in the test's
    // files under the same path for LoadWaveList to open.
    std::ifstream in("xml/originalwavelist.xml");
    ASSERT_TRUE(in.good()) << "run from the build directory";
    std::stringstream text;
    text << in.rdbuf();
    files.Put("xml/originalwavelist.xml", text.str());
    Pulpstrike::LoadWaveList("xml/originalwavelist.xml", 0, waves, settings);
    ASSERT_GE(waves.size(), 12u);
    int overrides = 0;
    for (const WAVE_INFO* wave : waves)
    {
        for (const SPAWNER_INFO& s : wave->spawners)
        {
            overrides += s.overrideMode == Pulpstrike::kSpawnerOverrideAny ? 1 : 0;
            for (const std::string& name : s.typeNames)
            {
                // This reads as an implication: a spawner that names "bomb" must belong to a wave
                // starting at 4 or later, and other names pass.
                EXPECT_TRUE(name != "bomb" || wave->from >= 4) << wave->name;
            }
        }
    }
    EXPECT_GE(overrides, 1);
}
} // namespace

namespace
{
// Every cut and random damage of the shipped wave list and overrides: a log and what fits, never a crash.
TEST_F(WaveListTest, DamagedShippedFilesLoadWhatFits)
{
    std::ifstream in("xml/originalwavelist.xml");
    std::stringstream text;
    text << in.rdbuf();
    // An unreadable file gives an empty text, and the copies made from it would prove nothing, so
    // the test stops here.
    ASSERT_FALSE(text.str().empty());
    for (const std::string& copy : VellumTest::DamagedCopies(text.str(), 60, 60))
    {
        // LoadWaveList is called directly here, so the waves of the previous copy have to be freed
        // by hand.
        Clear();
        files.Put("xml/damaged.xml", copy);
        VellumTest::ReportCapture quiet;
        Pulpstrike::LoadWaveList("xml/damaged.xml", 0, waves, settings);
        for (const WAVE_INFO* wave : waves)
        {
            // Whatever was damaged, the name must still end within its fixed buffer, since strlen
            // and the messages rely on the terminator.
            EXPECT_LT(std::strlen(wave->name), size_t(WAVE_INFO::kNameSize));
            // The count a wave reports must match the spawners it holds, even when reading stopped
            // partway.
            EXPECT_EQ(wave->GetSpawnerCount(), int(wave->spawners.size()));
        }
    }
}
} // namespace
