// The observer, switched on by "-observe FILE": each frame it writes to FILE what a player could see, so that
// a driver outside the program (a play-through script) knows where to move the mouse. Off by default; a frame
// costs one flag test then.
//
// The file is text, one record a line, each frame starting with its "frame" line:
//   frame <n> <seconds since the start>
//   screen <id>                        every screen shown, in drawing order
//   control mode=<game mode> paused=<0|1> timeup=<0|1> misses=<n>   the mode controller, when one runs
//   fruit id=<n> kind=<fruit type name> x=<px> y=<px> vx=<px/s> vy=<px/s> state=<whole|cut|held>
//   bomb id=<n> kind=bomb x=<px> y=<px> vx=<px/s> vy=<px/s> state=<whole|held>
//   appear <id>                        a screen shown this frame and not the one before, then for it
//   rect <path> <fruit|button> <left> <top> <width> <height>   each sliceable fruit and button it holds
//   text <path> <text>                 each text it shows, as drawn (UTF-8, line breaks as blanks)
// Positions are window pixels (x right, y down from the window's top-left corner), velocities pixels per
// second in the same directions. Only a whole one moves by its velocity alone: a cut fruit's halves drift with
// the background as well, and a held one (a menu's fruit or bomb in its place) rides the menu's animations.
// Entities asleep, dead or still waiting for their launch are left out. An id is the observer's own: given when
// a fruit or bomb is first seen live, kept while it stays live, never given again (entities are recycled).
#pragma once

#include <cstdio>
#include <map>
#include <set>
#include <string>

namespace Pulpstrike
{
class Entity;

class Observer
{
public:
    // Opens the file after "-observe" (when the command line has one); a file that cannot be created is
    // logged and leaves the observer off.
    static void NoteCommandLine(int argc, char** argv);
    static bool IsOn() { return s_file != nullptr; }
    // Writes this frame's records; nothing when off.
    static void ObserveFrame(float dt)
    {
        if (s_file != nullptr)
        {
            WriteFrame(dt);
        }
    }
    // Flushes and closes the file; the observer is off again.
    static void Close();

    // The file's records go to an open stream of the caller's (tests); null switches off without closing.
    static void SetStream(std::FILE* stream);

private:
    static void WriteFrame(float dt);
    static void WriteEntities();
    static void WriteScreenParts(const std::string& screen);

    static std::FILE* s_file;
    static bool s_ownsFile;
    static unsigned s_frame;
    static double s_time;
    static std::set<std::string> s_shown;
    static std::map<const Entity*, unsigned> s_ids;     // the live entities of the last frame
    static std::map<const Entity*, unsigned> s_nextIds; // those of this frame, filled as they are written
    static unsigned s_lastId;
};
} // namespace Pulpstrike
