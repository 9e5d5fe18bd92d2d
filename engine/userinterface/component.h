// The node of the engine's retained-mode UI tree and the base of every UI element. A component has an id
// unique among its siblings, a static type record, typed properties in eight property maps (bool, string,
// vector3, vector2, float, rotation, int, colour), named events whose command scripts and code listeners
// run when it raises them, flags for enabled state, input, focus and deletion, and cached values (path
// from the root, effective layer and masks, change stamps for the caches of derived classes).
//
// Ownership: a component owns its children, its loaded data (the instantiation definition it was built
// from) and its property entries; not its definition (the UI manager's template of its type). Components
// are created, cloned and deleted only through the UserInterfaceManager: deleting one directly reports the
// assertion "FineToDeleteComponent".
//
// Paths (GetComponent): ids separated by "."; "@id" the first descendant in pre-order with that id; "^"
// the parent and "^id" the nearest ancestor with that id; ":" the top-level ancestor (the screen). Path
// lookups and property names ignore the case of A to Z; sibling ids are unique under exact comparison.
//
// Main thread only.
#pragma once

#include "engine/containers/bool32.h"
#include "engine/containers/rectangle.h"
#include "engine/containers/treenode.h"
#include "engine/types/asciistring.h"
#include "engine/userinterface/cliphull.h"
#include "engine/userinterface/componentinstantiationdefinition.h"
#include "engine/userinterface/componenttype.h"
#include "engine/userinterface/propertydefinition.h"
#include "engine/userinterface/uianimation.h"
#include "engine/userinterface/uicomponenttransform.h"
#include "engine/userinterface/uievent.h"
#include "engine/userinterface/uipropertymap.h"
#include "engine/userinterface/uipropertyref.h"

#include <memory>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Vellum
{
class ComponentDefinition;
class UIEditorComms;
namespace QuillUI::Serialization
{
struct SerializedComponentTree;
} // namespace QuillUI::Serialization

// True only while the UI manager itself deletes components.
extern bool FineToDeleteComponent;

class Component : public TreeNode<Component, 0>
{
public:
    Component();
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    static const ComponentType& GetStaticType();

    // ---- virtual operations ----
    // Sets the string property "text" when there is one, else "texture" when there is one.
    virtual void SetTextOrTexture(const AsciiString& value);
    // The own draw layer ("layer"); negative means the parent's applies.
    virtual int GetLayer() const { return m_layer.GetValue(); }
    virtual bool RespondsToKey(const u32& key) { return (void)key, false; }
    virtual bool BlocksInputFromGame() { return false; }
    // The per-frame step (frame time in seconds): compares the parent's change stamps with the ones last
    // seen and marks the transform and geometry dirty. Derived classes call it first.
    virtual void Update(float dt);
    virtual void Draw() {}
    // A new parentless component of the same type and content, or null when no builder serves the type.
    virtual Component* Clone();
    // Called by the UI manager once the children and loaded data are in place.
    virtual void OnInstantiated() {}
    virtual AsciiString DumpTree();
    virtual AsciiString DumpMembers();
    // Passes a request up the tree; false at the root (nobody answers in the engine).
    virtual bool RouteToParent(Component* asking, const AsciiString& request, void* data);
    // Names of the animations the class plays by itself; the base plays none.
    virtual void GetSpecialAnimationNames(std::vector<AsciiString>& names) { (void)names; }
    // PlayAnimation(name, 0, recursive).
    virtual float PlayAnimation(const AsciiString& name, bool recursive);
    // Passed to the parent unchanged.
    virtual void OnDataNameChanged(Component* changed);
    // Called once per frame after the queued events ran, for enabled components.
    virtual void PostUpdate() {}
    virtual void OnFinishedLoading();
    // Called for every change of a property value.
    virtual void OnPropertyChanged(const UIPropertyMapEntryGeneric* entry);
    virtual void OnReset();
    virtual void OnBeforeReset();
    virtual void FirstUpdate() {}
    virtual void EnabledFirstUpdate() {}
    // The own transform relative to the parent; a plain component is the identity.
    virtual const UIComponentTransform& GetLocalTransform() const;
    // Local space to world (display) space: a plain component passes its parent's on (identity at the root).
    virtual const UIComponentTransform& GetWorldTransform() const;
    // A plain component passes its parent's colour on (opaque white at the root).
    virtual Colour GetWorldColour() const;
    // The axis-aligned bounds of the component on the display; visual components override it.
    virtual VellumRectangleT<float> GetScreenRect() { return VellumRectangleT<float>(0.0f, 0.0f, 0.0f, 0.0f); }
    // The component's rectangle in its own space; visual components override it.
    virtual VellumRectangleT<float> GetLocalRect() { return VellumRectangleT<float>(0.0f, 0.0f, 0.0f, 0.0f); }
    // The hull that clips this component and its children: the parent's, the shared empty hull at the root.
    virtual const ClipHull& GetClippingHull() const;
    // Editor drawing of visual classes: the clipped outline and the origin cross.
    virtual void DrawOutline(const Colour& colour) { (void)colour; }
    virtual void DrawOriginMarker(const Colour& colour) { (void)colour; }
    // A local point in world space.
    virtual Vector2T<float> TransformPoint(const Vector2T<float>& local) const;
    // A world point in local space; (4294967296, 4294967296), far outside everything, when the world
    // transform has no inverse.
    virtual Vector2T<float> InverseTransformPoint(const Vector2T<float>& world) const;

    // The world transform recomputed through the whole parent chain, no cache involved.
    UIComponentTransform ComputeWorldTransform() const;
    // Moves the component to the end of its parent's children once the UI manager's update is over.
    void BringToFrontDeferred();

    // ---- identity and flags ----
    const AsciiString& GetId() const { return m_id; }
    u32 GetIdHash() const { return m_idHash; }
    const ComponentType* GetTypeInfo() const;
    ComponentInstantiationDefinition* GetLoadedData() const { return m_loadedData; }
    ComponentDefinition* GetDefinition() const { return m_definition; }
    // The event of that name (ignoring case), or null.
    UIEventBase* GetEvent(const AsciiString& name) const;
    u32 GetEventCount() const { return u32(m_events.size()); }

    void SetEnabled(bool enabled) { m_enabled.SetValue(enabled); }
    // Own "enabled" and the parent's effective state.
    bool IsEnabled() const { return bool(m_bParentEnabled) && m_enabled.GetValue(); }
    void SetInputEnabled(bool enabled) { m_inputEnabled.SetValue(enabled); }
    // Own "inputEnabled" and the whole ancestor chain's.
    bool IsInputEnabled() const;
    bool IsInitialised() const { return bool(m_bInitialised); }
    bool IsMarkedForDeletion() const { return bool(m_bMarkedForDeletion); }
    void SetMarkedForDeletion(bool marked) { m_bMarkedForDeletion = marked; }
    bool GetCanDelete() const { return bool(m_bCanDelete); }
    void SetCanDelete(bool canDelete) { m_bCanDelete = canDelete; }
    bool CanRename() const { return bool(m_bCanRename); }
    void SetCanRename(bool canRename) { m_bCanRename = canRename; }
    void SetReceivesUnfocusedMoves(bool receives) { m_bReceivesUnfocusedMoves = receives; }
    void SetReceivesObscuredTouchDown(bool receives) { m_bReceivesObscuredTouchDown = receives; }
    void SetFromTemplate(bool fromTemplate) { m_bFromTemplate = fromTemplate; }
    bool IsFromTemplate() const { return bool(m_bFromTemplate); }
    void SetEditorVisible(bool visible) { m_bEditorVisible = visible; }
    bool IsEditorVisible() const { return bool(m_bEditorVisible); }
    float GetAnimationSpeed() const { return m_animationSpeed; }
    // A negative (or NaN) speed is refused with a report; 0 freezes the subtree's animations.
    void SetAnimationSpeed(float speed);

    // ---- change stamps: 1 means "not taken yet" and compares as changed against anything ----
    static void ForceStamp(u32& stamp) { stamp = 1; }
    static void AdvanceStamp(u32& stamp);
    static bool StampChanged(u32 a, u32 b) { return a == 1 || b == 1 || a != b; }
    u32 GetTransformStamp() const { return m_transformStamp; }
    u32 GetGeometryStamp() const { return m_geometryStamp; }
    bool IsTransformDirty() const { return bool(m_bTransformDirty); }
    bool IsGeometryDirty() const { return bool(m_bGeometryDirty); }
    void ClearTransformDirty() { m_bTransformDirty = false; }
    void ClearGeometryDirty() { m_bGeometryDirty = false; }

    // ---- typed casts (class T or derived) ----
    template <typename T> T* Cast() { return IsA<T>() ? static_cast<T*>(this) : nullptr; }
    template <typename T> bool IsA() const
    {
        return GetTypeInfo() != nullptr && GetTypeInfo()->IsA(T::GetStaticType());
    }
    template <typename T> T* GetComponent(const AsciiString& path)
    {
        Component* found = GetComponent(path);
        return found != nullptr ? found->Cast<T>() : nullptr;
    }

    // ---- tree and paths (component_tree.cpp) ----
    Component* GetParent() const { return tnParent; }
    bool HasParent() const { return tnParent != nullptr; }
    // Links child under this one at index (-1: at the end), detaching it from its old parent first; the
    // loaded data trees follow. -1 when appended, else the index where it went. While the UI manager walks
    // its trees, a child that still has a parent is moved at the end of the update instead (-1).
    int AddChild(Component* child, int index = -1);
    // Unlinks this component from its parent. While the UI manager walks its trees the unlink waits for the
    // end of the update.
    void Detach();
    // Renames; refused (logged) without rename permission, refused (panic) when marked for deletion.
    void SetId(const AsciiString& id);
    // The component the path names relative to this one, or null. An empty path is logged and refused.
    Component* GetComponent(const AsciiString& path);
    // The same lookup for a part the component's data may leave out: its absence is not a lookup miss.
    Component* GetComponentIfPresent(const AsciiString& path);
    static Component* GetComponentByPath(Component* start, const char* path);
    // The first direct child whose id equals id ignoring case, or null; a miss is a lookup miss.
    Component* FindChild(const AsciiString& id) const;
    // The same search as a probe whose miss is an answer, not a missing part: nothing is recorded.
    Component* FindChildIfPresent(const AsciiString& id) const;
    // "." + screen id + "." + ... + id for a component under the root; the bare id without a parent.
    const AsciiString& GetPathFromRoot();
    // The path that leads from this component to other ("^" per level up, ".id" per level down); empty for
    // this component itself and for components of different trees.
    AsciiString GetRelativePath(const Component* other) const;
    // base, or base followed by the first of 0, 1, 2... that names nothing from here.
    AsciiString MakeUniqueChildPath(const AsciiString& base);
    // This component or its nearest ancestor that is a screen, or null.
    Component* GetScreen();
    // Whether this is other or one of its ancestors.
    bool IsAncestorOf(const Component* other) const;
    static bool IsPathIdChar(const char* c);
    static Component* FindChildBySegment(Component* start, const char*& cursor);
    static Component* FindDescendantBySegment(Component* start, const char*& cursor);
    static Component* FindAncestorBySegment(Component* start, const char*& cursor);

    // ---- properties by name and type (component_properties.cpp and below) ----
    template <typename T> UIPropertyMap<T>& GetPropertyMap();
    template <typename T> const UIPropertyMap<T>& GetPropertyMap() const;
    template <typename T> bool HasProperty(const AsciiString& name) const
    {
        return GetPropertyMap<T>().FindIndex(name, nullptr);
    }
    template <typename T>
    bool FindProperty(const UIPropertyMap<T>& map, const AsciiString& name,
                      UIPropertyMapEntry<T>** entry) const;
    // True when it existed; entry gets the existing or new one (null for the refused name "id").
    template <typename T>
    bool FindOrAddProperty(const AsciiString& name, const T& value, UIPropertyMapEntry<T>** entry = nullptr);
    template <typename T> UIPropertyMapEntry<T>* AddProperty(const AsciiString& name, const T& value);
    template <typename T> UIPropertyMapEntry<T>* AddProperty(const AsciiString& name)
    {
        return AddProperty<T>(name, UIPropertyType::DefaultValue<T>());
    }
    // A handle to the property; a null one after the panic "Could not find property ..." when missing.
    template <typename T> UIPropertyRef<T> GetProperty(const AsciiString& name) const;
    // A handle, or a null one without any report.
    template <typename T> UIPropertyRef<T> GetPropertyIfPresent(const AsciiString& name) const;
    template <typename T> void SetProperty(const AsciiString& name, T value);
    template <typename T> void SetOrAddProperty(const AsciiString& name, T value);
    template <typename T> void AddPropertyFromDefinition(const PropertyDefinition<T>& definition)
    {
        SetOrAddProperty<T>(definition.GetName(), definition.m_default);
    }
    template <typename T>
    void ApplyLoadedPropertyValue(const AsciiString& name,
                                  const ComponentInstantiationDefinition::Property<T>& loaded,
                                  bool useDefinitionDefault);

    // The definition's type for the name, else the first map holding it (bool to colour), else 255.
    UIPropertyType::UIPropertyType GetPropertyType(const AsciiString& name) const;
    bool HasProperty(const AsciiString& name) const;
    UIPropertyMapEntryGeneric* GetPropertyEntry(const AsciiString& name) const;
    // Sets (or adds) the property from text. A name that exists with another type is refused with a report.
    void SetPropertyFromString(u32 type, const AsciiString& name, const AsciiString& text);
    void AddPropertyFromDefinition(const PropertyDefinitionGeneric& definition);
    // Properties counted across the maps, bool to colour, by index within each.
    u32 GetPropertyCount() const;
    UIPropertyMapEntryGeneric* GetPropertyByIndex(u32 index) const;

    // ---- whole-component passes ----
    void StoreAllLoadedValues();
    void RestoreAllLoadedValues();
    void CopyAllPropertyValuesTo(Component* target) const;

    // ---- loading, reset and cloning (component_loading.cpp) ----
    // Applies the definition's base chain (deepest first), then its properties and built-in children.
    void ApplyDefinition(ComponentDefinition* definition);
    // ApplyDefinition, then AliasProperties(true): what the cached template of a type gets once.
    void ApplyDefinitionAndAliases(ComponentDefinition* definition);
    // ---- property aliasing (component_aliases.cpp) ----
    // Wires each alias the definition chain declares (most derived template first, each from its last
    // declared property, aliases in file order): the target child's entry then reads and writes this
    // component's property, and this one's changes reach the child. Refused aliases (no target id or no such
    // child, the property itself, a bad type, a missing property, a cycle) are reported and skipped. With
    // applyDefaults, a property whose definition declares a default takes it again once wired.
    void AliasProperties(bool applyDefaults);
    // Wires this component's property targetName to owner's property ownerName (types 1 to 8; others are
    // logged and skipped). The owner takes this property's value first.
    void AliasProperty(UIPropertyType::UIPropertyType type, const AsciiString& targetName, Component* owner,
                       const AsciiString& ownerName);
    template <typename T>
    void AliasProperty(const AsciiString& targetName, Component* owner, const AsciiString& ownerName);
    // Takes ownership. Data that replaces other data deletes the old (its child definitions that belong to
    // child components are handed back to them first).
    void SetLoadedData(ComponentInstantiationDefinition* loadedData);
    // Applies the loaded data's values for the current SKU and, with withEvents, its event commands, which
    // replace the commands each named event had.
    void ApplyLoadedData(bool useDefinitionDefaults, bool withEvents);
    const ComponentInstantiationDefinition::PropertyGeneric*
    GetLoadedDataProperty(const AsciiString& name) const;
    // Once: OnFinishedLoading, the loaded values stored, then the children.
    void FinishLoading();
    // Back to the loaded values, this component first, then the children, then OnReset.
    void Reset();
    void CloneLoadedData(Component* target) const;
    void MergeChildrenInto(Component* target) const;
    void CloneEvents(Component* target) const;
    // Copies every animation onto target (replacing any of the same name), owned by target.
    void CloneAnimations(Component* target) const;
    void NotifyInstantiated();

    // ---- update, enabled state and notifications (component_update.cpp) ----
    void PrepareUpdate();
    void ComputeEffectiveMasks();
    int GetEffectiveUpdateMask() const { return m_effectiveUpdateMask; }
    int GetEffectiveAnimationUpdateMask() const { return m_effectiveAnimationUpdateMask; }
    int GetEffectiveLayer() const { return m_effectiveLayer; }
    void SetEffectiveLayer(int layer) { m_effectiveLayer = layer; }
    bool IsEffectiveEditorVisible() const { return bool(m_bEffectiveEditorVisible); }
    void SetEffectiveEditorVisible(bool visible) { m_bEffectiveEditorVisible = visible; }
    void SetLayer(int layer) { m_layer.SetValue(layer); }
    // Sets "layer" from "layerName" when that names a layer of the UI manager.
    void ApplyLayerName();
    void RefreshEnabled();
    void RefreshChildrenEnabled();
    bool IsSelectedInEditor();

    // ---- animations (component_animation.cpp) ----
    // Names ignore case. Times go in seconds unless named otherwise.
    // A new stopped animation under name (an animation of that name is replaced, and the events it queued
    // are dropped), with the loop count and the animation to play when it ends (empty: none).
    UIAnimation* AddAnimation(const AsciiString& name, s32 loopCount, const AsciiString& nextAnimation);
    // A keyframe event on the named animation; an empty animation is made under the name when there is none.
    void AddAnimationEvent(const AsciiString& name, float seconds, const std::vector<UIEventCommand>& commands);
    void AddAnimationKeyframeEvent(const AsciiString& name, float seconds, const std::vector<UIEventCommand>& commands)
    {
        AddAnimationEvent(name, seconds, commands);
    }
    UIAnimation* FindAnimation(const AsciiString& name);
    bool HasAnimation(const AsciiString& name) const;
    // Whether this component has the animation, or with recursive any component of its subtree.
    bool HasAnimationInTree(const AsciiString& name, bool recursive) const;
    u32 GetAnimationCount() const { return u32(m_animations.size()); }
    // Starts the animation after delayMs (with recursive, in the whole subtree; children play it whether or
    // not this component has it). The longest delay plus length in seconds over the animations started, or
    // 0. A disabled component starts nothing, nor does its subtree.
    float PlayAnimation(const AsciiString& name, u32 delayMs, bool recursive);
    // Stopping raises no finished notification and starts no next animation.
    void StopAnimation(const AsciiString& name, bool recursive);
    void StopAllAnimations(bool recursive);
    // The empty name asks for any animation. A disabled component answers false for its whole subtree.
    bool IsAnimationPlaying(const AsciiString& name, bool recursive);
    // Moves the clock (playing or not) and writes the values.
    void SetAnimationTime(const AsciiString& name, float seconds, bool recursive);
    void JumpToAnimationEnd(const AsciiString& name, bool recursive);
    // The longest length, or -1 when no animation has the name.
    float GetAnimationLength(const AsciiString& name, bool recursive);
    // The longest length minus clock over the playing animations of the name, or -1 when none plays.
    float GetAnimationTimeRemaining(const AsciiString& name, bool recursive);
    // Own speed times the parent's effective speed.
    float GetEffectiveAnimationSpeed() const;
    // Advances the playing animations by dt times the effective speed and writes their values. Mode 0 plays
    // (not on a disabled component): an animation that reaches its end queues its finished notification and
    // starts its next animation in the subtree. Mode 1 seeks to dt and queues nothing.
    void UpdateAnimations(float dt, int mode);
    void UpdateAnimations(float dt) { UpdateAnimations(dt, UIAnimation::kAdvancePlay); }
    void SeekAnimations(u32 ms) { UpdateAnimations(float(ms) * 0.001f, UIAnimation::kAdvanceSeek); }
    // The animation whose "OnAnimationFinishedEvent" is being raised; empty at all other times.
    const AsciiString& GetFinishedAnimationName() const { return m_finishedAnimationName; }
    // Raises "OnAnimationFinishedEvent" for the animation (the queued finished notification calls it).
    void RaiseAnimationFinished(const AsciiString& name);
    // Empty name: the list with running ones marked; else the named animation's own dump or "Not found.".
    AsciiString DumpAnimations(const AsciiString& name);

    // ---- the editor's edits brought into the running state (component_editing.cpp) ----
    // Rebuilds the running animation of that name from the loaded data (its variant for the current SKU or a
    // fallback), at the time the old one had (0 when none ran), and applies it once. A name the loaded data
    // lacks is logged and changes nothing.
    void RefreshAnimation(const AsciiString& name);
    // The running animation under oldName moves to newName (replacing one there) and keeps its time. The same
    // name, or no animation under oldName, changes nothing.
    void RenameAnimation(const AsciiString& oldName, const AsciiString& newName);
    // Drops the running animation of that name; a missing one is logged.
    void RefreshAnimationAfterDelete(const AsciiString& name);
    // Plays the animation from its start without telling the editor; a disabled component plays nothing in
    // its subtree.
    void EditorPlayAnimation(const AsciiString& name, bool recursive);
    // Stops the animation where it is, without any notification (disabled components too).
    void EditorHaltAnimation(const AsciiString& name, bool recursive);
    // Applies the loaded data again (children first with recursive; events with includeEvents), then stores
    // every property's value as its loaded value. A template part returns false at once, its subtree
    // untouched; a component without loaded data is warned about and returns false.
    bool ReloadFromLoadedData(bool recursive, bool includeEvents);
    // Not a template part, and built from loaded data that is not one either.
    bool CanBeEdited() const;
    // The text form of the property in the map of the named type ("bool" or "UIPT_bool" and so on). An
    // unknown type name (after the parser's log line) or a missing property (after the lookup's report)
    // gives "".
    AsciiString GetPropertyValueString(const AsciiString& typeName, const AsciiString& propertyName) const;

    // ---- input, hit testing and focus (component_input.cpp) ----
    // Points are in world (display) space; the touch events carry them in the component's local space. The
    // collectors and handlers act only on a component that is enabled, input-enabled along its whole
    // ancestor chain and in the UI manager's update mask; any other one answers false.
    // Inside the local rectangle (edges included) and inside the clipping hull.
    bool HitTest(const Vector2T<float>& point);
    // True, with the component in out (when given), when this component or a descendant that blocks input
    // from the game lies under the point; a component that does not block is never the answer itself.
    virtual bool FindHitComponent(const Vector2T<float>& point, Component** out = nullptr);
    // Appends every hit component of the subtree to list in layer order (equal layers in tree order), so
    // the last entry is the topmost; true when something was added.
    bool GetComponentsUnderPoint(const Vector2T<float>& point, std::vector<Component*>& list);
    // The same walk for the components that RespondsToKey.
    bool CollectKeyResponders(u32 key, std::vector<Component*>& list);
    // Inserts component after every entry whose effective layer is lower or equal.
    static void InsertByLayer(std::vector<Component*>& list, Component* component);
    // The last direct child in sibling order that the point hits (null and false when none).
    bool FindLastHitChild(const Vector2T<float>& point, Component** out);
    // A world point in local space through the recomputed world transform; the point unchanged (warned)
    // when that transform has no inverse.
    Vector3T<float> WorldToLocal(const Vector3T<float>& world) const;
    // The handlers raise the touch and key events and answer whether a listener handled them.
    // TouchDown makes no hit test: the caller collected the component under the point.
    bool TouchDown(const Vector2T<float>& point, bool obscured);
    // Only for the focus holder; an unhandled press outside releases the focus.
    bool TouchDownOutside(const Vector2T<float>& point);
    // "OnTouchMovedEvent" inside, "OnTouchMovedOutsideEvent" outside.
    bool TouchMoved(const Vector2T<float>& point);
    // "OnTouchUpEvent" inside, "OnTouchUpHeldOutsideEvent" outside; unhandled (or refused) releases focus.
    bool TouchUp(const Vector2T<float>& point);
    bool HandleKey(u32& key);
    void SetReceivesHandledKeys(bool receives) { m_bReceivesHandledKeys = receives; }
    // Ask the UI manager for the focus; an exclusive holder refuses both (logged).
    void SetFocus();
    void SetExclusiveFocus();
    // Clears the focus when this component holds it; whether it did.
    bool ReleaseFocus();
    // The UI manager's holder is this component (a stale m_bHasFocus is warned about).
    bool HasFocus() const;
    bool HasExclusiveFocus() const;
    // The holder is this component or one of its descendants.
    bool IsFocusWithin() const;
    // Called by the UI manager only: set or clear the flag and raise the focus event.
    void OnFocusGained();
    void OnFocusLost();

    // ---- dumps and the editor's view ----
    AsciiString DescribeMembers();
    // Whether the loaded data is written out (composite components clear it for the parts they make).
    void SetSerializable(bool serializable)
    {
        if (m_loadedData != nullptr)
        {
            m_loadedData->SetSerialize(serializable);
        }
    }
    bool IsSerializable() const { return m_loadedData != nullptr && m_loadedData->GetSerialize(); }
    // Whether an ancestor (not this component) is selected in the connected editor.
    bool IsAncestorSelectedInEditor();

    // ---- the editor link (component_editor.cpp) ----
    // The definition of the property on the component's template chain (name ignoring case, the template
    // before its bases); null without a template or when the first definition of that name has another type.
    template <typename T> PropertyDefinition<T>* FindPropertyDefinition(const AsciiString& name) const;
    // Tells a connected editor that the entry changed (path, name, current SKU, value text). An empty path
    // is reported as a panic and nothing is sent.
    void SendPropertyChangeToEditor(const UIPropertyMapEntryGeneric* entry);
    // Sends the component's synchronisation packet through comms as one message.
    void WriteSyncPacket(UIEditorComms* comms);
    // WriteSyncPacket with the UI manager's comms while an editor is connected; nothing otherwise.
    void SyncToEditor();
    // Sends the description of this component and then of each child's subtree (pre-order) and marks them
    // all known to the editor.
    void UploadToEditor(UIEditorComms* comms);
    bool IsKnownToEditor() const { return bool(m_bKnownToEditor); }
    // The subtree as it is now, as a packet tree named after the id; components marked for deletion are
    // left out with their subtrees. The caller owns the result.
    std::unique_ptr<QuillUI::Serialization::SerializedComponentTree> SerializeForComms();
    // The named events in registration order (the events are not owned).
    const std::vector<std::pair<AsciiString, UIEventBase*>>& GetEvents() const { return m_events; }
    // Calls visit(name, animation) for each of the component's own animations.
    template <typename Visit> void ForEachAnimation(Visit&& visit) const
    {
        for (const auto& [name, animation] : m_animations)
        {
            visit(name, animation);
        }
    }

    // Named events, raised by the component.
    UIEvent3<Component*, const UIPropertyMapEntryGeneric*, bool&> m_onPropertyChangedEvent;
    UIEvent3<Component*, const AsciiString&, bool&> m_onAnimationFinishedEvent;
    UIEvent2<Component*, bool&> m_onFinishedLoadingEvent;
    UIEvent2<Component*, bool&> m_onBeforeResetEvent;
    UIEvent2<Component*, bool&> m_onResetEvent;
    UIEvent1<Component*> m_onFirstUpdate;
    UIEvent1<Component*> m_onEnabledFirstUpdate;
    UIEvent3<Component*, const Vector2&, bool&> m_onTouchDownEvent;
    UIEvent3<Component*, const Vector2&, bool&> m_onTouchDownObscuredEvent;
    UIEvent3<Component*, const Vector2&, bool&> m_onTouchDownOutsideEvent;
    UIEvent3<Component*, const Vector2&, bool&> m_onTouchUpEvent;
    UIEvent3<Component*, const Vector2&, bool&> m_onTouchUpHeldOutsideEvent;
    UIEvent3<Component*, const Vector2&, bool&> m_onTouchMovedEvent;
    UIEvent3<Component*, const Vector2&, bool&> m_onTouchMovedOutsideEvent;
    UIEvent3<Component*, const u32&, bool&> m_keyEvent; // no name, no owner
    UIEvent2<Component*, bool&> m_onFocusLostEvent;
    UIEvent2<Component*, bool&> m_onFocusGainedEvent;

protected:
    // Enters event under name (a name already there gets the new pointer) with this component as owner.
    void RegisterEvent(const char* name, UIEventBase* event);
    // Unlinks from the parent now (the destructor's and the UI manager's path).
    void DetachNow();
    // For derived classes that cache world values: mark their caches stale, or tell the children that a
    // cache changed (the children compare these stamps with the ones they last saw).
    void SetTransformDirty() { m_bTransformDirty = true; }
    void SetGeometryDirty() { m_bGeometryDirty = true; }
    void AdvanceTransformStamp() { AdvanceStamp(m_transformStamp); }
    void AdvanceGeometryStamp() { AdvanceStamp(m_geometryStamp); }
    // The tree dump with extraLines (each ending in a line break) inserted after the id line.
    void AppendDumpTree(AsciiString& out, const char* extraLines);

    const ComponentType* m_typeInfo;

private:
    friend class UserInterfaceManager;
    template <typename T> u32 StoreLoadedValues(UIPropertyMap<T>& map);
    template <typename T> u32 RestoreLoadedValues(UIPropertyMap<T>& map);
    template <typename T> u32 CopyPropertyValuesTo(const UIPropertyMap<T>& map, Component* target) const;
    // Reports the reserved name "id"; true when name is it.
    static bool IsReservedName(const AsciiString& name, const char* message);
    // Exactly "id".
    static bool IsIdName(const AsciiString& name);
    bool PassesInputGate() const;
    bool IsFocusHolder() const;

    AsciiString m_id;
    Bool32 m_bEditorVisible = Bool32(true);
    Bool32 m_bParentEnabled = Bool32(true);
    Bool32 m_bInitialised;
    ComponentDefinition* m_definition = nullptr;              // not owned
    ComponentInstantiationDefinition* m_loadedData = nullptr; // owned
    UIPropertyMap<bool> m_boolProperties;
    UIPropertyMap<AsciiString> m_stringProperties;
    UIPropertyMap<Vector3> m_vector3Properties;
    UIPropertyMap<Vector2> m_vector2Properties;
    UIPropertyMap<float> m_floatProperties;
    UIPropertyMap<ComponentRotation> m_rotationProperties;
    UIPropertyMap<int> m_intProperties;
    UIPropertyMap<Colour> m_colourProperties;
    UIPropertyRef<bool> m_enabled;
    UIPropertyRef<bool> m_inputEnabled;
    UIPropertyRef<int> m_layer;
    UIPropertyRef<int> m_layerOffset;
    UIPropertyRef<int> m_updateMask;
    UIPropertyRef<int> m_animationUpdateMask;
    UIPropertyRef<AsciiString> m_layerName;
    UIPropertyRef<AsciiString> m_dataName;
    std::vector<std::pair<AsciiString, UIEventBase*>> m_events; // not owned; names unique ignoring case
    Bool32 m_bFromTemplate;
    struct AnimationNameEqual
    {
        bool operator()(const AsciiString& a, const AsciiString& b) const { return a.EqualsNoCase(b); }
    };
    std::unordered_map<AsciiString, UIAnimation, AsciiStringHash, AnimationNameEqual> m_animations;
    float m_animationSpeed = 1.0f;
    u32 m_idHash = 0;
    Bool32 m_bTransformDirty = Bool32(true);
    u32 m_transformStamp = 1;
    u32 m_parentTransformStamp = 1;
    Bool32 m_bGeometryDirty = Bool32(true);
    u32 m_geometryStamp = 1;
    u32 m_parentGeometryStamp = 1;
    Bool32 m_bHasFocus;
    Bool32 m_bReceivesUnfocusedMoves;
    Bool32 m_bReceivesObscuredTouchDown;
    Bool32 m_bReceivesHandledKeys;
    Bool32 m_bCanDelete = Bool32(true);
    Bool32 m_bCanRename = Bool32(true);
    int m_effectiveUpdateMask = -1;
    int m_effectiveAnimationUpdateMask = -1;
    int m_effectiveLayer = -1;
    Bool32 m_bMarkedForDeletion;
    Bool32 m_bEffectiveEditorVisible;
    AsciiString m_pathFromRoot;
    AsciiString m_parentPath;
    AsciiString m_finishedAnimationName;
    Bool32 m_bFirstUpdatePending = Bool32(true);
    Bool32 m_bEnabledFirstUpdatePending = Bool32(true);
    Bool32 m_bKnownToEditor;
};
} // namespace Vellum

#include "engine/userinterface/component_inl.h"
