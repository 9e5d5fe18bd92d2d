// The shop over the build's item list and its "shopScreen", with the game task brought up as the program
// does: one row per item in list order, the fade in and the buttons, the selection that follows the list,
// equipping (the item manager's slot, the sound, "equipped_total"), a locked item refused with
// "equip-locked" and a shake, the back bomb's slice out, the buttons' coloured plates in the rendered frame
// and their sizes, the equip fruit changing with the selection, and a row's description and requirement
// text.
#include "tests/engine/file/tempfolder.h"
#include "tests/game/gametask/gametasktesting.h"
#include "tests/game/hud/hudviewtesting.h"

#include "engine/file/filesystemmanager.h"
#include "engine/file/hostfilesystemfactory.h"
#include "engine/types/stringhash.h"
#include "game/save/savefile.h"

#include "game/controls/menubutton.h"
#include "game/controls/scrollingmenu.h"
#include "game/core/gamehelpers.h"
#include "game/core/gamework.h"
#include "game/entities/entitytypes.h"
#include "game/entities/fruit.h"
#include "game/entities/fruitlist.h"
#include "game/gamestartup.h"
#include "game/gametask/gametask.h"
#include "game/hud/hud.h"
#include "game/items/itemmanager.h"
#include "game/save/savedata.h"
#include "game/screens/shoplistitem.h"
#include "game/screens/shopscreen.h"
#include "game/sound/gamesound.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

using Pulpstrike::gameWork;
using Pulpstrike::ItemInfo;
using Pulpstrike::ItemManager;
using Pulpstrike::ShopListItem;
using Pulpstrike::ShopScreen;

namespace
{
class ShopScreenTest : public PulpstrikeTest::GameTaskTestBase
{
protected:
    void SetUp() override
    {
        GameTaskTestBase::SetUp();
        // The pbuffer's own logical display (64 x 32, a 640 x 320 virtual screen), whatever an earlier test
        // set.
        display->SetViewport(0, VellumTest::kPbufferHeight, 0, VellumTest::kPbufferWidth);
        Pulpstrike::RegisterGameComponentBuilders(); // as the game object's start-up does
        Pulpstrike::LoadFruitList();
        ItemManager::GetInstance().LoadItems();
        // Without the achievement list every priced item loads owned and new: as a player's fresh save would
        // have them, priced items are locked again and everything has been seen.
        for (ItemInfo* item : ItemManager::GetInstance().GetItems())
        {
            item->seen = true;
            if (item->IsOwned())
            {
                item->coins = 150;
            }
        }
        gameWork.gameSound = &sound;
        gameWork.stashUnlocked = false;
        ShopScreen::MarkNewItemScroll();
        // The menu buttons' pictures and the plate, as start-up loads them.
        Pulpstrike::MenuButton::LoadTextures();
        Pulpstrike::LoadPaintStroke();
    }
    void TearDown() override
    {
        if (shop != nullptr && !shop->IsFinished())
        {
            gameWork.hud->RemoveControl(shop);
            delete shop;
        }
        gameWork.gameSound = nullptr;
        Pulpstrike::MenuButton::UnloadTextures();
        gameWork.paintStroke = nullptr;
        GameTaskTestBase::TearDown();
        ItemManager::GetInstance().DeleteAllItems();
        Pulpstrike::FreeFruitData();
    }

    ShopScreen* Open()
    {
        shop = new ShopScreen();
        shop->Init();
        gameWork.hud->AddControl(shop, false);
        return shop;
    }
    // Updates of 1/60 s, with the frame time the frame driver would set (the rows' badges and shake run by it).
    void Run(float seconds)
    {
        for (float t = 0.0f; t < seconds; t += 1.0f / 60.0f)
        {
            gameWork.scaledFrameTime = 1.0f / 60.0f;
            Pulpstrike::GameTaskUpdate(1.0f / 60.0f, true);
        }
        gameWork.scaledFrameTime = 0.0f;
    }
    ShopListItem* Row(int index) { return static_cast<ShopListItem*>(shop->GetMenu()->GetItem(index)); }
    // The first row whose item is locked (or unlocked), or null.
    ShopListItem* FindRow(bool locked)
    {
        for (int i = 0; i < shop->GetMenu()->GetItemCount(); ++i)
        {
            if (Row(i)->IsLocked() == locked)
            {
                return Row(i);
            }
        }
        return nullptr;
    }
    // Brings the row to the list's centre and lets the list settle on it.
    void ScrollTo(ShopListItem* row)
    {
        int index = 0;
        while (Row(index) != row)
        {
            ++index;
        }
        shop->GetMenu()->m_scroll.y = -float(index) * ShopListItem::kRowLength;
        Run(1.5f);
    }
    // The first blade that is unlocked and not equipped, made owned; null when the list has none.
    ShopListItem* UnequippedBlade()
    {
        for (int i = 0; i < shop->GetMenu()->GetItemCount(); ++i)
        {
            if (Row(i)->GetItem()->type == Pulpstrike::kItemSlashModifier && !Row(i)->IsEquipped())
            {
                Row(i)->GetItem()->coins = ItemInfo::kOwned;
                return Row(i);
            }
        }
        return nullptr;
    }
    static Pulpstrike::Fruit* CarriedFruit(Pulpstrike::MenuButton* button)
    {
        Pulpstrike::Entity* entity = button != nullptr ? button->GetSpawnedEntity() : nullptr;
        return entity != nullptr && entity->m_type == Pulpstrike::kEntityTypeFruit ? static_cast<Pulpstrike::Fruit*>(entity)
                                                                                   : nullptr;
    }
    static int TypeOf(const char* name) { return Pulpstrike::FruitTypeFromName(Vellum::HashStringNoCase(name), false); }

    size_t Count(const std::string& line) const
    {
        size_t n = 0;
        for (const auto& report : quiet.Reports())
        {
            n += report.message == line ? 1 : 0;
        }
        return n;
    }

    Pulpstrike::GameSound sound;
    ShopScreen* shop = nullptr;
};
} // namespace

TEST_F(ShopScreenTest, OpensWithARowPerItemInListOrderFadesInAndThenOffersTheEquipFruit)
{
    const std::vector<ItemInfo*>& items = ItemManager::GetInstance().GetItems();
    ASSERT_FALSE(items.empty()) << "the build's item list";
    Open();
    ASSERT_NE(shop->GetScreen(), nullptr) << quiet.Interleaved();
    ASSERT_EQ(shop->GetMenu()->GetItemCount(), int(items.size()));
    for (int i = 0; i < int(items.size()); ++i)
    {
        EXPECT_EQ(Row(i)->GetItem(), items[size_t(i)]) << i;
    }
    EXPECT_TRUE(Row(0)->m_firstRow);
    EXPECT_TRUE(Row(int(items.size()) - 1)->m_lastRow);
    EXPECT_EQ(shop->GetSelected(), Row(0));
    // Every item seen: the list starts at the top; the equipped blade and background have their rows.
    EXPECT_FLOAT_EQ(ShopScreen::GetScrollPosition(), 0.0f);
    ASSERT_NE(shop->GetEquippedRow(Pulpstrike::kItemSlashModifier), nullptr);
    EXPECT_EQ(shop->GetEquippedRow(Pulpstrike::kItemSlashModifier)->GetItem(),
              ItemManager::GetInstance().GetEquipped(Pulpstrike::kItemSlashModifier));

    EXPECT_EQ(shop->GetState(), ShopScreen::kStateOpening);
    Run(1.0f);
    EXPECT_EQ(shop->GetState(), ShopScreen::kStateShown);
    EXPECT_FLOAT_EQ(ShopScreen::GetFade(), 1.0f);
    ASSERT_NE(shop->GetBackButton(), nullptr);
    EXPECT_TRUE(shop->GetBackButton()->m_isBackButton);
    // The first row holds the equipped blade: the stamp comes in and no equip fruit is offered.
    EXPECT_EQ(shop->GetStampAngle(), ShopScreen::kStampFullAngle);
    EXPECT_EQ(shop->GetEquipButton(), nullptr);
}

TEST_F(ShopScreenTest, EquippingAnUnlockedBladeFillsItsSlotPlaysTheSwordSoundAndCounts)
{
    Open();
    int index = -1;
    for (int i = 0; i < shop->GetMenu()->GetItemCount() && index < 0; ++i)
    {
        if (Row(i)->GetItem()->type == Pulpstrike::kItemSlashModifier && !Row(i)->IsEquipped())
        {
            index = i;
        }
    }
    ASSERT_GE(index, 0);
    ShopListItem* row = Row(index);
    ItemInfo* blade = row->GetItem();
    blade->coins = ItemInfo::kOwned;
    shop->GetMenu()->m_scroll.y = -float(index) * ShopListItem::kRowLength;
    Run(1.5f);
    ASSERT_EQ(shop->GetSelected(), row) << "the selection follows the row at the list's centre";
    ASSERT_NE(shop->GetEquipButton(), nullptr) << "an unlocked, unequipped selection offers the fruit";
    EXPECT_EQ(shop->GetStampAngle(), 0);

    shop->Equip();
    EXPECT_EQ(ItemManager::GetInstance().GetEquipped(Pulpstrike::kItemSlashModifier), blade);
    {
        // The item save the game writes with its saved state names the new blade among the equipped items.
        VellumTest::TempFolder folder;
        Vellum::IFileSystem* mount = Vellum::CreateHostFileSystem(folder.Path().c_str(), false);
        Vellum::FileSystemManager::GetInstance()->Mount(mount, Vellum::HashStringNoCase(Pulpstrike::kSaveMountName),
                                                        5000);
        EXPECT_TRUE(ItemManager::GetInstance().SaveItems());
        Vellum::FileSystemManager::GetInstance()->Unmount(mount);
        const std::string text = folder.Get(ItemManager::kItemSaveFile);
        const size_t equipped = text.find("<equippedItems>");
        ASSERT_NE(equipped, std::string::npos) << text;
        EXPECT_NE(text.find("name=\"" + blade->name + "\"", equipped), std::string::npos) << text;
    }
    EXPECT_TRUE(row->IsEquipped());
    EXPECT_TRUE(blade->seen) << "equipping marks the item seen";
    EXPECT_EQ(save.GetStat("equipped_total"), 1);
    EXPECT_EQ(Count("SFXPlay: equip-new-sword"), 1u);
    EXPECT_FLOAT_EQ(shop->GetEquipCooldown(), ShopScreen::kEquipCooldown);
    // Now equipped: the stamp comes in within 0.15 s of the cooldown's end.
    Run(0.5f);
    EXPECT_EQ(shop->GetStampAngle(), ShopScreen::kStampFullAngle);
}

TEST_F(ShopScreenTest, TheBackAndEquipPlatesShowInTheirColoursInTheRenderedFrame)
{
    // A plate is drawn under its label, which the game's big font writes; the main menu is away while the
    // shop is open.
    Pulpstrike::LoadFonts();
    gameWork.mainScreen->Hide();
    Open();
    Run(1.0f);
    ShopListItem* blade = UnequippedBlade();
    ASSERT_NE(blade, nullptr);
    ScrollTo(blade);
    ASSERT_NE(shop->GetEquipButton(), nullptr);
    ASSERT_NE(shop->GetBackButton(), nullptr);
    display->BeginFrame();
    Pulpstrike::GameTaskRender(1.0f / 60.0f, true);
    // How far a colour channel stands above the other two, at its most over a plate's 130 x 32 body (the
    // back plate's centred at (180, -112) on the pbuffer's 640 x 320 screen, the equip plate's at (175, 0)).
    const auto most = [](float cx, float cy, int channel)
    {
        int best = -255;
        for (float y = cy - 15.0f; y <= cy + 15.0f; y += 10.0f)
        {
            for (float x = cx - 60.0f; x <= cx + 60.0f; x += 10.0f)
            {
                const std::array<int, 4> p = PulpstrikeTest::HUDPixel(x, y);
                best = std::max(best, p[channel] - std::max(p[(channel + 1) % 3], p[(channel + 2) % 3]));
            }
        }
        return best;
    };
    const int backRed = most(180.0f, -112.0f, 0);
    const int equipGreen = most(175.0f, 0.0f, 1);
    display->EndFrame();
    Pulpstrike::ReleaseFonts();
    EXPECT_GT(backRed, 80) << "the back plate's body (170, 15, 15)";
    EXPECT_GT(equipGreen, 30) << "the equip plate's body (30, 90, 30)";
}

TEST_F(ShopScreenTest, ScrolledRowsAreDrawnInsideTheListPanelAndNeverOverItsBorder)
{
    Pulpstrike::LoadFonts();
    gameWork.mainScreen->Hide();
    Open();
    Run(1.0f);
    Pulpstrike::ScrollingMenu* list = shop->GetMenu();
    ASSERT_GE(list->GetItemCount(), 4);
    // The panel's pixels (columns 2 to 39 of the 640-unit-wide virtual screen, ten units a pixel), row by row
    // from the top: its border lies on the top two rows (the screen's top 20 units; the border's inner edge
    // 18 units down), its inside below them.
    const auto panel = [&](bool withList)
    {
        list->m_active = withList;
        display->BeginFrame();
        Pulpstrike::GameTaskRender(1.0f / 60.0f, true);
        std::vector<std::array<int, 4>> border;
        std::vector<std::array<int, 4>> inside;
        for (int y = VellumTest::kPbufferHeight - 1; y >= 0; --y)
        {
            for (int x = 2; x < 40; ++x)
            {
                (y >= VellumTest::kPbufferHeight - 2 ? border : inside)
                    .push_back(VellumTest::ReadPixel(x, y));
            }
        }
        display->EndFrame();
        list->m_active = true;
        return std::make_pair(border, inside);
    };
    // Scrolled to each row from the third on, a row lies across the border (the row two above the resting
    // one).
    for (int index = 2; index < std::min(list->GetItemCount(), 5); ++index)
    {
        ScrollTo(Row(index));
        const auto [border, inside] = panel(true);
        const auto [borderWithout, insideWithout] = panel(false);
        EXPECT_EQ(border, borderWithout)
            << "scrolled to row " << index << ", a row is drawn over the panel's border";
        EXPECT_NE(inside, insideWithout) << "scrolled to row " << index << ", the rows show inside the panel";
    }
    Pulpstrike::ReleaseFonts();
}

TEST_F(ShopScreenTest, TheButtonsAreEnlargedAndTheEquipFruitChangesInPlaceWithTheSelection)
{
    Open();
    Run(1.0f);
    Pulpstrike::MenuButton* back = shop->GetBackButton();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->m_texture.Get(), gameWork.paintStroke.Get()) << "the menus' plate";
    // The bomb's size (twice the fruit list's bomb size) half as large again, then a fifth larger; the bomb
    // itself a fifth larger than a menu bomb (0.85 of its own).
    const float bombSize = 2.0f * (gameWork.bombSize > 0.0f ? gameWork.bombSize : 50.0f);
    EXPECT_NEAR(back->m_size.x, bombSize * 1.5f * 1.2f, 1e-3f);
    ASSERT_NE(back->GetEntity(), nullptr);
    EXPECT_NEAR(back->GetEntity()->m_scale.x, gameWork.bombSize * 0.01f * 0.85f * 1.2f, 1e-4f);

    ShopListItem* blade = UnequippedBlade();
    ShopListItem* locked = FindRow(true);
    ASSERT_NE(blade, nullptr);
    ASSERT_NE(locked, nullptr);
    ScrollTo(blade);
    Pulpstrike::MenuButton* equip = shop->GetEquipButton();
    ASSERT_NE(equip, nullptr);
    Pulpstrike::Fruit* fruit = CarriedFruit(equip);
    ASSERT_NE(fruit, nullptr);
    EXPECT_EQ(fruit->GetFruitType(), TypeOf("mango"));
    EXPECT_NEAR(fruit->m_scale.x, fruit->m_baseScale.x * 1.2f, 1e-5f) << "a fifth larger, at full size";
    EXPECT_NEAR(equip->m_size.x, fruit->m_baseScale.x * 200.0f * 1.5f * 1.2f, 1e-3f);
    const float spin = fruit->m_spin[0].y;
    EXPECT_GE(std::fabs(spin), 2.0f) << "a fresh spin of 2 to 4 either way";
    EXPECT_LE(std::fabs(spin), 4.0f);

    // A locked selection while the list rests: the same button, its fruit now a smaller black pineapple.
    shop->SelectItem(locked);
    EXPECT_EQ(shop->GetEquipButton(), equip);
    EXPECT_EQ(CarriedFruit(equip), fruit);
    EXPECT_EQ(fruit->GetFruitType(), TypeOf("black_pineapple"));
    EXPECT_NEAR(fruit->m_scale.x, fruit->m_baseScale.x * 0.8f, 1e-5f);
    // The button's own update (the shop's selection poll would put the centred row back).
    equip->Update(1.0f / 60.0f);
    EXPECT_NEAR(fruit->m_scale.x, fruit->m_baseScale.x * 0.8f, 1e-5f) << "the button holds it at its new size";
    // And back: a mango at its own size.
    shop->SelectItem(blade);
    EXPECT_EQ(CarriedFruit(equip), fruit);
    EXPECT_EQ(fruit->GetFruitType(), TypeOf("mango"));
    equip->Update(1.0f / 60.0f);
    EXPECT_NEAR(fruit->m_scale.x, fruit->m_baseScale.x, 1e-5f);
}

TEST_F(ShopScreenTest, ALockedItemIsNeverEquippedItsTapAndItsFruitPlayEquipLockedAndShakeTheRow)
{
    Open();
    Run(1.0f);
    ShopListItem* locked = FindRow(true);
    ASSERT_NE(locked, nullptr) << "the build's list has priced items";
    ShopListItem* unlocked = FindRow(false);
    ASSERT_NE(unlocked, nullptr);
    ItemInfo* before = ItemManager::GetInstance().GetEquipped(locked->GetItem()->type);

    shop->OnRowPressed(unlocked);
    EXPECT_EQ(Count("SFXPlay: equip-locked"), 0u) << "an unlocked row's tap does nothing";
    shop->OnRowPressed(locked);
    EXPECT_EQ(Count("SFXPlay: equip-locked"), 1u);
    EXPECT_FLOAT_EQ(locked->GetShakeTimer(), ShopListItem::kShakeTime);

    // Brought to the list's centre, the locked row is the selection and gets the equip fruit (a black
    // pineapple); slicing it is refused the same way.
    locked->SetShakeTimer(0.0f);
    int index = 0;
    while (Row(index) != locked)
    {
        ++index;
    }
    shop->GetMenu()->m_scroll.y = -float(index) * ShopListItem::kRowLength;
    Run(1.0f);
    ASSERT_EQ(shop->GetSelected(), locked);
    ASSERT_NE(shop->GetEquipButton(), nullptr);
    shop->Equip();
    EXPECT_EQ(Count("SFXPlay: equip-locked"), 2u);
    EXPECT_FLOAT_EQ(locked->GetShakeTimer(), ShopListItem::kShakeTime);
    EXPECT_EQ(ItemManager::GetInstance().GetEquipped(locked->GetItem()->type), before);
    EXPECT_EQ(save.GetStat("equipped_total"), 0);

    // The shake runs down by the frame time.
    locked->SetShakeTimer(ShopListItem::kShakeTime);
    Run(0.3f);
    EXPECT_LE(locked->GetShakeTimer(), 0.0f);
}

TEST_F(ShopScreenTest, AShopStillOpenWhenTheGameEndsGoesAfterTheUiWithoutTouchingItsScreen)
{
    // The game ends with the shop open: the game task's exit destroys the UI, and only then does the HUD
    // delete the shop, whose screen went with the UI (the sanitized build sees a touch of it).
    Open();
    Run(1.0f);
    ASSERT_NE(shop->GetBackButton(), nullptr);
    shop = nullptr; // the HUD owns it from here: the fixture's exit of the game task deletes it
}

TEST_F(ShopScreenTest, EscapeSlicesTheBackBombAndTheShopFadesOutAndFinishes)
{
    Open();
    Run(1.0f);
    ASSERT_NE(shop->GetBackButton(), nullptr);
    Run(0.3f); // the button grows in
    gameWork.cancelRequested = true;
    Pulpstrike::GameTaskUpdate(1.0f / 60.0f, true);
    gameWork.cancelRequested = false;
    EXPECT_EQ(shop->GetState(), ShopScreen::kStateClosing) << quiet.Interleaved().substr(0, 3000);
    EXPECT_EQ(Count("SFXPlay: menu-bomb"), 1u);
    ShopScreen* closing = shop;
    Run(0.6f);
    // Finished: the HUD deleted it.
    bool present = false;
    for (Pulpstrike::HUDControl* control : gameWork.hud->GetControls())
    {
        present = present || control == closing;
    }
    EXPECT_FALSE(present);
    shop = nullptr;
    EXPECT_FLOAT_EQ(ShopScreen::GetFade(), 0.0f);
}

TEST_F(ShopScreenTest, ANewUnlockOpensTheListAtTheFirstUnseenRowAndAReopeningWhereItWasLeft)
{
    const std::vector<ItemInfo*>& items = ItemManager::GetInstance().GetItems();
    ASSERT_GE(items.size(), 4u);
    ItemManager::GetInstance().UnlockItem(items[3]->nameHash);
    EXPECT_GT(ShopScreen::GetScrollPosition(), 0.0f) << "the unlock asks for a new placement";
    Open();
    EXPECT_FLOAT_EQ(ShopScreen::GetScrollPosition(), -3.0f * ShopListItem::kRowLength);
    gameWork.hud->RemoveControl(shop);
    delete shop;
    shop = nullptr;

    Open();
    EXPECT_FLOAT_EQ(ShopScreen::GetScrollPosition(), -3.0f * ShopListItem::kRowLength) << "remembered";
}

TEST(ShopListItemText, ARequirementTakesTheCountInItsFirstIntegerPlaceholderOnly)
{
    const struct
    {
        const char* format;
        int count;
        const char* shown;
    } cases[] = {
        {"Slice %d more melons.", 3, "Slice 3 more melons."},
        {"%d of %d done", 2, "2 of %d done"},
        {"%i left", 7, "7 left"},
        {"100%% juicy %s %n %x", 1, "100% juicy %s %n %x"},
        {"No number here", 5, "No number here"},
        {"Trailing %", 5, "Trailing %"},
    };
    for (const auto& c : cases)
    {
        char out[ShopListItem::kDescriptionSize];
        ShopListItem::FormatRequirement(out, c.format, c.count);
        EXPECT_STREQ(out, c.shown) << c.format;
    }
    // A long requirement is cut, never written past the row's text.
    const std::string longText(2000, 'x');
    char out[ShopListItem::kDescriptionSize];
    ShopListItem::FormatRequirement(out, (longText + "%d").c_str(), 1);
    EXPECT_EQ(std::string(out).size(), size_t(ShopListItem::kDescriptionSize - 1));
}

TEST_F(ShopScreenTest, ALockedRowCountsDownItsStatisticAndUsesTheSingularTextForOne)
{
    ItemInfo item;
    item.name = "test_item";
    item.coins = 100;
    item.requirementText = "Cut %d more apples";
    item.singular = "Cut one more apple";
    item.total = "apple_total";
    item.countDownFrom = 10;
    const struct
    {
        int value;
        const char* shown;
    } cases[] = {{12, "Cut 0 more apples"}, {9, "Cut one more apple"}, {4, "Cut 6 more apples"}};
    for (const auto& c : cases)
    {
        save.SetStat("apple_total", c.value, true, false);
        ShopListItem row;
        row.Setup(&item, nullptr);
        EXPECT_STREQ(row.GetDescriptionText(), c.shown) << c.value;
        EXPECT_TRUE(row.IsLocked());
    }
    gameWork.stashUnlocked = true;
    item.description = "A plain test blade";
    ShopListItem row;
    row.Setup(&item, nullptr);
    EXPECT_FALSE(row.IsLocked()) << "the developer switch unlocks the stash";
    EXPECT_STREQ(row.GetDescriptionText(), "A plain test blade");
    gameWork.stashUnlocked = false;
}
