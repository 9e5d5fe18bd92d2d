#include "game/debug/observer.h"

#include "engine/debug/debugreport.h"
#include "engine/display/displaymanager.h"
#include "engine/userinterface/component.h"
#include "engine/userinterface/componentvisual.h"
#include "engine/userinterface/components/componentbutton.h"
#include "engine/userinterface/userinterfacemanager.h"
#include "game/basemodecontrol.h"
#include "game/components/componentfruit.h"
#include "game/entities/actormanager.h"
#include "game/entities/bomb.h"
#include "game/entities/entitytypes.h"
#include "game/entities/fruit.h"
#include "game/entities/fruitinfo.h"
#include "game/entities/fruitlist.h"
#include "game/fruitcamera.h"
#include "game/gamehelpers.h"
#include "game/gamework.h"
#include "game/modecontrol.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace Pulpstrike
{
namespace
{
constexpr const char* kSwitch = "-observe";
// Entity velocities are in play-field units per 1/60 s.
constexpr float kFramesPerSecond = 60.0f;

// Window pixels per virtual-screen unit, and the window's size in pixels.
struct WindowScale
{
    float pixelsPerUnit = 1.0f;
    float width = 480.0f;
    float height = 320.0f;
};

WindowScale CurrentScale()
{
    WindowScale scale;
    const Vellum::DisplayManager* display = Vellum::DisplayManager::GetInstance();
    if (display != nullptr && display->GetViewportHeight() > 0)
    {
        scale.height = float(display->GetViewportHeight());
        scale.width = float(display->GetViewportWidth());
        scale.pixelsPerUnit = scale.height / kScreenHeight;
    }
    return scale;
}

// A point of the virtual screen (origin at the centre, y up) in window pixels.
void ToWindow(const WindowScale& scale, float x, float y, float& outX, float& outY)
{
    outX = scale.width * 0.5f + x * scale.pixelsPerUnit;
    outY = scale.height * 0.5f - y * scale.pixelsPerUnit;
}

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
    return nullptr;
}
} // namespace

std::FILE* Observer::s_file = nullptr;
bool Observer::s_ownsFile = false;
unsigned Observer::s_frame = 0;
double Observer::s_time = 0.0;
std::set<std::string> Observer::s_shown;
std::map<const Entity*, unsigned> Observer::s_ids;
std::map<const Entity*, unsigned> Observer::s_nextIds;
unsigned Observer::s_lastId = 0;

void Observer::NoteCommandLine(int argc, char** argv)
{
    for (int i = 1; i + 1 < argc && argv != nullptr; ++i)
    {
        if (argv[i] == nullptr || std::strcmp(argv[i], kSwitch) != 0 || argv[i + 1] == nullptr)
        {
            continue;
        }
        Close();
        s_file = std::fopen(argv[i + 1], "w");
        if (s_file == nullptr)
        {
            DEBUG_LOG("Observer> cannot write %s: the observer stays off", argv[i + 1]);
            return;
        }
        s_ownsFile = true;
        DEBUG_LOG("Observer> writing each frame to %s", argv[i + 1]);
    }
}

void Observer::SetStream(std::FILE* stream)
{
    Close();
    s_file = stream;
    s_ownsFile = false;
}

void Observer::Close()
{
    if (s_file != nullptr)
    {
        std::fflush(s_file);
        if (s_ownsFile)
        {
            std::fclose(s_file);
        }
    }
    s_file = nullptr;
    s_ownsFile = false;
    s_frame = 0;
    s_time = 0.0;
    s_shown.clear();
    s_ids.clear();
    s_nextIds.clear();
    s_lastId = 0;
}

void Observer::WriteFrame(float dt)
{
    s_time += double(dt);
    std::fprintf(s_file, "frame %u %.3f\n", s_frame++, s_time);
    std::set<std::string> shown;
    std::vector<std::string> appeared;
    if (Vellum::UserInterfaceManager* ui = Vellum::UserInterfaceManager::GetInstance())
    {
        Vellum::Component* root = ui->GetRoot();
        for (Vellum::Component* screen = root != nullptr ? root->GetFirstChild() : nullptr; screen != nullptr;
             screen = screen->GetNextSibling())
        {
            if (!screen->IsEnabled())
            {
                continue;
            }
            const std::string id = screen->GetId().c_str();
            std::fprintf(s_file, "screen %s\n", id.c_str());
            shown.insert(id);
            if (s_shown.count(id) == 0)
            {
                appeared.push_back(id);
            }
        }
    }
    if (const BaseModeControl* mode = GetModeControl())
    {
        std::fprintf(s_file, "control mode=%d paused=%d timeup=%d misses=%d\n", mode->GetGameMode(),
                     gameWork.paused ? 1 : 0, mode->IsTimed() ? 1 : 0, mode->GetMissCount());
    }
    s_nextIds.clear();
    WriteEntities(kEntityTypeFruit, "fruit");
    WriteEntities(kEntityTypeBomb, "bomb");
    s_ids.swap(s_nextIds);
    for (const std::string& id : appeared)
    {
        std::fprintf(s_file, "appear %s\n", id.c_str());
        WriteScreenParts(id);
    }
    s_shown = std::move(shown);
    std::fflush(s_file);
}

void Observer::WriteEntities(int type, const char* what)
{
    ActorManager* actors = ActorManager::GetInstance();
    const WindowScale scale = CurrentScale();
    ActorManager::Iterator it;
    for (Entity* entity = actors->GetFirst(type, it); entity != nullptr; entity = actors->GetNext(type, it))
    {
        if ((entity->m_flags & (Entity::FLAG_ASLEEP | Entity::FLAG_DEAD)) != 0)
        {
            continue;
        }
        const char* kind = what;
        if (type == kEntityTypeFruit)
        {
            const Fruit* fruit = static_cast<Fruit*>(entity);
            if (!fruit->HasLaunched())
            {
                continue;
            }
            const FruitInfo* info = GetFruitTypeInfo(fruit->GetFruitType());
            kind = info != nullptr ? info->name : "?";
        }
        else if (!static_cast<Bomb*>(entity)->HasLaunched())
        {
            continue;
        }
        Vector3 position = entity->m_position;
        if (gameWork.camera != nullptr)
        {
            position = gameWork.camera->ConvertPoint(position, true, false);
        }
        float x = 0.0f;
        float y = 0.0f;
        ToWindow(scale, position.x, position.y, x, y);
        const float vx = entity->m_velocity.x * kFramesPerSecond * scale.pixelsPerUnit;
        const float vy = -entity->m_velocity.y * kFramesPerSecond * scale.pixelsPerUnit;
        const auto known = s_ids.find(entity);
        const unsigned id = known != s_ids.end() ? known->second : ++s_lastId;
        s_nextIds[entity] = id;
        std::fprintf(s_file, "%s id=%u kind=%s x=%.1f y=%.1f vx=%.1f vy=%.1f\n", what, id, kind, x, y, vx, vy);
    }
}

void Observer::WriteScreenParts(const std::string& screen)
{
    Vellum::UserInterfaceManager* ui = Vellum::UserInterfaceManager::GetInstance();
    Vellum::Component* root = ui != nullptr ? ui->FindScreen(screen.c_str()) : nullptr;
    if (root == nullptr)
    {
        return;
    }
    const WindowScale scale = CurrentScale();
    std::vector<Vellum::Component*> pending{root};
    while (!pending.empty())
    {
        Vellum::Component* component = pending.back();
        pending.pop_back();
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
            for (int corner = 0; corner < 4; ++corner)
            {
                const Vector2T<float> point = component->TransformPoint(Vector2T<float>(
                    corner & 1 ? local.right : local.left, corner & 2 ? local.bottom : local.top));
                left = corner == 0 ? point.x : std::min(left, point.x);
                right = corner == 0 ? point.x : std::max(right, point.x);
                top = corner == 0 ? point.y : std::min(top, point.y);
                bottom = corner == 0 ? point.y : std::max(bottom, point.y);
            }
        }
        const Vector2T<float>& size = ui->GetUISize();
        const float sx = size.x > 0.0f ? scale.width / size.x : 1.0f;
        const float sy = size.y > 0.0f ? scale.height / size.y : 1.0f;
        std::fprintf(s_file, "rect %s %s %.1f %.1f %.1f %.1f\n", component->GetPathFromRoot().c_str(), kind,
                     left * sx, top * sy, (right - left) * sx, (bottom - top) * sy);
    }
}
} // namespace Pulpstrike
