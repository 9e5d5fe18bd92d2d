// The shipped achievement list, read from the build's data with its string table and badges.
#include "engine/file/file.h"
#include "engine/tinyxml/xmlfile.h"
#include "engine/types/stringhash.h"
#include "game/core/achievementinfo.h"
#include "game/hud/notificationcontrol.h"
#include "game/modes/gamescore.h"
#include "game/save/achievementmanager.h"
#include "game/utils/stringtables.h"
#include "tests/engine/texture/texturedraw.h"
#include "tests/game/builddatamount.h"
#include "tests/game/core/gameworktesting.h"
#include "tests/support/reportcapture.h"

#include <memory>
#include <set>
#include <tinyxml.h>

using namespace Pulpstrike;

namespace
{
class ShippedAchievementListTest : public VellumTest::TextureGLTest
{
protected:
    void SetUp() override
    {
        VellumTest::TextureGLTest::SetUp();
        // A failed assertion in the base set-up only leaves that function, so it has to be looked
        // for here. Otherwise the achievements would load without what the base class was to
        // prepare.
        if (HasFatalFailure())
        {
            return;
        }
        // The game state is reset before the save is attached, so that the reset cannot drop the
        // pointer again.
        PulpstrikeTest::ResetTestedGameWork();
        gameWork.saveData = &save;
        ASSERT_TRUE(PulpstrikeTest::BuildDataMount::Has("xml/achievementList.xml"))
            << "the build's data is missing from " << PulpstrikeTest::BuildDataMount::Folder()
            << " (bash scripts/build copies it)";
        // The order matters: the mount makes the data readable, the string tables come from it,
        // and the achievements load last because their descriptions are expected as texts and not
        // as keys.
        mount = std::make_unique<PulpstrikeTest::BuildDataMount>("achievementlisttests");
        LoadStringTables();
        AchievementManager::GetInstance().Load();
    }
    // Undoes the set-up in reverse, so the list goes before the tables and the tables before the
    // mount. This also runs when the set-up stopped early; the mount may then be null, and
    // resetting it does nothing.
    void TearDown() override
    {
        AchievementManager::GetInstance().Release();
        UnloadStringTables();
        mount.reset();
        PulpstrikeTest::ResetTestedGameWork();
        VellumTest::TextureGLTest::TearDown();
    }

    // Being a member, it exists before SetUp runs, so it also captures what is reported while the
    // list loads.
    VellumTest::ReportCapture log;
    // The game state points at this save during a test. The reset in TearDown comes before the
    // member is destroyed.
    SaveData save;
    std::unique_ptr<PulpstrikeTest::BuildDataMount> mount;
};
} // namespace

TEST_F(ShippedAchievementListTest, EveryEntryHasItsBadgeTextsAndSocialId)
{
    const AchievementManager& manager = AchievementManager::GetInstance();
    ASSERT_GE(manager.GetLoadOrder().size(), 20u);
    EXPECT_EQ(log.Assertions(), 0u) << log.Output();
    int perType[AchievementManager::kTypeCount] = {};
    // The names are kept as hashes that ignore case, the same form as the achievement ids, so an
    // id finds its item however either is written.
    std::set<Vellum::u32> shopItems;
    TiXmlDocument items;
    ASSERT_TRUE(Vellum::XmlLoadFile(items, "xml/itemList.xml"));
    for (const TiXmlElement* item = items.RootElement()->FirstChildElement("item"); item != nullptr;
         item = item->NextSiblingElement("item"))
    {
        shopItems.insert(Vellum::HashStringNoCase(item->Attribute("name")));
    }
    for (const Vellum::u32 id : manager.GetLoadOrder())
    {
        const AchievementInfo& info = *manager.Find(id);
        SCOPED_TRACE(info.id);
        // Ids starting with a digit are the network's achievements; the challenge chapter's two named ones are
        // the game's own; the others unlock the shop item they name.
        const bool named = std::string(info.id).rfind("bandito_", 0) == 0;
        // A digit first, as in "10_devoted", asks for a social id. An id like "gb_dusk" has to be
        // found among the shop items, and one starting with "bandito_" skips both checks.
        if (info.id[0] >= '0' && info.id[0] <= '9')
        {
            EXPECT_STRNE(manager.GetSocialId(id), "");
        }
        else if (!named)
        {
            EXPECT_NE(shopItems.find(id), shopItems.end()) << "names no item of xml/itemList.xml";
        }
        EXPECT_TRUE(info.texture) << "no badge";
        ASSERT_FALSE(info.descriptionKey.empty());
        EXPECT_NE(gameWork.stringTables.FindKey(info.descriptionKey.c_str()), nullptr);
        EXPECT_STRNE(info.displayName, "");
        EXPECT_NE(info.description, info.descriptionKey); // a text of its own, not the key
        // Asserted because the type is used as an index on the next line, where a negative one
        // would write outside the array.
        ASSERT_GE(info.type, 0);
        ++perType[info.type];
    }
    // Only the types listed here must occur, each at least twice, so the shipped list exercises
    // each of these rules with more than a single entry.
    for (const int type :
         {AchievementManager::kTotal, AchievementManager::kScore, AchievementManager::kScoreUnsullied,
          AchievementManager::kSpecific, AchievementManager::kConsecutive,
          AchievementManager::kConsecutiveAny, AchievementManager::kCombo, AchievementManager::kSpecificOrder,
          AchievementManager::kBonusAchieved, AchievementManager::kQuickShot})
    {
        EXPECT_GE(perType[type], 2) << "type " << type;
    }
    EXPECT_TRUE(Vellum::File::Exists("textures/hud/hud_unlocked_dialog.tex"));
    EXPECT_TRUE(Vellum::File::Exists("textures/hud/pointscircle.tex"));
}

TEST_F(ShippedAchievementListTest, ThePopUpTextsArePreparedForEveryEntry)
{
    AchievementManager& manager = AchievementManager::GetInstance();
    // The titles are looked up by id afterwards, so they have to be prepared first.
    manager.PrepareNotificationTexts();
    for (const Vellum::u32 id : manager.GetLoadOrder())
    {
        const char* title = NotificationControl::GetPreparedTitle(id);
        // Has to hold before the text comparison, which is meant to compare a real title with the
        // entry's own name.
        ASSERT_NE(title, nullptr);
        EXPECT_STREQ(title, manager.Find(id)->displayName);
    }
    EXPECT_STREQ(NotificationControl::GetPreparedTitle(Vellum::HashStringNoCase("01_first_cuts")),
                 "Fresh Start");
}

TEST_F(ShippedAchievementListTest, PlayUnlocksThemByTheCountsItKeeps)
{
    AchievementManager& manager = AchievementManager::GetInstance();
    // Reads the state straight from the save: 0 while nothing has been unlocked, and 2 once the
    // achievement is queued.
    const auto status = [&](const char* id) { return save.GetUnlockStatus(Vellum::HashStringNoCase(id)); };
    gameWork.gameMode = 0;
    // Points scored over the games: the lifetime total reaches the first TOTAL achievement.
    for (int i = 0; i < 49; ++i)
    {
        // The 49 single points stop one short of the threshold, so the next point alone shows that
        // it lies at exactly 50.
        AddScore(1, 0, true);
    }
    EXPECT_EQ(status("01_first_cuts"), 0);
    AddScore(1, 0, true);
    EXPECT_EQ(status("01_first_cuts"), 2) << "queued at 50 points in all";

    // Finished games: the fifth unlocks the dusk backdrop; the classic and challenge counts their own.
    const Vellum::u32 games = Vellum::HashStringNoCase("games");
    for (int game = 1; game <= 5; ++game)
    {
        // Checked before the game is counted, so the pass for game 5 still sees only four finished
        // games. The unlock must come from the fifth.
        EXPECT_EQ(status("gb_dusk"), 0) << game;
        save.AddStat("games", games, 1, true, true);
    }
    EXPECT_EQ(status("gb_dusk"), 2);
    for (const char* id : {"10_devoted", "blade_bean"})
    {
        EXPECT_EQ(status(id), 0) << id;
        // A status of 0 alone would also fit an id that is not in the list. This check makes it
        // mean known but still locked.
        EXPECT_TRUE(manager.Contains(Vellum::HashStringNoCase(id)));
    }
    const Vellum::u32 classic = Vellum::HashStringNoCase("desperadoGamesFinished");
    // The last argument is false here, and the achievement is then checked by hand with the new
    // total of 25. The "games" count above passes true and needs no such call.
    save.AddStat("desperadoGamesFinished", classic, 25, true, false);
    manager.CheckSpecific(save.GetStat(classic), classic);
    EXPECT_EQ(status("10_devoted"), 2);

    // A quick cut and a share each have their own.
    manager.CheckQuickShot(0.2f);
    // One cut time of 0.2 meets both quick-cut achievements at once, so a single call may unlock
    // more than one entry.
    EXPECT_EQ(status("24_lightning_hands"), 2);
    EXPECT_EQ(status("23_quick_draw"), 2);
    // A total of one is enough here. As with "games", adding to the count is all it takes to
    // unlock the entry.
    save.AddStat("twitterface_posts_total", Vellum::HashStringNoCase("twitterface_posts_total"), 1, true, true);
    EXPECT_EQ(status("11_town_crier"), 2);
}
