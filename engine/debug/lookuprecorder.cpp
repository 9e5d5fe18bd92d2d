/*
 * Turns failed lookups into log lines and counts them. The command line sets one global flag,
 * which the inline RecordLookupMiss tests before calling LogLookupMiss; that function adds to the
 * count and logs through DEBUG_LOG, so report listeners hear each miss too.
 */
#include "engine/debug/lookuprecorder.h"

#include "engine/debug/debugreport.h"

#include <cstring>

namespace Vellum
{
bool g_lookupRecorderOn = false;

namespace
{
constexpr const char* kSwitch = "-datacheck";
u32 s_missCount = 0;
} // namespace

void SetLookupRecorderOn(bool on)
{
    g_lookupRecorderOn = on;
}

void NoteLookupRecorderSwitch(int argc, char** argv)
{
    // Starts at 1 because argv[0] is by convention the program's name. The switch must match
    // exactly, and its absence leaves the recorder as it was.
    for (int i = 1; i < argc && argv != nullptr; ++i)
    {
        if (argv[i] != nullptr && std::strcmp(argv[i], kSwitch) == 0)
        {
            SetLookupRecorderOn(true);
        }
    }
}

const char* LookupKindName(LookupKind kind)
{
    switch (kind)
    {
    case LookupKind::FileOpen:
        return "open";
    case LookupKind::FileExists:
        return "exists";
    case LookupKind::Texture:
        return "texture";
    case LookupKind::Model:
        return "model";
    case LookupKind::Sound:
        return "sound";
    case LookupKind::StringKey:
        return "string";
    case LookupKind::Component:
        return "component";
    case LookupKind::Animation:
        return "animation";
    case LookupKind::Emitter:
        return "emitter";
    }
    // Reached only by a value outside the enumeration.
    return "?";
}

void LogLookupMiss(LookupKind kind, const char* name, const char* where)
{
    // Counts without testing the recorder's flag, so a direct call counts and logs even when it is
    // off.
    ++s_missCount;
    // An empty place is treated like null, so no line ends in a bare "on".
    if (where != nullptr && where[0] != '\0')
    {
        DEBUG_LOG("LookupMiss> %s %s on %s", LookupKindName(kind), name != nullptr ? name : "(null)", where);
    }
    else
    {
        DEBUG_LOG("LookupMiss> %s %s", LookupKindName(kind), name != nullptr ? name : "(null)");
    }
}

u32 GetLookupMissCount()
{
    return s_missCount;
}

void ResetLookupMissCount()
{
    s_missCount = 0;
}
} // namespace Vellum
