// Parameter resolution for UI callbacks.
#include "engine/userinterface/callback/uicallbackresolvers.h"

#include "engine/userinterface/component.h"
#include "engine/userinterface/componentscreen.h"
#include "engine/userinterface/quilluiutil.h"
#include "engine/userinterface/userinterfacemanager.h"

#include <cstring>

namespace Vellum
{
namespace
{
// Turns script texts into UI objects by testing keywords against the owner first and falling back
// to a path from the scene root. Keyword matching separates a bare keyword from one followed by a
// path, and the path part is then looked up from the component the keyword names. Properties and
// animations are looked up on the owner alone.
enum class KeywordMatch
{
    None,
    Whole,    // the text is the keyword
    WithPath, // the keyword followed by a path operator
};

KeywordMatch MatchKeyword(const AsciiString& text, const char* keyword)
{
    const u32 length = u32(std::strlen(keyword));
    // The length test keeps the comparison and the character read below within the text.
    if (text.Length() < length || !text.StartsWithNoCase(keyword, length))
    {
        return KeywordMatch::None;
    }
    if (text.Length() == length)
    {
        return KeywordMatch::Whole;
    }
    // Any other following character rejects the match. That is why "parentscreen" is not taken for
    // "parent": the next character is 's'.
    return IsPathOperatorChar(text.c_str()[length]) ? KeywordMatch::WithPath : KeywordMatch::None;
}

// start's GetComponent with the path after the keyword (leading '.'s skipped); null without a start.
Component* FollowPath(Component* start, const AsciiString& text, const char* keyword)
{
    if (start == nullptr)
    {
        return nullptr;
    }
    // For "this.child" the remainder starts after 4 characters and, with the dot skipped, is
    // "child".
    return start->GetComponent(AsciiString(GetPathRemainder(text, u32(std::strlen(keyword)))));
}
} // namespace

Component* ResolveComponentParam(Component* owner, const AsciiString& text)
{
    // A matched keyword settles the result even when it is null; only KeywordMatch::None moves on
    // to the next keyword and finally to the scene root.
    switch (MatchKeyword(text, "this"))
    {
    case KeywordMatch::Whole:
        return owner;
    case KeywordMatch::WithPath:
        return FollowPath(owner, text, "this");
    case KeywordMatch::None:
        break;
    }
    Component* parent = owner != nullptr ? owner->GetParent() : nullptr;
    switch (MatchKeyword(text, "parent"))
    {
    case KeywordMatch::Whole:
        return parent;
    case KeywordMatch::WithPath:
        return FollowPath(parent, text, "parent");
    case KeywordMatch::None:
        break;
    }
    Component* screen = owner != nullptr ? owner->GetScreen() : nullptr;
    switch (MatchKeyword(text, "parentscreen"))
    {
    case KeywordMatch::Whole:
        return screen;
    case KeywordMatch::WithPath:
        return FollowPath(screen, text, "parentscreen");
    case KeywordMatch::None:
        break;
    }
    return UserInterfaceManager::GetInstance()->GetComponent(text);
}

ComponentScreen* ResolveScreenParam(Component* owner, const AsciiString& text)
{
    Component* found = nullptr;
    // Only the bare keyword is special here: "this.child" or "parentscreen" is looked up as a path
    // from the scene root.
    if (text.EqualsNoCase("this"))
    {
        found = owner != nullptr ? owner->GetScreen() : nullptr;
    }
    else
    {
        found = UserInterfaceManager::GetInstance()->GetComponent(text);
    }
    return found != nullptr ? found->Cast<ComponentScreen>() : nullptr;
}

UIPropertyMapEntryGeneric* ResolvePropertyParam(Component* owner, const AsciiString& text)
{
    // Asked only for a name the owner has: the lookup by name reports a missing one.
    return owner != nullptr && owner->HasProperty(text) ? owner->GetPropertyEntry(text) : nullptr;
}

UIAnimation* ResolveAnimationParam(Component* owner, const AsciiString& text)
{
    return owner != nullptr ? owner->FindAnimation(text) : nullptr;
}
} // namespace Vellum
