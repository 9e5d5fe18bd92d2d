// One node of a tree that describes a screen, a component with its sub-components, or an editor prefab
// before any live component exists: the component type, the id, explicit property values per SKU,
// animations per SKU, named events with their command lists, and the children. Read from and written to the
// screen/component/prefab XML form.
//
// A node owns its children (deleting a node deletes its subtree) and its values; it does not own its
// template, which the UI manager keeps. Main thread only. Nodes are made through DefinitionArena: those
// built from a screen file share their screen's arena, and every node may still be deleted on its own.
#pragma once

#include "engine/containers/treenode.h"
#include "engine/types/asciistring.h"
#include "engine/userinterface/componentinstantiationanimation.h"
#include "engine/userinterface/definitionarena.h"
#include "engine/userinterface/propertydefinition.h"
#include "engine/userinterface/uistringvaluemapcontainer.h"

#include <vector>

class TiXmlElement;

namespace Vellum
{
class ComponentDefinition;
class ComponentSerializer;
namespace QuillUI::Serialization
{
class ScreenFileLoader;
} // namespace QuillUI::Serialization

class ComponentInstantiationDefinition : public TreeNode<ComponentInstantiationDefinition, 1>
{
public:
    struct Command
    {
        AsciiString name;
        std::vector<AsciiString> parameters;
    };

    template <typename T> class Property;

    // The per-SKU values a node states for one property.
    class PropertyGeneric
    {
    public:
        using Generic = PropertyGeneric;
        virtual ~PropertyGeneric() = default;
        // No values and no aliases.
        virtual bool CanBeRemoved() const = 0;
        virtual bool HasNoSkuValues() const = 0;
        // A value stored under exactly sku (no fallback).
        virtual bool HasSkuValue(const AsciiString& sku) const = 0;
        template <typename T> bool Is() const { return m_type == UIPropertyType::Of<T>(); }
        template <typename T> Property<T>* As();
        template <typename T> const Property<T>* As() const;

        UIPropertyType::UIPropertyType m_type = UIPropertyType::UIPT_Invalid;
    };

    template <typename T> class Property : public PropertyGeneric
    {
    public:
        Property() { m_type = UIPropertyType::Of<T>(); }
        bool CanBeRemoved() const override { return m_values.IsEmpty() && m_aliases.empty(); }
        bool HasNoSkuValues() const override { return m_values.IsEmpty(); }
        bool HasSkuValue(const AsciiString& sku) const override { return m_values.Find(sku) != m_values.end(); }

        void SetSkuValue(const T& value, const AsciiString& sku) { m_values[sku] = value; }
        // 1 when a value was stored under exactly sku, else 0.
        u32 RemoveSkuValue(const AsciiString& sku) { return m_values.Erase(sku) ? 1u : 0u; }
        // The value under exactly sku; a missing one reports "Property Sku value missing for "<sku>"" and gives
        // T's static default.
        T GetSkuValue(const AsciiString& sku) const;
        // The value for sku along its fallback chain up to and including "~default" (at most as many steps
        // as the layout has SKUs); null when none.
        const T* FindValue(const AsciiString& sku) const;
        const T* FindCurrentValue() const;
        // FindValue, else the template's default for name, else (no template) null after a panic.
        const T* GetValue(const AsciiString& name, const AsciiString& sku, const ComponentDefinition* componentTemplate) const;

        UIStringValueMap<T> m_values; // SKU name to value
        std::vector<PropertyAliasDefinition> m_aliases;
    };

    using PropertyTables = UIStringValueMapContainer<Property>;
    using SkuAnimations = UIStringValueMap<ComponentInstantiationAnimation>;

    ComponentInstantiationDefinition() = default;
    explicit ComponentInstantiationDefinition(bool isScreen) : m_isScreen(isScreen) {}
    // Deletes the subtree and, when the node is still attached, first takes it out of its parent's children.
    ~ComponentInstantiationDefinition();
    ComponentInstantiationDefinition(const ComponentInstantiationDefinition&) = delete;
    ComponentInstantiationDefinition& operator=(const ComponentInstantiationDefinition&) = delete;

    static ComponentInstantiationDefinition* Create() { return new ComponentInstantiationDefinition(); }
    static void* operator new(size_t bytes) { return DefinitionArena::Allocate(bytes); }
    static void operator delete(void* block) noexcept { DefinitionArena::Free(block); }
    // A screen node of type "ComponentScreen".
    static ComponentInstantiationDefinition* CreateScreen();

    // Sets the type and fetches its template (loading it); an empty type leaves no template.
    void SetType(const AsciiString& type);
    const AsciiString& GetType() const { return m_type; }
    const ComponentDefinition* GetTemplate() const { return m_template; }
    ComponentDefinition* GetTemplate() { return m_template; }
    void SetId(const AsciiString& id) { m_id = id; }
    const AsciiString& GetId() const { return m_id; }
    void SetPrefab(bool prefab) { m_isPrefab = prefab; }
    bool IsPrefab() const { return bool(m_isPrefab); }
    bool IsScreen() const { return bool(m_isScreen); }
    void SetSerialize(bool serialize) { m_serialize = serialize; }
    bool GetSerialize() const { return bool(m_serialize); }
    const AsciiString& GetVersion() const { return m_version; }
    void SetVersion(const AsciiString& version) { m_version = version; }

    s32 GetChangeIdx() const { return m_changeIdx; }
    s32 GetFileChangeIdx() const { return m_fileChangeIdx; }
    void SetFileChangeIdx(s32 value) { m_fileChangeIdx = m_changeIdx = value; }
    void MarkSaved() { m_changeIdx = m_fileChangeIdx; }
    // This node and every ancestor: change index = file change index + 1.
    void MarkChanged();

    void AddChild(ComponentInstantiationDefinition* child) { child->AddToParent(this); }
    void AddChildFirst(ComponentInstantiationDefinition* child) { child->AddToParentFront(this); }
    bool HasParent() const { return tnParent != nullptr; }

    // Everything but the children and change indexes into target, whose children are detached (kept alive).
    void CopyInto(ComponentInstantiationDefinition* target) const;
    ComponentInstantiationDefinition* Copy() const;
    // Other's property records, events and animations over this node's of the same names (whole records:
    // every SKU value of a property, every command of an event); the rest of this node stays.
    void MergeValuesFrom(const ComponentInstantiationDefinition& other);
    // A deep copy of the subtree.
    ComponentInstantiationDefinition* Clone() const;

    // The node at a '.'-separated id path (ids ignoring case; a leading '.' skipped; the last match of a
    // level wins) among roots and their descendants; null when none, logged when log is set.
    static ComponentInstantiationDefinition* FindByPath(const char* path,
                                                        const std::vector<ComponentInstantiationDefinition*>& roots,
                                                        bool log);

    // Template queries (names ignoring case); a node without a template reports a panic.
    bool HasTemplateProperty(const AsciiString& name) const;
    UIPropertyType::UIPropertyType GetPropertyType(const AsciiString& name) const;
    // The stored property of exactly this name, searched bool to colour; null when none.
    PropertyGeneric* FindPropertyValue(const AsciiString& name);
    const PropertyGeneric* FindPropertyValue(const AsciiString& name) const;
    // The stored property; a missing one reports "Property <name> not found." and gives an empty record.
    template <typename T> const Property<T>& GetProperty(const AsciiString& name) const;
    template <typename T> bool HasExplicitProperty(const AsciiString& name) const
    {
        return m_propertyValues.Contains<T>(name);
    }
    // Editing values, for the UI editor link (componentinstantiationdefinition_editing.cpp). The typed
    // operations use the table of T whatever type the template declares for name; names match exactly.
    //
    // The template's type for name picks the typed HasExplicitProperty<T>; false when the template does not
    // declare name (a node without a template reports a panic).
    bool HasExplicitProperty(const AsciiString& name) const;
    // Stores value for exactly sku, creating the record when there is none. "id" is not a generic property:
    // it is reported as an assertion and refused.
    template <typename T> void SetPropertyValue(const AsciiString& name, const T& value, const AsciiString& sku);
    // Removes the value stored for exactly sku; a record left without values and aliases is erased with the
    // log line "Property <name> has no more explicit values, and it has no aliases. Removed.". A name without
    // a record changes nothing.
    template <typename T> void RemovePropertyValue(const AsciiString& name, const AsciiString& sku);
    // The effective value for sku: the record's value along the SKU fallback chain, else the template's
    // default, else (no template) T's static default after a panic. The reference points into this node,
    // its template or a static default: copy it before the node or the template changes.
    template <typename T> const T& GetPropertyValueRef(const AsciiString& name, const AsciiString& sku) const;
    // The value stored for exactly sku (a missing one is reported and gives T's static default). Without a
    // record: the template's default with a warning, or T's static default after a panic when there is no
    // template either.
    template <typename T> T GetPropertyValue(const AsciiString& name, const AsciiString& sku) const;
    // Whether name's record holds a value for exactly sku; a name without a record is reported.
    template <typename T> bool HasPropertySkuValue(const AsciiString& name, const AsciiString& sku) const;
    // The same operations under the names other callers use.
    template <typename T> void SetProperty(const AsciiString& name, const T& value, const AsciiString& sku)
    {
        SetPropertyValue<T>(name, value, sku);
    }
    template <typename T> void RemoveProperty(const AsciiString& name, const AsciiString& sku)
    {
        RemovePropertyValue<T>(name, sku);
    }
    template <typename T> const T& GetProperty(const AsciiString& name, const AsciiString& sku) const
    {
        return GetPropertyValueRef<T>(name, sku);
    }
    template <typename T> bool HasValueForSku(const AsciiString& name, const AsciiString& sku) const
    {
        return HasPropertySkuValue<T>(name, sku);
    }

    // Value texts (componentinstantiationdefinition_text.cpp), by the type the template declares for name;
    // a name the template lacks is logged ("Property <name> not in template. Ignored.") and changes nothing.
    bool HasTemplate() const { return m_template != nullptr; }
    // Stores the text's value for exactly sku; a text starting with "~" names the SKU the value falls back
    // to and removes the explicit value instead. A non-empty text that does not read as the type (no
    // number for a float) is refused with a log line. True when something was stored or removed.
    bool SetPropertyFromText(const AsciiString& name, const AsciiString& text, const AsciiString& sku);
    void RemovePropertyValue(const AsciiString& name, const AsciiString& sku);
    // An explicit value for exactly sku.
    bool HasValueForSku(const AsciiString& name, const AsciiString& sku) const;
    // The text of the value the node yields for sku (along the fallback chain, else the template's
    // default); "" for a name the template lacks. ForSku also warns when the node has no explicit value.
    AsciiString GetPropertyText(const AsciiString& name, const AsciiString& sku) const;
    AsciiString GetPropertyTextForSku(const AsciiString& name, const AsciiString& sku) const;
    AsciiString GetPropertyTextForCurrentSku(const AsciiString& name) const;
    // Whether text reads as a value of the type: empty texts (the default), bools and strings always do;
    // a number type needs its first number.
    static bool IsReadablePropertyText(u32 type, const char* text);
    PropertyTables& GetPropertyValues() { return m_propertyValues; }
    const PropertyTables& GetPropertyValues() const { return m_propertyValues; }

    // Event command lists (the editor link's edits); indexes out of range are reported and change nothing.
    void AddEventCommand(const AsciiString& eventName);
    bool RemoveEventCommand(const AsciiString& eventName, u32 index);
    bool SetEventCommand(const AsciiString& eventName, u32 index, Command command);
    bool MoveEventCommand(const AsciiString& eventName, u32 from, u32 to);
    UIStringValueMap<std::vector<Command>>& GetEvents() { return m_events; }
    const UIStringValueMap<std::vector<Command>>& GetEvents() const { return m_events; }

    // Per-SKU animations (componentinstantiationdefinition_animations.cpp).
    void AddAnimation(const AsciiString& name, const AsciiString& sku);
    void DeleteAnimation(const AsciiString& name);
    void DeleteAnimationAtSku(const AsciiString& name, const AsciiString& sku);
    void RenameAnimation(const AsciiString& oldName, const AsciiString& newName);
    bool HasAnimation(const AsciiString& name) const;
    bool HasAnimation(const AsciiString& name, const AsciiString& sku) const;
    bool FindAnimationSkuTable(const AsciiString& name, SkuAnimations*& out);
    bool FindAnimation(const AsciiString& name, const AsciiString& sku, ComponentInstantiationAnimation*& out);
    // The variant for the current SKU along its fallback chain ("~default" itself never matches).
    bool TryGetAnimation(const AsciiString& name, ComponentInstantiationAnimation*& out);
    // TryGetAnimation; nothing found reports a panic and gives a shared empty animation, blanked on each miss.
    ComponentInstantiationAnimation* GetAnimation(const AsciiString& name);
    UIStringValueMap<SkuAnimations>& GetAnimations() { return m_Animations; }
    const UIStringValueMap<SkuAnimations>& GetAnimations() const { return m_Animations; }

    // The debug dump.
    AsciiString ToString() const;

    // XML (componentinstantiationdefinition_xml.cpp). ParseXml reads a node element ("screen", "component",
    // "editorPrefab") and its subtree; false (reported, nothing read) for a nameless element and for a
    // non-screen node without a type. Nesting deeper than kMaxXmlDepth is refused.
    bool ParseXml(const TiXmlElement* element, bool isPrefab);
    template <typename T> void ReadPropertyXml(const char* name, const TiXmlElement* element);
    // Appends this node ("screen" or "component") to parent; prefab and non-serialised nodes write nothing.
    void WriteXml(TiXmlElement* parent) const;
    void WriteXmlContents(TiXmlElement* element) const;
    template <typename T> void WritePropertiesXml(TiXmlElement* element) const;
    // Editor prefab files: <components folder><name>.xml lower-cased, root "editorPrefab".
    static bool IsEditorPrefabFile(const char* name);
    bool LoadEditorPrefab(const char* name);

    // Screen packets (componentinstantiationdefinition_packets.cpp). BuildFromPackets makes this node the root
    // of the tree that a read screen file describes: packet 0 is this node, every other packet a new node
    // under the earlier packet its parent index names, children in packet order. A file whose packets do
    // not make such a tree (no packets, a type, parent or SKU index out of range, a parent not before its
    // child, a root with a parent) reports one panic, changes nothing and gives false.
    bool BuildFromPackets(const QuillUI::Serialization::ScreenFileLoader& loader);
    // Fills this node from packet index of the file (no children).
    void ReadComponentPacket(const QuillUI::Serialization::ScreenFileLoader& loader, u32 index);
    // Gives the serializer this node's version and change index, then writes one packet per node of the
    // tree, depth first (a node before its children); nodes not to be serialised are left out with their
    // subtrees.
    void WriteToSerializer(ComponentSerializer& serializer) const;
    void WritePackets(ComponentSerializer& serializer, s32 parentIndex) const;
    // Writes this node's packet (parent's packet index given) and returns its index through index.
    void WriteComponentPacket(ComponentSerializer& serializer, s32& index,
                              s32 parentIndex) const;

    static constexpr u32 kMaxXmlDepth = 256;

private:
    AsciiString PropertyText(const AsciiString& name, const AsciiString& sku, bool warnWithoutValue) const;
    bool ParseXml(const TiXmlElement* element, bool isPrefab, u32 depth);
    void ParseChildElement(const TiXmlElement* child, bool isPrefab, u32 depth, bool& stop);

    AsciiString m_type;
    AsciiString m_id;
    PropertyTables m_propertyValues;
    UIStringValueMap<SkuAnimations> m_Animations; // animation name to SKU to definition
    UIStringValueMap<std::vector<Command>> m_events;
    Bool32 m_isPrefab;
    Bool32 m_isScreen;
    AsciiString m_version;
    Bool32 m_serialize = Bool32(true);
    ComponentDefinition* m_template = nullptr; // not owned
    s32 m_fileChangeIdx = 0;
    s32 m_changeIdx = 0;
};

template <typename T>
ComponentInstantiationDefinition::Property<T>* ComponentInstantiationDefinition::PropertyGeneric::As()
{
    return Is<T>() ? static_cast<Property<T>*>(this) : nullptr;
}
template <typename T>
const ComponentInstantiationDefinition::Property<T>* ComponentInstantiationDefinition::PropertyGeneric::As() const
{
    return Is<T>() ? static_cast<const Property<T>*>(this) : nullptr;
}
} // namespace Vellum
