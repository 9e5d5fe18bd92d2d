// The names of the engine's key codes, as action-map files and name-based key queries spell them.
#include "engine/input/keycodes.h"

#include "engine/debug/debugreport.h"

namespace Vellum
{
namespace
{
// clang-format off
const KeyNameEntry s_keyNames[kKeyNameCount] = {
    {"Esc", 1}, {"Escape", 1}, {"Pause", 2},
    {"1", 3}, {"2", 4}, {"3", 5}, {"4", 6}, {"5", 7}, {"6", 8}, {"7", 9}, {"8", 10}, {"9", 11}, {"0", 12},
    {"Minus", 13}, {"Equals", 14}, {"Back", 15}, {"Backspace", 15}, {"Tab", 16},
    {"Q", 17}, {"W", 18}, {"E", 19}, {"R", 20}, {"T", 21}, {"Y", 22}, {"U", 23}, {"I", 24}, {"O", 25}, {"P", 26},
    {"OpenBracket", 27}, {"CloseBracket", 28}, {"Enter", 29}, {"LeftCtrl", 30},
    {"A", 31}, {"S", 32}, {"D", 33}, {"F", 34}, {"G", 35}, {"H", 36}, {"J", 37}, {"K", 38}, {"L", 39},
    {"Semicolon", 40}, {"Apostrophe", 41}, {"Tilde", 42}, {"LeftShift", 43}, {"BackSlash", 44},
    {"Z", 45}, {"X", 46}, {"C", 47}, {"V", 48}, {"B", 49}, {"N", 50}, {"M", 51},
    {"Comma", 52}, {"Dot", 53}, {"Slash", 54},
    {"RightShift", 55}, {"KeypadStar", 56}, {"LeftAlt", 57}, {"Space", 58}, {"CapsLock", 59},
    {"F1", 60}, {"F2", 61}, {"F3", 62}, {"F4", 63}, {"F5", 64}, {"F6", 65}, {"F7", 66}, {"F8", 67}, {"F9", 68},
    {"F10", 69},
    {"NumLock", 70}, {"ScrollLock", 71},
    {"Numpad7", 72}, {"Numpad8", 73}, {"Numpad9", 74}, {"NumpadMinus", 75},
    {"Numpad4", 76}, {"Numpad5", 77}, {"Numpad6", 78}, {"NumpadPlus", 79},
    {"Numpad1", 80}, {"Numpad2", 81}, {"Numpad3", 82}, {"Numpad0", 83}, {"NumpadDot", 84},
    {"F11", 85}, {"F12", 86}, {"F13", 87}, {"F14", 88}, {"F15", 89},
    {"KeypadEnter", 90}, {"KeypadSlash", 91}, {"RightCtrl", 92}, {"RightAlt", 93},
    {"Home", 94}, {"Up", 95}, {"PgUp", 96}, {"PageUp", 96},
    {"Left", 97}, {"Right", 98}, {"End", 99}, {"Down", 100},
    {"PgDn", 101}, {"PageDown", 101}, {"Ins", 102}, {"Insert", 102}, {"Del", 103},
    {"LeftWin", 104}, {"RightWin", 105}, {"AppMenu", 106}, {"SysRq", 107},
    {"MouseButton1", 126}, {"MouseButton2", 127}, {"MouseButton3", 128}, {"MouseButton4", 129},
    {"MouseButton5", 130}, {"MouseButton6", 131}, {"MouseButton7", 132}, {"MouseButton8", 133},
    {"MouseAxisX", 134}, {"MouseAxisY", 135}, {"MouseAxisZ", 136},
    {"Touch1", 137}, {"Touch2", 138}, {"Touch3", 139}, {"Touch4", 140}, {"Touch5", 141}, {"Touch6", 142},
    {"Touch7", 143}, {"Touch8", 144}, {"Touch9", 145}, {"Touch10", 146}, {"Touch11", 147}, {"Touch12", 148},
    {"Touch13", 149}, {"Touch14", 150}, {"Touch15", 151}, {"Touch16", 152},
    {"TouchAxisX1", 153}, {"TouchAxisX2", 154}, {"TouchAxisX3", 155}, {"TouchAxisX4", 156},
    {"TouchAxisX5", 157}, {"TouchAxisX6", 158}, {"TouchAxisX7", 159}, {"TouchAxisX8", 160},
    {"TouchAxisX9", 161}, {"TouchAxisX10", 162}, {"TouchAxisX11", 163}, {"TouchAxisX12", 164},
    {"TouchAxisX13", 165}, {"TouchAxisX14", 166}, {"TouchAxisX15", 167}, {"TouchAxisX16", 168},
    {"TouchAxisY1", 169}, {"TouchAxisY2", 170}, {"TouchAxisY3", 171}, {"TouchAxisY4", 172},
    {"TouchAxisY5", 173}, {"TouchAxisY6", 174}, {"TouchAxisY7", 175}, {"TouchAxisY8", 176},
    {"TouchAxisY9", 177}, {"TouchAxisY10", 178}, {"TouchAxisY11", 179}, {"TouchAxisY12", 180},
    {"TouchAxisY13", 181}, {"TouchAxisY14", 182}, {"TouchAxisY15", 183}, {"TouchAxisY16", 184},
    {"AccelAxisX", 185}, {"AccelAxisY", 186}, {"AccelAxisZ", 187},
    {"Pointer", 219},
};
// clang-format on
} // namespace

// Looks up by table position, not by key code. The two drift apart because aliases take extra
// positions and some codes have no name: code 16, "Tab", is at index 17, and code 126,
// "MouseButton1", at index 112.
const KeyNameEntry& GetKeyNameEntry(u32 index)
{
    DEBUG_ASSERT(index < kKeyNameCount);
    // Where the assertion does not stop the program, an index past the end yields the first entry,
    // "Esc", so the returned reference always refers to a real entry. A loop over the names must
    // therefore stop at kKeyNameCount itself; no special entry marks the end.
    return s_keyNames[index < kKeyNameCount ? index : 0];
}

// The returned text is a string literal, so it stays valid for the whole run and must not be
// freed.
const char* GetKeyName(KCKey key)
{
    // The search goes from the front because a code's position cannot be computed from its value.
    // The order of aliases in the table therefore decides the answer: 15 gives "Back", not
    // "Backspace", and 96 gives "PgUp", not "PageUp". Swapping two aliases changes what this
    // returns, though both names keep their code.
    for (const KeyNameEntry& entry : s_keyNames)
    {
        if (entry.key == key)
        {
            return entry.name;
        }
    }
    // Reached for 0 (KC_NONE), for the gaps 108 to 125 and 188 to 218, and for codes above 219.
    // Callers must test for null before they print or hash the name.
    return nullptr;
}
} // namespace Vellum
