// Damaged and unwritable save files: a write that fails leaves the old save, a file that cannot be read is
// set aside with its log line and never crashes the reader, whatever its bytes.
#include "engine/file/linux/hostfileoperations.h"
#include "engine/file/linux/hostfilesystem.h"
#include "game/save/savefile.h"
#include "tests/game/save/savetesting.h"

#include <cerrno>
#include <random>

using namespace Pulpstrike;
using PulpstrikeTest::SaveFolderTest;

namespace
{
const std::string kCorrupt = kCorruptSaveFileName;

// Only the rename fails. All other operations are inherited, so the new contents are written and
// just the step that puts them in place of the old save goes wrong. errno is set as a full disk
// would set it.
class FailingRename : public Vellum::HostFileOperations
{
public:
    bool Rename(const char* from, const char* to) override
    {
        (void)from;
        (void)to;
        errno = ENOSPC;
        return false;
    }
};

} // namespace

TEST_F(SaveFolderTest, AFailedWriteLeavesTheOldSave)
{
    save.highScore[0] = 100;
    ASSERT_TRUE(WriteSaveData(&save));
    const std::string old = SaveText();

    FailingRename failing;
    static_cast<Vellum::FileSystem_Direct*>(mount)->SetFileOperations(&failing);
    save.highScore[0] = 200;
    EXPECT_FALSE(WriteSaveData(&save));
    // The file system holds a pointer to the local object, so it is taken out again before that
    // object goes away and before LoadFresh uses the mount.
    static_cast<Vellum::FileSystem_Direct*>(mount)->SetFileOperations(nullptr);
    EXPECT_TRUE(capture.MessageContains("could not be written; it keeps its old contents"));
    EXPECT_EQ(SaveText(), old);
    // The folder holds the save alone, so the failed write left no temporary file behind.
    EXPECT_EQ(folder.List(), (std::set<std::string>{kSaveFileName}));
    EXPECT_EQ(LoadFresh().highScore[0], 100);
}

TEST_F(SaveFolderTest, ASaveThatCannotBeOpenedForWritingIsReported)
{
    Vellum::FileSystemManager::GetInstance()->Unmount(mount);
    // The fixture's mount is replaced by a read-only one over the same folder, so this write fails
    // when opening the file, earlier than the failing rename above and with another message.
    mount = Vellum::CreateHostFileSystem(folder.Path().c_str(), true); // read only
    Vellum::FileSystemManager::GetInstance()->Mount(mount, Vellum::HashStringNoCase("save"), 1000);
    EXPECT_FALSE(WriteSaveData(&save));
    EXPECT_TRUE(capture.MessageContains("Failed to save the xml document: Couldn't open destination file"));
}

TEST_F(SaveFolderTest, ADamagedSaveIsSetAsideAndTheDefaultsHold)
{
    struct Case
    {
        const char* what;
        std::string text;
        const char* log;
    };
    const Case cases[] = {
        {"not xml", "<save_file version=\"1\" <total", "Error parsing file: FruityMoxySave.xml"},
        {"empty", "", "Error document empty."},
        {"another root", "<settings critical_chance=\"3\"/>", "has no save_file root"},
        {"text only", "just words", "Error parsing file: FruityMoxySave.xml"},
    };
    for (const Case& c : cases)
    {
        // An older set-aside copy is there in each round, so the load has to replace it and not
        // merely create one.
        folder.Put(kCorrupt, "older");
        PutSave(c.text);
        capture.Clear();
        // The load itself must set the flag; the round before has left it true. The capture is
        // cleared for the same reason, so that an earlier round's message cannot satisfy this one.
        gameWork.freshSave = false;
        const SaveData read = LoadFresh();
        EXPECT_FALSE(lastLoad) << c.what;
        EXPECT_TRUE(gameWork.freshSave) << c.what;
        // The foreign root carries critical_chance="3". Getting the default 70 shows that nothing
        // was taken from it.
        EXPECT_EQ(read.critical_chance, 70) << c.what;
        EXPECT_FALSE(folder.Exists(kSaveFileName)) << c.what;
        EXPECT_EQ(folder.Get(kCorrupt), c.text) << c.what; // the older copy is replaced
        EXPECT_TRUE(capture.MessageContains(c.log)) << c.what;
        EXPECT_TRUE(capture.MessageContains("it is kept as \"FruityMoxySave.xml.corrupt\"")) << c.what;
    }
}

TEST_F(SaveFolderTest, EveryTruncationAndRandomDamageLoadsOrIsSetAside)
{
    SaveData record;
    record.AddStat("slices", Vellum::HashStringNoCase("slices"), 41, false, false);
    record.AddStat("all", Vellum::HashStringNoCase("all"), 9000, true, false);
    record.QueueUnlock("3_fruit", Vellum::HashStringNoCase("3_fruit"));
    record.unlocked[5] = AchievementItem{"blade", 0.0f};
    // The game state and the challenge data are written only while a game is stored. Without this
    // flag those parts would be missing from the text, and the damage below would never reach
    // their readers.
    record.hasGameState = true;
    record.typesToPickFrom.count = 2;
    record.typesToPickFrom.values[0] = 1;
    record.typesToPickFrom.values[1] = 2;
    record.wave_info.waves = {{1.0f, 2, {{0.5f, 1}}}};
    EntityResumeRecord fruit;
    fruit.superFruit = SuperFruitSavedState{};
    record.entities = {fruit};
    record.challengeData.groups[0xF0000000u] = {1, 2, 0};
    record.challengeData.hasData = true;
    record.challengeData.tiers.resize(1);
    record.waveCounts[1][4] = 2;
    ASSERT_TRUE(WriteSaveData(&record));
    const std::string good = SaveText();

    // One check: the load either read the file or set it aside with its log line; nothing else is left.
    auto check = [&](const std::string& bytes, const std::string& what) {
        folder.Put(kSaveFileName, bytes);
        std::error_code ignored;
        // The copy from the round before is removed, so one found afterwards comes from this load.
        // The overload with an error code does not throw.
        std::filesystem::remove(folder.Path(kCorrupt), ignored);
        capture.Clear();
        const SaveData read = LoadFresh();
        if (lastLoad)
        {
            EXPECT_TRUE(folder.Exists(kSaveFileName)) << what;
            EXPECT_FALSE(folder.Exists(kCorrupt)) << what;
            // The list has room for 32 values; whatever the damaged text says, the count must not
            // go beyond that.
            EXPECT_LE(read.typesToPickFrom.count, 32u) << what;
        }
        else
        {
            EXPECT_FALSE(folder.Exists(kSaveFileName)) << what;
            EXPECT_EQ(folder.Get(kCorrupt), bytes) << what;
            EXPECT_TRUE(capture.MessageContains("LoadSaveData> Error")) << what;
        }
    };

    // Tries the lengths 0, 7, 14 and so on, from an empty file up to nearly the whole one, which
    // cuts the text inside tags, names and numbers alike.
    for (size_t length = 0; length < good.size(); length += 7)
    {
        check(good.substr(0, length), "truncated to " + std::to_string(length));
    }
    // The fixed seed gives the same damage in each run, so a round named in a failure can be
    // repeated. The generator carries its state from round to round, so the rounds before it must
    // run as well.
    std::mt19937 random(1234);
    for (int round = 0; round < 400; ++round)
    {
        std::string bytes = good;
        const int edits = 1 + int(random() % 4);
        for (int e = 0; e < edits; ++e)
        {
            const size_t at = random() % bytes.size();
            switch (random() % 4)
            {
            case 0:
                bytes[at] = char(random() % 256);
                break;
            case 1:
                bytes.erase(at, 1 + random() % 16);
                break;
            case 2:
                // The literal has twelve characters and its terminator, so % 13 can also insert a
                // zero byte into the text.
                bytes.insert(at, 1, "<>\",=&0-9x\x80\xff"[random() % 13]);
                break;
            default:
                // 200 equal digits make a number far beyond 32 bits, or a name longer than its
                // buffer, depending on where they land.
                bytes.insert(at, std::string(200, char('0' + random() % 10)));
                break;
            }
            // The next edit takes a remainder by the size, which would divide by zero if an erase
            // had removed everything.
            if (bytes.empty())
            {
                bytes = "x";
            }
        }
        check(bytes, "damage round " + std::to_string(round));
    }
}
