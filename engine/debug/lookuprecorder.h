// The lookup recorder, switched on by "-datacheck": every name the program asks for and does not find (a file
// the file systems lack, a texture, a model, a sound, a string key, a component or animation of a screen, a particle emitter) is
// logged as one line "LookupMiss> <kind> <name>", so that a run shows each name its data is missing.
//
// Off by default. A lookup that misses tests one flag when the recorder is off and does nothing else.
#pragma once

#include "engine/types/basictypes.h"

namespace Vellum
{
// What kind of lookup missed; the word in the log line.
enum class LookupKind
{
    FileOpen,   // "open": a file system open
    FileExists, // "exists": a file system existence test
    Texture,    // "texture": the texture manager
    Model,      // "model": the model cache
    Sound,      // "sound": the sound loader
    StringKey,  // "string": a string-table key
    Component,  // "component": a component path under a screen
    Animation,  // "animation": an animation a component lacks
    Emitter,    // "emitter": a particle emitter no template is named for (its name hash in hexadecimal after "0x")
};

// The recorder's switch; read by RecordLookupMiss's callers through IsLookupRecorderOn.
extern bool g_lookupRecorderOn;

inline bool IsLookupRecorderOn() { return g_lookupRecorderOn; }
void SetLookupRecorderOn(bool on);
// Switches the recorder on when the command line holds "-datacheck".
void NoteLookupRecorderSwitch(int argc, char** argv);

// Logs the miss (name null is logged as "(null)"); where, when not null, says on what (a screen's path).
void LogLookupMiss(LookupKind kind, const char* name, const char* where = nullptr);
// The misses logged since the start or the last reset.
u32 GetLookupMissCount();
void ResetLookupMissCount();

// The word of a kind in the log line.
const char* LookupKindName(LookupKind kind);

// Logs a miss only when the recorder is on: the one test a lookup pays when it is off.
inline void RecordLookupMiss(LookupKind kind, const char* name, const char* where = nullptr)
{
    if (g_lookupRecorderOn)
    {
        LogLookupMiss(kind, name, where);
    }
}
} // namespace Vellum
