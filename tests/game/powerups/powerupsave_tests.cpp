// The running powers through the real save file: written with the save data's "powers" element and read
// back, also when the save file is read before the power-up list is loaded, as at start-up.
#include "tests/game/powerups/poweruptesting.h"
#include "tests/game/save/savetesting.h"

#include "game/powerups/gamemodifier.h"

namespace
{
using namespace Pulpstrike;
using PulpstrikeTest::PowerXml;
using PulpstrikeTest::TimeModXml;

// Writes a game with running powers through WriteSaveData and reads it into a second record with
// LoadSaveData, once with the power-up list loaded again first and once with the list following
// the read. Both tests build the file with WriteGameWithPowers and judge the result with
// ExpectSlowmoBack. The manager is one shared instance, so it is released between writing and
// reading: what runs afterwards can only come from the file.
class PowerUpSaveTest : public PulpstrikeTest::SaveFolderTest
{
protected:
    void SetUp() override
    {
        SaveFolderTest::SetUp();
        manager().Release();
        manager().SetPowerUpDtScale(1.0f);
        save.timer = 60.0f;
    }
    void TearDown() override
    {
        manager().Release();
        manager().ResetFrame();
        SaveFolderTest::TearDown();
    }
    static PowerUpManager& manager() { return PowerUpManager::GetInstance(); }
    void PutList()
    {
        // Only slowmo carries purchase_info, and that difference decides which power the file
        // brings back.
        files.Put(PowerUpManager::kPowerUpListFile,
                  "<powerInfoFile>" + PowerXml("freeze", "single=\"true\"", TimeModXml(8.0f)) +
                      PowerXml("slowmo", "", "<purchase_info games=\"2\" cost=\"40\"/>" + TimeModXml(5.0f)) +
                      "</powerInfoFile>");
        manager().Load();
    }
    // A game in progress with freeze and a bought slowmo running, written to the save file.
    void WriteGameWithPowers()
    {
        PutList();
        gameWork.coins = 100;
        for (const char* name : {"freeze", "slowmo"})
        {
            ASSERT_NE(manager().ActivatePower(Vellum::HashStringNoCase(name), Vector3(0.0f, 0.0f, 0.0f), nullptr),
                      nullptr);
        }
        // 90 frames of 1/60 s take 1.5 s off slowmo's 5 s; the summed float steps end just under
        // 3.5, hence the text 3.49. Freeze has not used up its 8 s, so its later absence is not a
        // matter of running out.
        for (int frame = 0; frame < 90; ++frame)
        {
            manager().Update(1.0f / 60.0f);
        }
        save.hasGameState = true;
        ASSERT_TRUE(WriteSaveData(&save));
        EXPECT_NE(SaveText().find("<power name=\"slowmo\" time=\"3.49"), std::string::npos) << SaveText();
    }
    static void ExpectSlowmoBack()
    {
        EXPECT_EQ(manager().IsPowerActive(Vellum::HashStringNoCase("freeze")), nullptr) << "timed: not restored";
        ASSERT_EQ(manager().GetActive().size(), 1u);
        const PowerUp* slowmo = manager().GetActive()[0];
        EXPECT_STREQ(slowmo->GetName(), "slowmo");
        EXPECT_NEAR(slowmo->GetModifiers()[0]->GetTimeRemaining(), 3.5f, 1e-3f);
        // 100 coins less the price of 40; charging again on the read would leave 20.
        EXPECT_EQ(gameWork.coins, 60) << "not paid again";
    }

    VellumTest::UIDataFiles files;
};

TEST_F(PowerUpSaveTest, ABoughtPowerComesBackFromTheSaveFileAndATimedOneDoesNot)
{
    WriteGameWithPowers();
    manager().Release();
    PutList();
    SaveData reread;
    gameWork.saveData = &reread;
    EXPECT_TRUE(LoadSaveData(&reread));
    ExpectSlowmoBack();
    // reread dies with this scope, before TearDown runs, so the global has to point at the
    // fixture's record again.
    gameWork.saveData = &save;
}

TEST_F(PowerUpSaveTest, PowersReadBeforeTheListComeBackWhenItLoads)
{
    WriteGameWithPowers();
    manager().Release();
    SaveData reread;
    gameWork.saveData = &reread;
    EXPECT_TRUE(LoadSaveData(&reread));
    // Without definitions nothing can start yet; the powers read are held until the Load inside
    // PutList.
    EXPECT_TRUE(manager().GetActive().empty());
    PutList();
    ExpectSlowmoBack();
    gameWork.saveData = &save;
}
} // namespace
