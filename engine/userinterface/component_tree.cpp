// The component tree: linking children with their loaded data, renaming, and the path walker with its
// segment finders and the cached path from the root.
#include "engine/debug/debugreport.h"
#include "engine/debug/lookuprecorder.h"
#include "engine/types/stringhash.h"
#include "engine/userinterface/component.h"
#include "engine/userinterface/userinterfacemanager.h"

namespace Vellum
{
namespace
{
// Pre-order over a start component's subtree, the start itself excluded.
class TNDepthFirstEnumerator final : public TNEnumerator<Component>
{
public:
    explicit TNDepthFirstEnumerator(Component* start)
        : TNEnumerator<Component>(start->GetFirstChild()), m_depth(1)
    {
    }

protected:
    // m_depth counts levels below start. Example: start holds A and B, and A holds A1. From A the
    // walk goes down to A1 (depth 2), climbs back to A (depth 1) and steps across to B. B has no
    // child or sibling, so the climb leaves depth 1, lands on start and ends before start's own
    // siblings are reached.
    void Advance() override
    {
        if (current->GetFirstChild() != nullptr)
        {
            current = current->GetFirstChild();
            ++m_depth;
            return;
        }
        for (;;)
        {
            if (current->GetNextSibling() != nullptr)
            {
                current = current->GetNextSibling();
                return;
            }
            current = current->GetParent();
            if (m_depth-- == 1)
            {
                current = nullptr;
                return;
            }
        }
    }

private:
    int m_depth;
};

// The parent, the grandparent... up to the root.
class TNAncestorEnumerator final : public TNEnumerator<Component>
{
public:
    explicit TNAncestorEnumerator(Component* start) : TNEnumerator<Component>(start->GetParent()) {}

protected:
    void Advance() override { current = current->GetParent(); }
};

// Id characters: every byte but NUL, '.', ':', '@' and '^'.
struct PathIdCharTable
{
    bool isId[256];
    PathIdCharTable()
    {
        for (int c = 0; c < 256; ++c)
        {
            isId[c] = !(c == 0 || c == '.' || c == ':' || c == '@' || c == '^');
        }
    }
};

// Reads the id at cursor and returns the first component in Enumerator's order that bears it,
// ignoring case. The three segment finders below differ just in the enumerator they pass. cursor
// moves past the id on a match and stays put on a miss.
template <typename Enumerator> Component* FindBySegment(Component* start, const char*& cursor)
{
    u32 n = 0;
    while (Component::IsPathIdChar(cursor + n))
    {
        ++n;
    }
    // A missing id, as in ".." or after a trailing '.', counts as a miss, so such paths resolve to
    // nothing.
    if (n == 0)
    {
        return nullptr;
    }
    const u32 hash = HashStringNoCase(cursor, n);
    for (Enumerator e(start); e.IsValid(); e++)
    {
        if (e.Current()->GetId().EqualsNoCase(cursor, n, hash))
        {
            cursor += n;
            return e.Current();
        }
    }
    return nullptr;
}
} // namespace

bool Component::IsPathIdChar(const char* c)
{
    static const PathIdCharTable s_table;
    // char may be signed, so without the cast a byte such as 0xE9 would index the table at -23.
    return s_table.isId[static_cast<unsigned char>(*c)];
}

Component* Component::FindChildBySegment(Component* start, const char*& cursor)
{
    return FindBySegment<TNLocalChildrenEnumerator>(start, cursor);
}

Component* Component::FindDescendantBySegment(Component* start, const char*& cursor)
{
    return FindBySegment<TNDepthFirstEnumerator>(start, cursor);
}

Component* Component::FindAncestorBySegment(Component* start, const char*& cursor)
{
    return FindBySegment<TNAncestorEnumerator>(start, cursor);
}

// Returns what InsertInParent gives for an explicit index, and -1 in the other cases: refused,
// queued or appended. So -1 does not by itself mean failure.
int Component::AddChild(Component* child, int index)
{
    if (child == nullptr || child->IsAncestorOf(this))
    {
        // Linking a component inside its own subtree would cut that subtree off the tree.
        DEBUG_ASSERT_MSG(child != nullptr && !child->IsAncestorOf(this),
                         "A component cannot be added to itself or to one of its descendants.");
        return -1;
    }
    UserInterfaceManager* manager = UserInterfaceManager::GetInstance();
    if (child->GetParent() != nullptr && manager->IsBufferingComponentDeletes())
    {
        // Moving a linked component mid-walk would cut the walk short: the move waits for the update's end.
        manager->QueueComponentMove(child, this, index);
        return -1;
    }
    // DetachNow is used instead of Detach because the subtree is just changing place: a focus held
    // inside it is not released. It also frees an ordinary definition from its old parent, which
    // linkDefinitions below depends on.
    child->DetachNow();
    const AsciiString& nid = child->GetId();
    DEBUG_ASSERT_MSG(nid.Length() > 0, "make sure you set a component's id before adding it to the tree!");
    for (Component* it = GetFirstChild(); it != nullptr; it = it->GetNextSibling())
    {
        DEBUG_ASSERT_MSG(!it->GetId().Equals(nid), "duplicate child component name!! '%s'", nid.c_str());
    }
    // Stamps copied from an earlier parent say nothing about this one. Forcing them makes the next
    // Update take the new parent's transform and geometry as changed.
    ForceStamp(child->m_parentTransformStamp);
    ForceStamp(child->m_parentGeometryStamp);
    // The definition tree follows the component tree when both sides have loaded data and the
    // child's has no parent. A definition that still has one after DetachNow, such as the
    // container marker, keeps it and is not linked here.
    const bool linkDefinitions = m_loadedData != nullptr && child->m_loadedData != nullptr &&
                                 child->m_loadedData->GetParent() != m_loadedData &&
                                 child->m_loadedData->GetParent() == nullptr;
    int result = -1;
    if (index == -1)
    {
        child->AddToParent(this);
        if (linkDefinitions)
        {
            m_loadedData->AddChild(child->m_loadedData);
        }
    }
    else
    {
        result = child->InsertInParent(this, index);
        if (linkDefinitions)
        {
            child->m_loadedData->InsertInParent(m_loadedData, index);
        }
    }
    m_bKnownToEditor = false;
    child->RefreshEnabled();
    return result;
}

void Component::Detach()
{
    UserInterfaceManager* manager = UserInterfaceManager::GetInstance();
    if (GetParent() != nullptr && manager->IsBufferingComponentDeletes())
    {
        DEBUG_ASSERT_MSG(!manager->IsBufferingComponentDeletes(),
                         "you can't delete a component from inside an event callback!");
        manager->QueueComponentMove(this, nullptr, -1);
        return;
    }
    if (GetParent() != nullptr)
    {
        // Out of the tree, the subtree takes no more input: a focus held inside it goes.
        manager->ReleaseFocusWithin(this);
    }
    DetachNow();
}

// Unlinks at once, without asking whether deletes are being buffered. The definition is dealt with
// first, in four cases, and only the last of them detaches it; the component itself leaves its
// parent in all four.
void Component::DetachNow()
{
    Component* parent = GetParent();
    if (parent == nullptr)
    {
        return;
    }
    ComponentInstantiationDefinition* loaded = m_loadedData;
    if (loaded == nullptr || loaded->GetParent() == nullptr)
    {
        DEBUG_LOG_DETAIL("Detaching \"%s\", path=\"%s\" from parent. +LoadedData(%s)", m_id.c_str(),
                  GetPathFromRoot().c_str(), loaded != nullptr ? "No Parent" : "NULL");
    }
    else if (loaded->IsScreen())
    {
        DEBUG_LOG_DETAIL("Detaching screen \"%s\", path=\"%s\".", m_id.c_str(), GetPathFromRoot().c_str());
        if (!GetTypeInfo()->IsA(UICT_ComponentScreen))
        {
            DEBUG_WARNING("Warning. The component \"%s\" is not an instance of ComponentScreen.",
                          m_id.c_str());
        }
    }
    else if (loaded->GetParent() == ComponentInstantiationDefinition::ContainerMarker())
    {
        DEBUG_WARNING(
            "Component \"%s\", path=\"%s\" Parent component definition is container, cannot detach.",
            m_id.c_str(), GetPathFromRoot().c_str());
    }
    else
    {
        loaded->Detach();
    }
    parent->m_bKnownToEditor = false;
    m_bKnownToEditor = false;
    // This link is cut last, because the paths logged above are built through GetParent and would
    // shrink to the bare id.
    TreeNode<Component, 0>::Detach();
}

void Component::SetId(const AsciiString& id)
{
    if (m_id.Equals("$ROOT$"))
    {
        m_parentPath = AsciiString();
        m_pathFromRoot = ".";
    }
    // This test precedes the two refusals, so setting the current id again passes quietly even on
    // a component that may not be renamed.
    if (id.Equals(m_id))
    {
        return;
    }
    if (!m_bCanRename)
    {
        DEBUG_LOG("The component %s{\"%s\"} refuses permission to rename.", GetTypeInfo()->GetName().c_str(),
                  m_id.c_str());
        return;
    }
    if (m_bMarkedForDeletion)
    {
        DEBUG_PANIC("Cannot re-name component \"%s\". It is marked for deletion.", m_id.c_str());
        return;
    }
    m_id = id;
    m_idHash = HashStringNoCase(m_id.c_str(), m_id.Length());
    if (m_loadedData != nullptr)
    {
        m_loadedData->SetId(m_id);
    }
    // Descendants are not touched here. The parent path they cached no longer equals what their
    // parent returns, so GetPathFromRoot rebuilds theirs when next asked.
    m_pathFromRoot = m_parentPath + "." + m_id;
}

Component* Component::GetComponentIfPresent(const AsciiString& path)
{
    if (path.IsEmpty())
    {
        DEBUG_LOG("GetComponent supplied with an empty string. Ignored.");
        return nullptr;
    }
    return GetComponentByPath(this, path.c_str());
}

Component* Component::GetComponent(const AsciiString& path)
{
    Component* found = GetComponentIfPresent(path);
    if (found == nullptr && !path.IsEmpty() && IsLookupRecorderOn())
    {
        LogLookupMiss(LookupKind::Component, path.c_str(), GetPathFromRoot().c_str());
    }
    return found;
}

// Each operator moves current one step: '.' to a child, '@' to a descendant, '^' to the parent or
// a named ancestor, ':' to the top. Example: "^.ok" goes to the parent and then to its child "ok",
// while "a@b" takes child "a" and then the first "b" at whatever depth below it. A failed step
// ends the search with null.
Component* Component::GetComponentByPath(Component* start, const char* text)
{
    Component* current = start;
    const Component* root = UserInterfaceManager::GetInstance()->GetRoot();
    for (;;)
    {
        switch (*text)
        {
        case '\0':
            DEBUG_ASSERT_MSG(
                current != root || root == nullptr,
                "you cannot get the imaginary root node! never END a search on the imaginary root "
                "node!");
            return current;
        case '.':
            ++text;
            current = FindChildBySegment(current, text);
            break;
        case ':':
            // Stops one level below the root, so ":menu" looks for "menu" among the children of
            // the current top-level component. In a tree that does not hang under the root it
            // stops at the topmost component.
            while (current->GetParent() != nullptr && current->GetParent() != root)
            {
                current = current->GetParent();
            }
            ++text;
            continue;
        case '@':
            ++text;
            current = FindDescendantBySegment(current, text);
            break;
        case '^':
            ++text;
            // With an id this finds the nearest ancestor of that name; without one, as in "^^", it
            // goes up a single level. Going up from a parentless component gives null and ends the
            // search.
            current = IsPathIdChar(text) ? FindAncestorBySegment(current, text) : current->GetParent();
            break;
        default:
            // A path may open with a bare id, so "a.b" means the same as ".a.b". After a segment
            // the next byte is an operator or NUL, so this case arises at the start of the text or
            // right after ':'.
            current = FindChildBySegment(current, text);
            break;
        }
        if (current == nullptr)
        {
            return nullptr;
        }
    }
}

Component* Component::FindChildIfPresent(const AsciiString& id) const
{
    for (Component* child = GetFirstChild(); child != nullptr; child = child->GetNextSibling())
    {
        if (child->GetId().EqualsNoCase(id))
        {
            return child;
        }
    }
    return nullptr;
}

Component* Component::FindChild(const AsciiString& id) const
{
    if (Component* child = FindChildIfPresent(id))
    {
        return child;
    }
    if (IsLookupRecorderOn())
    {
        LogLookupMiss(LookupKind::Component, id.c_str(), const_cast<Component*>(this)->GetPathFromRoot().c_str());
    }
    return nullptr;
}

// Asks the parent first, so the recursion refreshes the ancestors' paths from the top down. The
// string is rebuilt when the parent's path differs from the one last used: ".hud" and the id "bar"
// give ".hud.bar".
const AsciiString& Component::GetPathFromRoot()
{
    Component* parent = GetParent();
    if (parent != nullptr && parent != UserInterfaceManager::GetInstance()->GetRoot())
    {
        const AsciiString& parentPath = parent->GetPathFromRoot();
        if (!parentPath.Equals(m_parentPath))
        {
            m_parentPath = parentPath;
            m_pathFromRoot = m_parentPath + "." + m_id;
        }
    }
    else if (parent == nullptr && !m_pathFromRoot.Equals(m_id))
    {
        m_pathFromRoot = m_id;
    }
    return m_pathFromRoot;
}

// Builds the path that GetComponentByPath needs to get from this component to other. Example: this
// is a/b/c and other is a/d under one root. The shared root and a are stripped, leaving c and b
// for "^^" and d for ".d", together "^^.d". An empty string means that other is this component or
// that the two share no tree.
AsciiString Component::GetRelativePath(const Component* other) const
{
    if (other == this)
    {
        return AsciiString();
    }
    std::vector<const Component*> otherChain;
    std::vector<const Component*> thisChain;
    for (const Component* at = other; at != nullptr; at = at->GetParent())
    {
        otherChain.push_back(at);
    }
    for (const Component* at = this; at != nullptr; at = at->GetParent())
    {
        thisChain.push_back(at);
    }
    if (otherChain.back() != thisChain.back())
    {
        return AsciiString();
    }
    while (!otherChain.empty() && !thisChain.empty() && otherChain.back() == thisChain.back())
    {
        otherChain.pop_back();
        thisChain.pop_back();
    }
    AsciiString path;
    for (size_t i = 0; i < thisChain.size(); ++i)
    {
        path += '^';
    }
    for (auto it = otherChain.rbegin(); it != otherChain.rend(); ++it)
    {
        path += '.';
        path += (*it)->GetId();
    }
    return path;
}

// Tries base, then base with 0, 1, 2 and so on appended, and returns the first that GetComponent
// does not find: with "slot" and "slot0" taken the result is "slot1".
AsciiString Component::MakeUniqueChildPath(const AsciiString& base)
{
    if (GetComponent(base) == nullptr)
    {
        return base;
    }
    for (u32 n = 0;; ++n)
    {
        AsciiString candidate = base;
        candidate += n;
        if (GetComponent(candidate) == nullptr)
        {
            return candidate;
        }
    }
}

Component* Component::GetScreen()
{
    for (Component* at = this; at != nullptr; at = at->GetParent())
    {
        if (at->GetTypeInfo()->IsA(UICT_ComponentScreen))
        {
            return at;
        }
    }
    return nullptr;
}

// The climb begins at other itself, so a component counts as its own ancestor; AddChild relies on
// that to refuse adding a component to itself. Null gives false.
bool Component::IsAncestorOf(const Component* other) const
{
    for (const Component* at = other; at != nullptr; at = at->GetParent())
    {
        if (at == this)
        {
            return true;
        }
    }
    return false;
}
} // namespace Vellum
