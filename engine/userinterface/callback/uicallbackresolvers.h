// How UI callbacks turn their parameter texts into components, screens, properties and animations, relative
// to the component whose event runs the script (the owner, which may be null).
//
// Component references, tried in this order ("this", "parent" and "parentscreen" ignore the case of A to Z):
//   "this"                     the owner
//   "this" + path              the owner's GetComponent with the path (".child", "^", "@id", ":")
//   "parent"                   the owner's parent (null at the top)
//   "parent" + path            the parent's GetComponent with the path; null without a parent
//   "parentscreen"             the owner's screen (null outside any screen)
//   "parentscreen" + path      that screen's GetComponent with the path; null outside any screen
//   anything else              a path from the scene root (UserInterfaceManager::GetComponent)
// A path follows the keyword directly and starts with a path operator ('.', ':', '@', '^'); leading '.'s
// are skipped. Main thread only.
#pragma once

#include "engine/types/asciistring.h"

namespace Vellum
{
class Component;
class ComponentScreen;
class UIAnimation;
class UIPropertyMapEntryGeneric;

// The referenced component, or null.
Component* ResolveComponentParam(Component* owner, const AsciiString& text);
// "this" (A-Z folded): the owner's screen; any other text: the screen at that path from the scene root.
// Null when there is none or the component there is not a screen.
ComponentScreen* ResolveScreenParam(Component* owner, const AsciiString& text);
// The owner's property of that name, whatever its type, or null.
UIPropertyMapEntryGeneric* ResolvePropertyParam(Component* owner, const AsciiString& text);
// The owner's animation of that name, or null.
UIAnimation* ResolveAnimationParam(Component* owner, const AsciiString& text);
} // namespace Vellum
