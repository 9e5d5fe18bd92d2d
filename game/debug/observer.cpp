/*
 * Turns the scene lists collected each frame into text records on one C stream. The stream comes
 * from a command line file or from a caller, and a null stream means the observer is off.
 * WriteFrame drives the rest: screens first, then live entities, then the parts and texts of newly
 * shown screens. Frame count, clock, shown screens and entity numbers carry over between frames,
 * and Close resets them all, so each new stream starts afresh.
 */
#include "game/debug/observer.h"

#include "engine/debug/debugreport.h"
#include "game/core/gamework.h"
#include "game/debug/observedscene.h"
#include "game/modes/basemodecontrol.h"
#include "game/modes/modecontrol.h"

#include <cstring>
#include <vector>

namespace Pulpstrike
{
namespace
{
constexpr const char* kSwitch = "-observe";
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
    // Stops one short of the end: a switch given last has no file name after it and is ignored.
    // With several switches, a later one closes the file opened before it.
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
        // A stream handed in through SetStream is flushed but left open for its owner.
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

// Needs an open stream: ObserveFrame makes that test. The clock advances first, so a first frame
// with dt 0.016 is written as "frame 0 0.016".
void Observer::WriteFrame(float dt)
{
    s_time += double(dt);
    std::fprintf(s_file, "frame %u %.3f\n", s_frame++, s_time);
    std::vector<std::string> screens;
    CollectShownScreens(screens);
    std::set<std::string> shown;
    std::vector<std::string> appeared;
    for (const std::string& id : screens)
    {
        std::fprintf(s_file, "screen %s\n", id.c_str());
        shown.insert(id);
        if (s_shown.count(id) == 0)
        {
            appeared.push_back(id);
        }
    }
    if (const BaseModeControl* mode = GetModeControl())
    {
        std::fprintf(s_file, "control mode=%d paused=%d timeup=%d misses=%d\n", mode->GetGameMode(),
                     gameWork.paused ? 1 : 0, mode->IsTimed() ? 1 : 0, mode->GetMissCount());
    }
    WriteEntities();
    for (const std::string& id : appeared)
    {
        std::fprintf(s_file, "appear %s\n", id.c_str());
        WriteScreenParts(id);
    }
    // Replaced, not added to, so a screen that hides and returns later counts as appeared again.
    s_shown = std::move(shown);
    // Flushed every frame so a program reading the file meanwhile gets the whole frame.
    std::fflush(s_file);
}

void Observer::WriteEntities()
{
    std::vector<ObservedEntity> entities;
    CollectObservedEntities(entities);
    s_nextIds.clear();
    for (const ObservedEntity& seen : entities)
    {
        const auto known = s_ids.find(seen.entity);
        const unsigned id = known != s_ids.end() ? known->second : ++s_lastId;
        s_nextIds[seen.entity] = id;
        const char* state = seen.held ? "held" : (seen.sliced ? "cut" : "whole");
        std::fprintf(s_file, "%s id=%u kind=%s x=%.1f y=%.1f vx=%.1f vy=%.1f state=%s\n", seen.bomb ? "bomb" : "fruit",
                     id, seen.kind, seen.x, seen.y, seen.vx, seen.vy, state);
    }
    // Addresses not seen this frame drop out here. If number 3's entity is missing for one frame
    // and its address returns when s_lastId is 7, it is written as 8.
    s_ids.swap(s_nextIds);
}

void Observer::WriteScreenParts(const std::string& screen)
{
    std::vector<ObservedPart> parts;
    CollectScreenParts(screen.c_str(), parts);
    for (const ObservedPart& part : parts)
    {
        std::fprintf(s_file, "rect %s %s %.1f %.1f %.1f %.1f\n", part.path.c_str(), part.kind, part.left, part.top,
                     part.width, part.height);
    }
    std::vector<ObservedText> texts;
    CollectScreenTexts(screen.c_str(), texts);
    for (const ObservedText& text : texts)
    {
        std::fprintf(s_file, "text %s %s\n", text.path.c_str(), text.text.c_str());
    }
}
} // namespace Pulpstrike
