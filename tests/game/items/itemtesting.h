// Test helper of the shop items: a scratch save folder (savetesting.h) and a data folder mounted ahead of
// everything else, where a test writes its own item list and achievement list.
#pragma once

#include "game/items/itemmanager.h"
#include "game/save/achievementmanager.h"
#include "tests/game/save/savetesting.h"

#include <string>

namespace PulpstrikeTest
{
class ItemFolderTest : public SaveFolderTest
{
protected:
    static constexpr const char* kDataMount = "itemtestsdata";

    void SetUp() override
    {
        SaveFolderTest::SetUp();
        dataMount = Vellum::CreateHostFileSystem(data.Path().c_str(), true);
        Vellum::FileSystemManager::GetInstance()->Mount(dataMount, Vellum::HashStringNoCase(kDataMount), 2000);
        Pulpstrike::gameWork.coins = 0;
        Pulpstrike::gameWork.coinsTotal = 0;
        Pulpstrike::gameWork.levelStartCoins = 0;
    }
    void TearDown() override
    {
        items().Reset();
        Pulpstrike::AchievementManager::GetInstance().Release();
        Vellum::FileSystemManager::GetInstance()->Unmount(dataMount);
        SaveFolderTest::TearDown();
    }

    static Pulpstrike::ItemManager& items() { return Pulpstrike::ItemManager::GetInstance(); }
    static Vellum::u32 Id(const char* name) { return Vellum::HashStringNoCase(name); }
    // Writes the item list (its items inside the root) and, when achievements is given, an achievement list
    // of those ids, loaded into the achievement manager.
    void PutItems(const std::string& itemsXml, std::initializer_list<const char*> achievements = {})
    {
        data.Put("xml/itemList.xml", "<itemManagerFile>" + itemsXml + "</itemManagerFile>");
        std::string list = "<achievementManagerFile>";
        for (const char* id : achievements)
        {
            list += std::string("<achievement id=\"") + id +
                    "\" name=\"ACHIEVEMENT_01\" score=\"10\" type=\"TOTAL\" total=\"5\"/>";
        }
        data.Put("xml/achievementList.xml", list + "</achievementManagerFile>");
        Pulpstrike::AchievementManager::GetInstance().Load();
    }
    // Forgets the items and the coins, as a new start of the program, and loads them again.
    void StartAgain()
    {
        items().DeleteAllItems();
        Pulpstrike::gameWork.coins = 0;
        Pulpstrike::gameWork.coinsTotal = 0;
        Pulpstrike::gameWork.levelStartCoins = 0;
        items().LoadItems();
    }
    std::string ItemSaveText() const { return folder.Get(Pulpstrike::ItemManager::kItemSaveFile); }

    VellumTest::TempFolder data;
    Vellum::IFileSystem* dataMount = nullptr; // owned by the manager while mounted
};
} // namespace PulpstrikeTest
