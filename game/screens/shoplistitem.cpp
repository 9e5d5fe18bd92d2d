// The shop row's set-up, its per-frame badges and shake, and its drawing.
#include "game/screens/shoplistitem.h"

#include "engine/debug/debugreport.h"
#include "engine/display/displaymanager.h"
#include "engine/font/font.h"
#include "engine/math/enginemath_common.h"
#include "engine/math/random.h"
#include "game/core/gamehelpers.h"
#include "game/core/gamework.h"
#include "game/hud/hudcontrol3d.h"
#include "game/hud/widgetparts.h"
#include "game/items/iteminfo.h"
#include "game/items/itemmanager.h"
#include "game/save/savedata.h"
#include "game/screens/shopscreen.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace Pulpstrike
{
namespace
{
// The new badge's bob, driven by the first row for all of them.
float s_bob = 0.0f;
// SetPosition moves this on by 65520 for each second of scaled time, about 1092 in a frame of 1/60
// s. As a 16-bit value it wraps by itself, so no range check is needed.
Vellum::u16 s_bobPhase = 0;
// The previous row's item type while the rows draw (-1 at the top): a change of type starts a category.
int s_previousType = -1;

// The offset of -175 is the text width negated, which puts the right edge of the title's box on
// the content origin. Change the two together.
const Vector3 kTitleOffset(-175.0f, 16.0f, 0.0f);
const Vector3 kCaptionOffset(-175.0f, -10.0f, 0.0f);
constexpr float kTextWidth = 175.0f;
constexpr float kTextHeight = 30.0f;
constexpr float kDescriptionWidth = 156.0f;
constexpr float kDescriptionHeight = 82.0f;
// FitDescription and Draw both choose between this height and the taller one by m_lockedLook. They
// must agree, or the text is fitted to one box and clipped to another.
constexpr float kLockedDescriptionHeight = 62.0f;
constexpr float kBadgeWidth = 65.0f;
constexpr float kBadgeHeight = 33.0f;
constexpr Vellum::s32 kAlignRightCentred = Vellum::FONT_ALIGN_RIGHT | Vellum::FONT_VALIGN_CENTRE;
constexpr Vellum::s32 kAlignCentred = Vellum::FONT_ALIGN_CENTRE | Vellum::FONT_VALIGN_CENTRE;

// Clamps before the cast, because converting a float outside 0 to 255 to a byte is undefined. A
// fade of 0.5 at scale 210 gives 105.
Vellum::u8 Alpha(float fade, float scale = 255.0f)
{
    return Vellum::u8(std::clamp(fade * scale, 0.0f, 255.0f));
}

void DrawQuad(Vellum::Texture* texture, float width, float height, const Vector3& position, Colour colour)
{
    if (texture != nullptr)
    {
        HUDControl3d::DrawTexturedQuad(texture, Vector3(width, height, 1.0f), position, colour);
    }
}

// Where the right-aligned title and caption end: their boxes' right edge.
float TextRight(const Vector3& origin)
{
    // The caption's offset has the same x as the title's, so this one edge serves the badges of
    // both. Giving the caption its own x would need a second edge here.
    return origin.x + kTitleOffset.x + kTextWidth;
}

// The width of text in the HUD font at size, in HUD units.
float TextWidth(const char* text, float size)
{
    // The measured width is for size 1 and is scaled here. Without a font the width is 0, and the
    // badges are then placed from the texts' right edge.
    return hudFont != nullptr && text != nullptr ? hudFont->MeasureTextWidth(text) * size : 0.0f;
}
} // namespace

ShopListItem::~ShopListItem()
{
    FreeLabel();
    m_icon = nullptr;
}

bool ShopListItem::IsLocked() const
{
    // The null test must come first, since the price is read through the item. An item with no
    // price is never locked, whatever the switch says.
    return m_item == nullptr || (m_item->coins > 0 && !gameWork.stashUnlocked);
}

bool ShopListItem::IsEquipped() const
{
    // The type is checked against the range before it is used to ask for the equipped item. The
    // comparison is by pointer, so the row must hold the manager's own ItemInfo and not a copy.
    return m_item != nullptr && m_item->type >= 0 && m_item->type < kItemTypeCount &&
           ItemManager::GetInstance().GetEquipped(m_item->type) == m_item;
}

void ShopListItem::Setup(ItemInfo* item, ShopScreen* shop)
{
    m_selectFade = 0.0f;
    // Set before BuildDescription and IsEquipped are called below, as both read it.
    m_item = item;
    m_height = kRowLength;
    m_width = GetScreenWidth() * ShopScreen::kListShare;
    m_shop = shop;
    m_contentOffset = Vector3(60.0f, 13.0f, 0.0f);
    if (item != nullptr && !item->texture.empty())
    {
        // Holds 63 characters: the folder takes 12 and the extension 4, which leaves 47 for the
        // texture's name.
        char name[64];
        std::snprintf(name, sizeof(name), "shop_n_dojo/%s.tex", item->texture.c_str());
        LoadLocalizedTexture(m_icon, name);
        if (m_icon == nullptr)
        {
            DEBUG_LOG("ShopListItem::Setup> %s is missing", name);
        }
    }
    BuildDescription();
    if (IsEquipped())
    {
        // Both badges start at full size if they apply at set-up. They grow or shrink only when
        // the item's state changes later, in SetPosition.
        m_equippedFade = 1.0f;
    }
    if (item != nullptr && !item->seen)
    {
        m_newFade = 1.0f;
    }
}

// Walks the format once and copies it by hand, without handing it to printf. With a count of 12,
// "Cut %d of %d" becomes "Cut 12 of %d". The out buffer must hold kDescriptionSize bytes.
void ShopListItem::FormatRequirement(char* out, const char* format, int count)
{
    // The requirement is data: only its first integer conversion takes the count, so a stray "%s" or a second
    // "%d" can never read an argument that is not there.
    size_t n = 0;
    bool filled = false;
    const auto put = [&](char c)
    {
        // Keeps one byte back for the terminator, so n stops at 511 and the write after the loop
        // stays inside the buffer. Further characters are dropped.
        if (n + 1 < size_t(kDescriptionSize))
        {
            out[n++] = c;
        }
    };
    for (const char* p = format != nullptr ? format : ""; *p != '\0'; ++p)
    {
        if (*p != '%')
        {
            put(*p);
            continue;
        }
        if (p[1] == '%')
        {
            put('%');
            // Steps over the second percent sign; the loop's own step then moves past the pair.
            ++p;
            continue;
        }
        if (!filled && (p[1] == 'd' || p[1] == 'i'))
        {
            // The longest int, -2147483648, takes 11 characters and the terminator, so 16 bytes
            // are enough.
            char digits[16];
            std::snprintf(digits, sizeof(digits), "%d", count);
            for (const char* d = digits; *d != '\0'; ++d)
            {
                put(*d);
            }
            filled = true;
            ++p;
            continue;
        }
        // Only the percent sign is written here, and the next pass copies what follows as plain
        // text. "%5d" therefore comes out unchanged, and so does a percent sign at the end.
        put('%');
    }
    out[n] = '\0';
}

// Picks one text by the lock state: the description when unlocked, otherwise the requirement, with
// a saved stat put in if the item names one. It runs from Setup, so the number shown is the one at
// that time.
void ShopListItem::BuildDescription()
{
    m_descriptionText[0] = '\0';
    if (m_item == nullptr)
    {
        return;
    }
    // The text goes in as an argument and not as the format, so percent signs in item texts are
    // kept literally.
    const auto copy = [this](const char* text)
    { std::snprintf(m_descriptionText, sizeof(m_descriptionText), "%s", text != nullptr ? text : ""); };
    if (!IsLocked())
    {
        copy(m_item->description.c_str());
        return;
    }
    const char* requirement = m_item->requirementText.c_str();
    // With no stat to count, the requirement is copied as it stands and FormatRequirement is not
    // used, so a "%%" in it stays two signs.
    if (m_item->total.empty())
    {
        copy(requirement);
        return;
    }
    int count = gameWork.saveData != nullptr ? gameWork.saveData->GetStat(m_item->total.c_str()) : 0;
    if (m_item->countDownFrom > 0)
    {
        // Turns progress into what is left: 50 to reach with 12 done shows 38. Going past the goal
        // shows 0 and not a negative number.
        count = std::max(0, m_item->countDownFrom - count);
    }
    // Tested after the countdown, so it applies to the number the player reads: 49 done of 50
    // leaves 1 and takes the singular text.
    if (!m_item->singular.empty() && count == 1)
    {
        copy(m_item->singular.c_str());
        return;
    }
    // Cuts the requirement to 100 characters before the count goes in.
    char format[101];
    std::snprintf(format, sizeof(format), "%s", requirement != nullptr ? requirement : "");
    FormatRequirement(m_descriptionText, format, count);
}

void ShopListItem::SetPosition(const Vector3& position)
{
    const float dt = gameWork.scaledFrameTime;
    // One row steps the shared bob. If every row did, the badges would bob faster the longer the
    // list was.
    if (m_firstRow)
    {
        // The absolute value makes the badge bounce between 0 and 6 units and never dip below its
        // resting height.
        s_bob = std::fabs(Vellum::SinIdx(s_bobPhase) * 6.0f);
        // The mask keeps the low 16 bits of a long step: 1.5 s gives 98280, which becomes 32744,
        // the same phase that the wrap would reach.
        s_bobPhase = Vellum::u16(s_bobPhase + Vellum::u16(int(dt * 65520.0f) & 0xFFFF));
    }
    m_position = position;
    if (m_icon != nullptr)
    {
        // The icon's place is taken afresh from the row each frame before the shake is added, so
        // the random offsets never add up to a drift.
        m_iconPosition = m_position;
        m_iconPosition.x += m_contentOffset.x + 35.2f;
        if (m_shakeTimer > 0.0f)
        {
            m_shakeTimer -= dt;
            Vellum::Math::Random& random = Vellum::Math::GetGlobalRandom();
            m_iconPosition.x += random.GetRandomFloat(5.0f) - 2.5f;
            m_iconPosition.y += random.GetRandomFloat(5.0f) - 2.5f;
        }
    }
    else if (m_shakeTimer > 0.0f)
    {
        // A row without an icon has nothing to shake, but its timer still has to run out.
        m_shakeTimer -= dt;
    }
    const bool selected = m_shop != nullptr && m_shop->GetSelected() == this;
    // A rate of 5 per second takes the fade from end to end in 0.2 s, about 12 frames at 60 per
    // second. The badge fades below use the same rate.
    m_selectFade = selected ? std::min(1.0f, m_selectFade + dt * 5.0f) : std::max(0.0f, m_selectFade - dt * 5.0f);
    const bool seen = m_item == nullptr || m_item->seen;
    m_newFade = std::clamp(m_newFade + dt * (seen ? -5.0f : 5.0f), 0.0f, 1.0f);
    m_equippedFade = std::clamp(m_equippedFade + dt * (IsEquipped() ? 5.0f : -5.0f), 0.0f, 1.0f);
}

// Tries sizes 14 down to 7 in steps of 1 and keeps the first whose wrapped text is lower than the
// box. It reads m_lockedLook, so Draw sets that first. The result is above zero on every path,
// which is how Draw knows the fitting is done.
void ShopListItem::FitDescription()
{
    const float height = m_lockedLook ? kLockedDescriptionHeight : kDescriptionHeight;
    m_descriptionFontSize = kLastResortSize;
    if (hudFont == nullptr)
    {
        m_descriptionFontSize = kDescriptionFontSize;
        return;
    }
    for (float size = kDescriptionFontSize; size >= kSmallestFittingSize; size -= 1.0f)
    {
        if (hudFont->MeasureTextHeight(m_descriptionText, size, kDescriptionWidth) < height)
        {
            m_descriptionFontSize = size;
            return;
        }
    }
}

void ShopListItem::DrawDividers(float fade)
{
    Vellum::Texture* dividers = ShopScreen::GetSharedTexture(ShopScreen::kTextureDividers);
    const int type = m_item != nullptr ? m_item->type : -1;
    Colour colour(255, 255, 255, Alpha(fade, 200.0f));
    // Relies on the rows being drawn from top to bottom. For types 0, 0, 1 the first and third
    // rows get the dark divider and the second gets the lighter one.
    if (type != s_previousType)
    {
        s_previousType = type;
        colour = Colour(128, 128, 128, Alpha(fade));
    }
    // Lies on the row's top edge, 40 units above its middle for a row of 80. Each row draws only
    // its upper divider, so the last row has to close the list with a lower one.
    DrawQuad(dividers, 257.0f, 17.0f, m_position + Vector3(0.0f, m_height / 2.0f, 0.0f), colour);
    if (m_lastRow)
    {
        DrawQuad(dividers, 257.0f, 17.0f, m_position - Vector3(0.0f, m_height / 2.0f, 0.0f), colour);
    }
}

void ShopListItem::Draw()
{
    // Comes before the visibility test, so a first row that is not drawn still clears the type
    // left by the previous pass.
    if (m_firstRow)
    {
        s_previousType = -1;
    }
    if (!m_visible || m_item == nullptr)
    {
        return;
    }
    const float fade = ShopScreen::GetFade();
    const Vector3 origin = m_position + m_contentOffset;
    const char* title = m_item->title.c_str();
    const char* caption = ShopScreen::GetCaptionText(m_item->type);

    // Title and caption, right-aligned against the icon, each over its shadow. A text box's offset is its
    // top-left corner, as the description's place is: the boxes end at the origin's x, where the icon begins,
    // and the badges are placed from there by the widths of the texts.
    const Vector3 shadow(-2.0f, -2.0f, 0.0f);
    const Vector2 box(kTextWidth, kTextHeight);
    const Vector3 titleAt = origin + kTitleOffset;
    PrintHudText(hudFont, title, titleAt + shadow, Colour(0, 0, 0, Alpha(fade, 210.0f)), 16.0f, kAlignRightCentred,
                 nullptr, box);
    PrintHudText(hudFont, title, titleAt, Colour(255, 255, 255, Alpha(fade)), 16.0f, kAlignRightCentred, nullptr,
                 box);
    const Vector3 captionAt = origin + kCaptionOffset;
    PrintHudText(hudFont, caption, captionAt + shadow, Colour(0, 0, 0, Alpha(fade, 210.0f)), 14.0f,
                 kAlignRightCentred, nullptr, box);
    PrintHudText(hudFont, caption, captionAt, Colour(232, 206, 135, Alpha(fade)), 14.0f, kAlignRightCentred, nullptr,
                 box);

    DrawDividers(fade);

    const float width = GetScreenWidth();
    if (m_newFade > 0.0f)
    {
        // Squaring the fade makes the badge start slowly and finish fast: at 0.5 it has a quarter
        // of its size, 16.25 by 8.25.
        const float grow = m_newFade * m_newFade;
        float x = TextRight(origin) - TextWidth(title, 16.0f) - 4.0f;
        if (m_shop != nullptr && m_shop->GetState() == ShopScreen::kStateShown)
        {
            // Keeps the badge of a long title from sliding off the left edge. On a screen 480
            // units wide a full-size badge stays at -223.75 or further right. The limit applies
            // only while the shop is fully shown.
            x = std::max(x, kBadgeWidth * grow / 4.0f - width / 2.0f);
        }
        DrawQuad(ShopScreen::GetSharedTexture(ShopScreen::kTextureNewBadge), kBadgeWidth * grow, kBadgeHeight * grow,
                 Vector3(x, origin.y + 34.0f + s_bob - 26.0f, 0.0f), Colour(255, 255, 255, Alpha(fade)));
    }
    if (m_equippedFade > 0.0f)
    {
        const float grow = m_equippedFade * m_equippedFade;
        DrawQuad(ShopScreen::GetSharedTexture(ShopScreen::kTextureEquippedBadge), kBadgeWidth * grow,
                 kBadgeHeight * grow, Vector3(TextRight(origin) - TextWidth(caption, 14.0f) - 32.0f, origin.y - 26.0f, 0.0f),
                 Colour(255, 255, 255, Alpha(fade)));
    }
    // The locked stroke takes the icon's place, so a row whose own icon failed to load shows
    // neither.
    if (m_icon != nullptr)
    {
        Vellum::Texture* icon = IsLocked() ? ShopScreen::GetSharedTexture(ShopScreen::kTextureLocked) : m_icon.Get();
        DrawQuad(icon, 64.0f, 64.0f, m_iconPosition, Colour(255, 255, 255, Alpha(fade)));
    }

    // The description shows only on the selected row, fitted once for its look.
    const int alpha = std::clamp(int(m_selectFade * 255.0f), 0, 255);
    if (alpha == 0 || m_shop == nullptr)
    {
        return;
    }
    // The lower box is used only for locked items with these two modes. The text colour below
    // follows the lock alone.
    const bool lockedLook = IsLocked() && (m_item->showMode == 1 || m_item->showMode == 2);
    // Fitting measures the text up to eight times, so it is repeated only when the box height
    // changes. A size of 0 marks a description not fitted yet.
    if (lockedLook != m_lockedLook || m_descriptionFontSize <= 0.0f)
    {
        m_lockedLook = lockedLook;
        FitDescription();
    }
    const float boxHeight = m_lockedLook ? kLockedDescriptionHeight : kDescriptionHeight;
    // The x works out as the middle of the area right of the list, less half the box's 156 units,
    // plus 3. The y is 160 - 19 = 141.
    const Vector3 at(width / 2.0f - (width - width * ShopScreen::kListShare) / 2.0f + 3.0f - 78.0f,
                     float(int(320.0f / 2.0f - 15.0f - 4.0f)), 0.0f);
    // The description's place is its box's top-left corner, under the top of the screen on the right.
    const Vector3 topLeft = at;
    // The bottom is the top minus the height, because y grows upwards here.
    const VellumRectangleT<float> clip(topLeft.x, topLeft.y, topLeft.x + kDescriptionWidth, topLeft.y - boxHeight);
    const Colour colour = IsLocked() ? Colour(96, 99, 94, Vellum::u8(float(alpha) * fade))
                                     : Colour(100, 50, 0, Vellum::u8(float(alpha) * fade));
    // The description box lies right of the list, outside the clip the list draws its rows in: the display's
    // limit is lifted for it and given back afterwards.
    Vellum::DisplayManager* display = Vellum::DisplayManager::GetInstance();
    VellumRectangleT<float> listClip;
    // The limit is given back only if one was read, so without a clip the display is left
    // untouched.
    const bool clipped = display != nullptr && display->GetScissorRectangle(listClip);
    if (clipped)
    {
        display->SetScissorRectangle(nullptr);
    }
    PrintHudText(hudFont, m_descriptionText, topLeft, colour, m_descriptionFontSize, kAlignCentred, &clip,
                 Vector2(kDescriptionWidth, boxHeight));
    if (clipped)
    {
        display->SetScissorRectangle(&listClip);
    }
}
} // namespace Pulpstrike
