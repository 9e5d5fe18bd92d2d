// The wave manager over whole games and its spawn-probability overrides: a seeded classic game on the
// shipped wave list at 60 Hz and 10 Hz, and the three override schedules.
#include "tests/game/wavemanager/wavemanagertesting.h"

#include "game/wavemanager/globalprobabilityoverride.h"

#include <set>
#include <tuple>

using Pulpstrike::gameWork;
using Pulpstrike::SPAWNER_INFO;
using Pulpstrike::WAVE_INFO;
using Pulpstrike::WaveManager;

namespace
{
using PulpstrikeTest::WaveManagerTest;

// One chosen wave as the log keeps it: wave count, list index, the spawners' launch counts.
using WaveRecord = std::tuple<int, int, std::vector<int>>;

// Plays games frame by frame on the WaveManagerTest fixture and checks from outside. A wave is
// checked against its range when it first shows up, and its leftovers once the next wave has taken
// over.
class WaveGameTest : public WaveManagerTest
{
protected:
    // A classic game of frames frames of dt seconds from seed; checks every chosen wave as it starts and
    // ends, and returns the log of chosen waves.
    std::vector<WaveRecord> PlayGame(Vellum::u32 seed, float dt, int frames)
    {
        // Seeded before Init and Reset, because Reset already chooses the first wave. Seeding any
        // later would let that choice differ between two runs with the same seed.
        Vellum::Math::GetGlobalRandom().SetSeed(seed);
        save.waveCounts[0].clear(); // a fresh save: no wave sits out this game
        const std::string list = PulpstrikeTest::BuildDataFile("xml/originalwavelist.xml");
        EXPECT_FALSE(list.empty()) << "run from the build directory";
        files.Put("xml/originalwavelist.xml", list);
        waves.Init();
        waves.Reset(true);
        waves.Update(0.0f);
        std::vector<WaveRecord> log;
        int spawned = 0;
        WAVE_INFO* previous = nullptr;
        for (int frame = 0; frame < frames; ++frame)
        {
            // Watches the number of waves spawned and not the wave pointer, so a wave chosen twice
            // in a row still gets a second record.
            if (waves.GetWavesSpawned(0) != spawned)
            {
                spawned = waves.GetWavesSpawned(0);
                WAVE_INFO* wave = waves.GetCurrentWave(0);
                if (previous != nullptr && previous != wave)
                {
                    CheckUsedUp(*previous); // (a wave chosen again has its spawners set up afresh)
                }
                CheckChosen(*wave, waves.GetWaveCount(0));
                std::vector<int> counts;
                for (const SPAWNER_INFO& s : wave->spawners)
                {
                    // Takes the count the spawner started with; remaining falls as fruit is
                    // launched and would depend on when it is read.
                    counts.push_back(s.initialCount);
                }
                log.emplace_back(waves.GetWaveCount(0), wave->index, counts);
                previous = wave;
            }
            waves.Update(dt);
            // The wave manager gets the plain frame time, while the actors move by the time scaled
            // with its current factor.
            Run(dt * waves.GetDtScale(0));
        }
        return log;
    }
    // A void helper, as the ASSERT macros require. A failed one leaves this function alone, and
    // PlayGame carries on with the next frame.
    void CheckChosen(const WAVE_INFO& wave, int count)
    {
        ASSERT_LE(wave.from, count) << wave.name;
        // Forever is a marker value and not a wave number, so it is tested before the count is
        // compared with until.
        ASSERT_TRUE(wave.until == Pulpstrike::kWaveUntilForever || count <= wave.until) << wave.name << " at " << count;
        for (const SPAWNER_INFO& s : wave.spawners)
        {
            // The same range as in the spawner reset: with min 1, minInc 1 and repeat level 2 the
            // low end is 3. The sum is cut to a whole number, and negative ends become 0.
            const int lo = std::max(0, int(s.min + wave.repeatLevel * s.minInc));
            const int hi = std::max(0, int(s.max + wave.repeatLevel * s.maxInc));
            EXPECT_GE(s.initialCount, lo) << wave.name;
            // The high end is exclusive, so 2 to 5 allows up to 4. When both ends meet no number
            // lies below the high end, and the count has to be the low end itself.
            EXPECT_TRUE(s.initialCount == lo || s.initialCount < hi) << wave.name;
        }
    }
    // A wave that ended has launched everything its launching spawners held.
    void CheckUsedUp(const WAVE_INFO& wave)
    {
        // The wave has ended by now, so its completed count includes this turn. With ignoreTimes
        // 2, turns one and two return here and the third is the first to be checked.
        if (wave.timesCompleted <= wave.ignoreTimes)
        {
            return; // ignored this time
        }
        for (const SPAWNER_INFO& s : wave.spawners)
        {
            // Spawners that take over another's place are skipped here, since they launch through
            // the one they replace. Where replacedBy is 0 or more, the taker's remaining count is
            // the one that runs down, so that one is checked.
            if (s.overrideMode < Pulpstrike::kSpawnerOverrideAny)
            {
                const SPAWNER_INFO& used = s.replacedBy >= 0 ? wave.spawners[size_t(s.replacedBy)] : s;
                EXPECT_EQ(used.remaining, 0) << wave.name;
            }
        }
    }
};

TEST_F(WaveGameTest, ASeededClassicGameChoosesEligibleWavesAndRepeatsItself)
{
    struct Case
    {
        float dt;
        size_t minWaves;
    };
    // 10000 frames are about 167 seconds of play at 60 Hz and 1000 seconds at 10 Hz, hence the
    // different minimum number of waves.
    for (const Case c : {Case{1.0f / 60.0f, 15}, Case{0.1f, 60}})
    {
        const std::vector<WaveRecord> first = PlayGame(4242, c.dt, 10000);
        EXPECT_GE(first.size(), c.minWaves) << c.dt;
        std::set<int> distinct;
        for (const WaveRecord& r : first)
        {
            // Field 1 of a record is the wave's list index, so the set counts different waves
            // however often they repeat.
            distinct.insert(std::get<1>(r));
        }
        EXPECT_GE(distinct.size(), 8u) << "many waves of the list come up";
        // Clears the fruit left over from the first game, so that the second starts from the same
        // empty field and the two logs can be compared.
        actors->DestroyAllEntities();
        const std::vector<WaveRecord> second = PlayGame(4242, c.dt, 10000);
        EXPECT_EQ(first, second) << "one seed, one game";
        actors->DestroyAllEntities();
    }
}

// Asks each schedule at chosen scores and game times. The file has to be put in place before
// StartWith, which loads it; of its five entries the nameless one drops out, so "points" ends up
// at index 2 and "timed" at index 3.
TEST_F(WaveManagerTest, OverrideSchedules)
{
    files.Put("xml/globalprobabilities.xml",
              "<probabilityFile0>"
              "<globalProbability name=\"every_ten\" minWait=\"10\" maxWait=\"10\"><fruit type=\"apple\" chance=\"50\"/>"
              "<fruit type=\"plum\" chance=\"50\"/></globalProbability>"
              "<globalProbability name=\"other_mode\" mode=\"NEW_MODE\" minWait=\"1\" maxWait=\"1\"><fruit type=\"kiwifruit\"/>"
              "</globalProbability><globalProbability><fruit type=\"kiwifruit\"/></globalProbability>"
              "<globalProbabilityPointBased name=\"points\" from=\"500\" every=\"1000\"><fruit type=\"kiwifruit\"/>"
              "</globalProbabilityPointBased>"
              "<globalProbabilityTimed name=\"timed\" minWait=\"30\" maxWait=\"60\"><fruit type=\"nothing\"/>"
              "</globalProbabilityTimed></probabilityFile0>");
    StartWith("<WaveInfo><Spawn/></WaveInfo>");
    ASSERT_EQ(waves.GetOverrides().size(), 4u) << "the one without a name is skipped";
    Pulpstrike::GlobalProbabilityOveride* plain = waves.GetOverrides()[0];
    Pulpstrike::GlobalProbabilityOveride* points = waves.GetOverrides()[2];
    Pulpstrike::GlobalProbabilityOveride* timed = waves.GetOverrides()[3];
    // Score and time at 0 keep the point-based and timed overrides from firing, so a hit in the
    // loop below can come from the plain one alone.
    gameWork.score = 0;
    gameWork.gameTime = 0.0f;
    // The plain one: the first ask sets the wait, nine count it down, the tenth fires.
    std::vector<int> fired;
    for (int ask = 1; ask <= 11; ++ask)
    {
        int type = -1;
        if (waves.FindFiringOverride(type) != nullptr)
        {
            fired.push_back(ask);
            EXPECT_TRUE(type == kApple || type == kPlum) << type;
        }
    }
    // With a wait of 10, ask 1 stores it, asks 2 to 10 bring it down to 1, and ask 11 reaches 0
    // and fires.
    EXPECT_EQ(fired, std::vector<int>{11});
    plain->Refund();
    EXPECT_EQ(save.GetStat("every_ten"), 3) << "fires again on the third ask";
    EXPECT_EQ(save.GetStat("other_mode"), 0) << "never asked outside its mode";

    // The point-based one: at 500, then 1500, 2500.
    const int start = save.GetStat("points");
    EXPECT_GE(start, 500);
    int type = -1;
    gameWork.score = 499;
    EXPECT_FALSE(points->TryOverride(type));
    // Firing moves the threshold on by 1000, so the second ask at the same score has to fail: 500
    // fires, then nothing until 1500.
    for (int score : {500, 1500, 2500})
    {
        gameWork.score = score;
        ASSERT_TRUE(points->TryOverride(type)) << score;
        EXPECT_EQ(type, kKiwi);
        EXPECT_FALSE(points->TryOverride(type)) << score;
    }
    // The score is still 2500 and the next threshold lies beyond it, so the hit that follows comes
    // from the refund.
    points->Refund();
    EXPECT_TRUE(points->TryOverride(type)) << "a refund fires at the next ask";

    // The timed one: once the game time passes its draw of 30 to 59 s, then once per game.
    const int at = save.GetStat("timed");
    EXPECT_GE(at, 30);
    EXPECT_LT(at, 60);
    // The draw is a whole number of seconds, so half a second either side falls clearly before and
    // after it.
    gameWork.gameTime = float(at) - 0.5f;
    EXPECT_FALSE(timed->TryOverride(type));
    gameWork.gameTime = float(at) + 0.5f;
    // Starts from a value other than 0, to show that the call writes the 0 and does not just leave
    // type alone.
    type = 7;
    EXPECT_TRUE(timed->TryOverride(type));
    EXPECT_EQ(type, 0) << "a list of no fruit type gives type 0";
    // It has fired for this game and stays quiet although its time is past; the refund opens it
    // again.
    EXPECT_FALSE(timed->TryOverride(type));
    timed->Refund();
    EXPECT_TRUE(timed->TryOverride(type));
    gameWork.gameTime = 0.0f;
    gameWork.score = 0;
}

// StartWith spawns one wave and the two choices make three, which gets past the limit of 2. The
// state is read through CanTrigger, which is const, so asking uses up no wait.
TEST_F(WaveManagerTest, AnOverrideWithoutPowersWaitsForTheWavesAndThePowerFruit)
{
    files.Put("xml/globalprobabilities.xml",
              "<probabilityFile0><globalProbability name=\"late\" canSpawnWithPowers=\"false\" dontSpawnBeforeWave=\"2\">"
              "<fruit type=\"plum\"/></globalProbability></probabilityFile0>");
    StartWith("<WaveInfo><Spawn/></WaveInfo><WaveInfo games=\"0\" waveNo=\"5\" debugName=\"open\"><Spawn/></WaveInfo>");
    const Pulpstrike::GlobalProbabilityOveride* late = waves.GetOverrides().at(0);
    EXPECT_FALSE(late->CanTrigger()) << "one wave spawned so far";
    waves.ChooseNextWave(0);
    waves.ChooseNextWave(0);
    EXPECT_TRUE(late->CanTrigger());
    waves.SetWaveIndex(5, 0.0f, 0);
    EXPECT_STREQ(waves.GetCurrentWave(0)->name, "open");
    EXPECT_TRUE(late->CanTrigger()) << "a games=\"0\" wave lets every override fire";
}
} // namespace

namespace
{
using PulpstrikeTest::WaveManagerTest;

// Loads cut or altered copies of the shipped file one after another. An entry may be lost, but one
// that is kept must have a name and a total that is not negative.
TEST_F(WaveManagerTest, DamagedOverrideFilesLoadWhatFits)
{
    const std::string text = PulpstrikeTest::BuildDataFile("xml/globalprobabilities.xml");
    ASSERT_FALSE(text.empty());
    for (const std::string& copy : VellumTest::DamagedCopies(text, 40, 40))
    {
        files.Put("xml/globalprobabilities.xml", copy);
        // Captures the reports that broken input may raise, for one copy at a time.
        VellumTest::ReportCapture quiet;
        waves.Init();
        for (const Pulpstrike::GlobalProbabilityOveride* o : waves.GetOverrides())
        {
            EXPECT_FALSE(o->name.empty());
            EXPECT_GE(o->total, 0);
        }
    }
}
} // namespace
