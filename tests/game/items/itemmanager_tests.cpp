// Shop items: the list's defaults and load rules, buying and unlocking, equipping (the blade's look), and
// the item save on a real save folder, with damaged files and a failed write.
#include "game/items/itemmanager.h"
#include "game/items/shopnewitem.h"

#include "engine/file/linux/hostfileoperations.h"
#include "engine/file/linux/hostfilesystem.h"
#include "game/entities/bladesettings.h"
#include "game/items/slashmodinfo.h"
#include "game/utils/particlemanager.h"
#include "tests/game/items/itemtesting.h"
#include "tests/game/utils/particletestfiles.h"

#include <cerrno>
#include <random>

using namespace Pulpstrike;
using PulpstrikeTest::ItemFolderTest;

namespace
{
// A free blade and background first, then priced ones: blade_red and gb_red have achievements of their name,
// blade_lost has none.
const char* kItems =
    "<item name=\"blade_free\" type=\"SLASH_MODIFIER\" title=\"T\" colour=\"10,20,30\"/>"
    "<item name=\"gb_free\" type=\"BACKGROUND\" title=\"T\" texture=\"gb_game\"/>"
    "<item name=\"blade_red\" type=\"slash_modifier\" title=\"T\"><requirements/>"
    "  <slashModInfo type=\"PER_SLASH\" speed=\"2\" texture=\"blades/red\">"
    "    <scales start_thickness=\"2\" length=\"3\"/><colour>255,0,0</colour><colour>1,2,3,4</colour>"
    "  </slashModInfo></item>"
    "<item name=\"gb_red\" type=\"BACKGROUND\" title=\"T\" texture=\"gb_red\"><requirements coins=\"5\"/></item>"
    "<item name=\"blade_lost\" type=\"SLASH_MODIFIER\" title=\"T\"><requirements coins=\"9\"/></item>"
    "<item name=\"hat\" type=\"HAT\" title=\"T\"/>"
    "<item type=\"BACKGROUND\" title=\"T\"/>";

// Adds a fixed item list and a record of the background changes to the item folder fixture. Only
// blade_red and gb_red get an achievement, which decides how priced items load.
class ItemTest : public ItemFolderTest
{
protected:
    void Load()
    {
        PutItems(kItems, {"blade_red", "gb_red"});
        // The setter has to be in place before LoadItems, because loading already equips the first
        // background and reports it.
        items().SetBackgroundSetter(&RecordBackground);
        s_backgrounds.clear();
        items().LoadItems();
    }
    // Writes each call as one string: "gb_game?" asks for the background only when none is set,
    // "gb_red!" forces it, and a null name becomes "(default)".
    static void RecordBackground(const char* name, bool onlyWhenUnset)
    {
        s_backgrounds.push_back(std::string(name != nullptr ? name : "(default)") + (onlyWhenUnset ? "?" : "!"));
    }
    ItemInfo* Item(const char* name) const { return items().GetItem(Id(name)); }

    // Static because the setter is a plain function without an object. It therefore outlives a
    // test, and Load clears it.
    static std::vector<std::string> s_backgrounds;
};
std::vector<std::string> ItemTest::s_backgrounds;

// Fails only the rename, with the error of a full disk, and leaves the other file operations real.
// A save thus gets as far as putting its new contents in place of the old.
class FailingRename : public Vellum::HostFileOperations
{
public:
    bool Rename(const char*, const char*) override
    {
        errno = ENOSPC;
        return false;
    }
};
} // namespace

TEST_F(ItemTest, TheListLoadsInOrderWithItsPricesAndTheFirstOfEachTypeEquipped)
{
    Load();
    // Seven entries are listed; the one of type HAT and the one without a name are left out.
    ASSERT_EQ(items().GetItems().size(), 5u);
    EXPECT_TRUE(capture.MessageContains("unknown type \"HAT\"")) << "an unknown type is skipped with a log";
    EXPECT_TRUE(capture.MessageContains("without its \"name\""));
    EXPECT_TRUE(capture.MessageContains("Failed to load")) << "no item save yet";

    struct Case
    {
        const char* name;
        int coins;
        bool seen;
    };
    // An item without requirements is free, and empty requirements cost 1 coin. The price of 9 on
    // blade_lost is dropped: with no achievement to unlock it, it loads as owned but not yet seen.
    for (const Case& c : {Case{"blade_free", 0, true}, Case{"gb_free", 0, true}, Case{"blade_red", 1, true},
                          Case{"gb_red", 5, true}, Case{"blade_lost", ItemInfo::kOwned, false}})
    {
        ASSERT_NE(Item(c.name), nullptr) << c.name;
        EXPECT_EQ(Item(c.name)->coins, c.coins) << c.name;
        EXPECT_EQ(Item(c.name)->seen, c.seen) << c.name;
    }
    EXPECT_TRUE(Pulpstrike::IsShopNewItemMarked()) << "blade_lost has no achievement that could unlock it";
    // The two free items and the owned blade_lost count as unlocked; blade_red and gb_red still
    // have to be bought.
    EXPECT_EQ(items().CountUnlockedItems(), 3u);
    EXPECT_EQ(items().CountUnseenItems(), 1u);
    EXPECT_EQ(items().GetEquipped(0), Item("blade_free"));
    EXPECT_EQ(items().GetEquipped(1), Item("gb_free"));
    EXPECT_EQ(s_backgrounds, std::vector<std::string>{"gb_game?"}) << "the first shows only over no backdrop";
    EXPECT_STREQ(items().GetEquippedBackground(), "gb_game");

    // A blade without colours takes its item colour; the blade's look reaches the trail when equipped.
    const auto* free = static_cast<SlashModInfo*>(Item("blade_free"));
    // The colour in the list has three parts; the missing alpha becomes 255.
    ASSERT_EQ(free->colours.size(), 1u);
    EXPECT_EQ(free->colours[0], Colour(10, 20, 30, 255));
    EXPECT_EQ(GetBladeSettings().colours[0], Colour(10, 20, 30, 255));
    // The cast holds because the type, written in lower case in the list, still makes a blade
    // item.
    const auto* red = static_cast<SlashModInfo*>(Item("blade_red"));
    EXPECT_EQ(red->colours.size(), 2u);
    EXPECT_EQ(red->trailTexture, "blades/red.tex");
    // EquipItem does not ask for ownership: blade_red still costs 1 coin here and is equipped all
    // the same. EquipIfOwned is the call that checks.
    EXPECT_TRUE(items().EquipItem(Id("blade_red")));
    // A reference, so the checks after SetEquipped below see the changed settings without fetching
    // them again.
    const BladeSettings& trail = GetBladeSettings();
    EXPECT_EQ(trail.colourCount, 2);
    EXPECT_EQ(trail.colourMode, kBladeColourPerSlash);
    EXPECT_FLOAT_EQ(trail.startThickness, 2.0f);
    EXPECT_FLOAT_EQ(trail.length, 3.0f);
    // No blade: the plain trail shape.
    items().SetEquipped(0, nullptr);
    EXPECT_EQ(trail.colourCount, 1);
    EXPECT_FLOAT_EQ(trail.length, 1.0f);
    EXPECT_FLOAT_EQ(trail.startThickness, 1.0f);
    EXPECT_FLOAT_EQ(trail.endThickness, 0.0f);
    EXPECT_FALSE(trail.flipForUpsideDown);
    // A later backdrop always shows.
    EXPECT_TRUE(items().EquipItem(Id("gb_red")));
    EXPECT_EQ(s_backgrounds.back(), "gb_red!");
}

TEST_F(ItemTest, BuyingSpendsThePriceOnlyWhenTheBalanceCoversIt)
{
    Load();
    struct Case
    {
        const char* name;
        int balance;
        bool bought;
        int after;
    };
    // The order matters, since the cases share one manager: gb_red is refused at 4 coins, bought
    // at 5, and refused at 50 because it is owned by then. A free item and an unknown name cannot
    // be bought either, and a refusal leaves the balance alone.
    const Case cases[] = {
        {"gb_red", 4, false, 4}, {"gb_red", 5, true, 0}, {"gb_red", 50, false, 50}, // already owned
        {"blade_free", 50, false, 50}, {"nothing", 50, false, 50}, {"blade_red", 1, true, 0},
    };
    for (const Case& c : cases)
    {
        gameWork.coins = c.balance;
        gameWork.coinsTotal = 100;
        EXPECT_EQ(items().BuyItem(Id(c.name)), c.bought) << c.name << " with " << c.balance;
        EXPECT_EQ(gameWork.coins, c.after) << c.name;
        EXPECT_EQ(gameWork.coinsTotal, 100) << "spending never lowers the coins ever earned";
    }
    EXPECT_TRUE(Item("gb_red")->IsOwned());
    EXPECT_TRUE(items().EquipIfOwned(Id("gb_red")));
    EXPECT_FALSE(items().EquipIfOwned(Id("blade_free"))) << "free, not owned";
    // Unlocking works on an item that is already owned, and it marks it as unseen, although
    // blade_red was loaded as seen.
    EXPECT_TRUE(items().UnlockItem(Id("blade_red")));
    EXPECT_FALSE(Item("blade_red")->seen);
    EXPECT_FALSE(items().UnlockItem(Id("nothing")));
}

TEST_F(ItemTest, OwnedAndEquippedItemsComeBackFromTheSaveFolder)
{
    Load();
    gameWork.coins = 20;
    gameWork.coinsTotal = 70;
    ASSERT_TRUE(items().BuyItem(Id("gb_red")));
    ASSERT_TRUE(items().EquipItem(Id("gb_red")));
    // Set after the purchase, so the saved counters differ from each other: 20 - 5 = 15 coins, 70
    // ever earned and 12 at the level's start. A mix-up between them would show after loading.
    gameWork.levelStartCoins = 12;
    ASSERT_TRUE(items().SaveItems());
    const std::string text = ItemSaveText();
    EXPECT_NE(text.find("<item name=\"blade_lost\" seen=\"false\""), std::string::npos) << text;
    // This search depends on the file's exact layout, a line break and eight spaces after the
    // opening tag. A change to the indentation makes it pass without checking anything.
    EXPECT_EQ(text.find("boughtItems>\n        <item name=\"blade_free\""), std::string::npos);
    EXPECT_EQ(text.find("name=\"blade_free\" seen"), std::string::npos) << "free items are never saved as bought";

    StartAgain();
    EXPECT_EQ(gameWork.coins, 15);
    EXPECT_EQ(gameWork.coinsTotal, 70);
    EXPECT_EQ(gameWork.levelStartCoins, 12);
    EXPECT_TRUE(Item("gb_red")->IsOwned());
    EXPECT_TRUE(Item("gb_red")->seen) << "equipped items are seen";
    EXPECT_EQ(items().GetEquipped(1), Item("gb_red"));
    EXPECT_EQ(items().GetEquipped(0), Item("blade_free"));
    // Items that were not bought take their prices from the list again: 1 for blade_red and 0 for
    // blade_free.
    EXPECT_EQ(Item("blade_red")->coins, 1);
    EXPECT_FALSE(Item("blade_lost")->seen);
    EXPECT_EQ(Item("blade_free")->coins, 0);

    // An equipped item the player does not have (an edited or damaged save) stays unequipped.
    folder.Put(ItemManager::kItemSaveFile, "<item_save_file coins=\"3\"><equippedItems><item name=\"blade_red\"/>"
                                           "<item name=\"nobody\"/></equippedItems></item_save_file>");
    // The save names blade_red as equipped but not as bought. Loading checks ownership, which
    // EquipItem does not, so slot 0 keeps the first blade.
    StartAgain();
    EXPECT_EQ(items().GetEquipped(0), Item("blade_free"));
    EXPECT_EQ(gameWork.coins, 3);
}

TEST_F(ItemTest, AFailedSaveKeepsTheOldFile)
{
    Load();
    gameWork.coins = 7;
    ASSERT_TRUE(items().SaveItems());
    const std::string old = ItemSaveText();
    FailingRename failing;
    // The file system keeps a pointer to a local object, so it must be set back to null before the
    // test ends.
    static_cast<Vellum::FileSystem_Direct*>(mount)->SetFileOperations(&failing);
    gameWork.coins = 8;
    // An EXPECT rather than an ASSERT, so that the next line puts the real file operations back
    // even when this check fails.
    EXPECT_FALSE(items().SaveItems());
    static_cast<Vellum::FileSystem_Direct*>(mount)->SetFileOperations(nullptr);
    EXPECT_TRUE(capture.MessageContains("could not be written; it keeps its old contents"));
    EXPECT_EQ(ItemSaveText(), old);
    // The save file is alone in the folder: the failed write leaves no temporary file behind.
    EXPECT_EQ(folder.List(), (std::set<std::string>{ItemManager::kItemSaveFile}));
}

TEST_F(ItemTest, DamagedFilesGiveALogAndTheDefaults)
{
    Load();
    gameWork.coins = 40;
    ASSERT_TRUE(items().BuyItem(Id("gb_red")));
    ASSERT_TRUE(items().EquipItem(Id("gb_red")));
    ASSERT_TRUE(items().SaveItems());
    // Good copies of both files are kept in memory; the loops below cut or damage these, so no
    // round builds on an earlier round's damage.
    const std::string save = ItemSaveText();
    const std::string list = data.Get("xml/itemList.xml");

    // After each load the manager holds only items of the list, equipped items of their own slots and coin
    // counters that are not negative.
    auto check = [&](const std::string& what) {
        // An ASSERT in this lambda leaves only the lambda, and the loops go on with the next file.
        // An empty slot is allowed, as a broken list may hold no item for it.
        for (int slot = 0; slot < ItemManager::kSlotCount; ++slot)
        {
            const ItemInfo* equipped = items().GetEquipped(slot);
            if (equipped != nullptr)
            {
                ASSERT_EQ(equipped->type, slot) << what;
                // Looking the item up by its hash must give the very same object, which rules out
                // an equipped pointer left over from an earlier load.
                ASSERT_EQ(items().GetItem(equipped->nameHash), equipped) << what;
            }
        }
        ASSERT_GE(gameWork.coins, 0) << what;
        ASSERT_GE(gameWork.coinsTotal, 0) << what;
    };
    // The fixed seed makes every run use the same damage. All rounds draw from this one generator,
    // so repeating a single round needs the draws before it too, and a change in the save's length
    // changes what follows.
    std::mt19937 random(48);
    auto damage = [&](std::string text) {
        // One to four bytes are overwritten with any value from 0 to 255. A byte may happen to get
        // its old value.
        const int edits = 1 + int(random() % 4);
        for (int i = 0; i < edits && !text.empty(); ++i)
        {
            text[random() % text.size()] = char(random() % 256);
        }
        return text;
    };
    // Tries every proper beginning of the save, from the empty file to one byte short of the
    // whole.
    for (size_t length = 0; length < save.size(); ++length)
    {
        // Cleared on every pass, so that the log found below belongs to this cut and not to an
        // earlier one.
        capture.Clear();
        folder.Put(ItemManager::kItemSaveFile, save.substr(0, length));
        StartAgain();
        check("save cut at " + std::to_string(length));
        EXPECT_TRUE(capture.MessageContains("Failed to load") || capture.MessageContains("ItemManager::LoadItems>"))
            << "no log for the save cut at " << length;
    }
    // No log is demanded here, because a changed byte can leave a file that still parses, for
    // example with another digit in a coin count.
    for (int round = 0; round < 300; ++round)
    {
        folder.Put(ItemManager::kItemSaveFile, damage(save));
        StartAgain();
        check("damaged save, round " + std::to_string(round));
    }
    // The list is damaged against an intact save, whose items may then be absent from the list.
    folder.Put(ItemManager::kItemSaveFile, save);
    // Steps of 3 keep the number of reloads down; the cuts still fall inside tags, names and
    // values.
    for (size_t length = 0; length < list.size(); length += 3)
    {
        capture.Clear();
        data.Put("xml/itemList.xml", list.substr(0, length));
        StartAgain();
        check("list cut at " + std::to_string(length));
        EXPECT_GT(capture.Logs() + capture.Warnings(), 0u) << "list cut at " << length;
    }
    for (int round = 0; round < 300; ++round)
    {
        data.Put("xml/itemList.xml", damage(list));
        StartAgain();
        check("damaged list, round " + std::to_string(round));
    }
}

TEST_F(ItemTest, ABladeKeepsTenOfItsKnownImpactParticles)
{
    std::string body = PulpstrikeTest::ParticleTemplateXml("spark", "10");
    // The unknown name comes first, so it would take place 0 if names were counted before being
    // looked up.
    std::string particles = "<particle>unknown</particle>";
    for (int i = 0; i < 12; ++i)
    {
        const std::string name = "burst" + std::to_string(i);
        body += PulpstrikeTest::EmitterXml(name, "5", PulpstrikeTest::ParticleSetXml("spark", "0", "1", "1", "0"));
        particles += "<particle>" + name + "</particle>";
    }
    data.Put("particles/items.xml", PulpstrikeTest::ParticleFileXml(body));
    ParticleManager& manager = ParticleManager::GetInstance();
    // The emitters have to be known before LoadItems, which drops particle names that it cannot
    // find.
    ASSERT_TRUE(manager.Load("particles", "particles/items.xml"));
    PutItems("<item name=\"blade_sparks\" type=\"SLASH_MODIFIER\" title=\"T\"><slashModInfo><impactParticles>" +
             particles + "</impactParticles></slashModInfo></item>");
    items().LoadItems();
    // The list's only blade is equipped by loading, so slot 0 holds it without a call to
    // EquipItem.
    const auto* blade = static_cast<const SlashModInfo*>(items().GetEquipped(0));
    ASSERT_NE(blade, nullptr);
    ASSERT_EQ(blade->impactParticleCount, SlashModInfo::kMaxImpactParticles);
    for (int i = 0; i < SlashModInfo::kMaxImpactParticles; ++i)
    {
        // The first ten known names stay in list order, burst0 to burst9; burst10 and burst11 are
        // dropped.
        EXPECT_EQ(blade->impactParticles[i], Id(("burst" + std::to_string(i)).c_str()));
    }
    const Vector3 where(1.0f, 2.0f, 3.0f);
    EXPECT_TRUE(items().SpawnImpactParticle(&where));
    // A null position is accepted, and the result still says that the blade has impact particles.
    EXPECT_TRUE(items().SpawnImpactParticle(nullptr));
    // The particle manager is a singleton, so its templates would otherwise stay for later tests.
    manager.Unload();
}
