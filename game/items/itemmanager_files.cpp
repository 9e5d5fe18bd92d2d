// The item manager's files: the item list it reads and the item save it reads and writes.
#include "game/items/itemmanager.h"

#include "engine/debug/debugreport.h"
#include "engine/file/file.h"
#include "engine/tinyxml/xmlfile.h"
#include "engine/types/stringhash.h"
#include "game/core/gamework.h"
#include "game/items/shopnewitem.h"
#include "game/items/slashmodinfo.h"
#include "game/save/achievementmanager.h"
#include "game/save/savedata.h"
#include "game/save/savefile.h"

#include <cstring>
#include <tinyxml.h>

namespace Pulpstrike
{
namespace
{
// The hash of the mount name is computed on the first call and kept, since each access to the item
// save needs it.
Vellum::u32 SaveMountId()
{
    static const Vellum::u32 s_id = Vellum::HashStringNoCase(kSaveMountName);
    return s_id;
}

// The host path of the item save, for messages: built on first use.
const char* ItemSavePath()
{
    static char s_path[kSavePathSize] = {};
    if (s_path[0] == '\0')
    {
        GetSavePath(s_path, ItemManager::kItemSaveFile, kSavePathSize);
    }
    return s_path;
}

// Reads the integer attribute into value; a missing or unreadable one leaves it (the latter logged).
void ReadCounter(const TiXmlElement* root, const char* name, int& value)
{
    // Read into a local first, so that a bad value never reaches the counter. For "-5" the query
    // succeeds but the range check fails: the counter keeps its value and the text is logged. A
    // missing attribute is passed over silently.
    int read = 0;
    const int result = root->QueryIntAttribute(name, &read);
    if (result == TIXML_SUCCESS && read >= 0)
    {
        value = read;
    }
    else if (result != TIXML_NO_ATTRIBUTE)
    {
        DEBUG_LOG("ItemManager::LoadItems> %s: \"%s\" is not a coin count; it is left at %d", ItemSavePath(),
                  name, value);
    }
}
} // namespace

// Fills the containers and gives each slot its default, without running equip hooks; LoadItems
// applies the slots later.
void ItemManager::ReadItemList()
{
    // The old items go before the file is opened, so a list that cannot be read leaves the manager
    // empty, not holding the previous items.
    DeleteAllItems();
    TiXmlDocument document;
    if (!Vellum::XmlLoadFile(document, kItemListFile))
    {
        DEBUG_LOG("ItemManager::LoadItems> %s could not be read; there are no items", kItemListFile);
        return;
    }
    const TiXmlElement* root = document.FirstChildElement("itemManagerFile");
    if (root == nullptr)
    {
        DEBUG_LOG("ItemManager::LoadItems> %s has no itemManagerFile; there are no items", kItemListFile);
        return;
    }
    const SaveData* save = gameWork.saveData;
    const AchievementManager& achievements = AchievementManager::GetInstance();
    for (const TiXmlElement* element = root->FirstChildElement("item"); element != nullptr;
         element = element->NextSiblingElement("item"))
    {
        const int type = ItemTypeFromName(element->Attribute("type"));
        if (type < 0)
        {
            DEBUG_LOG("ItemManager::LoadItems> item \"%s\" has the unknown type \"%s\"; it is skipped",
                      element->Attribute("name") != nullptr ? element->Attribute("name") : "",
                      element->Attribute("type") != nullptr ? element->Attribute("type") : "");
            continue;
        }
        // The type decides the class, and GetEquippedBlade relies on it when it casts. An item
        // skipped further down is freed by this pointer at the end of its pass.
        std::unique_ptr<ItemInfo> item =
            type == kItemSlashModifier ? std::unique_ptr<ItemInfo>(new SlashModInfo()) : std::make_unique<ItemInfo>();
        item->type = type;
        if (!item->Load(element))
        {
            continue;
        }
        // The first item of a name wins. Storing the second under the same hash would free the
        // first, while m_order and perhaps a slot still point to it.
        if (m_all.count(item->nameHash) != 0)
        {
            DEBUG_LOG("ItemManager::LoadItems> a second item named \"%s\" is skipped", item->name.c_str());
            continue;
        }
        // Without save data the status counts as 0. Status 1 makes the item owned. Status 0 with a
        // price of 500 gives an owned, unseen item if no achievement has its hash, and leaves the
        // price at 500 if one does. Any other status keeps what the list says, and so does a free
        // item with status 0.
        const int status = save != nullptr ? save->GetUnlockStatus(item->nameHash) : 0;
        if (status == 1)
        {
            item->coins = ItemInfo::kOwned;
        }
        else if (status == 0 && !achievements.Contains(item->nameHash) && item->coins > 0)
        {
            // Nothing can unlock it: the player owns it, as a new item.
            item->coins = ItemInfo::kOwned;
            item->seen = false;
            MarkShopNewItem();
        }
        // Taken before the move below, which leaves item empty.
        ItemInfo* kept = item.get();
        m_order.push_back(kept);
        m_byType[type][kept->nameHash] = kept;
        m_all[kept->nameHash] = std::move(item);
        // The first kept item of each type becomes the default, so the order of the list matters.
        // ReadItemSave may put another in its place.
        if (m_equipped[type] == nullptr)
        {
            m_equipped[type] = kept;
        }
    }
}

// Must run after ReadItemList, because entries are matched by name hash against the items already
// made. Each early return leaves the coin counters, the ownership and the default equipment as
// they were.
void ItemManager::ReadItemSave()
{
    TiXmlDocument document;
    bool loaded = false;
    // Asked separately from loading, so that a first start without a file gets only a detail
    // message, while a file that is there but cannot be read is logged as a failure.
    const bool exists = Vellum::File::Exists(kItemSaveFile, SaveMountId());
    if (exists)
    {
        Vellum::File file(kItemSaveFile, 0, SaveMountId());
        loaded = Vellum::XmlLoadFile(document, &file);
    }
    if (!loaded && !exists)
    {
        // A first start: the file is written when the items are first saved.
        DEBUG_LOG_DETAIL("Failed to load %s", ItemSavePath());
        return;
    }
    if (!loaded)
    {
        DEBUG_LOG("Failed to load %s", ItemSavePath());
        return;
    }
    const TiXmlElement* root = document.FirstChildElement("item_save_file");
    if (root == nullptr)
    {
        DEBUG_LOG("ItemManager::LoadItems> %s has no item_save_file; nothing is restored", ItemSavePath());
        return;
    }
    ReadCounter(root, "coins", gameWork.coins);
    ReadCounter(root, "coinsTotal", gameWork.coinsTotal);
    ReadCounter(root, "levelStartCoins", gameWork.levelStartCoins);
    if (const TiXmlElement* bought = root->FirstChildElement("boughtItems"))
    {
        for (const TiXmlElement* entry = bought->FirstChildElement("item"); entry != nullptr;
             entry = entry->NextSiblingElement("item"))
        {
            const char* name = entry->Attribute("name");
            // An entry without a name, or one whose item is no longer in the list, is passed over,
            // and the entries after it are still read.
            ItemInfo* item = name != nullptr && name[0] != '\0' ? GetItem(Vellum::HashStringNoCase(name)) : nullptr;
            if (item != nullptr)
            {
                item->coins = ItemInfo::kOwned;
                const char* seen = entry->Attribute("seen");
                // Replaces the flag ReadItemList chose. An entry without "seen", or with anything
                // but exactly "true", makes the item new.
                item->seen = seen != nullptr && std::strcmp(seen, "true") == 0;
            }
        }
    }
    // Has to follow the bought items, since those decide what is usable: an item priced 500 in the
    // list becomes -1 through its bought entry and only then passes the check below.
    if (const TiXmlElement* equipped = root->FirstChildElement("equippedItems"))
    {
        for (const TiXmlElement* entry = equipped->FirstChildElement("item"); entry != nullptr;
             entry = entry->NextSiblingElement("item"))
        {
            const char* name = entry->Attribute("name");
            ItemInfo* item = name != nullptr && name[0] != '\0' ? GetItem(Vellum::HashStringNoCase(name)) : nullptr;
            if (item == nullptr)
            {
                continue;
            }
            if (!item->IsUsable())
            {
                // Only what the player may use is ever written; a priced item here is a damaged save.
                DEBUG_LOG("ItemManager::LoadItems> %s is not the player's; it stays unequipped", name);
                continue;
            }
            // Only the pointer is stored; LoadItems runs the hooks once for the final choice. If
            // two entries have the same type, the later one wins.
            m_equipped[item->type] = item;
        }
    }
}

// Builds the whole document in memory before the file is opened, so nothing on disk is touched
// until the contents are complete.
bool ItemManager::SaveItems()
{
    // Counts attempts, including those that fail further down.
    ++m_saveCount;
    TiXmlDocument document;
    auto* root = new TiXmlElement("item_save_file");
    // LinkEndChild hands the element to its parent, and the document frees the whole tree at the
    // end. That is why the elements made with new here are never deleted.
    document.LinkEndChild(root);
    root->SetAttribute("version", GetProgramVersionText());
    root->SetAttribute("coins", gameWork.coins);
    root->SetAttribute("coinsTotal", gameWork.coinsTotal);
    root->SetAttribute("levelStartCoins", gameWork.levelStartCoins);
    auto* bought = new TiXmlElement("boughtItems");
    root->LinkEndChild(bought);
    for (const ItemInfo* item : m_order)
    {
        // Free items are left out: they have coins 0, not -1, and get that state from the list
        // again at the next load.
        if (item->IsOwned())
        {
            auto* entry = new TiXmlElement("item");
            entry->SetAttribute("name", item->name.c_str());
            entry->SetAttribute("seen", item->seen ? "true" : "false");
            bought->LinkEndChild(entry);
        }
    }
    auto* equipped = new TiXmlElement("equippedItems");
    root->LinkEndChild(equipped);
    for (const ItemInfo* item : m_equipped)
    {
        // A slot can hold an item that still has a price, such as a default taken from the list.
        // It is not written, matching the check ReadItemSave makes.
        if (item != nullptr && item->IsUsable())
        {
            auto* entry = new TiXmlElement("item");
            entry->SetAttribute("name", item->name.c_str());
            equipped->LinkEndChild(entry);
        }
    }

    Vellum::File file(kItemSaveFile, Vellum::File::WRITE | Vellum::File::CREATE | Vellum::File::TRUNCATE,
                      SaveMountId());
    if (!file.Open(nullptr))
    {
        DEBUG_LOG("ItemManager::SaveItems> %s could not be opened for writing; it keeps its old contents",
                  ItemSavePath());
        return false;
    }
    const bool written = Vellum::XmlSaveFile(document, &file);
    // Close is called even after a failed write, and its own result counts too: a document written
    // in full is not saved until the close succeeds.
    const bool committed = file.Close();
    if (!written || !committed)
    {
        DEBUG_LOG("ItemManager::SaveItems> %s could not be written; it keeps its old contents", ItemSavePath());
        return false;
    }
    return true;
}
} // namespace Pulpstrike
