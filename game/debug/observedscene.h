// What a player could see of the running game, in window pixels: the live fruit and bombs with their
// velocities, the sliceable fruit, buttons, check boxes and lists of a screen, and its texts. The observer
// writes it out each frame; the autoplay bot aims its strokes with it.
#pragma once

#include <string>
#include <vector>

namespace Pulpstrike
{
class Entity;

// Window pixels: x right, y down from the window's top-left corner (a letterboxed picture's bars included);
// velocities in pixels per second.
struct ObservedEntity
{
    const Entity* entity = nullptr; // identity only: recycled entities come back at the same address
    bool bomb = false;
    bool sliced = false; // a fruit already cut (its halves fly on)
    bool held = false;   // a menu's fruit or bomb resting in its place (menu animations move it, not its velocity)
    const char* kind = "?"; // the fruit type's name, or "bomb"
    float x = 0.0f;
    float y = 0.0f;
    float vx = 0.0f;
    float vy = 0.0f;
    float radius = 0.0f; // of its collision sphere (0: none)
};

// A screen's part a player acts on: its hit rectangle in window pixels.
struct ObservedPart
{
    std::string path;
    const char* kind = "?"; // "fruit", "button", "toggle" (a check box) or "list" (a scrolling list)
    float left = 0.0f;
    float top = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    // Enabled with all its parents, and taking input with all of them; a fruit also holds its fruit or bomb.
    bool live = false;
};

// A text a screen shows, as it is drawn (looked up in the string table), its line breaks as blanks.
struct ObservedText
{
    std::string path;
    std::string text;
};

// The fruit in play, then the bombs; asleep, dead or not yet launched ones are left out. out is cleared.
void CollectObservedEntities(std::vector<ObservedEntity>& out);
// The enabled screens, in drawing order. out is cleared.
void CollectShownScreens(std::vector<std::string>& out);
// Every menu fruit, button, check box and scrolling list under the named screen (none when it is not loaded),
// live or not. out is cleared.
void CollectScreenParts(const char* screen, std::vector<ObservedPart>& out);
// The HUD's scrolling lists (the stash's), as parts of kind "list" named "hud.list<n>". out is cleared.
void CollectHudLists(std::vector<ObservedPart>& out);
// Every text component under the named screen with a text to show (none when it is not loaded). out is cleared.
void CollectScreenTexts(const char* screen, std::vector<ObservedText>& out);
// The size in pixels of the picture in the window (the display's picture rectangle, the bars of a
// letterboxed window left out; 480 x 320 without a display).
void GetObservedWindowSize(float& width, float& height);
} // namespace Pulpstrike
