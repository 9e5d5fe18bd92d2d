// The equipped blade's hooks on the null audio output: the effects its sound sets and loop start, in order,
// and what the slash and fruit code is told to leave out.
#include "game/items/itemmanager.h"

#include "engine/file/filesystemmanager.h"
#include "engine/file/hostfilesystemfactory.h"
#include "game/save/achievementmanager.h"
#include "tests/engine/file/tempfolder.h"
#include "tests/game/utils/bladesoundtesting.h"

#include <gtest/gtest.h>

using namespace Pulpstrike;

namespace
{
// Loads a small item list with one silent blade and one with sounds, then calls the item manager's
// blade hooks and compares the log of started effects with the expected order. The list goes into
// a temporary folder that is mounted before LoadItems reads it, and the log is cleared after
// loading so that it holds only what the test itself starts. The manager and the file system are
// singletons, so TearDown resets the one and unmounts the folder from the other before the base
// class shuts the sound down.
class BladeHookTest : public PulpstrikeTest::BladeSoundTest
{
protected:
    void SetUp() override
    {
        BladeSoundTest::SetUp();
        // A skip or fatal failure in the base SetUp leaves only that function, so it has to be
        // checked here before anything is loaded.
        if (IsSkipped() || HasFatalFailure())
        {
            return;
        }
        folder.Put("xml/itemList.xml", R"(<itemManagerFile>
  <item name="blade_plain" type="SLASH_MODIFIER" title="T"/>
  <item name="blade_tune" type="SLASH_MODIFIER" title="T">
    <slashModInfo>
      <swipeSounds play_sequentialy="true" loop="bean-lp"><sound>blade-bean-1</sound><sound>blade-bean-2</sound>
        <sound>blade-bean-3</sound></swipeSounds>
      <impactSounds play_ontop="true"><sound>blade-fire-impact-1</sound></impactSounds>
      <comboSounds><sound>Combo-1</sound><sound>Combo-2</sound><sound>Combo-3</sound></comboSounds>
    </slashModInfo>
  </item>
</itemManagerFile>)");
        Vellum::FileSystemManager::GetInstance()->Mount(Vellum::CreateHostFileSystem(folder.Path().c_str(), true),
                                                        Vellum::HashStringNoCase("bladehooktests"), 2000);
        ItemManager::GetInstance().LoadItems();
        log.Clear();
    }
    // GoogleTest calls this even after SetUp returned early, so the reset and the unmount also run
    // when nothing was loaded or mounted.
    void TearDown() override
    {
        ItemManager::GetInstance().Reset();
        Vellum::FileSystemManager::GetInstance()->Unmount(Vellum::HashStringNoCase("bladehooktests"));
        BladeSoundTest::TearDown();
    }
    static ItemManager& items() { return ItemManager::GetInstance(); }

    VellumTest::TempFolder folder;
};
} // namespace

TEST_F(BladeHookTest, TheEquippedBladesSetsPlayInOrderAndSayWhetherTheDefaultSoundStays)
{
    // The first blade has no sounds: the callers play their own.
    EXPECT_FALSE(items().PlayBladeSwipeSound(1.0f, 1.0f));
    EXPECT_FALSE(items().PlayBladeSliceSound(1.0f, 1.0f));
    EXPECT_TRUE(Started().empty());

    ASSERT_TRUE(items().EquipItem(Vellum::HashStringNoCase("blade_tune")));
    EXPECT_TRUE(items().PlayBladeSwipeSound(1.0f, 1.0f));
    EXPECT_TRUE(items().PlayBladeSwipeSound(1.0f, 1.0f));
    // The set has play_ontop, so its sound starts and the result is still false: the caller plays
    // the default impact as well.
    EXPECT_FALSE(items().PlayBladeSliceSound(1.0f, 0.5f)) << "on top of the fruit's own impact";
    // The argument is an index into the combo set: 5 - 3 = 2 is the third sound, Combo-3.
    items().PlayComboSound(5 - 3);
    items().PlayComboSound(9); // past the end: the last
    // The slice and combo sounds in between do not move the swipe set's place: the third swipe
    // plays the third sound.
    EXPECT_TRUE(items().PlayBladeSwipeSound(1.0f, 1.0f));
    EXPECT_EQ(Started(), (std::vector<std::string>{"blade-bean-1", "blade-bean-2", "blade-fire-impact-1",
                                                   "Combo-3", "Combo-3", "blade-bean-3"}));
    EXPECT_FALSE(items().SpawnImpactParticle(nullptr)) << "this blade lists no impact particles";
}

TEST_F(BladeHookTest, TheSwipeLoopFollowsTheStrokeAndStopsWhenTheBladeGoes)
{
    ASSERT_TRUE(items().EquipItem(Vellum::HashStringNoCase("blade_tune")));
    // Setting the intensity and then updating is enough to start the loop; no swipe sound is
    // played for it.
    items().SetSlashIntensity(1.0f);
    items().Update(0.1f);
    EXPECT_EQ(Started(), std::vector<std::string>{"bean-lp"});
    EXPECT_TRUE(sounds->IsEffectPlaying("bean-lp"));
    // Equipping another blade unequips this one, which releases its loop.
    ASSERT_TRUE(items().EquipItem(Vellum::HashStringNoCase("blade_plain")));
    EXPECT_EQ(sounds->GetUsedChannelCount(), 0);
    items().SetSlashIntensity(1.0f);
    items().Update(0.1f);
    EXPECT_EQ(Started().size(), 1u) << "the plain blade has no loop";
    // At shut-down the equipped blade lets its loop go too.
    ASSERT_TRUE(items().EquipItem(Vellum::HashStringNoCase("blade_tune")));
    items().SetSlashIntensity(0.5f);
    items().Update(0.1f);
    // The loop is playing again at this point, so a channel count of 0 shows that deleting the
    // items released it.
    items().DeleteAllItems();
    EXPECT_EQ(sounds->GetUsedChannelCount(), 0);
}
