// The UI manager's live components: builders by type with the nearest-base fallback, cached templates,
// creation and instantiation, the scene root, lookups, immediate and deferred deletion, and the frame
// update's walk with its queued events and deferred work.
#include "engine/debug/debugreport.h"
#include "engine/font/fontinterface.h"
#include "engine/userinterface/component.h"
#include "engine/userinterface/componentbuilder.h"
#include "engine/userinterface/components/componentbutton.h"
#include "engine/userinterface/components/componentbuttonradio.h"
#include "engine/userinterface/components/componentbuttontoggle.h"
#include "engine/userinterface/components/componentcredits.h"
#include "engine/userinterface/components/componentdebugger.h"
#include "engine/userinterface/componentdefinition.h"
#include "engine/userinterface/components/componentexpandingitem.h"
#include "engine/userinterface/components/componentgenericscrollingpane.h"
#include "engine/userinterface/componentinstantiationdefinition.h"
#include "engine/userinterface/components/componentmodel.h"
#include "engine/userinterface/components/componentquad.h"
#include "engine/userinterface/componentscreen.h"
#include "engine/userinterface/components/componentscrollablespace.h"
#include "engine/userinterface/components/componentsprite.h"
#include "engine/userinterface/components/componentswipie.h"
#include "engine/userinterface/components/componentswipiepage.h"
#include "engine/userinterface/componenttext.h"
#include "engine/userinterface/components/componenttextinput.h"
#include "engine/userinterface/components/componenttexture.h"
#include "engine/userinterface/components/componenttimer.h"
#include "engine/userinterface/componenttrigger.h"
#include "engine/userinterface/componentvisual.h"
#include "engine/userinterface/components/componentwindow.h"
#include "engine/userinterface/uimessagedataupdate.h"
#include "engine/userinterface/userinterfacemanager.h"

#include <algorithm>
#include <unordered_set>

namespace Vellum
{
// Builds, finds, updates and destroys the live component tree under one scene root. A type name
// leads to a builder, the builder's product becomes a cached template, and clones of that template
// are combined with instantiation definitions before they are attached to a parent. The frame
// update walks the tree from the root's children, fills the per-layer draw lists and fires queued
// events while deletions are buffered, and afterwards applies the queued moves, reorderings,
// deletions and screen removals in that order. Builders must be registered and the scene root
// created before screens can be instantiated, and a dying component has to be purged from the
// queues the update still reads.
void UserInterfaceManager::RegisterBuiltInComponentBuilders()
{
    ::Vellum::RegisterComponentBuilder<Component>();
    ::Vellum::RegisterComponentBuilder<ComponentVisual>();
    ::Vellum::RegisterComponentBuilder<ComponentTexture>();
    ::Vellum::RegisterComponentBuilder<ComponentSprite>();
    ::Vellum::RegisterComponentBuilder<ComponentWindow>();
    ::Vellum::RegisterComponentBuilder<ComponentText>();
    ::Vellum::RegisterComponentBuilder<ComponentButton>();
    ::Vellum::RegisterComponentBuilder<ComponentButtonToggle>();
    ::Vellum::RegisterComponentBuilder<ComponentButtonRadio>();
    ::Vellum::RegisterComponentBuilder<ComponentGenericScrollingPane>();
    ::Vellum::RegisterComponentBuilder<ComponentScrollableSpace>();
    ::Vellum::RegisterComponentBuilder<ComponentSwipie>();
    ::Vellum::RegisterComponentBuilder<ComponentSwipiePage>();
    ::Vellum::RegisterComponentBuilder<ComponentCredits>();
    ::Vellum::RegisterComponentBuilder<ComponentModel>();
    ::Vellum::RegisterComponentBuilder<ComponentQuad>();
    ::Vellum::RegisterComponentBuilder<ComponentTextInput>();
    ::Vellum::RegisterComponentBuilder<ComponentScreen>();
    ::Vellum::RegisterComponentBuilder<ComponentExpandingItem>();
    ::Vellum::RegisterComponentBuilder<ComponentDebugger>();
    ::Vellum::RegisterComponentBuilder<ComponentTimer>();
    ::Vellum::RegisterComponentBuilder<ComponentTrigger>();
}

// Climbs from the requested type through its base definitions until a name has a builder. For a
// type "BigButton" defined on "ComponentButton" and without a builder of its own, the second
// lookup uses "ComponentButton" and returns that builder. The result is null when the chain ends
// or repeats without a match, so callers must check it.
IComponentBuilder* UserInterfaceManager::GetBuilderForType(const AsciiString& typeName)
{
    // The visited set stops a base chain that loops back on itself.
    std::unordered_set<const ComponentDefinition*> visited;
    AsciiString name = typeName;
    IComponentBuilder* builder = FindComponentBuilder(name);
    while (builder == nullptr)
    {
        const ComponentDefinition* definition = FindComponentDefinition(name);
        if (definition == nullptr || !visited.insert(definition).second ||
            definition->GetBaseDefinition() == nullptr)
        {
            break;
        }
        name = definition->GetBaseDefinition()->GetName();
        builder = FindComponentBuilder(name);
    }
    DEBUG_ASSERT(builder);
    return builder;
}

// A plain lookup that never builds anything. The pointer returned is the shared template itself,
// so it must be cloned before use in a scene.
Component* UserInterfaceManager::FindCachedTemplate(const AsciiString& typeName) const
{
    const auto found = m_cachedTemplates.Find(typeName);
    return found != m_cachedTemplates.end() ? found->second : nullptr;
}

// The first request for a type builds its template and later ones only clone it. The caller
// receives a clone, never the template, so changes to one instance do not reach the next. Null
// means that no builder was found or that the builder made nothing, and in both cases nothing is
// cached.
Component* UserInterfaceManager::CreateComponent(const AsciiString& typeName)
{
    Component* cached = FindCachedTemplate(typeName);
    if (cached == nullptr)
    {
        DEBUG_LOG_DETAIL("UserInterfaceManager::CreateComponent(const AsciiString&): Creating cached template: %s",
                  typeName.c_str());
        // The definition is that of the requested type even when the builder found below belongs
        // to one of its bases. This is how a type without its own class still gets its own values.
        ComponentDefinition* definition = GetComponentDefinition(typeName);
        IComponentBuilder* builder = GetBuilderForType(typeName);
        if (builder == nullptr)
        {
            return nullptr;
        }
        cached = builder->Create();
        if (cached == nullptr)
        {
            DEBUG_PANIC("Sorry, the builder of '%s' created nothing.", typeName.c_str());
            return nullptr;
        }
        // Stored before the definition is applied, so a request for the same type made during that
        // step would find this entry instead of building a second template.
        m_cachedTemplates[typeName] = cached;
        cached->ApplyDefinitionAndAliases(definition);
    }
    return cached->Clone();
}

// Describes the child with a definition made in memory and sends it through the same route as a
// loaded one. With a null parent the component comes back unattached, and placing it is up to the
// caller.
Component* UserInterfaceManager::CreateChildComponent(Component* parent, const AsciiString& typeName,
                                                      const AsciiString& name)
{
    ComponentInstantiationDefinition* definition = ComponentInstantiationDefinition::Create();
    definition->SetType(typeName);
    definition->SetPrefab(false);
    definition->SetId(name);
    Component* component = InstantiateComponent(parent, definition);
    if (component == nullptr)
    {
        // A failed instantiation does not take the definition over, so it is still owned here and
        // must be freed.
        delete definition;
        return nullptr;
    }
    // A parent that is already initialised has its own loading behind it, so the newcomer's
    // loading is finished at once. Under a parent not yet initialised this step is left out here.
    if (parent != nullptr && parent->IsInitialised())
    {
        component->FinishLoading();
    }
    return component;
}

// Marks the definition as prefab before instantiating, which InstantiateComponent passes on to the
// component as its from-template flag. When null is returned the definition still belongs to the
// caller.
Component* UserInterfaceManager::InstantiateTemplate(Component* parent,
                                                     ComponentInstantiationDefinition* definition)
{
    DEBUG_ASSERT(parent);
    definition->SetPrefab(true);
    return InstantiateComponent(parent, definition);
}

// Looks among the direct children for the one a template made for this description. The id must
// match exactly and the type regardless of case, and the child's definition must be in the given
// list. The list keeps out children instantiated a moment ago from the same description: two
// entries "icon" of one type, with no such child in the template, give two components rather than
// one merged into the other.
Component* UserInterfaceManager::FindTemplateChild(Component* component,
                                                  const std::vector<ComponentInstantiationDefinition*>& madeByTemplate,
                                                  const ComponentInstantiationDefinition* child)
{
    for (Component* existing = component->GetFirstChild(); existing != nullptr;
         existing = existing->GetNextSibling())
    {
        ComponentInstantiationDefinition* loaded = existing->GetLoadedData();
        if (loaded != nullptr && existing->GetId().Equals(child->GetId()) &&
            loaded->GetType().EqualsNoCase(child->GetType()) &&
            std::find(madeByTemplate.begin(), madeByTemplate.end(), loaded) != madeByTemplate.end())
        {
            return existing;
        }
    }
    return nullptr;
}

// Goes through the described children in order, merging those the template already made and
// instantiating the rest under the component. A child that fails to instantiate is counted and
// reported by InstantiateComponent, and its siblings still go on.
void UserInterfaceManager::InstantiateOrMergeChildren(
    Component* component, const std::vector<ComponentInstantiationDefinition*>& madeByTemplate,
    ComponentInstantiationDefinition* definition)
{
    // The children are copied to a list first because a merge detaches and deletes the child's
    // definition, which would break a walk along the sibling links.
    std::vector<ComponentInstantiationDefinition*> childDefinitions;
    for (ComponentInstantiationDefinition* child = definition->GetFirstChild(); child != nullptr;
         child = child->GetNextSibling())
    {
        childDefinitions.push_back(child);
    }
    for (ComponentInstantiationDefinition* child : childDefinitions)
    {
        Component* madeAlready = FindTemplateChild(component, madeByTemplate, child);
        if (madeAlready != nullptr)
        {
            MergeIntoTemplateChild(madeAlready, child);
        }
        else
        {
            InstantiateComponent(component, child);
        }
    }
}

// Lays a screen's description over a child that the template already made. The grandchildren are
// handled first, recursively, then the values and the remaining child definitions move to the
// definition the component already holds. The passed definition is deleted, so the caller must not
// touch it afterwards.
void UserInterfaceManager::MergeIntoTemplateChild(Component* existing, ComponentInstantiationDefinition* child)
{
    ComponentInstantiationDefinition* loaded = existing->GetLoadedData();
    // The template child's own template children, as InstantiateComponent finds them.
    std::vector<ComponentInstantiationDefinition*> madeByTemplate;
    for (Component* grandChild = existing->GetFirstChild(); grandChild != nullptr;
         grandChild = grandChild->GetNextSibling())
    {
        if (grandChild->GetLoadedData() != nullptr && grandChild->GetLoadedData()->GetParent() == loaded)
        {
            madeByTemplate.push_back(grandChild->GetLoadedData());
        }
    }
    // Must run before the definitions are moved below. Matched grandchildren are merged and their
    // nodes deleted, so what is left under the child afterwards are the nodes not merged into a
    // template component.
    InstantiateOrMergeChildren(existing, madeByTemplate, child);
    // One definition per component: the template child's takes the screen's values and children, and the
    // screen's node goes. It is the screen's to save from now on.
    loaded->MergeValuesFrom(*child);
    loaded->SetPrefab(false);
    // The first child is read anew each time, since detaching it makes the next one first. The
    // loop ends when none is left, and the delete below then has no children to take along.
    while (ComponentInstantiationDefinition* moved = child->GetFirstChild())
    {
        moved->Detach();
        loaded->AddChild(moved);
    }
    if (child->GetParent() != nullptr)
    {
        child->Detach();
    }
    delete child;
    // The component was set up from the template's values, so the merged definition has to be
    // applied again for the screen's values to reach it.
    existing->ApplyLoadedData(false, true);
}

// Clones the type's template, names it, merges or creates the described children, applies the
// definition and attaches the result to the parent. The definition becomes the component's loaded
// data on success, while on failure it is left to the caller and the failure counter goes up. A
// null parent gives back a finished but unattached component.
Component* UserInterfaceManager::InstantiateComponent(Component* parent,
                                                      ComponentInstantiationDefinition* definition)
{
    Component* component = CreateComponent(definition->GetType());
    if (component == nullptr)
    {
        DEBUG_PANIC("Sorry. Failed to create component '%s'", definition->GetType().c_str());
        ++m_failedInstantiations;
        return nullptr;
    }
    // Definitions of the children the template brought, to be hung under this definition afterwards.
    std::vector<ComponentInstantiationDefinition*> prefabChildren;
    for (Component* child = component->GetFirstChild(); child != nullptr; child = child->GetNextSibling())
    {
        ComponentInstantiationDefinition* childDefinition = child->GetLoadedData();
        if (childDefinition == nullptr)
        {
            continue;
        }
        // A definition that already hangs in another tree cannot be hung here too. It is left out
        // of the list, so the screen's description will not be merged into that child either.
        if (childDefinition->GetParent() != nullptr)
        {
            DEBUG_PANIC("Prefab child already attached to another tree node. ThisNode: %s, ChildNode: %s",
                        definition->GetId().c_str(), childDefinition->GetId().c_str());
            continue;
        }
        prefabChildren.push_back(childDefinition);
    }
    component->SetFromTemplate(definition->IsPrefab());
    BeginInstantiate();
    component->SetId(definition->GetId());
    EndInstantiate();
    // A child the template already made is described again, not made twice: the screen's values, events and
    // children go onto it.
    InstantiateOrMergeChildren(component, prefabChildren, definition);
    // Set only after the children exist, so applying the definition finds the component with its
    // whole subtree in place.
    component->SetLoadedData(definition);
    component->ApplyLoadedData(false, true);
    // Hung under the definition only now. Had this been done before the children were walked, that
    // walk would have taken the template's nodes for children described by the screen.
    for (ComponentInstantiationDefinition* prefabChild : prefabChildren)
    {
        definition->AddChild(prefabChild);
    }
    component->OnInstantiated();
    if (parent == nullptr)
    {
        return component;
    }
    // Only a direct child of the scene root is treated as a screen, with a version, a string table
    // and a place by priority. Elsewhere a component is simply appended.
    ComponentScreen* screen = parent == m_sceneRoot ? component->Cast<ComponentScreen>() : nullptr;
    if (parent == m_sceneRoot)
    {
        DEBUG_ASSERT_MSG(screen != nullptr, "pNewScreen");
    }
    if (screen != nullptr)
    {
        UIVersion version;
        UIVersion::Parse(definition->GetVersion().c_str(), version); // 0.0.0, logged when unreadable
        screen->SetVersion(version);
        const int p = screen->GetScreenPriority();
        if (!screen->GetStringTableName().IsEmpty())
        {
            LoadStringTable(screen->GetStringTableName());
        }
        int index = 0;
        // Finds the first sibling with a higher priority and inserts before it, so equal
        // priorities keep their order of arrival. With siblings at 0, 5 and 10, a new screen of 5
        // passes the first two and goes in at index 2. A sibling without the property counts as 0.
        for (Component* other = m_sceneRoot->GetFirstChild(); other != nullptr;
             other = other->GetNextSibling(), ++index)
        {
            const UIPropertyRef<int> priority = other->GetPropertyIfPresent<int>("screenPriority");
            if ((priority.IsNull() ? 0 : priority.GetValue()) > p)
            {
                parent->AddChild(component, index);
                return component;
            }
        }
    }
    // Reached by non-screens and by a screen that no sibling outranks. The index -1 puts the
    // component last.
    parent->AddChild(component, -1);
    return component;
}

// Does nothing when a root exists, so repeated calls are harmless. The root can stay null if its
// creation fails, which the lookups and the update test for.
void UserInterfaceManager::CreateSceneRoot()
{
    if (m_sceneRoot != nullptr)
    {
        return;
    }
    m_sceneRoot = CreateComponent("Component");
    if (m_sceneRoot != nullptr)
    {
        m_sceneRoot->SetId("$ROOT$");
        // Input is gated by each screen's own switch: the root passes it on (a component starts with input
        // off, and a root left so would keep every touch from every screen).
        m_sceneRoot->SetInputEnabled(true);
        // The root never moves. Its stamps are established once, or "not taken yet" would read as a change
        // at every update and every screen would rebuild its whole tree's transforms and hulls each frame.
        Component::AdvanceStamp(m_sceneRoot->m_transformStamp);
        Component::AdvanceStamp(m_sceneRoot->m_geometryStamp);
    }
}

// Resolves a path from the scene root. An empty path or a missing root gives null, so it can be
// called before the root is created and after it is destroyed.
Component* UserInterfaceManager::GetComponent(const AsciiString& path)
{
    if (path.IsEmpty() || m_sceneRoot == nullptr)
    {
        return nullptr;
    }
    return m_sceneRoot->GetComponent(path);
}

// For components the caller cannot do without: a miss is reported through a panic, but null is
// still returned if execution goes on.
Component* UserInterfaceManager::GetRequiredComponent(const AsciiString& path)
{
    Component* component = GetComponent(path);
    if (component == nullptr)
    {
        DEBUG_PANIC("Sorry, could not find required UI component '%s'.", path.c_str());
    }
    return component;
}

// Puts "@" before the id and hands it to the ordinary path lookup, so the id "ok" is looked up as
// the path "@ok".
Component* UserInterfaceManager::FindComponentAnywhere(const AsciiString& id)
{
    return GetComponent(AsciiString("@") + id);
}

bool UserInterfaceManager::FireTrigger(const AsciiString& path)
{
    return ComponentTrigger::FireIfTrigger(GetComponent(path));
}

// Destroys a component at once, or queues it while the update has deletes buffered. The caller's
// pointer is nulled in both cases, even though a queued component lives on until the update's end.
// A screen is the exception during buffering: it is refused and the pointer is left as it was.
void UserInterfaceManager::DeleteComponent(Component*& component)
{
    if (m_bufferingComponentDeletes)
    {
        DEBUG_ASSERT_MSG(!m_bufferingComponentDeletes,
                         "you can't delete a component from inside an event callback!");
        if (component == nullptr)
        {
            return;
        }
        if (component->GetParent() == m_sceneRoot && m_sceneRoot != nullptr)
        {
            DEBUG_ASSERT_MSG(
                component->GetParent() != GetRoot(),
                "please don't delete screens using DeleteComponent, please use RemoveActiveScreen");
            return;
        }
        // Deleting now would free a node the walk or an event still uses: it waits for the update's end.
        const bool canDelete = component->GetCanDelete();
        // The deferred path turns away components that disallow deletion, so permission is granted
        // for that call and the component's own setting put back afterwards.
        component->SetCanDelete(true);
        DeleteComponentDeferred(component);
        component->SetCanDelete(canDelete);
        component = nullptr;
        return;
    }
    if (component == nullptr)
    {
        return;
    }
    DEBUG_ASSERT_MSG(component->GetParent() != GetRoot() || m_sceneRoot == nullptr,
                     "please don't delete screens using DeleteComponent, please use RemoveActiveScreen");
    // A screen still goes the way of a removal, so that its listeners and binder hear of it.
    if (m_sceneRoot != nullptr && component->GetParent() == m_sceneRoot && component->IsA<ComponentScreen>())
    {
        RemoveScreen(component->Cast<ComponentScreen>());
        component = nullptr;
        return;
    }
    component->DetachNow();
    // The earlier value is restored rather than cleared, so a deletion nested in another one does
    // not withdraw the outer one's permission halfway.
    const bool wasFine = FineToDeleteComponent;
    FineToDeleteComponent = true;
    delete component;
    component = nullptr;
    FineToDeleteComponent = wasFine;
}

// Marks a component and queues it for the end of the update. Nothing happens for null, for a
// component that disallows deletion, or for one already marked, so the same component is not
// queued twice.
void UserInterfaceManager::DeleteComponentDeferred(Component* component)
{
    if (component == nullptr)
    {
        return;
    }
    DEBUG_ASSERT_MSG(component->GetCanDelete(),
                     "Component \"%s\"is marked as delete-disallowed. Please check. If sure, call "
                     "Component::SetCanDelete(true) first.",
                     component->GetId().c_str());
    if (!component->GetCanDelete() || component->IsMarkedForDeletion())
    {
        return;
    }
    // The new id frees the old name while the component waits. With two entries already in the
    // queue, "ok" becomes "ok_(to be deleted no:2)".
    AsciiString id = component->GetId();
    id += "_(to be deleted no:";
    id += u32(m_deleteQueue.size());
    id += ")";
    component->SetCanRename(true);
    component->SetId(id);
    component->SetCanRename(false);
    component->SetMarkedForDeletion(true);
    m_deleteQueue.push_back(component);
}

// Removes a dying component from the manager's records and queues so that none of them keeps a
// dangling pointer. Slots in lists that may be in the middle of an indexed walk are nulled instead
// of erased, which keeps the remaining indices valid.
void UserInterfaceManager::PurgeComponent(Component* component)
{
    ReleaseFocus(component); // no event: the component is being destroyed
    if (component->GetTypeInfo()->IsA(UICT_ComponentScreen))
    {
        // A screen deleted some other way than its removal: its record would point at nothing.
        for (auto record = m_screens.begin(); record != m_screens.end(); ++record)
        {
            if (record->second.screen == component)
            {
                m_screens.erase(record);
                break;
            }
        }
    }
    std::replace(m_hitList.begin(), m_hitList.end(), component, static_cast<Component*>(nullptr));
    // Only visual components are ever queued for drawing (the record is still the most derived one here).
    if (component->GetTypeInfo()->IsA(UICT_ComponentVisual))
    {
        RemoveFromDrawQueue(component);
    }
    const auto queued = std::find(m_deleteQueue.begin(), m_deleteQueue.end(), component);
    if (queued != m_deleteQueue.end())
    {
        *queued = nullptr;
    }
    m_bringToFrontQueue.erase(std::remove(m_bringToFrontQueue.begin(), m_bringToFrontQueue.end(), component),
                              m_bringToFrontQueue.end());
    for (PendingMove& move : m_pendingMoves)
    {
        // Losing either end cancels the whole move. A null component marks the entry as dead,
        // because a null parent already has the meaning of a plain detach.
        if (move.component == component || move.parent == component)
        {
            move.component = nullptr;
        }
    }
    // The firing lists are cleaned before the owning ones. An owned event stands in both, and
    // deleting it first would leave this loop asking a freed event for its owner.
    for (std::vector<UIEventBase*>* list : {&m_eventQueue, &m_firingEvents})
    {
        for (UIEventBase*& event : *list)
        {
            if (event != nullptr && event->GetOwner() == component)
            {
                event = nullptr;
            }
        }
    }
    for (std::vector<UIEventBase*>* list : {&m_eventDeleteQueue, &m_firingEventDeletes})
    {
        for (UIEventBase*& event : *list)
        {
            if (event != nullptr && event->GetOwner() == component)
            {
                delete event;
                event = nullptr;
            }
        }
    }
}

// Records the move for ApplyPendingMoves, which Update runs after its walks. A null parent asks
// for the component to be taken out of the tree.
void UserInterfaceManager::QueueComponentMove(Component* component, Component* parent, int index)
{
    m_pendingMoves.push_back({component, parent, index});
}

void UserInterfaceManager::ApplyPendingMoves()
{
    // By index: a move may be requested while the moves run (they are not buffered then, but be safe).
    for (size_t i = 0; i < m_pendingMoves.size(); ++i)
    {
        // Taken as a copy, since a move added during the loop may reallocate the vector and
        // invalidate a reference.
        const PendingMove move = m_pendingMoves[i];
        if (move.component == nullptr)
        {
            continue;
        }
        if (move.parent == nullptr)
        {
            // Focus held inside the subtree is released before it leaves the tree.
            ReleaseFocusWithin(move.component);
            move.component->DetachNow();
        }
        else if (!move.component->IsAncestorOf(move.parent))
        {
            // Reached only when the new parent is not below the component, as the tree would
            // otherwise contain a cycle.
            move.parent->AddChild(move.component, move.index);
        }
        else
        {
            DEBUG_LOG("UserInterfaceManager::Update> Sorry, '%s' cannot move inside its own subtree.",
                      move.component->GetId().c_str());
        }
    }
    m_pendingMoves.clear();
}

// Starts the phase in which DeleteComponent queues instead of destroying. It is a single flag and
// not a counter, so calls must be paired with EndComponentDeleteBuffering and cannot be nested.
void UserInterfaceManager::BeginComponentDeleteBuffering()
{
    DEBUG_ASSERT(!m_bufferingComponentDeletes);
    m_bufferingComponentDeletes = true;
}

void UserInterfaceManager::EndComponentDeleteBuffering()
{
    DEBUG_ASSERT(m_bufferingComponentDeletes);
    m_bufferingComponentDeletes = false;
}

// The manager does not own an event queued this way and never deletes it. Whoever queues it must
// keep it alive until it has fired or been purged.
void UserInterfaceManager::QueueEvent(UIEventBase* event)
{
    m_eventQueue.push_back(event);
}

// Puts the event in the delete queue as well, so the manager frees it in the same update that
// fires it, after the whole batch has run.
void UserInterfaceManager::QueueOwnedEvent(UIEventBase* event)
{
    m_eventQueue.push_back(event);
    m_eventDeleteQueue.push_back(event);
}

// Drops the pending events of one source, deleting those the manager owns. A null source is
// ignored, because it would otherwise match the events that have no source at all.
void UserInterfaceManager::PurgeEventsFrom(const void* source)
{
    if (source == nullptr)
    {
        return;
    }
    for (std::vector<UIEventBase*>* list : {&m_eventQueue, &m_firingEvents})
    {
        for (UIEventBase*& event : *list)
        {
            if (event != nullptr && event->GetSource() == source)
            {
                event = nullptr;
            }
        }
    }
    for (std::vector<UIEventBase*>* list : {&m_eventDeleteQueue, &m_firingEventDeletes})
    {
        for (UIEventBase*& event : *list)
        {
            if (event != nullptr && event->GetSource() == source)
            {
                delete event;
                event = nullptr;
            }
        }
    }
}

// Returns the manager's own list for a layer, or a shared empty one when the layer has no entry.
// The next update clears and refills the contents, so the reference should not be kept across
// frames.
const std::vector<Component*>& UserInterfaceManager::GetDrawList(int layer) const
{
    static const std::vector<Component*> s_empty;
    for (const auto& [key, list] : m_drawQueue)
    {
        if (key == layer)
        {
            return list;
        }
    }
    return s_empty;
}

bool UserInterfaceManager::IsLayerInUse(int layer) const
{
    return std::find(m_layersInUse.begin(), m_layersInUse.end(), layer) != m_layersInUse.end();
}

// Appends in call order, so the order of the update walk is the order within a layer. Entries for
// known layers are reused, since Update empties their lists without removing them.
void UserInterfaceManager::AddToDrawQueue(int layer, Component* component)
{
    for (auto& [key, list] : m_drawQueue)
    {
        if (key == layer)
        {
            list.push_back(component);
            return;
        }
    }
    m_drawQueue.emplace_back(layer, std::vector<Component*>{component});
}

// Runs one frame: the tree walk, the queued events, the post-update walk and then the deferred
// work. Nothing runs without a scene root, or when the posted update message returns false. In
// those cases queued events and deletions stay where they are until a later update.
void UserInterfaceManager::Update(float dt)
{
    if (m_sceneRoot == nullptr)
    {
        return;
    }
    UIMessageDataUpdate data(dt);
    if (!PostMessage(UIMessage(UIMessageType::Update, 0, nullptr, &data)))
    {
        return;
    }
    RefreshDisplaySize();
    SyncUIDebuggerScreen();
    // UI space has y growing downwards; texts laid out during the update must know it.
    FontInterface& fonts = FontInterface::GetInstance();
    const float callerVerticalSign = fonts.GetVerticalSign();
    fonts.SetVerticalSign(-1.0f);
    OnUpdate(dt);
    for (auto& [layer, list] : m_drawQueue)
    {
        list.clear();
    }
    m_layersInUse.clear();

    // From here until the events have fired, deletions are only queued, so the sibling links
    // followed by the walk are not cut by one.
    BeginComponentDeleteBuffering();
    for (Component* screen = m_sceneRoot->GetFirstChild(); screen != nullptr;
         screen = screen->GetNextSibling())
    {
        int layer = screen->GetLayer();
        // A negative layer means unset and falls back to the default. With a default of 3, a
        // screen at -1 is walked with layer 3, while a screen at 5 keeps 5.
        if (layer < 0)
        {
            layer = m_defaultScreenDrawLayer;
        }
        if (layer == -1)
        {
            DEBUG_PANIC(
                "The screen draw layer is -1, and no default layer is set. \nPlease fix this. Please set "
                "the layer property for screen \"%s\", or add a call to "
                "\nUserInterfaceManager::GetInstance().SetDefaultScreenDrawLayer(int layer) \nafter "
                "calling Init..",
                screen->GetId().c_str());
        }
        screen->SetEffectiveEditorVisible(screen->IsEditorVisible());
        UpdateComponentRecursive(dt, screen, layer);
    }
    // Cleared only after the walk, because components held back by the update mask read it there.
    m_displaySizeChanged = false;
    OnComponentsUpdated();
    // The firing lists were left empty by the last update, so the swap takes the whole batch and
    // leaves empty queues for new events. Events queued during the walk above therefore still fire
    // in this update.
    m_firingEvents.swap(m_eventQueue);
    m_eventQueue.clear();
    m_firingEventDeletes.swap(m_eventDeleteQueue);
    m_eventDeleteQueue.clear();
    // By index: an event fired here may queue more (they go to m_eventQueue, for the next update).
    for (size_t i = 0; i < m_firingEvents.size(); ++i)
    {
        UIEventBase* event = m_firingEvents[i];
        if (event != nullptr)
        {
            m_firingEvents[i] = nullptr;
            event->Fire();
        }
    }
    m_firingEvents.clear();
    for (UIEventBase*& event : m_firingEventDeletes)
    {
        delete event;
        event = nullptr;
    }
    m_firingEventDeletes.clear();
    // Must come before the delete queue is worked off. With buffering still on, DeleteComponent
    // would go back to the deferred path, which turns away components already marked, and they
    // would never be destroyed.
    EndComponentDeleteBuffering();

    for (Component* screen = m_sceneRoot->GetFirstChild(); screen != nullptr;
         screen = screen->GetNextSibling())
    {
        PostUpdateComponentRecursive(screen);
    }
    // Moves precede deletions, so a component moved out of a parent that is about to be deleted
    // has left it before the parent goes.
    ApplyPendingMoves();
    // By index: re-adding never queues more, but a component may stand in the list twice.
    for (size_t i = 0; i < m_bringToFrontQueue.size(); ++i)
    {
        Component* component = m_bringToFrontQueue[i];
        Component* parent = component->GetParent();
        if (parent != nullptr)
        {
            // Detaching and adding again at -1 makes the component the last of its siblings. It is
            // then walked last, and so comes after them in the draw list of a shared layer.
            component->DetachNow();
            parent->AddChild(component, -1);
        }
    }
    m_bringToFrontQueue.clear();
    // A deletion may destroy components queued later (their slots become null).
    for (size_t i = 0; i < m_deleteQueue.size(); ++i)
    {
        Component* component = m_deleteQueue[i];
        if (component != nullptr)
        {
            m_deleteQueue[i] = nullptr;
            DeleteComponent(component);
        }
    }
    m_deleteQueue.clear();
    // By index: a removal's listeners may ask for more.
    for (size_t i = 0; i < m_screensToRemove.size(); ++i)
    {
        // The name is copied because a listener may add to the list during the removal and
        // reallocate it.
        const AsciiString name = m_screensToRemove[i];
        RemoveActiveScreen(name);
    }
    m_screensToRemove.clear();
    m_previousPointerPosition = m_pointerPosition;
    fonts.SetVerticalSign(callerVerticalSign);
}

// Updates one component and then its children, passing the layer down. A disabled component or one
// marked for deletion ends the descent, so its subtree is neither updated nor queued for drawing.
void UserInterfaceManager::UpdateComponentRecursive(float dt, Component* component, int inheritedLayer)
{
    DEBUG_ASSERT(component);
    if (component == nullptr || component->IsMarkedForDeletion() || !component->IsEnabled())
    {
        return;
    }
    int layer = component->GetLayer();
    // A component without a layer of its own takes its parent's. Under layer 3, a child set to 5
    // uses 5, and its own unset children inherit 5 rather than 3.
    if (layer < 0)
    {
        layer = inheritedLayer;
    }
    component->SetEffectiveLayer(layer);
    const bool visual = component->GetTypeInfo()->IsA(UICT_ComponentVisual);
    // Noted before the visibility test below, so a layer can count as in use although its
    // component was filtered out of the draw queue.
    if (visual && !IsLayerInUse(layer))
    {
        m_layersInUse.push_back(layer);
    }
    component->ComputeEffectiveMasks();
    // One shared bit is enough to run the update. With a manager mask of 1, a component mask of 3
    // passes and a mask of 2 does not.
    if ((m_updateMask & u32(component->GetEffectiveUpdateMask())) != 0)
    {
        component->PrepareUpdate();
        // Animations first: the update then builds the world transform from this frame's values.
        if ((m_updateMask & u32(component->GetEffectiveAnimationUpdateMask())) != 0)
        {
            component->UpdateAnimations(dt);
        }
        component->Update(dt);
    }
    else if (m_displaySizeChanged && component->IsInitialised())
    {
        // What the mask holds still (the play field's screens while the game is paused) follows a new display
        // size all the same: an update of no time lays it out and places it anew, and runs nothing on.
        component->Update(0.0f);
    }
    // Independent of the update mask: a component held still is queued for drawing all the same.
    // It is added before its children, so a parent precedes them in the list of a shared layer.
    if (visual && (!FiltersDrawQueue() || component->IsEffectiveEditorVisible()))
    {
        AddToDrawQueue(layer, component);
    }
    for (Component* child = component->GetFirstChild(); child != nullptr; child = child->GetNextSibling())
    {
        // Visibility is combined on the way down, so one hidden ancestor hides the whole subtree.
        // It has to be set before the recursive call, which reads it when deciding on the draw
        // queue.
        child->SetEffectiveEditorVisible(component->IsEffectiveEditorVisible() && child->IsEditorVisible());
        UpdateComponentRecursive(dt, child, layer);
    }
}

// Runs parents before children once the events have fired. Only the enabled switch is tested here,
// so components held back by the update mask still get this call.
void UserInterfaceManager::PostUpdateComponentRecursive(Component* component)
{
    if (!component->IsEnabled())
    {
        return;
    }
    component->PostUpdate();
    for (Component* child = component->GetFirstChild(); child != nullptr; child = child->GetNextSibling())
    {
        PostUpdateComponentRecursive(child);
    }
}

// Tears down in dependency order: records and queues that merely point at components first, then
// the tree, then the templates. Afterwards the root is null, so lookups return null, updates do
// nothing and CreateSceneRoot can build a new root.
void UserInterfaceManager::DestroyComponents()
{
    // The records do not own their screens: they go before the tree that holds them.
    m_screens.clear();
    m_screensToRemove.clear();
    m_uiDebuggerScreen = nullptr;
    m_uiDebuggerEnabledSeen = false;
    DEBUG_LOG_DETAIL("UserInterfaceManager::Destroy> Clearing draw queue.");
    m_drawQueue.clear();
    m_layersInUse.clear();
    DEBUG_LOG_DETAIL("UserInterfaceManager::Destroy> Clearing delete queue.");
    m_deleteQueue.clear();
    m_pendingMoves.clear();
    m_bringToFrontQueue.clear();
    DEBUG_LOG_DETAIL("UserInterfaceManager::Destroy> Clearing event queues.");
    // These queues do not own their events, so they are only emptied. The owned ones are freed
    // through the delete queues below.
    m_eventQueue.clear();
    m_firingEvents.clear();
    for (std::vector<UIEventBase*>* list : {&m_eventDeleteQueue, &m_firingEventDeletes})
    {
        for (UIEventBase* event : *list)
        {
            delete event;
        }
        list->clear();
    }
    const bool wasFine = FineToDeleteComponent;
    // Covers the templates as well as the tree, since both are made of components, and is put back
    // to its former value at the end.
    FineToDeleteComponent = true;
    DEBUG_LOG_DETAIL("UserInterfaceManager::Destroy> Deleting scene root.");
    delete m_sceneRoot;
    m_sceneRoot = nullptr;
    ReleaseFocus(m_focusHolder); // a holder outside the scene outlives it
    DEBUG_LOG_DETAIL("UserInterfaceManager::Destroy> Deleting cached template components.");
    for (auto& [name, cached] : m_cachedTemplates)
    {
        delete cached;
    }
    m_cachedTemplates.Clear();
    FineToDeleteComponent = wasFine;
}
} // namespace Vellum
