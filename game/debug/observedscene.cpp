// Reads what a player could see of the running game, in window pixels.
#include "game/debug/observedscene.h"

#include "engine/collision/colsphere.h"
#include "engine/display/displaymanager.h"
#include "engine/userinterface/component.h"
#include "engine/userinterface/componenttext.h"
#include "engine/userinterface/components/componentbutton.h"
#include "engine/userinterface/components/componentbuttontoggle.h"
#include "engine/userinterface/components/componentgenericscrollingpane.h"
#include "engine/userinterface/components/componentswipie.h"
#include "engine/userinterface/componentvisual.h"
#include "engine/userinterface/userinterfacemanager.h"
#include "game/core/fruitcamera.h"
#include "game/core/gamehelpers.h"
#include "game/core/gamework.h"
#include "game/controls/scrollingmenu.h"
#include "game/entities/actormanager.h"
#include "game/entities/bomb.h"
#include "game/entities/entitytypes.h"
#include "game/entities/fruit.h"
#include "game/entities/fruitinfo.h"
#include "game/entities/fruitlist.h"
#include "game/hud/hud.h"
#include "game/hud/hudcontrol.h"
#include "game/screens/componentfruit.h"
#include "game/wavemanager/wavemanager.h"

#include <algorithm>

namespace Pulpstrike
{
namespace
{
// Entity velocities are in play-field units per 1/60 s.
constexpr float kFramesPerSecond = 60.0f;

// Window pixels per virtual-screen unit, and where the picture lies in the window (its size and the
// top-left corner, past a letterbox's bars), in pixels.
struct WindowScale
{
    // These defaults stand when there is no display or its picture is empty: one pixel per unit
    // and a size that is safe to divide by.
    float pixelsPerUnit = 1.0f;
    float width = 480.0f;
    float height = 320.0f;
    float left = 0.0f;
    float top = 0.0f;
};

// Measured afresh on each call, so a resized window is picked up by the next collection.
WindowScale CurrentScale()
{
    WindowScale scale;
    const Vellum::DisplayManager* display = Vellum::DisplayManager::GetInstance();
    const VellumRectangleT<Vellum::s32> picture =
        display != nullptr ? display->GetPictureRectangle() : VellumRectangleT<Vellum::s32>(0, 0, 0, 0);
    if (picture.Width() > 0 && picture.Height() > 0)
    {
        scale.height = float(picture.Height());
        scale.width = float(picture.Width());
        scale.left = float(picture.left);
        scale.top = float(picture.top);
        // The height alone sets the scale, for both axes. A wider picture therefore shows more
        // units across instead of stretching them.
        scale.pixelsPerUnit = scale.height / kScreenHeight;
    }
    return scale;
}

// A point of the virtual screen (origin at the centre, y up) in window pixels.
void ToWindow(const WindowScale& scale, float x, float y, float& outX, float& outY)
{
    // With the default scale, the point (100, 50) lands at x = 240 + 100 = 340 and y = 160 - 50 =
    // 110. The subtraction in y turns the upward axis into the window's downward one.
    outX = scale.left + scale.width * 0.5f + x * scale.pixelsPerUnit;
    outY = scale.top + scale.height * 0.5f - y * scale.pixelsPerUnit;
}

// The first cast that succeeds names the part, so the order matters for a class that matches more
// than one. Null means the component is no control, and CollectScreenParts then leaves it out but
// still visits its children.
const char* PartKind(Vellum::Component* component)
{
    if (dynamic_cast<ComponentFruit*>(component) != nullptr)
    {
        return "fruit";
    }
    if (dynamic_cast<Vellum::ComponentButton*>(component) != nullptr)
    {
        return "button";
    }
    if (dynamic_cast<Vellum::ComponentButtonToggle*>(component) != nullptr)
    {
        return "toggle";
    }
    if (dynamic_cast<Vellum::ComponentGenericScrollingPane*>(component) != nullptr ||
        dynamic_cast<Vellum::ComponentSwipie*>(component) != nullptr)
    {
        return "list";
    }
    return nullptr;
}

// Appends without clearing, so that one list can take several types. The type must be the fruit's
// or the bomb's, because everything that is not a fruit is cast to Bomb unchecked.
void CollectEntitiesOfType(int type, std::vector<ObservedEntity>& out)
{
    ActorManager* actors = ActorManager::GetInstance();
    const WindowScale scale = CurrentScale();
    // Stopped waves (a pause) leave the menu's fruit moving at their own pace.
    const float waveTime = WaveManager::GetInstance().GetDtScale(0);
    const float waveScale = waveTime > 0.0f ? waveTime : 1.0f;
    ActorManager::Iterator it;
    for (Entity* entity = actors->GetFirst(type, it); entity != nullptr; entity = actors->GetNext(type, it))
    {
        // Either flag alone is enough to leave the entity out.
        if ((entity->m_flags & (Entity::FLAG_ASLEEP | Entity::FLAG_DEAD)) != 0)
        {
            continue;
        }
        ObservedEntity seen;
        // A borrowed pointer: it is of use only as long as the entity itself lives.
        seen.entity = entity;
        seen.bomb = type == kEntityTypeBomb;
        seen.kind = "bomb";
        if (type == kEntityTypeFruit)
        {
            const Fruit* fruit = static_cast<Fruit*>(entity);
            if (!fruit->HasLaunched())
            {
                continue;
            }
            const FruitInfo* info = GetFruitTypeInfo(fruit->GetFruitType());
            // A type without an entry in the fruit list is still reported, under the name "?".
            seen.kind = info != nullptr ? info->name : "?";
            seen.sliced = fruit->IsSliced();
            // Reads seen.sliced, so it has to follow the line above. A sliced menu fruit no longer
            // counts as held.
            seen.held = fruit->m_isMenuFruit && !fruit->m_moving && !seen.sliced;
        }
        else
        {
            const Bomb* bomb = static_cast<Bomb*>(entity);
            if (!bomb->HasLaunched())
            {
                continue;
            }
            // A bomb counts as held while it has an owner and has neither started moving nor been
            // knocked.
            seen.held = bomb->m_owner != nullptr && !bomb->m_moving && !bomb->m_knocked;
        }
        // Works on a copy, so the conversion leaves the entity where it is. Without a camera the
        // play-field position is used as the virtual-screen point.
        Vector3 position = entity->m_position;
        if (gameWork.camera != nullptr)
        {
            position = gameWork.camera->ConvertPoint(position, true, false);
        }
        ToWindow(scale, position.x, position.y, seen.x, seen.y);
        // The waves' time scale (a challenge run speeds up round by round) and the entity's own (a bounced
        // keepy-uppy fruit's) speed its flight up.
        const float timeScale = waveScale * (type == kEntityTypeFruit ? static_cast<const Fruit*>(entity)->m_timeScale
                                                                      : static_cast<const Bomb*>(entity)->m_timeScale);
        // Gives pixels per second: 2 units a frame at a time scale of 1.5 and 2 pixels per unit
        // make 2 x 1.5 x 60 x 2 = 360. The y part is negated to match ToWindow.
        seen.vx = entity->m_velocity.x * timeScale * kFramesPerSecond * scale.pixelsPerUnit;
        seen.vy = -entity->m_velocity.y * timeScale * kFramesPerSecond * scale.pixelsPerUnit;
        // Other shapes, or none, leave the radius at its initial value.
        if (entity->m_shape != nullptr && entity->m_shape->GetType() == Vellum::kColTypeSphere)
        {
            seen.radius = static_cast<const Vellum::ColSphere*>(entity->m_shape)->m_radius * scale.pixelsPerUnit;
        }
        out.push_back(seen);
    }
}
} // namespace

void CollectObservedEntities(std::vector<ObservedEntity>& out)
{
    // Cleared once here, since the two calls below both append; fruit therefore come before bombs.
    out.clear();
    CollectEntitiesOfType(kEntityTypeFruit, out);
    CollectEntitiesOfType(kEntityTypeBomb, out);
}

void CollectShownScreens(std::vector<std::string>& out)
{
    out.clear();
    Vellum::UserInterfaceManager* ui = Vellum::UserInterfaceManager::GetInstance();
    Vellum::Component* root = ui != nullptr ? ui->GetRoot() : nullptr;
    // Only the root's direct children are taken as screens. Without a manager or a root the loop
    // does not run and the list stays empty.
    for (Vellum::Component* screen = root != nullptr ? root->GetFirstChild() : nullptr; screen != nullptr;
         screen = screen->GetNextSibling())
    {
        if (screen->IsEnabled())
        {
            out.push_back(screen->GetId().c_str());
        }
    }
}

// This is the picture's size without the letterbox bars. Collected positions do include the bars'
// offset, so they run from left to left + width, not from 0.
void GetObservedWindowSize(float& width, float& height)
{
    const WindowScale scale = CurrentScale();
    width = scale.width;
    height = scale.height;
}

void CollectScreenParts(const char* screen, std::vector<ObservedPart>& out)
{
    out.clear();
    Vellum::UserInterfaceManager* ui = Vellum::UserInterfaceManager::GetInstance();
    Vellum::Component* root = ui != nullptr ? ui->FindScreen(screen) : nullptr;
    if (root == nullptr)
    {
        return;
    }
    const WindowScale scale = CurrentScale();
    // An explicit stack takes the place of recursion. The last child pushed is the first popped,
    // so siblings come out in reverse order.
    std::vector<Vellum::Component*> pending{root};
    while (!pending.empty())
    {
        Vellum::Component* component = pending.back();
        pending.pop_back();
        // Children are pushed before the component's kind is tested, so buttons inside a plain
        // container are still found.
        for (Vellum::Component* child = component->GetFirstChild(); child != nullptr; child = child->GetNextSibling())
        {
            pending.push_back(child);
        }
        const char* kind = PartKind(component);
        if (kind == nullptr)
        {
            continue;
        }
        // The component's hit rectangle through its world transform, in UI units ((0, 0) top-left, the UI
        // size bottom-right), scaled to the window's pixels.
        float left = 0.0f;
        float top = 0.0f;
        float right = 0.0f;
        float bottom = 0.0f;
        if (auto* fruit = dynamic_cast<ComponentFruit*>(component))
        {
            // A menu fruit turns centred on its position: its bounds are round it, not below and right of it.
            const VellumRectangleT<float> bounds = fruit->GetBounds();
            left = bounds.left;
            top = bounds.top;
            right = bounds.right;
            bottom = bounds.bottom;
        }
        else
        {
            const VellumRectangleT<float> local = component->GetLocalRect();
            // Bit 0 of corner picks right over left and bit 1 bottom over top: 0 is top-left, 1
            // top-right, 2 bottom-left, 3 bottom-right. All four are needed because a transform
            // may rotate the box: 100 by 40 turned a quarter has bounds of 40 by 100.
            for (int corner = 0; corner < 4; ++corner)
            {
                const Vector2T<float> point = component->TransformPoint(Vector2T<float>(
                    corner & 1 ? local.right : local.left, corner & 2 ? local.bottom : local.top));
                // Corner 0 seeds all four bounds; starting from the zeros above would stretch the
                // box to the UI's origin.
                left = corner == 0 ? point.x : std::min(left, point.x);
                right = corner == 0 ? point.x : std::max(right, point.x);
                top = corner == 0 ? point.y : std::min(top, point.y);
                bottom = corner == 0 ? point.y : std::max(bottom, point.y);
            }
        }
        const Vector2T<float>& size = ui->GetUISize();
        // Each axis has its own factor: a UI 960 wide in a picture 1920 wide gives 2. A size of
        // zero falls back to 1 rather than dividing by it.
        const float sx = size.x > 0.0f ? scale.width / size.x : 1.0f;
        const float sy = size.y > 0.0f ? scale.height / size.y : 1.0f;
        ObservedPart part;
        part.path = component->GetPathFromRoot().c_str();
        part.kind = kind;
        // Disabled parts stay in the list, marked as not live.
        part.live = component->IsEnabled() && component->IsInputEnabled();
        if (auto* fruit = dynamic_cast<ComponentFruit*>(component))
        {
            // A fruit component with neither a fruit nor a bomb in it has nothing to slice, so it
            // is not live even when enabled.
            part.live = part.live && (fruit->GetFruit() != nullptr || fruit->GetBomb() != nullptr);
        }
        // The picture's offset belongs to positions only; width and height below are differences
        // and are just scaled.
        part.left = scale.left + left * sx;
        part.top = scale.top + top * sy;
        part.width = (right - left) * sx;
        part.height = (bottom - top) * sy;
        out.push_back(std::move(part));
    }
}

void CollectHudLists(std::vector<ObservedPart>& out)
{
    out.clear();
    if (gameWork.hud == nullptr)
    {
        return;
    }
    const WindowScale scale = CurrentScale();
    for (HUDControl* control : gameWork.hud->GetControls())
    {
        // Controls of other classes give null here and are passed over.
        const auto* menu = dynamic_cast<const ScrollingMenu*>(control);
        if (menu == nullptr)
        {
            continue;
        }
        // Where the list picks a press up, in HUD units (the virtual screen, y up), within the screen.
        const float halfHeight = kScreenHeight * 0.5f;
        // Follows from the picture's shape: with a half height of 160, a picture of 1920 by 1080
        // gives 160 x 1920 / 1080, about 284.4.
        const float halfWidth = halfHeight * scale.width / scale.height;
        const float right = std::min(menu->m_position.x + menu->m_pickupRect.right, halfWidth);
        // With y up the bottom is the smaller value, so it is clamped with max where the right
        // edge takes min.
        const float bottom = std::max(menu->m_position.y + menu->m_pickupRect.bottom, -halfHeight);
        float left = 0.0f;
        float top = 0.0f;
        ToWindow(scale, std::max(menu->m_position.x + menu->m_pickupRect.left, -halfWidth),
                 std::min(menu->m_position.y + menu->m_pickupRect.top, halfHeight), left, top);
        float rightPx = 0.0f;
        float bottomPx = 0.0f;
        ToWindow(scale, right, bottom, rightPx, bottomPx);
        ObservedPart part;
        // The number counts the lists found so far, not the HUD's controls: the first list is
        // hud.list0 even behind other controls. It can change when an earlier list comes or goes.
        part.path = "hud.list" + std::to_string(out.size());
        part.kind = "list";
        part.left = left;
        part.top = top;
        // Clamping can make the edges cross for a list wholly off the screen: left at 300 and
        // right cut to 284 would give a negative width, which becomes 0.
        part.width = std::max(0.0f, rightPx - left);
        part.height = std::max(0.0f, bottomPx - top);
        part.live = control->m_active && !control->m_finished;
        out.push_back(std::move(part));
    }
}

void CollectScreenTexts(const char* screen, std::vector<ObservedText>& out)
{
    out.clear();
    Vellum::UserInterfaceManager* ui = Vellum::UserInterfaceManager::GetInstance();
    Vellum::Component* root = ui != nullptr ? ui->FindScreen(screen) : nullptr;
    std::vector<Vellum::Component*> pending;
    // A screen that is not found leaves the stack empty, so the loop below is skipped and no texts
    // are returned.
    if (root != nullptr)
    {
        pending.push_back(root);
    }
    while (!pending.empty())
    {
        Vellum::Component* component = pending.back();
        pending.pop_back();
        for (Vellum::Component* child = component->GetFirstChild(); child != nullptr; child = child->GetNextSibling())
        {
            pending.push_back(child);
        }
        // Whether a label is enabled is not tested, so texts of disabled components are collected
        // too.
        auto* label = dynamic_cast<Vellum::ComponentText*>(component);
        if (label == nullptr)
        {
            continue;
        }
        ObservedText text;
        text.text = label->GetDisplayText().c_str();
        // Tested before the path is built, so empty labels cost no further work.
        if (text.text.empty())
        {
            continue;
        }
        // Changes the copy, not the label: a text broken over several lines is reported as one
        // line of the same length.
        std::replace(text.text.begin(), text.text.end(), '\n', ' ');
        text.path = component->GetPathFromRoot().c_str();
        out.push_back(std::move(text));
    }
}
} // namespace Pulpstrike
