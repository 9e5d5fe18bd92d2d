// The template of one component type: the properties every component of the type carries (typed property
// definitions with defaults, items, categories and aliases), the base type whose properties it extends, the
// built-in child components and the UI editor's prefabs. Read once, lazily, from the type's XML file.
//
// File: <rootPath>/components/<type>.xml, the whole path lower-cased; root element "componentDefinition"
// with optional attribute "baseDefinition"; children "propertyDefinition" (attributes name, type, default,
// category, dropDownSource; children "item" with a value text and "alias" with attribute target),
// "component" (a built-in child, read as a prefab node) and "editorPrefabs" (its "component" children are
// the editor prefabs). Tags match in any letter case; everything else is ignored.
//
// The UI manager owns every template until its teardown; a template owns its property definitions, children
// and prefabs. Main thread only.
#pragma once

#include "engine/types/asciistring.h"
#include "engine/userinterface/propertydefinition.h"
#include "engine/userinterface/uipropertytype.h"

#include <utility>
#include <vector>

class TiXmlElement;

namespace Vellum
{
class ComponentInstantiationDefinition;
namespace QuillUI::Serialization
{
class ComponentTemplateSerializer;
struct SerializedPacketComponentTemplate;
struct SerializedPacketString;
template <typename T> class KeyedPacketTable;
} // namespace QuillUI::Serialization

class ComponentDefinition
{
public:
    // A walk over the property definitions of a template and its base chain: the most derived template
    // first, each from its last declared definition to its first. The end is (null, -1).
    class Enumerator
    {
    public:
        explicit Enumerator(const ComponentDefinition* definition);
        static Enumerator Begin(const ComponentDefinition* definition) { return Enumerator(definition); }
        static Enumerator End() { return Enumerator(nullptr); }

        // Advancing the end reports a panic and stays at the end.
        Enumerator& operator++();
        // The current definition; null (after the assertion) at the end. owner receives its template.
        PropertyDefinitionGeneric* Current(const ComponentDefinition** owner = nullptr) const;
        PropertyDefinitionGeneric* operator*() const { return Current(); }
        bool operator==(const Enumerator& other) const
        {
            return m_definition == other.m_definition && m_index == other.m_index;
        }
        bool operator!=(const Enumerator& other) const { return !(*this == other); }

    private:
        void SkipEmpty();

        const ComponentDefinition* m_definition;
        int m_index;
    };

    ComponentDefinition() = default;
    ~ComponentDefinition();
    ComponentDefinition(const ComponentDefinition&) = delete;
    ComponentDefinition& operator=(const ComponentDefinition&) = delete;

    void SetName(const AsciiString& name) { m_name = name; }
    const AsciiString& GetName() const { return m_name; }
    bool IsLoaded() const { return m_isLoaded; }
    // True while the template's own file is being read (its base chain included).
    bool IsLoading() const { return m_isLoading; }

    // Reads the template's file; afterwards the template counts as loaded whatever happened. Failures are
    // reported (missing file, unreadable XML, refused root) and leave the template empty.
    void Load();
    // Reads a template's root element (null is reported).
    void ParseXml(const TiXmlElement* element);

    ComponentDefinition* GetBaseDefinition() const { return m_baseDefinition; }
    // The base's name, or a shared empty string.
    const AsciiString& GetBaseDefinitionName() const;
    // This template's own property definitions (not its bases').
    u32 GetPropertyDefinitionCount() const { return u32(m_propertyDefinitions.size()); }
    PropertyDefinitionGeneric* GetPropertyDefinition(u32 index) const { return m_propertyDefinitions.at(index); }

    const std::vector<ComponentInstantiationDefinition*>& GetChildren() const { return m_children; }
    const std::vector<ComponentInstantiationDefinition*>& GetEditorPrefabs() const { return m_editorPrefabs; }
    // The built-in child with that id path (ids ignoring case, '.'-separated, leading '.' skipped), here or
    // along the base chain; null, with the log line "Could not find LoadedData for "<path>"." per template
    // that misses.
    ComponentInstantiationDefinition* GetLoadedData(const char* idPath) const;
    // The template of that child's component type, or null.
    ComponentDefinition* GetLoadedDataDefinition(const char* idPath) const;
    // Whether this template or one on its base chain bears exactly this name.
    bool IsOfType(const AsciiString& typeName) const;

    // Lookups along the chain, names ignoring case. Null, false or UIPT_Invalid when nothing matches; the
    // typed find gives null when the name's definition has another type.
    PropertyDefinitionGeneric* FindPropertyDefinition(const AsciiString& name,
                                                      const ComponentDefinition** owner = nullptr) const;
    template <typename T>
    PropertyDefinition<T>* FindPropertyDefinition(const AsciiString& name,
                                                  const ComponentDefinition** owner = nullptr) const
    {
        PropertyDefinitionGeneric* found = FindPropertyDefinition(name, owner);
        return found != nullptr && found->GetType() == UIPropertyType::Of<T>()
                   ? static_cast<PropertyDefinition<T>*>(found)
                   : nullptr;
    }
    bool HasPropertyDefinition(const AsciiString& name) const { return FindPropertyDefinition(name) != nullptr; }
    UIPropertyType::UIPropertyType GetPropertyType(const AsciiString& name) const;

    // Gives the definition found on the chain a default (a base's definition changes for every type that
    // shares it). A missing or differently typed name reports "Property definition <name> not found.".
    template <typename T> void SetDefaultValue(const AsciiString& name, const T& value);
    // The template default: the definition's own default, else the first alias whose child template gives
    // one (any depth). found tells whether one was found; otherwise T's static default comes back. A name
    // the chain does not declare with type T reports "Property definition '<name>' not found". The reference
    // lives as long as the template that holds it.
    template <typename T> const T& GetDefaultValue(const AsciiString& name, bool& found) const;
    template <typename T> const T& GetDefaultValue(const AsciiString& name) const
    {
        bool found = false;
        return GetDefaultValue<T>(name, found);
    }

    // Reads one "propertyDefinition" element; appends at most one definition.
    void ParsePropertyDefinition(const TiXmlElement* element);
    // Whether a property of that name may be declared here (not empty, not "id", not on the chain yet).
    bool ValidatePropertyDefinitionName(const char* name) const;

    // Writes this template into an upload to the UI editor (componentdefinition_serialize.cpp), its base
    // chain first so that a base always precedes the templates built on it; a template already in the upload
    // is not written again. Only the template's own definitions travel; children and prefabs do not.
    void Serialize(QuillUI::Serialization::ComponentTemplateSerializer& serializer) const;
    // Fills the packet's frame of type T from this template's own definitions of that type, in document
    // order; categories collects the category names (ignoring case, first spelling kept).
    using CategoryTable = QuillUI::Serialization::KeyedPacketTable<QuillUI::Serialization::SerializedPacketString>;
    template <typename T>
    void SerializePropertyDefinitions(QuillUI::Serialization::SerializedPacketComponentTemplate& packet,
                                      CategoryTable& categories) const;

private:
    template <typename T> void ParsePropertyDefinition(const char* name, const TiXmlElement* element);
    // (template, lower-cased property name) pairs an alias walk has entered.
    using Visited = std::vector<std::pair<const ComponentDefinition*, AsciiString>>;
    template <typename T> const T& GetDefaultValue(const AsciiString& name, bool& found, Visited& visited) const;

    AsciiString m_name;
    std::vector<PropertyDefinitionGeneric*> m_propertyDefinitions; // owned, document order
    ComponentDefinition* m_baseDefinition = nullptr;               // not owned
    bool m_isLoaded = false;
    bool m_isLoading = false;
    std::vector<ComponentInstantiationDefinition*> m_children;      // owned, read as prefab nodes
    std::vector<ComponentInstantiationDefinition*> m_editorPrefabs; // owned
};
} // namespace Vellum
