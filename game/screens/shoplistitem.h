// One row of the shop's scrolling list: a blade or background of the item manager with its icon (the locked
// stroke while locked), title, category caption, divider, the new and equipped badges, and, while it is the
// shop's selection, the item's description or what unlocks it.
#pragma once

#include "engine/texture/texture.h"
#include "engine/types/referencecounter.h"
#include "engine/types/smartptr.h"
#include "game/controls/scrollingmenuitem.h"

namespace Pulpstrike
{
class ItemInfo;
class ShopScreen;

// HUD units; owned by the shop's ScrollingMenu. Main thread only.
class ShopListItem : public ScrollingMenuItem
{
public:
    static constexpr float kRowLength = 80.0f;
    static constexpr float kShakeTime = 0.25f;
    static constexpr int kDescriptionSize = 512;
    // The description's font sizes: the largest first, the smallest that is tried, and the one used when
    // none fits.
    static constexpr float kDescriptionFontSize = 14.0f;
    static constexpr float kSmallestFittingSize = 7.0f;
    static constexpr float kLastResortSize = 6.0f;

    ShopListItem() = default;
    ~ShopListItem() override;

    // Sets the row up for item (not owned; null makes a row without an item, locked on a tap) in shop:
    // its size, its icon "shop_n_dojo/<texture>.tex", its description text (the item's texts come
    // localised from the item list) and its badges.
    void Setup(ItemInfo* item, ShopScreen* shop);
    // The menu's per-frame placement: moves the row and steps its badges, selection and shake by the game's
    // scaled frame time.
    void SetPosition(const Vector3& position) override;
    void Draw() override;

    // Whether the row's item may not be equipped: it has a price and the stash is not unlocked by the
    // developer switch; a row without an item counts as locked.
    bool IsLocked() const;
    bool IsEquipped() const;
    ItemInfo* GetItem() const { return m_item; }
    const char* GetDescriptionText() const { return m_descriptionText; }
    float GetShakeTimer() const { return m_shakeTimer; }
    void SetShakeTimer(float seconds) { m_shakeTimer = seconds; }
    float GetSelectFade() const { return m_selectFade; }
    float GetNewFade() const { return m_newFade; }
    float GetEquippedFade() const { return m_equippedFade; }
    const Vector3& GetIconPosition() const { return m_iconPosition; }
    // The font size the description was fitted at (0 before its first draw as the selection).
    float GetDescriptionFontSize() const { return m_descriptionFontSize; }

    // The requirement text with count in place of its first integer conversion only; every other "%" stays
    // as written (a "%%" is one percent sign). Cut to kDescriptionSize - 1 bytes.
    static void FormatRequirement(char* out, const char* format, int count);

    bool m_firstRow = false;
    bool m_lastRow = false;

private:
    void BuildDescription();
    void FitDescription();
    void DrawDividers(float fade);

    ShopScreen* m_shop = nullptr;
    char m_descriptionText[kDescriptionSize] = {};
    float m_newFade = 0.0f;
    float m_equippedFade = 0.0f;
    float m_shakeTimer = 0.0f;
    Vector3 m_iconPosition{0.0f, 0.0f, 0.0f};
    Vellum::SmartPtr<Vellum::Texture> m_icon;
    ItemInfo* m_item = nullptr;
    float m_selectFade = 0.0f;
    Vector3 m_contentOffset{60.0f, 13.0f, 0.0f};
    float m_descriptionFontSize = 0.0f; // fitted on first draw as the selection, again when lockedLook changes
    bool m_lockedLook = false;
};
} // namespace Pulpstrike
