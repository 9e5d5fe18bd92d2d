// The stash: the menu screen where the player looks through the blades and backgrounds of "xml/itemList.xml"
// and equips those that are unlocked. The UI screen "shopScreen" is its backdrop; a scrolling list holds one
// ShopListItem per item, a back bomb and an equip fruit are sliced as menu buttons, the screen fades in and
// out, and a stamp comes in over the selected row when its item is the one equipped. A locked item answers a
// tap (and the equip fruit) with "equip-locked" and a shake, never by being equipped.
#pragma once

#include "engine/texture/texture.h"
#include "engine/types/referencecounter.h"
#include "engine/types/smartptr.h"
#include "game/hud/hudcontrol3d.h"
#include "game/items/iteminfo.h"

namespace Vellum
{
class Component;
}

namespace Pulpstrike
{
class MenuButton;
class ScrollingMenu;
class ScrollingMenuItem;
class ShopListItem;

// HUD units, seconds, 16-bit angle units. Owned by the HUD once added; the shared textures and the
// remembered scroll position outlive it until ReleaseSharedTextures. Main thread only.
class ShopScreen : public HUDControl3d
{
public:
    static constexpr const char* kScreenName = "shopScreen";
    static constexpr int kStateOpening = 0;
    static constexpr int kStateShown = 1;
    static constexpr int kStateClosing = 2;
    static constexpr float kFadeTime = 0.4f;
    static constexpr float kEquipCooldown = 0.25f;
    static constexpr float kRemovedButtonCooldown = 0.05f;
    static constexpr int kStampFullAngle = 16380;
    static constexpr float kStampRate = 109199.99f; // angle units a second: in within 0.15 s
    static constexpr int kSelectionPollFrames = 10;
    // The list's three sizes: the width of the band where a press takes the list (its hold band 1.25 times
    // as wide), and the view and fling heights, one row each. The selected row rests under the zero line,
    // so a one-row view lets every row, the last included, come to rest there, and a tap brings the row
    // under the pointer to it.
    static constexpr float kListWidth = 290.0f;
    static constexpr float kListLimit = 80.0f;
    // The list's width as a share of the virtual screen's width.
    static constexpr float kListShare = 0.6041667f;
    // Inside the border of the backdrop's list panel, where the rows are drawn: its sides as shares of the
    // virtual screen's width, its top and bottom in units below the screen's top edge.
    static constexpr float kListFrameLeftShare = 12.0f / 480.0f;
    static constexpr float kListFrameRightShare = 307.0f / 480.0f;
    static constexpr float kListFrameTop = 18.0f;
    static constexpr float kListFrameBottom = 298.0f;

    // The shared pictures, by use.
    enum SharedTexture : int
    {
        kTextureDividers,
        kTextureStamp,
        kTextureEquippedBadge,
        kTextureLocked,
        kTextureNewBadge,
        kTextureLoading,
        kTextureBackdrop,
        kSharedTextureCount,
    };

    // Loads the shared pictures on the first construction of the process.
    ShopScreen();
    ~ShopScreen() override;

    // Opens: the UI screen with "animate_in", the list of every item in list order, the selection at the
    // first row, the list placed at the remembered scroll position (or at the first unseen row after an
    // unlock).
    void Init() override;
    // Removes and deletes the list, and puts the UI screen away reset.
    void Release() override;
    void Reset() override;
    // The equipped stamp, in the passes other than the shop's base layer.
    void DrawLayer(const Vector3* tint, Vellum::u32 layerMask) override;
    void Update(float dt) override;
    int GetControlType() const override { return kType3d; }

    // The row becomes the selection and the equip button takes its look.
    void SelectItem(ShopListItem* row);
    // A row's tap: a locked row (or one without an item) plays "equip-locked" and shakes.
    void OnRowPressed(ScrollingMenuItem* row);
    // The back bomb's slice: "menu-bomb", the fade out and "animate_out".
    void Back();
    // The equip fruit's slice: the selected item equipped, its voice line and sound, "equipped_total"; a
    // locked item is refused like a tap on its row.
    void Equip();
    // The list started moving: the equip fruit falls away and the button goes with it.
    void DismissEquipButton();
    void OnButtonRemoved(HUDControl* control);

    // ---- shared state ----
    static void LoadSharedTextures();
    // The game's unloading frees the shared pictures.
    static void ReleaseSharedTextures();
    static Vellum::Texture* GetSharedTexture(int which);
    // The item manager unlocked an item: the next opening starts at the first unseen row.
    static void MarkNewItemScroll();
    static float GetScrollPosition();
    static float GetFade();
    // The localised caption of an item type ("" for another type).
    static const char* GetCaptionText(int type);

    int GetState() const { return m_state; }
    ScrollingMenu* GetMenu() const { return m_menu; }
    ShopListItem* GetSelected() const { return m_selected; }
    MenuButton* GetBackButton() const { return m_backButton; }
    MenuButton* GetEquipButton() const { return m_equipButton; }
    ShopListItem* GetEquippedRow(int type) const;
    int GetStampAngle() const { return m_stampAngle; }
    float GetEquipCooldown() const { return m_equipCooldown; }
    Vellum::Component* GetScreen() const { return m_uiScreen; }

private:
    float ListX() const;
    void PlaceMenu();
    void CreateBackButton();
    void CreateEquipButton();
    void UpdateShown(float dt);

    int m_state = kStateOpening;
    float m_fadeTimer = 0.0f;
    Vellum::u32 m_baseLayer = 128;
    MenuButton* m_backButton = nullptr; // the HUD's
    float m_equipCooldown = 0.0f;
    MenuButton* m_equipButton = nullptr; // the HUD's
    ScrollingMenu* m_menu = nullptr;     // owned
    ShopListItem* m_selected = nullptr;  // the menu's
    ShopListItem* m_equippedRow[kItemTypeCount] = {};
    Vellum::Component* m_uiScreen = nullptr; // the UI manager's
    int m_stampAngle = 0;
};
} // namespace Pulpstrike
