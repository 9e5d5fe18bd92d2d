// The save file on disk: defaults without a file, every field through a write and a read, the attributes
// written only under their conditions, the version rule, bounded lists and names, and damaged files.
#include "game/save/progresshooks.h"
#include "game/save/savefile.h"
#include "game/save/savexml.h"
#include "tests/game/save/savetesting.h"

#include <tinyxml.h>

#include <filesystem>
#include <functional>
#include <sstream>

using namespace Pulpstrike;
using PulpstrikeTest::SaveFolderTest;

namespace
{
// Pairs a field's name with a function that turns it into text, so a failed comparison prints both
// values and says which field differs.
struct FieldView
{
    const char* name;
    std::function<std::string(const SaveData&)> show;
};

// A stream shows a float with six significant digits by default, so differences beyond that do not
// show. The test values, such as 12.25, fit within them.
template <typename T> std::string Show(const T& value)
{
    std::ostringstream out;
    out << value;
    return out.str();
}

std::string ShowVector(const Vector3& v)
{
    return Show(v.x) + "," + Show(v.y) + "," + Show(v.z);
}

// Shows only the first count entries. What lies behind them in the array does not take part in the
// comparison, which is why the filler value -1 is checked on its own in the defaults test.
template <Vellum::u32 N> std::string ShowList(const SaveIntList<N>& list)
{
    std::string text = Show(list.count) + ":";
    for (Vellum::u32 i = 0; i < list.count; ++i)
    {
        text += Show(list.values[i]) + " ";
    }
    return text;
}

std::string ShowStats(const SaveData::StatMap& stats)
{
    std::string text;
    for (const auto& [id, total] : stats)
    {
        text += Show(id) + "=" + total.name + ":" + Show(total.value) + " ";
    }
    return text;
}

// The times of waiting unlocks are compared, those of finished ones are not: the table below
// passes true for que and false for unlocked.
std::string ShowUnlocks(const SaveData::UnlockMap& unlocks, bool withTime)
{
    std::string text;
    for (const auto& [id, item] : unlocks)
    {
        text += Show(id) + "=" + item.name + (withTime ? ":" + Show(item.time) : "") + " ";
    }
    return text;
}

// The map iterates by key, so two records with the same entries give the same text whatever the
// order in which they were added.
std::string ShowSelections(const std::map<Vellum::u32, ChallengeSaveData::SelectionInfo>& selections)
{
    std::string text;
    for (const auto& [key, info] : selections)
    {
        text += Show(key) + "=" + Show(info.chance) + "/" + Show(info.death) + "/" + Show(info.plays) + " ";
    }
    return text;
}

std::string ShowEntities(const std::vector<EntityResumeRecord>& entities)
{
    std::string text;
    for (const EntityResumeRecord& e : entities)
    {
        text += Show(int(e.kind)) + " " + ShowVector(e.pos) + " " + ShowVector(e.vel) + " " + ShowVector(e.grav) +
                " " + ShowVector(e.scale) + " " + Show(e.hit) + " " + Show(e.type) + " " + Show(e.hits) + " " +
                Show(e.id) + " " + Show(e.wait) + " " + Show(e.sliceWait);
        // The optional part adds text only where it exists, so a record that lost it, or gained
        // one, differs even if its other values agree.
        if (e.superFruit)
        {
            text += " sf " + Show(e.superFruit->time) + " " + Show(e.superFruit->hits) + " " +
                    Show(e.superFruit->sliceTime) + " " + Show(e.superFruit->rot);
        }
        text += "; ";
    }
    return text;
}

std::string ShowWaves(const std::vector<WaveResumeRecord>& waves)
{
    std::string text;
    for (const WaveResumeRecord& wave : waves)
    {
        // The brackets keep each wave's spawners together, so a spawner read into the wrong wave
        // changes the text.
        text += Show(wave.inc) + "/" + Show(wave.index) + "[";
        for (const SpawnerResumeRecord& spawner : wave.spawners)
        {
            text += Show(spawner.delay) + ":" + Show(spawner.toSpawn) + " ";
        }
        text += "] ";
    }
    return text;
}

std::string ShowWaveCounts(const SaveData::WaveCountMap& counts)
{
    std::string text;
    for (const auto& [index, games] : counts)
    {
        text += Show(index) + "=" + Show(games) + " ";
    }
    return text;
}

// Every field of the record, each shown as text, so that two records compare field by field.
const std::vector<FieldView>& Fields()
{
    // Built on the first call and shared by the tests after that. The list is kept by hand: a
    // field newly added to SaveData is compared only once it has an entry here.
    static const std::vector<FieldView> s_fields = {
        {"gameStats", [](const SaveData& s) { return ShowStats(s.gameStats); }},
        {"lifetimeStats", [](const SaveData& s) { return ShowStats(s.lifetimeStats); }},
        {"que", [](const SaveData& s) { return ShowUnlocks(s.que, true); }},
        {"unlocked", [](const SaveData& s) { return ShowUnlocks(s.unlocked, false); }},
        {"highScore", [](const SaveData& s) { return Show(s.highScore[0]) + " " + Show(s.highScore[1]); }},
        {"unposted", [](const SaveData& s) { return Show(s.unposted[0]) + " " + Show(s.unposted[1]); }},
        {"dolg", [](const SaveData& s) { return Show(s.dolg[0]) + " " + Show(s.dolg[1]); }},
        {"critical_chance", [](const SaveData& s) { return Show(s.critical_chance); }},
        {"rated", [](const SaveData& s) { return Show(s.rated); }},
        {"p2pCancelled", [](const SaveData& s) { return Show(s.p2pCancelled); }},
        {"hasGameState", [](const SaveData& s) { return Show(s.hasGameState); }},
        {"score", [](const SaveData& s) { return Show(s.score); }},
        {"misses", [](const SaveData& s) { return Show(s.misses); }},
        {"mode", [](const SaveData& s) { return Show(s.mode); }},
        {"hasDropped", [](const SaveData& s) { return Show(s.hasDropped); }},
        {"consecutive", [](const SaveData& s) { return Show(s.consecutiveCount) + " " + Show(s.consecutiveType); }},
        {"timer", [](const SaveData& s) { return Show(s.timer); }},
        {"typesToPickFrom", [](const SaveData& s) { return ShowList(s.typesToPickFrom); }},
        {"best_combo", [](const SaveData& s) { return ShowList(s.best_combo); }},
        {"go",
         [](const SaveData& s) {
             return Show(s.go_state) + " " + Show(s.go_time) + " " + Show(s.go_bombHitTime) + " " +
                    Show(s.go_transition) + " " + Show(s.go_head) + " " + Show(s.go_body) + " " + Show(s.go_fruit) +
                    " " + Show(s.go_fact) + " " + Show(s.go_showHighScore) + " " + Show(s.go_setScore);
         }},
        {"shake", [](const SaveData& s) { return Show(s.shake_time) + " " + Show(s.shake_max_time); }},
        {"speed",
         [](const SaveData& s) {
             return Show(s.speedLossTime) + " " + Show(s.desiredSpeed) + " " + Show(s.nextComboBonus);
         }},
        {"gameStateData",
         [](const SaveData& s) {
             const SaveData::GameStateData& g = s.gameStateData;
             return Show(g.gameState) + " " + Show(g.modeState) + " " + Show(g.modeTime) + " " +
                    Show(g.classicBeanCount) + " " + Show(g.classicRequiredWaves) + " " + Show(g.classicCurrentWave);
         }},
        {"wave_info",
         [](const SaveData& s) {
             const SaveData::WaveInfo& w = s.wave_info;
             return Show(w.waveCount) + " " + Show(w.numberOfWavesSpawned) + " " + Show(w.numberOfWavesSinceReset) +
                    " " + Show(w.waveDelay) + " " + Show(w.waveWait) + " " + Show(w.globalWaveDt) + " " +
                    Show(w.blitzSpawnedThisGame) + " " + Show(w.blitzForceSpawnedCounter) + " " +
                    Show(w.blitzSpawnTime) + " " + Show(w.beanTime) + " " + ShowVector(w.beanStartPos) + " " +
                    ShowVector(w.beanEndPos) + " " + Show(w.beanVisible);
         }},
        {"waves", [](const SaveData& s) { return ShowWaves(s.wave_info.waves); }},
        {"entities", [](const SaveData& s) { return ShowEntities(s.entities); }},
        {"groups", [](const SaveData& s) { return ShowSelections(s.challengeData.groups); }},
        {"challenges", [](const SaveData& s) { return ShowSelections(s.challengeData.challenges); }},
        {"tiers",
         [](const SaveData& s) {
             std::string text;
             for (const ChallengeSaveData::TierInfo& t : s.challengeData.tiers)
             {
                 text += std::string(t.name) + "/" + Show(t.index) + "/" + Show(t.challengeIndex) + "/" +
                         Show(t.result) + " ";
             }
             return text;
         }},
        {"challengeResume",
         [](const SaveData& s) {
             const ChallengeSaveData& c = s.challengeData;
             return Show(c.state) + " " + Show(c.currentChallenge) + " " + Show(c.uiTime) + " " +
                    Show(c.quickShotTime) + " " + Show(c.resultDisplayScoreTotal) + " " + Show(c.finaleScreenSpareLives) +
                    " " + Show(c.finaleFailScreenDisplayScore) + " " + Show(c.Stack2) + " " + ShowVector(c.snakeVec) +
                    " " + Show(c.snakeNum3);
         }},
        {"waveCounts",
         [](const SaveData& s) { return ShowWaveCounts(s.waveCounts[0]) + "|" + ShowWaveCounts(s.waveCounts[1]); }},
    };
    return s_fields;
}

// A record with every field away from its default, resume state, conditional attributes and 32-bit keys
// above 2,147,483,647 included. Times are exact in six decimals.
SaveData FullRecord()
{
    SaveData s;
    s.AddStat("slices", Vellum::HashStringNoCase("slices"), 41, false, false);
    s.AddStat("all", Vellum::HashStringNoCase("all"), 123456, true, false);
    s.AddStat("games", Vellum::HashStringNoCase("games"), 7, true, false);
    // Put into the map directly, because QueueUnlock would choose the time itself; 2.5 has to come
    // back from the file.
    s.que[Vellum::HashStringNoCase("12_combo")] = AchievementItem{"12_combo", 2.5f};
    s.unlocked[Vellum::HashStringNoCase("blade_red")] = AchievementItem{"blade_red", 0.0f};
    s.highScore[0] = 812;
    s.highScore[1] = 95;
    s.highscore = 812;
    s.unposted[0] = 300;
    s.unposted[1] = 42;
    s.dolg[0] = 45000;
    s.dolg[1] = 44999;
    s.critical_chance = 55;
    s.p2pCancelled = true;
    s.hasGameState = true;
    s.score = 77;
    s.misses = 2;
    s.mode = 1;
    s.hasDropped = true;
    s.consecutiveCount = 4;
    s.consecutiveType = 3;
    s.timer = 12.25f;
    s.typesToPickFrom.count = 3;
    s.typesToPickFrom.values[0] = 3;
    s.typesToPickFrom.values[1] = 5;
    s.typesToPickFrom.values[2] = 7;
    s.best_combo.count = 2;
    s.best_combo.values[0] = 9;
    s.best_combo.values[1] = -4;
    s.go_state = 2;
    s.go_time = 0.5f;
    s.go_bombHitTime = 0.75f;
    s.go_transition = 0.125f;
    s.go_head = 1;
    s.go_body = 2;
    s.go_fruit = 3;
    s.go_fact = 4;
    s.go_showHighScore = true;
    s.go_setScore = true;
    s.shake_time = 0.25f;
    s.shake_max_time = 0.625f;
    s.speedLossTime = 1.5f;
    // speedLossTime is written only with a desired speed set, so leaving this at its default would
    // lose the neighbouring value on the way through the file.
    s.desiredSpeed = 2.5f;
    s.nextComboBonus = 3.5f;
    s.gameStateData = {1, 2, 3.25f, 4, 5, 6};
    SaveData::WaveInfo& w = s.wave_info;
    w.waveCount = 9;
    w.numberOfWavesSpawned = 8;
    w.numberOfWavesSinceReset = 7;
    w.waveDelay = 1.25f;
    w.waveWait = 2.25f;
    w.globalWaveDt = 0.875f;
    w.blitzSpawnedThisGame = 1;
    w.blitzForceSpawnedCounter = 2;
    w.blitzSpawnTime = 4.5f;
    // A negative time means that the bean is not running, and its positions are then not written.
    // It is 0.5 here so that both positions make the trip.
    w.beanTime = 0.5f;
    w.beanStartPos = Vector3(1.0f, -2.0f, 3.5f);
    w.beanEndPos = Vector3(-100.0f, 50.25f, 0.0f);
    w.beanVisible = false;
    // The first number of a wave is stored as a whole number, so 3 and 1 come back unchanged where
    // a fraction such as 2.5 would not. The second wave has no spawners, which covers the empty
    // list.
    w.waves = {{3.0f, 11, {{0.5f, 2}, {1.5f, 3}}}, {1.0f, 4, {}}};

    EntityResumeRecord fruit;
    fruit.pos = Vector3(10.0f, 20.0f, 0.0f);
    fruit.vel = Vector3(1.5f, 6.0f, 0.0f);
    fruit.grav = Vector3(0.0f, -12.0f, 0.0f);
    fruit.scale = Vector3(1.0f, 1.0f, 1.0f);
    fruit.type = 5;
    fruit.hits = Vellum::s32(0x80000001u); // written unsigned: above 2,147,483,647
    fruit.id = 33;
    fruit.wait = 0.25f;
    fruit.sliceWait = 0.125f;
    fruit.superFruit = SuperFruitSavedState{1.5f, 6, 0.75f, 90.5f};
    // The bomb starts as a copy of the fruit and gives up the optional part, so the list holds
    // entities with and without it.
    EntityResumeRecord bomb = fruit;
    bomb.kind = EntityResumeKind::Bomb;
    bomb.superFruit.reset();
    bomb.hit = true;
    bomb.hits = 0;
    bomb.type = 12;
    bomb.sliceWait = -1.0f;
    EntityResumeRecord blast;
    blast.kind = EntityResumeKind::BombBlast;
    blast.pos = Vector3(-5.0f, 5.0f, 0.0f);
    blast.type = -1;
    blast.wait = 0.5f;
    s.entities = {fruit, bomb, blast};

    ChallengeSaveData& c = s.challengeData;
    // 0xFFFFFFFE is 4294967294 and 0x80000000 is 2147483648. Both lie above the largest signed
    // 32-bit number, so reading them as signed would clamp them to another key.
    c.groups[0xFFFFFFFEu] = {30, 2, 0};
    c.groups[7] = {10, 0, 0};
    c.challenges[0x80000000u] = {20, 1, 9};
    // Together with hasGameState this lets the challenge block be written; without it the tiers
    // and the values below would not reach the file.
    c.hasData = true;
    ChallengeSaveData::TierInfo tier;
    std::snprintf(tier.name, sizeof(tier.name), "tier_a");
    tier.index = 1;
    tier.challengeIndex = 2;
    tier.result = 3;
    c.tiers = {tier};
    c.state = 4;
    c.currentChallenge = 5;
    c.uiTime = 1.25f;
    c.quickShotTime = 0.5f;
    c.resultDisplayScoreTotal = 99.5f;
    c.finaleScreenSpareLives = 2;
    c.finaleFailScreenDisplayScore = 12.5f;
    c.Stack2 = 3.75f;
    c.snakeVec = Vector3(1.0f, 2.0f, 3.0f);
    c.snakeNum3 = 8;
    s.waveCounts[0] = {{3, 2}, {5, -1}};
    s.waveCounts[1] = {{0, 0}};
    return s;
}

// The returned element belongs to the document, which must outlive it. For a text without any
// element the result is null.
TiXmlElement* Root(TiXmlDocument& document, const std::string& text)
{
    document.Parse(text.c_str());
    return document.RootElement();
}
} // namespace

TEST_F(SaveFolderTest, WithoutASaveFileTheDefaultsHold)
{
    EXPECT_FALSE(LoadSaveData(&save));
    EXPECT_TRUE(gameWork.freshSave);
    const SaveData defaults;
    EXPECT_EQ(save.critical_chance, 70);
    EXPECT_EQ(save.consecutiveType, -1);
    EXPECT_EQ(save.timer, -1.0f);
    EXPECT_EQ(save.go_state, -1);
    EXPECT_EQ(save.shake_max_time, 1.0f);
    EXPECT_EQ(save.wave_info.globalWaveDt, 1.0f);
    EXPECT_EQ(save.typesToPickFrom.values[31], -1);
    for (const FieldView& field : Fields())
    {
        EXPECT_EQ(field.show(save), field.show(defaults)) << field.name;
    }
    // Having no file is the normal first start, so unlike a damaged one it leaves no log line.
    EXPECT_EQ(capture.Logs(), 0u);
}

TEST_F(SaveFolderTest, EveryFieldComesBackFromTheFile)
{
    SaveData written = FullRecord();
    gameWork.gameTime = 42.5f;
    written.CheckDayStreaks(); // as the writer does, so both sides agree on the streak statistics
    ASSERT_TRUE(WriteSaveData(&written));

    // The game clock lives in gameWork and not in the record. It is cleared between writing and
    // loading, so the 42.5 checked below can only come from the file.
    gameWork.gameTime = 0.0f;
    SaveData read = LoadFresh();
    ASSERT_TRUE(lastLoad);
    for (const FieldView& field : Fields())
    {
        EXPECT_EQ(field.show(read), field.show(written)) << field.name;
    }
    EXPECT_EQ(gameWork.gameTime, 42.5f);
    EXPECT_TRUE(gameWork.resumeGame);
    EXPECT_TRUE(gameWork.resumedFromSave);
    EXPECT_FALSE(gameWork.versionChanged);
    EXPECT_FALSE(gameWork.freshSave);
    EXPECT_EQ(read.challengeData.groups.count(0xFFFFFFFEu), 1u);
    // The signed field holds a negative number whose bits are 0x80000001, that is 2147483649
    // unsigned. The text must carry the unsigned form, and reading it must give the same bits
    // back.
    EXPECT_EQ(Vellum::u32(read.entities[0].hits), 0x80000001u);
    EXPECT_NE(SaveText().find("hits=\"2147483649\""), std::string::npos);
    EXPECT_NE(SaveText().find("name=\"4294967294\""), std::string::npos);
    // The writer goes through a temporary file beside the save; after a successful write it is
    // gone.
    EXPECT_FALSE(folder.Exists(std::string(kSaveFileName) + "tmp"));
}

TEST_F(SaveFolderTest, ASaveReadBackAndWrittenAgainIsTheSameFile)
{
    SaveData written = FullRecord();
    // A challenge in play.
    written.hasGameState = true;
    written.challengeData.hasData = true;
    // Start-up takes the audio options out of the per-game statistics by setting them back to 0; a statistic
    // that fell below 0 is no more kept by the reader.
    written.AddStat("voOff", Vellum::HashStringNoCase("voOff"), 0, false, true);
    written.AddStat("spent", Vellum::HashStringNoCase("spent"), -3, true, true);
    ASSERT_TRUE(WriteSaveData(&written));
    const std::string first = SaveText();
    EXPECT_EQ(first.find("voOff"), std::string::npos) << first.substr(0, 2000);
    SaveData read = LoadFresh();
    ASSERT_TRUE(lastLoad);
    ASSERT_TRUE(WriteSaveData(&read));
    // Comparing the whole text also catches what the field list cannot, such as another order of
    // elements or a number formatted differently the second time.
    EXPECT_EQ(SaveText(), first);
}

TEST_F(SaveFolderTest, ASavesTextReadsIntoARecordOfItsOwnAndLeavesTheRunningGameAlone)
{
    SaveData written = FullRecord();
    gameWork.gameTime = 42.5f;
    written.CheckDayStreaks();
    ASSERT_TRUE(WriteSaveData(&written));
    const std::string text = SaveText();
    // The running game: no game to resume, its own clock.
    gameWork.resumeGame = false;
    gameWork.resumedFromSave = false;
    gameWork.gameTime = 3.0f;
    int heard = 0;
    static int* s_heard = nullptr;
    // The lambda has no captures, so it reaches the local counter through a static pointer. That
    // pointer is valid only during this test, which is why the hooks are copied first and put back
    // right after the read.
    s_heard = &heard;
    const ProgressHooks hooks = GetProgressHooks();
    GetProgressHooks().statsChanged = [] { ++*s_heard; };

    SaveData read;
    std::string why;
    // Unlike LoadSaveData this fills only the given record: the resume flags, the clock and the
    // hook counter checked below must stay as they were set above.
    EXPECT_TRUE(ReadSaveText(text, &read, why)) << why;
    GetProgressHooks() = hooks;
    for (const FieldView& field : Fields())
    {
        EXPECT_EQ(field.show(read), field.show(written)) << field.name;
    }
    EXPECT_FALSE(gameWork.resumeGame);
    EXPECT_FALSE(gameWork.resumedFromSave);
    EXPECT_EQ(gameWork.gameTime, 3.0f);
    EXPECT_EQ(heard, 0);

    const struct
    {
        const char* text;
        const char* why;
    } broken[] = {
        {"", "it does not parse"},
        {"<save_file version=\"1.0.0\"><total", "it does not parse"},
        {"<item_save_file coins=\"3\"/>", "it has no save_file root"},
    };
    for (const auto& c : broken)
    {
        SaveData again;
        EXPECT_FALSE(ReadSaveText(c.text, &again, why)) << c.text;
        // rfind with position 0 finds a match only at the very start, so this asks whether the
        // reason begins with the text; details may follow it.
        EXPECT_EQ(why.rfind(c.why, 0), 0u) << why;
    }
    EXPECT_EQ(SaveText(), text) << "the file is not touched";
}

TEST_F(SaveFolderTest, NamesTooLongForTheirRecordsAreLeftOutAndTheRestReadsBackAsWritten)
{
    // Statistics and unlocks whose names share their first 63 (127) characters, beside ones that fit.
    const std::string stat(63, 's');
    const std::string unlock(127, 'u');
    PutSave("<save_file version=\"" + std::string(GetProgramVersionText()) + "\">"
            "<total u=\"true\" type=\"" + stat + "A\" score=\"1\"/>"
            "<total u=\"true\" type=\"" + stat + "B\" score=\"2\"/>"
            "<total u=\"true\" type=\"" + stat + "\" score=\"4\"/>"
            "<unlocked><ach name=\"" + unlock + "A\" time=\"1.5\"/><ach name=\"" + unlock + "B\" time=\"2.5\"/>"
            "<ach name=\"" + unlock + "\" time=\"3.5\"/></unlocked></save_file>");
    SaveData read = LoadFresh();
    ASSERT_TRUE(lastLoad);
    ASSERT_EQ(read.lifetimeStats.size(), 1u);
    // 4 is the score of the fitting name alone. Had the cut names been merged into it, the value
    // would be 1 + 2 + 4 = 7.
    EXPECT_EQ(read.lifetimeStats.at(Vellum::HashStringNoCase(stat.c_str())).value, 4);
    EXPECT_EQ(std::string(read.lifetimeStats.begin()->second.name), stat);
    ASSERT_EQ(read.unlocked.size(), 1u);
    EXPECT_EQ(std::string(read.unlocked.at(Vellum::HashStringNoCase(unlock.c_str())).name), unlock);
    EXPECT_EQ(read.unlocked.begin()->second.time, 3.5f);

    // What is kept reads back as it was written.
    ASSERT_TRUE(WriteSaveData(&read));
    const std::string first = SaveText();
    EXPECT_EQ(first.find(stat + "A"), std::string::npos);
    SaveData again = LoadFresh();
    ASSERT_TRUE(WriteSaveData(&again));
    EXPECT_EQ(SaveText(), first);

    // The game's own counting refuses such a name the same way.
    EXPECT_EQ(again.AddStat((stat + "C").c_str(), Vellum::HashStringNoCase((stat + "C").c_str()), 5, true, false), 0);
    EXPECT_FALSE(again.QueueUnlock((unlock + "C").c_str(), Vellum::HashStringNoCase((unlock + "C").c_str())));
    EXPECT_EQ(again.lifetimeStats.size(), 1u);
    EXPECT_TRUE(again.que.empty());
}

// A statistic is one name whatever its letter case, as the game's counting keys it: a hand-edited file
// with two spellings reads back as one statistic holding both values, kept under the first spelling, and
// the game adds to it under any spelling.
TEST_F(SaveFolderTest, StatisticNamesDifferingOnlyInCaseReadBackAsOneStatistic)
{
    PutSave("<save_file version=\"" + std::string(GetProgramVersionText()) + "\">"
            "<total u=\"true\" type=\"Mixed_Case\" score=\"5\"/>"
            "<total u=\"true\" type=\"mixed_case\" score=\"6\"/></save_file>");
    SaveData read = LoadFresh();
    ASSERT_TRUE(lastLoad);
    ASSERT_EQ(read.lifetimeStats.size(), 1u);
    const SaveData::StatMap::const_iterator stat = read.lifetimeStats.find(Vellum::HashStringNoCase("MIXED_CASE"));
    ASSERT_NE(stat, read.lifetimeStats.end());
    EXPECT_EQ(stat->second.value, 11);
    EXPECT_EQ(std::string(stat->second.name), "Mixed_Case");
    // The two entries add up to 5 + 6 = 11, and counting 1 under a third spelling gives 12. The
    // name stays the first one read, and that is the one written.
    EXPECT_EQ(read.AddStat("MIXED_case", Vellum::HashStringNoCase("MIXED_case"), 1, true, false), 12);

    ASSERT_TRUE(WriteSaveData(&read));
    const std::string text = SaveText();
    EXPECT_NE(text.find("type=\"Mixed_Case\" score=\"12\""), std::string::npos) << text;
    EXPECT_EQ(text.find("mixed_case"), std::string::npos) << text;
}

TEST_F(SaveFolderTest, ConditionalAttributesAreWrittenOnlyWhenTheyHoldSomething)
{
    // Each change is applied to a default record, the record is written, and the text is searched
    // for anywhere in the file; present says whether it should be found.
    struct Case
    {
        const char* what;
        std::function<void(SaveData&)> change;
        const char* text;
        bool present;
    };
    // The last two cases fix how a wave's number becomes whole: 2.996 is lifted to 3, where plain
    // truncation would give 2, while 2.5 still drops to 2. The game-over case shows that the state
    // element can also be written without a stored game, whereas challenge data needs one.
    const Case cases[] = {
        {"pending score", [](SaveData& s) { s.unposted[0] = 5; }, "CLASSIC_unposted=\"5\"", true},
        {"no pending score", [](SaveData&) {}, "_unposted", false},
        {"no game state", [](SaveData& s) { s.hasGameState = false; }, "<state", false},
        {"game-over sequence", [](SaveData& s) { s.go_bombHitTime = 0.5f; }, "<state", true},
        {"empty best combo", [](SaveData& s) { s.hasGameState = true; }, "best_combo", false},
        {"list", [](SaveData& s) {
             s.hasGameState = true;
             s.typesToPickFrom.count = 3;
             s.typesToPickFrom.values[0] = 3;
             s.typesToPickFrom.values[1] = 5;
             s.typesToPickFrom.values[2] = 7;
         }, "typesToPickFrom=\"3,5,7\"", true},
        {"no desired speed", [](SaveData& s) { s.hasGameState = true; }, "speedLossTime", false},
        {"desired speed", [](SaveData& s) { s.hasGameState = true; s.desiredSpeed = 1.0f; }, "speedLossTime", true},
        {"bean not running", [](SaveData& s) { s.hasGameState = true; s.wave_info.beanTime = -1.0f; }, "beanStartPos", false},
        {"no challenge data", [](SaveData& s) { s.hasGameState = true; }, "<challengeData ", false},
        {"challenge data", [](SaveData& s) { s.hasGameState = true; s.challengeData.hasData = true; }, "<challengeData ", true},
        {"challenge data without a game", [](SaveData& s) { s.challengeData.hasData = true; }, "<challengeData ", false},
        {"wave inc rounds", [](SaveData& s) { s.hasGameState = true; s.wave_info.waves = {{2.996f, 0, {}}}; }, "inc=\"3\"", true},
        {"wave inc truncates", [](SaveData& s) { s.hasGameState = true; s.wave_info.waves = {{2.5f, 0, {}}}; }, "inc=\"2\"", true},
    };
    for (const Case& c : cases)
    {
        // A new record for each case, so that no condition set by an earlier one carries over.
        SaveData record;
        c.change(record);
        ASSERT_TRUE(WriteSaveData(&record)) << c.what;
        EXPECT_EQ(SaveText().find(c.text) != std::string::npos, c.present) << c.what << "\n" << SaveText();
    }
}

TEST_F(SaveFolderTest, AFileOfAnotherVersionKeepsProgressButNotItsGameInPlay)
{
    SaveData written = FullRecord();
    written.rated = true;
    written.AddStat("unrated_games", Vellum::HashStringNoCase("unrated_games"), 3, true, false);
    ASSERT_TRUE(WriteSaveData(&written));
    std::string text = SaveText();
    const size_t version = text.find("version=\"");
    ASSERT_NE(version, std::string::npos);
    // The searched text has 9 characters, so the search for the closing quote starts at the first
    // character of the value. The length includes that quote: version="1.6.3" gives 14 + 1 = 15
    // characters replaced.
    text.replace(version, text.find('"', version + 9) - version + 1, "version=\"9.9.9\"");
    PutSave(text);

    const SaveData read = LoadFresh();
    EXPECT_TRUE(lastLoad);
    EXPECT_TRUE(gameWork.versionChanged);
    // The game in play goes with everything that belongs to it: entities, waves and wave counts.
    // The rated flag and the count of unrated games start over, while lifetime totals, high scores
    // and unlocks stay.
    EXPECT_FALSE(read.hasGameState);
    EXPECT_FALSE(gameWork.resumeGame);
    EXPECT_TRUE(read.entities.empty());
    EXPECT_TRUE(read.wave_info.waves.empty());
    EXPECT_TRUE(read.waveCounts[0].empty());
    EXPECT_FALSE(read.rated);
    EXPECT_EQ(read.GetStat("unrated_games"), 0);
    EXPECT_EQ(read.GetStat("all"), 123456);
    EXPECT_EQ(read.highScore[1], 95);
    EXPECT_EQ(read.GetUnlockStatus(Vellum::HashStringNoCase("blade_red")), 1);

    // No version at all counts as version 1.0.0: another version too.
    PutSave("<save_file highscore=\"5\"><state mode=\"CLASSIC\" score=\"9\"/></save_file>");
    // The stored game's score of 9 is dropped and stays 0, while the single highscore attribute
    // still ends up as the first mode's high score. This relies on the program's own version not
    // being 1.0.0.
    const SaveData unversioned = LoadFresh();
    EXPECT_EQ(unversioned.versionCode, 10000);
    EXPECT_FALSE(unversioned.hasGameState);
    EXPECT_EQ(unversioned.score, 0);
    EXPECT_EQ(unversioned.highScore[0], 5);
}

TEST_F(SaveFolderTest, AGameStoredForAllModesIsNotResumed)
{
    // The version matches here, so the mode alone keeps the game from being resumed. Its entities
    // and wave data are dropped with it, and the statistic outside the state element is kept.
    std::string text = "<save_file version=\"" + std::string(GetProgramVersionText()) +
                       "\"><total type=\"slices\" score=\"4\"/><state mode=\"ALL\" score=\"9\">"
                       "<ent type=\"2\"/><wave_info waveCount=\"3\"/></state><powers/></save_file>";
    PutSave(text);
    const SaveData read = LoadFresh();
    EXPECT_FALSE(read.hasGameState);
    EXPECT_EQ(read.mode, 0); // a stored mode above 1 becomes 0
    EXPECT_TRUE(read.entities.empty());
    EXPECT_EQ(read.wave_info.waveCount, 0);
    EXPECT_EQ(read.GetStat("slices"), 4);
}

TEST_F(SaveFolderTest, HostPathsNameTheFolderTheSaveMountIsOver)
{
    EXPECT_EQ(std::string(GetSaveFilePath()), folder.Path(kSaveFileName));
    char path[kSavePathSize];
    GetSavePath(path, "sndata.xml", kSavePathSize);
    EXPECT_EQ(std::string(path), folder.Path("sndata.xml"));

    // A save folder deep under a long data folder keeps its whole path.
    std::string deep = folder.Path();
    // Repeats a short folder name until the path has at least 700 characters, because Linux limits
    // a single name to 255 bytes.
    while (deep.size() < 700)
    {
        deep += "/a-rather-long-folder-name-for-a-data-home";
    }
    std::filesystem::create_directories(deep);
    Vellum::IFileSystem* longMount = Vellum::CreateHostFileSystem(deep.c_str(), false);
    // Both folders are now mounted under the name "save", and the path has to come from this one.
    // It is unmounted again before the fixture's own mount is taken away.
    Vellum::FileSystemManager::GetInstance()->Mount(longMount, Vellum::HashStringNoCase("save"), 2000);
    EXPECT_EQ(std::string(GetSaveFilePath()), deep + "/" + kSaveFileName);
    Vellum::FileSystemManager::GetInstance()->Unmount(longMount);

    // With nothing mounted as "save" there is no path: never a bare name in the working folder.
    Vellum::FileSystemManager::GetInstance()->Unmount(mount);
    mount = nullptr;
    // No mount gives an empty path, not a null pointer, and GetSavePath overwrites the path left
    // in the buffer by the call above.
    EXPECT_STREQ(GetSaveFilePath(), "");
    GetSavePath(path, "sndata.xml", kSavePathSize);
    EXPECT_STREQ(path, "");
    save.SetStat("slices", 3, false, false);
    EXPECT_FALSE(WriteSaveData(&save));
    // A bare file name is looked up in the working folder, the place where a write without a mount
    // must not end up.
    EXPECT_FALSE(std::filesystem::exists(kSaveFileName)) << "nothing in the working folder";
}

TEST(SaveVersion, VersionTextsGiveTheirCodes)
{
    struct Case
    {
        const char* text;
        Vellum::s32 code;
    };
    // These codes fit major * 10000 + minor * 100 + patch, with a minor or patch below 10 first
    // taken times ten: 1.6.3 gives 10000 + 6000 + 30, and 1.10.25 gives 10000 + 1000 + 25, a
    // smaller code. Oversized parts are held at 99999 and 99, so 1.500.2 gives 10000 + 9900 + 20.
    // Negative or unreadable parts count as 0, and null as 1.0.0.
    const Case cases[] = {
        {"1.6.3", 16030}, {"1.10.25", 11025}, {"2", 20000}, {nullptr, 10000},
        {"0.1.0", 1000},  {"-3.-1.x", 0},     {"99999999999999.5.5", 999995050}, {"1.500.2", 19920},
    };
    VellumTest::ReportCapture capture;
    for (const Case& c : cases)
    {
        EXPECT_EQ(ParseVersionCode(c.text), c.code) << (c.text != nullptr ? c.text : "null");
    }
    EXPECT_TRUE(capture.MessageContains("oversized part"));
}

TEST(SaveFileReader, StatisticsAreRestoredOnlyWithAPositiveScore)
{
    ::PulpstrikeTest::ResetSaveServices();
    TiXmlDocument document;
    Root(document, "<save_file><total type=\"zero\" score=\"0\"/><total type=\"neg\" score=\"-3\"/>"
                   "<total type=\"games\" score=\"4\"/><total u=\"true\" type=\"life\" score=\"2\"/>"
                   "<total type=\"round\" score=\"6\"/><total score=\"6\"/></save_file>");
    SaveData read;
    // Takes the document, not its root element, and needs neither a file nor a mount.
    ParseSaveNode(&read, &document);
    EXPECT_TRUE(read.gameStats.count(Vellum::HashStringNoCase("zero")) == 0);
    EXPECT_TRUE(read.gameStats.count(Vellum::HashStringNoCase("neg")) == 0);
    // The entry has no u attribute, yet "games" goes to the lifetime values; "round", written the
    // same way, stays a per-game one.
    EXPECT_EQ(read.lifetimeStats.at(Vellum::HashStringNoCase("games")).value, 4);
    EXPECT_EQ(read.lifetimeStats.at(Vellum::HashStringNoCase("life")).value, 2);
    EXPECT_EQ(read.gameStats.at(Vellum::HashStringNoCase("round")).value, 6);
    // Three entries in all: games, life and round. The one without a type is dropped, as are the
    // scores of 0 and -3.
    EXPECT_EQ(read.gameStats.size() + read.lifetimeStats.size(), 3u);
}

TEST(SaveFileReader, FixedBuffersTakeNoMoreThanTheyHoldAndSayWhatWasDropped)
{
    ::PulpstrikeTest::ResetSaveServices();
    const std::string longName(200, 'n');
    std::string forty;
    // The numbers 0 to 39 with their commas take 109 characters, below the limit of 127, so it is
    // the room for 32 values that ends this list.
    for (int i = 0; i < 40; ++i)
    {
        forty += (i == 0 ? "" : ",") + std::to_string(i);
    }
    std::string longList;
    for (int i = 0; i < 40; ++i)
    {
        // Entry i is 100 + i, so a value also tells which position it was read from.
        longList += (i == 0 ? "" : ",") + std::to_string(100 + i);
    }
    const std::string text =
        "<save_file version=\"" + std::string(GetProgramVersionText()) + "\"><total type=\"" + longName +
        "\" score=\"1\"/><que><ach name=\"" + longName + "\"/></que><challengeData><challenge name=\"" + longName +
        "\"/></challengeData><state mode=\"CLASSIC\" typesToPickFrom=\"" + forty + "\" best_combo=\"" + longList +
        "\"/></save_file>";
    TiXmlDocument document;
    Root(document, text);
    SaveData read;
    VellumTest::ReportCapture capture;
    ParseSaveNode(&read, &document);

    // A statistic or an unlock is keyed by its name: an over-long one is left out, not stored cut under the
    // whole name's key. A challenge tier's name keys nothing and is cut.
    EXPECT_TRUE(read.gameStats.empty());
    EXPECT_TRUE(read.que.empty());
    // Cut to 127 characters, which leaves room for the terminating zero.
    EXPECT_EQ(std::string(read.challengeData.tiers[0].name), longName.substr(0, 127));
    // Forty values, of which 32 fit.
    ASSERT_EQ(read.typesToPickFrom.count, 32u);
    EXPECT_EQ(read.typesToPickFrom.values[31], 31);
    // 160 characters, of which 127 count; 11 values fit.
    ASSERT_EQ(read.best_combo.count, 11u);
    EXPECT_EQ(read.best_combo.values[10], 110);
    EXPECT_TRUE(capture.MessageContains("holds more than 32 values"));
    EXPECT_TRUE(capture.MessageContains("the statistic name '" + longName.substr(0, 40) + "...' of 200 characters is longer than 63; the entry is left out"));
    EXPECT_TRUE(capture.MessageContains("the unlock name '" + longName.substr(0, 40) + "...' of 200 characters is longer than 127; the entry is left out"));
    EXPECT_TRUE(capture.MessageContains("a challenge tier name of 200 characters is cut to 127"));
}

TEST(SaveFileReader, ListsAndVectorsReadUnreadablePartsAsZero)
{
    Vellum::s32 values[8];
    for (Vellum::s32& value : values)
    {
        value = 77; // stale memory must not show through
    }
    // An empty or unreadable part still takes its place: "1,,x,4," reads as 1, 0, 0, 4 and a last
    // 0 after the trailing comma, five values. An entirely empty text gives none, not a single 0.
    EXPECT_EQ(ParseIntList("1,,x,4,", values, 8, "test"), 5u);
    EXPECT_EQ(values[0], 1);
    EXPECT_EQ(values[1], 0);
    EXPECT_EQ(values[2], 0);
    EXPECT_EQ(values[3], 4);
    EXPECT_EQ(values[4], 0);
    EXPECT_EQ(ParseIntList("", values, 8, "test"), 0u);

    // The 127-character limit cuts "...,12345": only whole numbers before it count.
    const std::string cut = std::string(122, '0') + ",12345";
    VellumTest::ReportCapture capture;
    EXPECT_EQ(ParseIntList(cut.c_str(), values, 8, "test"), 1u);
    EXPECT_EQ(values[0], 0);

    TiXmlDocument document;
    TiXmlElement* root = Root(document, "<v a=\"1.5,zz\" b=\"\" c=\"2\" d=\"1,2,3\"/>");
    EXPECT_EQ(ReadVectorAttribute(root, "a").x, 1.5f);
    EXPECT_EQ(ReadVectorAttribute(root, "a").y, 0.0f);
    EXPECT_EQ(ReadVectorAttribute(root, "b").x, 0.0f);
    // A vector with fewer than three numbers gets 0 for the rest, and a missing attribute gives 0
    // as well.
    EXPECT_EQ(ReadVectorAttribute(root, "c").z, 0.0f);
    EXPECT_EQ(ReadVectorAttribute(root, "d").z, 3.0f);
    EXPECT_EQ(ReadVectorAttribute(root, "missing").y, 0.0f);
}

TEST(SaveFileReader, NumbersThatDoNotFitOrAreNotNumbersKeepTheField)
{
    TiXmlDocument document;
    TiXmlElement* root =
        Root(document, "<v big=\"99999999999\" neg=\"-99999999999\" word=\"abc\" inf=\"inf\" nan=\"nan\" "
                       "key=\"4294967295\" minus=\"-1\"/>");
    Vellum::s32 value = 5;
    // A number too large for the field is held at the nearest limit and still counts as read. The
    // lower limit below is spelled -2147483647 - 1 because 2147483648 does not fit an int.
    EXPECT_TRUE(ReadIntAttribute(root, "big", value));
    EXPECT_EQ(value, 2147483647);
    EXPECT_TRUE(ReadIntAttribute(root, "neg", value));
    EXPECT_EQ(value, -2147483647 - 1);
    // Set again because the clamped reads have changed it; the next check needs a known value to
    // see that a word leaves the field alone.
    value = 5;
    EXPECT_FALSE(ReadIntAttribute(root, "word", value));
    EXPECT_EQ(value, 5);
    float number = 2.0f;
    // C's own number parsing accepts both words, so they have to be refused explicitly or a stored
    // time could become infinite or not a number.
    EXPECT_FALSE(ReadFloatAttribute(root, "inf", number));
    EXPECT_FALSE(ReadFloatAttribute(root, "nan", number));
    EXPECT_EQ(number, 2.0f);
    Vellum::u32 key = 0;
    EXPECT_TRUE(ReadUnsignedAttribute(root, "key", key));
    EXPECT_EQ(key, 0xFFFFFFFFu);
    // -1 is accepted and becomes the unsigned number with the same bits, 4294967295.
    EXPECT_TRUE(ReadUnsignedAttribute(root, "minus", key));
    EXPECT_EQ(key, 0xFFFFFFFFu);
}
