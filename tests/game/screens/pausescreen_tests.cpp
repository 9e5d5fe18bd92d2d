// The pause screen's quit from a challenge run on the game task with the shipped chapter: the run gives the
// player's own background back before the quit writes the item save.
#include "tests/engine/file/tempfolder.h"
#include "tests/game/challengemode/challengecontroltesting.h"

#include "engine/file/hostfilesystemfactory.h"
#include "game/hud/hud.h"
#include "game/items/itemmanager.h"
#include "game/save/savefile.h"
#include "game/screens/pausescreen.h"

#include <string>

namespace
{
using namespace Pulpstrike;

// Adds the items and a save folder to the challenge fixture. The folder is a temporary one, so the
// item save that the quit writes can be read back as text.
class PauseQuitTest : public PulpstrikeTest::ChallengeRunTest
{
protected:
    void SetUp() override
    {
        ChallengeRunTest::SetUp();
        ItemManager::GetInstance().LoadItems();
        mount = Vellum::CreateHostFileSystem(folder.Path().c_str(), false);
        // Mounted under the save mount's name, so the item manager's save lands in the temporary
        // folder.
        Vellum::FileSystemManager::GetInstance()->Mount(mount, Vellum::HashStringNoCase(kSaveMountName), 5000);
    }
    void TearDown() override
    {
        Vellum::FileSystemManager::GetInstance()->Unmount(mount);
        ItemManager::GetInstance().DeleteAllItems();
        // The pause flag is global and would otherwise stay set for the next test.
        gameWork.paused = false;
        ChallengeRunTest::TearDown();
    }
    // Returns an empty string when nothing is equipped, because ASSERT_STREQ should get text to
    // compare and not a null pointer.
    static const char* EquippedBackground()
    {
        const ItemInfo* item = ItemManager::GetInstance().GetEquipped(kItemBackground);
        return item != nullptr ? item->name.c_str() : "";
    }

    VellumTest::TempFolder folder;
    Vellum::IFileSystem* mount = nullptr;
};

TEST_F(PauseQuitTest, AChallengeQuitLeavesThePlayersOwnBackgroundEquippedInTheItemSave)
{
    // The player's choice has to differ from the tier's "gb_game", or the test couldn't tell
    // whether it was given back.
    ASSERT_TRUE(ItemManager::GetInstance().EquipItem(Vellum::HashStringNoCase("gb_grove")));
    BeginChallenge("Floaters", true);
    ASSERT_STREQ(EquippedBackground(), "gb_game") << "the first tier shows its own background";

    gameWork.paused = true;
    auto* pause = new PauseScreen();
    pause->Init();
    gameWork.hud->AddControl(pause, false);
    bool handled = false;
    pause->OnQuit(nullptr, handled);
    for (int i = 0; i < 240 && GetModeControl() != nullptr; ++i)
    {
        // The quit completes over later updates. At most 240 of them run, four seconds of game
        // time.
        GameTaskUpdate(1.0f / 60.0f, false);
    }
    ASSERT_EQ(GetModeControl(), nullptr) << "the quit reached the menu";
    EXPECT_STREQ(EquippedBackground(), "gb_grove");
    const std::string text = folder.Get(ItemManager::kItemSaveFile);
    const size_t equipped = text.find("<equippedItems>");
    ASSERT_NE(equipped, std::string::npos) << text;
    // Both searches start at the equipped section, so a name that stands earlier in the file
    // doesn't count.
    EXPECT_NE(text.find("name=\"gb_grove\"", equipped), std::string::npos) << text;
    EXPECT_EQ(text.find("name=\"gb_game\"", equipped), std::string::npos) << "the tier's background stays behind";
}
} // namespace
