// The shop's opening, its states, the selection and the back and equip buttons.
#include "game/screens/shopscreen.h"

#include "engine/debug/debugreport.h"
#include "engine/math/enginemath_common.h"
#include "engine/types/stringhash.h"
#include "engine/userinterface/component.h"
#include "engine/userinterface/userinterfacemanager.h"
#include "game/controls/menubutton.h"
#include "game/controls/scrollingmenu.h"
#include "game/core/gamehelpers.h"
#include "game/core/gamework.h"
#include "game/core/screencache.h"
#include "game/core/transitioncurve.h"
#include "game/entities/entitytypes.h"
#include "game/entities/fruit.h"
#include "game/entities/fruitlist.h"
#include "game/entities/splatpool.h"
#include "game/hud/hud.h"
#include "game/hud/tutorialcontrol.h"
#include "game/items/itemmanager.h"
#include "game/items/shopnewitem.h"
#include "game/save/savedata.h"
#include "game/screens/mainscreen.h"
#include "game/screens/shoplistitem.h"
#include "game/sound/gamesound.h"
#include "game/sound/vomanager.h"
#include "game/utils/stringtables.h"

#include <algorithm>

namespace Pulpstrike
{
namespace
{
// Runs the shop from its fade-in to its fade-out. Init builds a scrolling list with a row for each
// item, and Update steps through opening, shown and closing, driving a fade that the rows read as
// well. The row nearest the middle of the list becomes the selection, and once the list rests on
// an item that is not equipped, a fruit button to equip it appears. The buttons call back into
// Equip and Back, and OnButtonRemoved forgets them when they go. Textures, fade and scroll
// position are shared state that outlives a single screen, while Release must cut the buttons'
// callbacks before the shop is gone.
const char* const kSharedTextureNames[ShopScreen::kSharedTextureCount] = {
    "shop_n_dojo/scratch_deviders.tex", "shop_n_dojo/selected.tex", "shop_n_dojo/selected_sml.tex",
    "shop_n_dojo/locked_stroke.tex",    "shop_n_dojo/new_item.tex", "loading.tex",
    "menu_background/BG_store.tex"};

// There is one of these for the whole program, not one for each screen. That is how the list comes
// back where it was left and how rows can read the fade without a pointer to the shop.
struct SharedState
{
    Vellum::SmartPtr<Vellum::Texture> textures[ShopScreen::kSharedTextureCount];
    bool loaded = false;
    float fade = 0.0f;
    int selectionPoll = 0;
    // True from the moment the equip button's fruit is dropped until a new button is made. Equip
    // does nothing in between.
    bool equipButtonDismissed = false;
    float scrollPosition = 1.0f; // positive: the list has not been placed yet
    TransitionCurve fadeCurve{&TransitionCurve::CosineEase, 0.0f};
};

SharedState& Shared()
{
    // Built on the first call, so it is ready even if something asks for it while other statics
    // are still being initialised.
    static SharedState s_state;
    return s_state;
}

const Colour kLabelWhite(255, 255, 255, 255);
const Colour kEquipBody(30, 90, 30, 220);
const Colour kLockedEquipBody(90, 90, 90, 220);
const Colour kBackBody(170, 15, 15, 220);
constexpr float kButtonGrowth = 1.2f;
constexpr float kLockedFruitScale = 0.8f;

void PlayShopSound(const char* name)
{
    if (gameWork.gameSound != nullptr)
    {
        gameWork.gameSound->PlaySFX(name, 1.0f, 1.0f, {}, 0.0f);
    }
}

void ResetTutorialHint()
{
    if (gameWork.tutorialControl != nullptr)
    {
        gameWork.tutorialControl->Reset();
    }
}

int FruitType(const char* name)
{
    // An unknown name gives a negative type, which is turned into type 0 so that the button still
    // carries a fruit.
    const int type = FruitTypeFromName(Vellum::HashStringNoCase(name), false);
    return type >= 0 ? type : 0;
}

// The fruit a menu button carries; null for its bomb or once its fruit has gone.
Fruit* CarriedFruit(const MenuButton* button)
{
    Entity* entity = button->GetSpawnedEntity();
    // The type tag has to be checked before the cast, because a menu button may carry a bomb
    // instead of a fruit.
    return entity != nullptr && entity->m_type == kEntityTypeFruit ? static_cast<Fruit*>(entity) : nullptr;
}

// The shop's buttons are drawn half as large again as their fruit or bomb, and both are then a fifth larger
// than elsewhere in the menus.
void EnlargeButton(MenuButton* button)
{
    // The button grows by 1.5 x 1.2 = 1.8 in x and y and by 1.2 in z, while the entity below grows
    // by 1.2 only.
    const Vector3 scale(1.5f * kButtonGrowth, 1.5f * kButtonGrowth, kButtonGrowth);
    // Multiplies the present size, so this may run only once for each button; a second call would
    // make it 3.24 times as large.
    button->m_size = Vector3(button->m_size.x * scale.x, button->m_size.y * scale.y, button->m_size.z * scale.z);
    if (Entity* entity = button->GetEntity())
    {
        entity->m_scale = entity->m_scale * kButtonGrowth;
    }
    button->RefreshEntity();
}
} // namespace

ShopScreen::ShopScreen()
{
    LoadSharedTextures();
    TransitionCurve& curve = Shared().fadeCurve;
    // Maps a timer of 0 to kFadeTime onto a fade of 0 to 1. Opening runs the timer up this curve
    // and closing runs it back down.
    curve.inMin = 0.0f;
    curve.inMax = kFadeTime;
    curve.outMin = 0.0f;
    curve.outMax = 1.0f;
    m_layerMask = 128;
}

ShopScreen::~ShopScreen()
{
    // Release clears each pointer it has dealt with, so it does no harm if it has already been
    // called.
    Release();
}

void ShopScreen::LoadSharedTextures()
{
    SharedState& shared = Shared();
    if (shared.loaded)
    {
        return;
    }
    // Set before the loading, whatever comes of it, so a missing file is not looked for again each
    // time a shop is made. ReleaseSharedTextures clears it to allow a new load.
    shared.loaded = true;
    for (int i = 0; i < kSharedTextureCount; ++i)
    {
        LoadLocalizedTexture(shared.textures[i], kSharedTextureNames[i]);
        if (shared.textures[i] == nullptr)
        {
            DEBUG_LOG("ShopScreen> %s is missing; the shop draws without it", kSharedTextureNames[i]);
        }
    }
}

void ShopScreen::ReleaseSharedTextures()
{
    SharedState& shared = Shared();
    for (Vellum::SmartPtr<Vellum::Texture>& texture : shared.textures)
    {
        texture = nullptr;
    }
    shared.loaded = false;
}

Vellum::Texture* ShopScreen::GetSharedTexture(int which)
{
    // Gives null both for an index out of range and for a texture that failed to load, so callers
    // must test the result.
    return which >= 0 && which < kSharedTextureCount ? Shared().textures[which].Get() : nullptr;
}

void ShopScreen::MarkNewItemScroll()
{
    // Any positive value means the list is not placed yet. The next Init replaces it with the
    // place of the first unseen item.
    Shared().scrollPosition = 1.0f;
}

namespace
{
// An item that becomes owned and new brings the next opening of the shop to it.
const bool s_newItemListened = (SetShopNewItemListener(&ShopScreen::MarkNewItemScroll), true);
} // namespace

float ShopScreen::GetScrollPosition()
{
    return Shared().scrollPosition;
}

float ShopScreen::GetFade()
{
    return Shared().fade;
}

const char* ShopScreen::GetCaptionText(int type)
{
    // Indexed by item type, so the order must follow the type values.
    static const char* const s_keys[kItemTypeCount] = {"CODE_SHOP_BLADE", "CODE_SHOP_BACKGROUND"};
    return type >= 0 && type < kItemTypeCount ? GetLocalisedString(s_keys[type]) : "";
}

ShopListItem* ShopScreen::GetEquippedRow(int type) const
{
    return type >= 0 && type < kItemTypeCount ? m_equippedRow[type] : nullptr;
}

void ShopScreen::Reset()
{
    m_state = kStateOpening;
    m_fadeTimer = 0.0f;
}

float ShopScreen::ListX() const
{
    const float width = GetScreenWidth();
    // Zero is the middle of the screen, so this is the middle of a strip that starts at the left
    // edge. With a share of one half on 480 units it gives -120.
    return width * kListShare / 2.0f - width / 2.0f;
}

// Makes the list and its rows and picks the starting scroll position. The buttons come later: the
// back button while the shop fades in, the equip button once it is shown.
void ShopScreen::Init()
{
    // Sets the opening state before any row is selected, so SelectItem below stores the row and
    // leaves the buttons alone.
    Reset();
    if (gameWork.screenCache != nullptr)
    {
        m_uiScreen = gameWork.screenCache->AcquireScreen(kScreenName, true);
    }
    if (m_uiScreen != nullptr)
    {
        m_uiScreen->SetEnabled(true);
        m_uiScreen->PlayAnimation("animate_in", true);
    }
    else
    {
        DEBUG_LOG("ShopScreen::Init> no screen \"%s\"; the list shows without its backdrop", kScreenName);
    }
    m_selected = nullptr;
    std::fill(std::begin(m_equippedRow), std::end(m_equippedRow), nullptr);
    m_baseLayer = 128;

    m_menu = new ScrollingMenu();
    m_menu->SetWidth(kListWidth);
    m_menu->SetHeight(kListLimit);
    m_menu->SetFlingHeight(kListLimit);
    if (gameWork.hud != nullptr)
    {
        gameWork.hud->AddControl(m_menu, false);
    }

    ItemManager& items = ItemManager::GetInstance();
    float offset = 0.0f;
    // Stays 0 if every item has been seen, which opens the list at its top.
    float firstUnseenOffset = 0.0f;
    bool unseenMet = false;
    ShopListItem* last = nullptr;
    for (ItemInfo* item : items.GetItems())
    {
        ShopListItem* row = new ShopListItem();
        row->Setup(item, this);
        m_menu->AddItem(row);
        row->SetCallback(ScrollingMenuItem::Callback(this, &ShopScreen::OnRowPressed));
        // An equipped item is not counted as unseen, even if its seen flag is not set, so the list
        // does not open on it for that reason.
        if (row->IsEquipped() && item->type >= 0 && item->type < kItemTypeCount)
        {
            m_equippedRow[item->type] = row;
        }
        else if (!item->seen && !unseenMet)
        {
            unseenMet = true;
            firstUnseenOffset = offset;
        }
        if (last == nullptr)
        {
            row->m_firstRow = true;
            SelectItem(row);
        }
        last = row;
        offset += ShopListItem::kRowLength;
    }
    if (last != nullptr)
    {
        last->m_lastRow = true;
    }
    SharedState& shared = Shared();
    if (shared.scrollPosition > 0.0f)
    {
        // Scrolling down the list is negative: if the third item is the first unseen one, its
        // offset is 2 x 80 and the position becomes -160. A position kept from an earlier visit is
        // not positive and is left alone.
        shared.scrollPosition = -firstUnseenOffset;
    }
    m_menu->Init();
    PlaceMenu();
    // The shared position is handed over here, before the first Update, which copies the menu's
    // scroll back into it.
    m_menu->m_scroll.y = shared.scrollPosition;
    m_menu->SetLayerMask(128);
    m_menu->Update(0.0f);
}

// Called again each frame from Update, so the list and its clip follow the screen's width if that
// changes.
void ShopScreen::PlaceMenu()
{
    m_menu->m_position = Vector3(ListX(), 40.0f, 0.0f);
    // The panel's inside, relative to the list's place.
    const float width = GetScreenWidth();
    // The shares are measured from the left edge of the screen, so half the width is taken off to
    // count from the middle.
    const float left = width * kListFrameLeftShare - width / 2.0f;
    const float right = width * kListFrameRightShare - width / 2.0f;
    const float top = kScreenHeight / 2.0f - kListFrameTop;
    const float bottom = kScreenHeight / 2.0f - kListFrameBottom;
    const Vector3& at = m_menu->m_position;
    // The clip is relative to the menu, so the menu's position is subtracted and has to be set
    // first.
    m_menu->SetDrawClip(ScrollingMenu::Rect{left - at.x, top - at.y, right - at.x, bottom - at.y});
}

void ShopScreen::Release()
{
    if (m_menu != nullptr)
    {
        if (gameWork.hud != nullptr)
        {
            // The HUD must let go of the menu before it is deleted, or it would keep a dangling
            // pointer.
            gameWork.hud->RemoveControl(m_menu);
        }
        delete m_menu;
        m_menu = nullptr;
        // The rows belong to the menu and go with it, so the selection and the equipped rows have
        // to be forgotten too.
        m_selected = nullptr;
        std::fill(std::begin(m_equippedRow), std::end(m_equippedRow), nullptr);
    }
    // The buttons are the HUD's: they only stop reporting to a shop that is gone.
    if (m_backButton != nullptr)
    {
        m_backButton->m_onRemoved = RemovedCallback();
        m_backButton->m_onSlice = MenuButton::Action(&MenuButtonNoAction);
        m_backButton->m_finished = true;
        m_backButton = nullptr;
    }
    if (m_equipButton != nullptr)
    {
        // The callbacks are cut before the fruit is dropped, so nothing that happens to the button
        // afterwards can call into this shop.
        m_equipButton->m_onRemoved = RemovedCallback();
        m_equipButton->m_onSlice = MenuButton::Action(&MenuButtonNoAction);
        m_equipButton->DropEntity();
        m_equipButton = nullptr;
    }
    m_texture = nullptr;
    m_fadeTimer = 0.0f;
    // At the game task's exit the UI is destroyed before the HUD's controls go, and the screen with it: a
    // shop still open then has nothing left to reset.
    const Vellum::UserInterfaceManager* ui = Vellum::UserInterfaceManager::GetInstance();
    if (m_uiScreen != nullptr && ui != nullptr && ui->GetRoot() != nullptr)
    {
        m_uiScreen->SetEnabled(false);
        m_uiScreen->Reset();
        m_uiScreen->SetEnabled(false);
    }
    m_uiScreen = nullptr;
}

void ShopScreen::Update(float dt)
{
    SharedState& shared = Shared();
    m_baseLayer = 64;
    if (m_menu != nullptr && m_menu->GetItemCount() > 0)
    {
        // The cast holds because Init adds nothing but ShopListItem rows to this menu.
        ShopListItem* closest = static_cast<ShopListItem*>(m_menu->GetItemClosestToZero());
        // The selection may change only when the counter is at 0, once every kSelectionPollFrames
        // updates, so it does not flip on each frame of a fast scroll.
        if (closest != m_selected && shared.selectionPoll == 0)
        {
            SelectItem(closest);
        }
    }
    shared.selectionPoll = (shared.selectionPoll + 1) % kSelectionPollFrames;
    // Asks for two layers, 64 and 1. DrawLayer skips the pass whose mask equals the base layer, so
    // the stamp is not drawn in that one.
    m_layerMask = m_baseLayer | 1;

    switch (m_state)
    {
    case kStateOpening:
    {
        Vellum::Component* background = m_uiScreen != nullptr ? m_uiScreen->GetComponent("backgroundControl") : nullptr;
        // Holds the list invisible until the backdrop has finished coming in. If the screen or the
        // component is absent, the fade starts at once.
        if (background != nullptr && background->IsAnimationPlaying("animate_in", false))
        {
            shared.fade = 0.0f;
            break;
        }
        m_fadeTimer += dt;
        shared.fade = shared.fadeCurve.Evaluate(m_fadeTimer);
        if (m_backButton == nullptr)
        {
            CreateBackButton();
        }
        // The small margin keeps rounding in the added frame times from costing an extra frame.
        if (m_fadeTimer > kFadeTime - 0.00001f)
        {
            ClearAllSplats();
            shared.fade = 1.0f;
            m_equipCooldown = 0.0f;
            m_fadeTimer = 1.0f;
            m_state = kStateShown;
        }
        break;
    }
    case kStateShown:
        UpdateShown(dt);
        break;
    case kStateClosing:
        m_fadeTimer -= dt;
        // The fade starts down from wherever the timer stands, so leaving during the opening does
        // not flash the shop to full first.
        shared.fade = shared.fadeCurve.Evaluate(m_fadeTimer);
        if (m_fadeTimer < 0.0001f)
        {
            shared.fade = 0.0f;
            if (gameWork.mainScreen != nullptr)
            {
                // The main screen is told to rebuild in the same update that marks the shop as
                // finished, when the fade has reached zero.
                gameWork.mainScreen->SetState(MainScreen::kStateRebuild);
            }
            m_finished = true;
        }
        break;
    default:
        break;
    }

    if (m_menu != nullptr)
    {
        PlaceMenu();
        // Saved every frame, so the next opening finds the position however this one ends.
        shared.scrollPosition = m_menu->m_scroll.y;
    }
}

// Decides each frame whether the equip button should exist and which way the stamp moves. The
// cooldown comes first, then a moving list, then the selection, and only the first that applies is
// acted on.
void ShopScreen::UpdateShown(float dt)
{
    SharedState& shared = Shared();
    // Held at the full time so that closing starts from a complete fade.
    m_fadeTimer = kFadeTime;
    shared.fade = 1.0f;
    // The stamp shrinks unless the selection proves to be equipped. It therefore waits for the
    // cooldown to end after an equip and goes away when the list moves.
    int stampDirection = -1;
    if (m_equipCooldown > 0.0f)
    {
        m_equipCooldown -= dt;
    }
    else if (m_menu != nullptr && !m_menu->IsSettled())
    {
        // A button belongs to the item it was made for, so it is dropped as soon as the list moves
        // off.
        DismissEquipButton();
    }
    else if (m_selected != nullptr)
    {
        if (m_selected->IsEquipped() || m_selected->IsLocked())
        {
            ResetTutorialHint();
        }
        if (m_selected->IsEquipped())
        {
            stampDirection = 1;
        }
        else if (m_equipButton == nullptr)
        {
            CreateEquipButton();
        }
    }
    // The angle is whole, so fractions are cut each frame: from 10, a step of 2.5 gives 12 going
    // up and 7 going down. The clamp stops it at both ends.
    m_stampAngle = std::clamp(int(float(m_stampAngle) + float(stampDirection) * dt * kStampRate), 0, kStampFullAngle);
}

void ShopScreen::CreateBackButton()
{
    // A fruit type one past the list's is a bomb.
    m_backButton = new MenuButton(gameWork.paintStroke, Vector3(0.0f, 0.0f, 20.0f), MenuButton::Action(this, &ShopScreen::Back),
                                  MAX_FRUIT_TYPES, Vector3(0.0f, 0.0f, 0.0f), MenuButton::Action(&MenuButtonNoAction));
    m_backButton->m_anchor = Vector3(0.5f * 0.75f, -0.5f * 0.7f, 0.0f);
    m_backButton->SetLabel(GetLocalisedString("MENU_TEXTURE_30"), kBackBody, kLabelWhite, 16.0f * 0.825f);
    m_backButton->m_labelOffset = Vector3(-60.0f, 0.0f, 0.0f);
    m_backButton->Init();
    EnlargeButton(m_backButton);
    m_backButton->m_isBackButton = true;
    // Without this callback the pointer would dangle once the HUD removes the button.
    m_backButton->m_onRemoved = RemovedCallback(this, &ShopScreen::OnButtonRemoved);
    if (gameWork.hud != nullptr)
    {
        gameWork.hud->AddControl(m_backButton, true);
    }
}

void ShopScreen::CreateEquipButton()
{
    m_equipButton = new MenuButton(gameWork.paintStroke, Vector3(85.0f, 0.0f, 20.0f), MenuButton::Action(this, &ShopScreen::Equip),
                                   FruitType("mango"), Vector3(0.0f, 0.0f, 0.0f), MenuButton::Action(&MenuButtonNoAction));
    m_equipButton->m_labelOffset = Vector3(90.0f, 0.0f, 0.0f);
    m_equipButton->m_scatterOthersOnSlice = false;
    // Selects the same row again for its side effect: now that the button exists, this gives it
    // the label for a locked or an unlocked item. The pointer must be assigned before this call.
    SelectItem(m_selected);
    m_equipButton->Init();
    // Lets Equip act again after the previous button was dismissed.
    Shared().equipButtonDismissed = false;
    m_equipButton->m_onRemoved = RemovedCallback(this, &ShopScreen::OnButtonRemoved);
    if (gameWork.hud != nullptr)
    {
        gameWork.hud->AddControl(m_equipButton, true);
    }
    EnlargeButton(m_equipButton);
    if (Fruit* fruit = CarriedFruit(m_equipButton))
    {
        fruit->SpinForMenu(false, Vector3(0.0f, 1.0f, 0.0f));
    }
}

void ShopScreen::SelectItem(ShopListItem* row)
{
    if (row != m_selected && row != nullptr && row->GetItem() != nullptr)
    {
        DEBUG_LOG("ShopScreen::SelectItem> %s", row->GetItem()->name.c_str());
    }
    // Stored before the tests below, so the selection is kept up to date even when there is no
    // button to dress.
    m_selected = row;
    // The button is changed only while the list is at rest and the shop is fully shown. While the
    // list moves, UpdateShown dismisses the button anyway.
    if (m_menu == nullptr || !m_menu->IsSettled() || m_equipButton == nullptr || row == nullptr ||
        row->GetItem() == nullptr || m_state != kStateShown)
    {
        return;
    }
    // The button keeps its fruit and only changes it: a black pineapple, a little smaller, for a locked
    // item, a mango otherwise.
    const bool locked = row->IsLocked();
    if (locked)
    {
        m_equipButton->SetLabel(GetLocalisedString("MENU_TEXTURE_55"), kLockedEquipBody, kLabelWhite, 16.0f);
    }
    else
    {
        m_equipButton->m_texture = gameWork.paintStroke;
        m_equipButton->SetLabel(GetLocalisedString("DOJO_OPTION_ANDROID_01"), kEquipBody, kLabelWhite, 16.0f);
    }
    if (Fruit* fruit = CarriedFruit(m_equipButton))
    {
        fruit->SetTypeAndScale(FruitType(locked ? "black_pineapple" : "mango"), 1.0f);
        if (locked)
        {
            fruit->m_scale = fruit->m_scale * kLockedFruitScale;
        }
        m_equipButton->RefreshEntity();
    }
}

// Handles a tap on a row, and Equip calls it too for a locked selection. Locked rows answer with a
// sound and a shake, and a null row counts as locked but has nothing to shake.
void ShopScreen::OnRowPressed(ScrollingMenuItem* item)
{
    ShopListItem* row = static_cast<ShopListItem*>(item);
    if (row != nullptr && !row->IsLocked())
    {
        return; // the selection follows the scroll position
    }
    PlayShopSound("equip-locked");
    if (row != nullptr)
    {
        row->SetShakeTimer(ShopListItem::kShakeTime);
    }
}

void ShopScreen::Equip()
{
    // A fruit that is already falling away can still be sliced, and that must not equip anything.
    if (m_equipButton == nullptr || Shared().equipButtonDismissed)
    {
        return;
    }
    // Set before the item is examined, so an attempt on a locked item also holds back the next
    // button for a while.
    m_equipCooldown = kEquipCooldown;
    ItemInfo* item = m_selected != nullptr ? m_selected->GetItem() : nullptr;
    if (item == nullptr)
    {
        return;
    }
    if (m_selected->IsLocked())
    {
        // A locked item is never equipped, whatever fruit the button carried.
        OnRowPressed(m_selected);
        return;
    }
    ItemManager& items = ItemManager::GetInstance();
    items.EquipItem(item->nameHash);
    if (item->type >= 0 && item->type < kItemTypeCount)
    {
        // The row equipped before needs no change: its badge asks the ItemManager each frame and
        // shrinks by itself.
        m_equippedRow[item->type] = m_selected;
    }
    if (gameWork.voManager != nullptr)
    {
        gameWork.voManager->Play(VOManager::kPickerEquip, 0.0f, 1.0f, {});
    }
    if (gameWork.saveData != nullptr)
    {
        gameWork.saveData->AddStat("equipped_total", Vellum::HashStringNoCase("equipped_total"), 1, true, true);
    }
    PlayShopSound(item->type == kItemSlashModifier ? "equip-new-sword" : "equip-new-wallpaper");
    DEBUG_LOG("ShopScreen::Equip> %s", item->name.c_str());
}

void ShopScreen::DismissEquipButton()
{
    if (m_equipButton == nullptr || Shared().equipButtonDismissed)
    {
        return;
    }
    // Set before the drop, so if the drop leads to a call of Equip, that call is ignored. The
    // pointer stays until OnButtonRemoved clears it.
    Shared().equipButtonDismissed = true;
    m_equipButton->DropEntity();
}

void ShopScreen::OnButtonRemoved(HUDControl* control)
{
    if (control == m_equipButton)
    {
        // Added to what is left of the cooldown, not put in its place, so after an equip the two
        // waits follow one another.
        m_equipCooldown += kRemovedButtonCooldown;
        m_equipButton = nullptr;
    }
    else if (control == m_backButton)
    {
        m_backButton = nullptr;
    }
}

void ShopScreen::Back()
{
    // A second call while closing must not play the sound or start the animation again.
    if (m_state == kStateClosing)
    {
        return;
    }
    PlayShopSound("menu-bomb");
    m_state = kStateClosing;
    if (m_uiScreen != nullptr)
    {
        m_uiScreen->PlayAnimation("animate_out", true);
    }
    DismissEquipButton();
    ResetTutorialHint();
    DEBUG_LOG("ShopScreen::Back> the shop closes");
}

void ShopScreen::DrawLayer(const Vector3* tint, Vellum::u32 layerMask)
{
    (void)tint;
    Vellum::Texture* stamp = GetSharedTexture(kTextureStamp);
    // An angle of 0 means the stamp is fully shrunk, and there is nothing to draw.
    if (layerMask == m_baseLayer || m_stampAngle <= 0 || stamp == nullptr)
    {
        return;
    }
    Vector3 size(float(stamp->GetInfo().GetWidth() + 1), float(stamp->GetInfo().GetHeight() + 1), 1.0f);
    if (m_stampAngle < kStampFullAngle)
    {
        // Dividing by the sine of the full angle makes the growth reach exactly 1 there, so the
        // size does not jump when this branch is no longer taken.
        const float grow = Vellum::SinIdx(Vellum::u16(m_stampAngle)) / Vellum::SinIdx(Vellum::u16(kStampFullAngle));
        size.x *= grow;
        size.y *= grow;
    }
    const float width = GetScreenWidth();
    // Works out as the middle of the area to the right of the list, where the description is shown
    // too.
    const Vector3 position(width / 2.0f - (width - width * kListShare) / 2.0f, 0.0f, 0.0f);
    // The angle is not stepped while the shop closes, so the stamp keeps its size and goes out
    // with the fade.
    DrawTexturedQuad(stamp, size, position, Colour(255, 255, 255, Vellum::u8(GetFade() * 255.0f)));
}
} // namespace Pulpstrike
