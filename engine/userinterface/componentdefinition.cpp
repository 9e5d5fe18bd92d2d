// Component templates: loading from the type's file, the base chain, built-in children and editor prefabs,
// and the walk over property definitions.
#include "engine/userinterface/componentdefinition.h"

#include "engine/debug/debugreport.h"
#include "engine/file/file.h"
#include "engine/tinyxml/xmldocument.h"
#include "engine/userinterface/componentinstantiationdefinition.h"
#include "engine/userinterface/quilluiutil.h"
#include "engine/userinterface/userinterfacemanager.h"

namespace Vellum
{
// The base template is left alone, as it belongs to the manager and other templates may build on
// it.
ComponentDefinition::~ComponentDefinition()
{
    for (PropertyDefinitionGeneric*& definition : m_propertyDefinitions)
    {
        delete definition;
        definition = nullptr;
    }
    for (ComponentInstantiationDefinition*& child : m_children)
    {
        delete child;
        child = nullptr;
    }
    for (ComponentInstantiationDefinition*& prefab : m_editorPrefabs)
    {
        delete prefab;
        prefab = nullptr;
    }
}

void ComponentDefinition::Load()
{
    // Set first: a base chain that leads back here sees a template being loaded and is refused.
    m_isLoading = true;
    // Folder and name are joined and lower-cased as one string, so "Button" is read from
    // "button.xml". No file is touched before the name has passed IsSafeDataName; for a refused
    // name the path serves just the report.
    const AsciiString path = (UserInterfaceManager::GetInstance()->GetComponentsFolder() + m_name + ".xml").ToLower();
    XmlDocument document;
    if (!IsSafeDataName(m_name.c_str()))
    {
        DEBUG_PANIC("Could not load component definition XML '%s', Full directory: '%s', the type name is not a "
                    "valid file name.",
                    m_name.c_str(), path.c_str());
    }
    else
    {
        if (!File::Exists(path.c_str()))
        {
            DEBUG_PANIC("Could not load component definition XML '%s', Full directory: '%s', File not found.",
                        m_name.c_str(), path.c_str());
        }
        if (!document.LoadFile(path.c_str()))
        {
            DEBUG_PANIC("Could not load component definition XML '%s', Full directory: '%s', File failed to "
                        "load.",
                        m_name.c_str(), path.c_str());
        }
    }
    // After a refused name the document is empty, so ParseXml gets null, reports it and returns.
    // The flags below are set regardless, so a template that could not be read still counts as
    // loaded.
    ParseXml(document.FirstChildElement());
    m_isLoading = false;
    m_isLoaded = true;
}

void ComponentDefinition::ParseXml(const TiXmlElement* element)
{
    if (element == nullptr)
    {
        DEBUG_PANIC("ComponentDefinition::ParseXml(node = NULL) cannot proceed.");
        return;
    }
    const char* tag = element->Value();
    if (tag == nullptr || *tag == '\0')
    {
        DEBUG_LOG("Component header root tag is null. Skipped.");
        return;
    }
    if (!StringEqualsNoCase(tag, "componentDefinition"))
    {
        DEBUG_LOG("Unrecognized component header root tag: '%s', skipped.", tag);
        return;
    }

    const char* baseName = element->Attribute("baseDefinition");
    if (baseName != nullptr && *baseName != '\0')
    {
        UserInterfaceManager* ui = UserInterfaceManager::GetInstance();
        // If A names B and B names A, A is still loading when B is parsed: the lookup finds A with
        // IsLoading set, and B is read without a base. A template that names itself is caught here
        // too. This keeps loops out of the base chain, which the walks along it need in order to
        // end.
        ComponentDefinition* base = ui->FindComponentDefinition(baseName);
        if (base == this || (base != nullptr && base->IsLoading()))
        {
            DEBUG_PANIC("Component definition '%s' names '%s' as its base, which leads back to itself. It is "
                        "read without a base.",
                        m_name.c_str(), baseName);
        }
        else
        {
            m_baseDefinition = ui->GetComponentDefinition(baseName);
        }
    }

    // The base has to be in place by now, because ValidatePropertyDefinitionName checks a new
    // property's name against the whole chain.
    for (const TiXmlElement* child = element->FirstChildElement(); child != nullptr;
         child = child->NextSiblingElement())
    {
        const char* childTag = child->Value();
        if (childTag == nullptr || *childTag == '\0')
        {
            continue;
        }
        if (StringEqualsNoCase(childTag, "propertyDefinition"))
        {
            ParsePropertyDefinition(child);
        }
        else if (StringEqualsNoCase(childTag, "component"))
        {
            ComponentInstantiationDefinition* node = ComponentInstantiationDefinition::Create();
            // Stored before it is parsed, so the destructor frees the node whatever the parse
            // makes of it.
            m_children.push_back(node);
            node->ParseXml(child, true);
        }
        else if (StringEqualsNoCase(childTag, "editorPrefabs"))
        {
            for (const TiXmlElement* prefab = child->FirstChildElement(); prefab != nullptr;
                 prefab = prefab->NextSiblingElement())
            {
                if (StringEqualsNoCase(prefab->Value(), "component"))
                {
                    ComponentInstantiationDefinition* node = ComponentInstantiationDefinition::Create();
                    m_editorPrefabs.push_back(node);
                    node->ParseXml(prefab, false);
                }
            }
        }
    }
}

const AsciiString& ComponentDefinition::GetBaseDefinitionName() const
{
    static const AsciiString s_empty;
    return m_baseDefinition != nullptr ? m_baseDefinition->GetName() : s_empty;
}

ComponentInstantiationDefinition* ComponentDefinition::GetLoadedData(const char* idPath) const
{
    // This template's children are searched before the base's, so a child here hides one with the
    // same path further along the chain.
    ComponentInstantiationDefinition* found = ComponentInstantiationDefinition::FindByPath(idPath, m_children, false);
    if (found == nullptr && m_baseDefinition != nullptr)
    {
        found = m_baseDefinition->GetLoadedData(idPath);
    }
    if (found == nullptr)
    {
        DEBUG_LOG("Could not find LoadedData for \"%s\".", idPath);
    }
    return found;
}

ComponentDefinition* ComponentDefinition::GetLoadedDataDefinition(const char* idPath) const
{
    ComponentInstantiationDefinition* child = GetLoadedData(idPath);
    return child != nullptr ? child->GetTemplate() : nullptr;
}

// This template's own name counts too, and letter case matters, unlike in the property lookups.
bool ComponentDefinition::IsOfType(const AsciiString& typeName) const
{
    for (const ComponentDefinition* definition = this; definition != nullptr;
         definition = definition->m_baseDefinition)
    {
        if (definition->m_name.Equals(typeName))
        {
            return true;
        }
    }
    return false;
}

// The walk starts at the most derived template, so its definition is found before a base's. owner
// is written on a match and left untouched on a miss.
PropertyDefinitionGeneric* ComponentDefinition::FindPropertyDefinition(const AsciiString& name,
                                                                       const ComponentDefinition** owner) const
{
    for (Enumerator it = Enumerator::Begin(this); it != Enumerator::End(); ++it)
    {
        PropertyDefinitionGeneric* definition = it.Current();
        if (definition->GetName().EqualsNoCase(name))
        {
            return it.Current(owner);
        }
    }
    return nullptr;
}

UIPropertyType::UIPropertyType ComponentDefinition::GetPropertyType(const AsciiString& name) const
{
    const PropertyDefinitionGeneric* definition = FindPropertyDefinition(name);
    return definition != nullptr ? definition->GetType() : UIPropertyType::UIPT_Invalid;
}

// The size is converted to int before 1 is taken off, so an empty list gives -1 instead of a
// wrapped unsigned value, and SkipEmpty then moves on. A null definition yields (null, -1), which
// is the end.
ComponentDefinition::Enumerator::Enumerator(const ComponentDefinition* definition)
    : m_definition(definition), m_index(definition != nullptr ? int(definition->m_propertyDefinitions.size()) - 1 : -1)
{
    SkipEmpty();
}

// Leaves the walk either on a valid index or at the end. Example: a template with no definitions
// whose base has two goes from -1 to the base's index 1. When the chain runs out the pair is
// (null, -1), equal to End().
void ComponentDefinition::Enumerator::SkipEmpty()
{
    while (m_index == -1 && m_definition != nullptr)
    {
        m_definition = m_definition->m_baseDefinition;
        if (m_definition != nullptr)
        {
            m_index = int(m_definition->m_propertyDefinitions.size()) - 1;
        }
    }
}

ComponentDefinition::Enumerator& ComponentDefinition::Enumerator::operator++()
{
    if (m_definition == nullptr)
    {
        DEBUG_PANIC("Trying to increment ComponentDefinition iterator that is at end");
        return *this;
    }
    // Stepping down from 0 gives -1, the signal for SkipEmpty to change to the base template.
    --m_index;
    SkipEmpty();
    return *this;
}

PropertyDefinitionGeneric* ComponentDefinition::Enumerator::Current(const ComponentDefinition** owner) const
{
    DEBUG_ASSERT(m_definition);
    DEBUG_ASSERT(m_index > -1);
    // At the end m_definition is null, so owner receives null as well.
    if (owner != nullptr)
    {
        *owner = m_definition;
    }
    if (m_definition == nullptr || m_index < 0)
    {
        return nullptr;
    }
    return m_definition->m_propertyDefinitions[size_t(m_index)];
}
} // namespace Vellum
