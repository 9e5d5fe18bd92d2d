// The walker's checks after every step: a way on, nothing left of a closed screen, no report, sound saves.
#include "game/autoplay/walker.h"

#include "game/controls/menubutton.h"
#include "game/controls/scrollingmenu.h"
#include "game/core/gamework.h"
#include "game/entities/actormanager.h"
#include "game/entities/entitytypes.h"
#include "game/entity/entity.h"
#include "game/hud/hud.h"
#include "game/hud/hudcontrol.h"
#include "game/hud/hudcontrolscreen.h"
#include "game/save/savedata.h"
#include "game/save/savefile.h"

#include <cxxabi.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>
#include <typeinfo>

namespace Pulpstrike
{
namespace
{
// A cut piece that has not moved by this many pixels over this many steps in play has stopped for good.
constexpr float kStillDistance = 0.5f;
constexpr int kStillSteps = 3;

std::string Joined(const std::vector<std::string>& names)
{
    std::string text;
    for (const std::string& name : names)
    {
        text += text.empty() ? name : ", " + name;
    }
    return text;
}

// The class's own name, without its namespace.
std::string ClassName(const HUDControl& control)
{
    // The control is polymorphic, so typeid through the reference names its most derived class,
    // not HUDControl.
    const char* mangled = typeid(control).name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    // A failed demangling falls back to the raw name. The string takes a copy, so the buffer,
    // which __cxa_demangle allocates with malloc, can be freed right after; freeing null does
    // nothing.
    std::string name = status == 0 && demangled != nullptr ? demangled : mangled;
    std::free(demangled);
    const size_t colon = name.rfind("::");
    // In "Pulpstrike::MenuButton" the last "::" is at 10, so the name starts at 12: "MenuButton".
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

// The screens on which CheckStep accepts no running mode controller.
bool IsMenu(const std::string& screen)
{
    static const std::set<std::string> s_menus = {"mainscreen", "gamemode", "extras", "about", "shopScreen",
                                                  "newsscreen"};
    return s_menus.count(screen) != 0;
}
} // namespace

std::vector<std::string> Walker::ReadScreenControls()
{
    std::vector<std::string> names;
    if (gameWork.hud == nullptr)
    {
        return names;
    }
    for (const HUDControl* control : gameWork.hud->GetControls())
    {
        // The casts match derived classes too, so a subclass of one of these three counts as a
        // screen control.
        const bool screenPart = dynamic_cast<const HUDControlScreen*>(control) != nullptr ||
                                dynamic_cast<const ScrollingMenu*>(control) != nullptr ||
                                dynamic_cast<const MenuButton*>(control) != nullptr;
        if (screenPart && control->m_active && !control->IsFinished())
        {
            names.push_back(ClassName(*control));
        }
    }
    return names;
}

// Runs the checks in order and returns the first failure's text, which EndStep hands to Fail to
// end the walk. The checks that update what the next step compares with (m_seen, m_reportsSeen,
// m_saves) come last.
std::string Walker::CheckStep(const std::string& screen, const WalkView& view, const std::vector<ObservedPart>& parts)
{
    if (screen.empty())
    {
        return "no screen a player could act on is shown (the UI screens: " + Joined(view.screens) + ")";
    }
    // Settle keeps a step open until nothing is missing or kSettleLimit frames have run, so a way
    // on still missing here has had 600 frames, ten seconds at kFrameTime, to appear.
    const std::string missing = WalkMap::MissingWayOn(screen, parts);
    if (!missing.empty())
    {
        return "the screen offers no way on: " + missing;
    }
    const std::vector<std::string> stray = WalkMap::StrayScreens(screen, view.screens);
    if (!stray.empty())
    {
        return "UI screens that do not belong with it are enabled: " + Joined(stray);
    }
    if (IsMenu(screen) && view.game)
    {
        return "a game's mode controller still runs under the menus";
    }
    std::string why = CheckControls(screen);
    if (why.empty())
    {
        why = CheckStillThings(screen);
    }
    if (why.empty() && m_reports->GetCount() > m_reportsSeen)
    {
        why = "a report: " + m_reports->GetLast();
    }
    // Moves the mark up to the present count, so that the next step answers only for reports that
    // come after this one.
    m_reportsSeen = m_reports->GetCount();
    if (why.empty())
    {
        why = CheckSaves();
    }
    return why;
}

std::string Walker::CheckControls(const std::string& screen) const
{
    const std::vector<std::string> stray = WalkMap::StrayControls(screen, ReadScreenControls());
    return stray.empty() ? std::string() : "HUD controls of a closed screen are still live: " + Joined(stray);
}

// Compares each loose piece's position with the one m_seen holds from the last check and counts
// the checks in a row without movement. Both loops run to the end even after a failure is found;
// the first text is kept.
std::string Walker::CheckStillThings(const std::string& screen)
{
    CollectObservedEntities(m_entities);
    std::map<const Entity*, SeenThing> seen;
    const bool frozen = gameWork.paused || screen == "pause";
    std::string why;
    for (const ObservedEntity& thing : m_entities)
    {
        // Held things are meant to stand still, and uncut ones are not judged here.
        if (!thing.sliced || thing.held || thing.entity == nullptr)
        {
            continue;
        }
        SeenThing now{thing.x, thing.y, 0};
        const auto before = m_seen.find(static_cast<const Entity*>(thing.entity));
        if (before != m_seen.end())
        {
            const bool still = std::fabs(before->second.x - thing.x) < kStillDistance &&
                               std::fabs(before->second.y - thing.y) < kStillDistance;
            // Movement resets the count; a pause keeps it without adding. A piece that stops at
            // one spot in play counts 0 when first seen there, then 1, 2 and 3, so the fourth
            // check reports it.
            now.stillSteps = still ? before->second.stillSteps + (frozen ? 0 : 1) : 0;
        }
        if (now.stillSteps >= kStillSteps && why.empty())
        {
            why = std::string("a cut ") + thing.kind + " piece has stood still at (" +
                  std::to_string(int(thing.x)) + ", " + std::to_string(int(thing.y)) + ") for " +
                  std::to_string(now.stillSteps) + " steps";
        }
        seen[static_cast<const Entity*>(thing.entity)] = now;
    }
    // The small pieces a super fruit bursts into fly until they leave the play field.
    ActorManager* actors = ActorManager::GetInstance();
    ActorManager::Iterator it;
    for (Entity* piece = actors != nullptr ? actors->GetFirst(kEntityTypeJiblet, it) : nullptr; piece != nullptr;
         piece = actors->GetNext(kEntityTypeJiblet, it))
    {
        // A skipped piece gets no entry in the new map, so its count starts again from 0 if it
        // wakes.
        if ((piece->m_flags & (Entity::FLAG_ASLEEP | Entity::FLAG_DEAD)) != 0)
        {
            continue;
        }
        SeenThing now{piece->m_position.x, piece->m_position.y, 0};
        const auto before = m_seen.find(piece);
        if (before != m_seen.end() && std::fabs(before->second.x - now.x) < kStillDistance &&
            std::fabs(before->second.y - now.y) < kStillDistance)
        {
            now.stillSteps = before->second.stillSteps + (frozen ? 0 : 1);
        }
        if (now.stillSteps >= kStillSteps && why.empty())
        {
            why = "a super fruit's piece has stood still at (" + std::to_string(int(now.x)) + ", " +
                  std::to_string(int(now.y)) + ") of the play field for " + std::to_string(now.stillSteps) +
                  " steps";
        }
        seen[piece] = now;
    }
    // Replacing the whole map drops the things not met this time. The old pointers serve only as
    // keys and are never followed, as their entities may be gone.
    m_seen = std::move(seen);
    return why;
}

std::string Walker::CheckSaves()
{
    const char* path = GetSaveFilePath();
    if (path == nullptr || *path == '\0')
    {
        return std::string();
    }
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened, such as one not yet written, is no failure.
    if (!in)
    {
        return std::string();
    }
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The first look at a path creates an empty entry, so whatever text the file holds then counts
    // as new and is parsed.
    std::string& last = m_saves[path];
    if (text == last)
    {
        return std::string();
    }
    last = text;
    // A scratch object takes the parsed data and is dropped on return; only the success of the
    // read matters.
    SaveData again;
    std::string why;
    if (!ReadSaveText(text, &again, why))
    {
        return std::string("the save \"") + path + "\" does not read back: " + why;
    }
    return std::string();
}
} // namespace Pulpstrike
