// Component templates: reading property definitions, and setting and resolving template defaults through
// aliases into the templates of built-in children.
#include "engine/debug/debugreport.h"
#include "engine/tinyxml/xmldocument.h"
#include "engine/userinterface/componentdefinition.h"
#include "engine/userinterface/componentinstantiationdefinition.h"
#include "engine/userinterface/quilluiutil.h"
#include "engine/userinterface/uivaluesequal.h"
#include "engine/userinterface/userinterfacemanager.h"

#include <algorithm>

namespace Vellum
{
// Turns the propertyDefinition elements of a component template into typed PropertyDefinition<T>
// objects and answers what default a property has. The type attribute is text, so
// UIPropertyType::VisitType picks the C++ type T and the templated overload does the reading for
// that type. Finished definitions go into m_propertyDefinitions, which the name check walks again
// for the next element. A lookup takes the property's own default first and only then follows its
// aliases into child templates, handing the list of visited properties down so that circular
// aliases end.
void ComponentDefinition::ParsePropertyDefinition(const TiXmlElement* element)
{
    const char* name = element->Attribute("name");
    if (!ValidatePropertyDefinitionName(name))
    {
        return;
    }
    const char* typeText = element->Attribute("type");
    if (typeText == nullptr || *typeText == '\0')
    {
        DEBUG_LOG("propertyDefinition '%s' has no type", name);
        return;
    }
    const UIPropertyType::UIPropertyType type = UIPropertyType::FromName(typeText);
    if (type == UIPropertyType::UIPT_Invalid)
    {
        DEBUG_LOG("Property type %s not determined. Skipping.", name);
        return;
    }
    // VisitType calls the lambda with a tag whose nested type is T, which is how the runtime type
    // value selects a template instantiation. It returns false when no type matches, and then no
    // definition is added.
    if (!UIPropertyType::VisitType(type, [&](auto tag)
                                   { ParsePropertyDefinition<typename decltype(tag)::type>(name, element); }))
    {
        DEBUG_PANIC("Unhandled property type. Skipping.");
    }
}

bool ComponentDefinition::ValidatePropertyDefinitionName(const char* name) const
{
    if (name == nullptr || *name == '\0')
    {
        DEBUG_LOG("propertyDefinition name missing, skipped.");
        return false;
    }
    // "id" is refused in any spelling of case, so a template cannot define a property of that
    // name.
    if (StringEqualsNoCase(name, "id"))
    {
        DEBUG_LOG("propertyDefinition name='id', skipped.");
        return false;
    }
    const AsciiString text(name);
    for (Enumerator it = Enumerator::Begin(this); it != Enumerator::End(); ++it)
    {
        // Names are compared without case, so "Width" after "width" is a duplicate. The definition
        // read first stays and the later one is dropped.
        if (it.Current()->GetName().EqualsNoCase(text))
        {
            DEBUG_PANIC("Found duplicate propertyDefinition name '%s'", name);
            return false;
        }
    }
    return true;
}

template <typename T> void ComponentDefinition::ParsePropertyDefinition(const char* name, const TiXmlElement* element)
{
    const char* defaultText = element->Attribute("default");
    const char* category = element->Attribute("category");
    const char* dropDownSource = element->Attribute("dropDownSource");

    // Nothing returns between this allocation and the push_back at the end, so every definition
    // created here reaches m_propertyDefinitions.
    PropertyDefinition<T>* definition = new PropertyDefinition<T>();
    definition->m_name = name;
    // An empty default attribute counts as no default. For a string property too, default=""
    // leaves m_hasDefault as it was.
    if (defaultText != nullptr && *defaultText != '\0')
    {
        definition->m_hasDefault = true;
        definition->m_default = UIPropertyType::StringToValue<T>(defaultText);
    }
    definition->m_category = category;
    definition->m_dropDownSource = dropDownSource;

    // Says whether the default may stand as it is. While it is false, the first item replaces the
    // default after the children have been read.
    bool defaultSettled = false;
    if (StringEqualsNoCase(dropDownSource, "fontnames"))
    {
        if constexpr (std::is_same_v<T, AsciiString>)
        {
            DEBUG_LOG_DETAIL("Property '%s' retrieving available font names for dropDownSource", name);
            const UserInterfaceManager* ui = UserInterfaceManager::GetInstance();
            definition->m_items = ui->GetFontList();
            // The UI manager's default font, when there is one, replaces a default given in the
            // XML. Without it the XML default stays.
            if (!ui->GetDefaultFont().IsEmpty())
            {
                definition->m_hasDefault = true;
                definition->m_default = ui->GetDefaultFont();
            }
        }
        else
        {
            DEBUG_LOG("Cannot use fontnames dropDownSource for a non-string property %s<%s>", name,
                      UIPropertyType::ToEnumString(UIPropertyType::Of<T>()).c_str());
        }
        // With this source any default present is kept, even if it is not among the items. If
        // there is none, the first item becomes the default below.
        defaultSettled = definition->m_hasDefault;
    }

    for (const TiXmlElement* child = element->FirstChildElement(); child != nullptr;
         child = child->NextSiblingElement())
    {
        const char* tag = child->Value();
        if (tag == nullptr || *tag == '\0')
        {
            continue;
        }
        if (StringEqualsNoCase(tag, "item"))
        {
            const char* text = child->GetText();
            if (text == nullptr || *text == '\0')
            {
                continue;
            }
            const T item = UIPropertyType::StringToValue<T>(text);
            // Items keep their document order, which matters because the first one can become the
            // default. With the font source they follow the font names already in the list.
            definition->m_items.push_back(item);
            // Compared by value: a default "0.50" is the item "0.5".
            if (definition->m_hasDefault && defaultText != nullptr && *defaultText != '\0' &&
                ValuesEqual<T>(UIPropertyType::StringToValue<T>(defaultText), item))
            {
                defaultSettled = true;
            }
        }
        else if (StringEqualsNoCase(tag, "alias"))
        {
            const char* target = child->Attribute("target");
            if (target == nullptr || *target == '\0')
            {
                DEBUG_LOG("propertyDefinition '%s', alias target missing, skipped.", name);
                continue;
            }
            PropertyAliasDefinition alias;
            alias.SetTarget(target);
            definition->m_aliases.push_back(alias);
        }
    }
    // An ordinary default must be one of the items. With items 0.25 and 0.5, a default of 0.5 is
    // kept, while 0.7 or no default at all becomes 0.25. Without items the default stays as read.
    if (!defaultSettled && !definition->m_items.empty())
    {
        definition->m_hasDefault = true;
        definition->m_default = definition->m_items.front();
    }
    m_propertyDefinitions.push_back(definition);
}

// Replaces the default of an existing definition and marks it as present, so from then on
// GetDefaultValue returns this value and no longer follows the property's aliases. The value is
// not checked against the items.
template <typename T> void ComponentDefinition::SetDefaultValue(const AsciiString& name, const T& value)
{
    PropertyDefinition<T>* definition = FindPropertyDefinition<T>(name);
    if (definition == nullptr)
    {
        DEBUG_PANIC("Property definition %s not found.", name.c_str());
        return;
    }
    definition->m_hasDefault = true;
    definition->m_default = value;
}

// Starts a lookup with an empty visited list, so each outside call follows the aliases afresh. The
// result is a reference to the default stored in a definition or to the type's general default
// value; found tells the two apart.
template <typename T> const T& ComponentDefinition::GetDefaultValue(const AsciiString& name, bool& found) const
{
    Visited visited;
    return GetDefaultValue<T>(name, found, visited);
}

template <typename T>
const T& ComponentDefinition::GetDefaultValue(const AsciiString& name, bool& found, Visited& visited) const
{
    found = false;
    const PropertyDefinition<T>* definition = FindPropertyDefinition<T>(name);
    if (definition == nullptr)
    {
        DEBUG_PANIC("Property definition '%s' not found", name.c_str());
        return UIPropertyType::DefaultValue<T>();
    }
    // The property's own default ends the search, so aliases are consulted only for a property
    // without one.
    if (definition->m_hasDefault)
    {
        found = true;
        return definition->m_default;
    }
    // Alias chains that come back to a property already entered end there.
    const AsciiString key = name.ToLower();
    const auto entered = [&](const std::pair<const ComponentDefinition*, AsciiString>& step)
    { return step.first == this && step.second.Equals(key); };
    if (std::find_if(visited.begin(), visited.end(), entered) != visited.end())
    {
        DEBUG_LOG("Property '%s' of '%s' aliases back to itself. Ignored.", name.c_str(), m_name.c_str());
        return UIPropertyType::DefaultValue<T>();
    }
    // Recorded before the aliases are followed, so that a chain such as A to B to A is caught on
    // its second arrival at A. Entries are never taken out: a property reached again by another
    // path has already failed to give a value.
    visited.emplace_back(this, key);
    for (const PropertyAliasDefinition& alias : definition->m_aliases)
    {
        if (alias.m_childId.IsEmpty())
        {
            continue;
        }
        const ComponentDefinition* child = GetLoadedDataDefinition(alias.m_childId.c_str());
        if (child == nullptr)
        {
            continue; // no such built-in child: the alias gives nothing
        }
        DEBUG_ASSERT(child->m_isLoaded);
        // T is passed on unchanged, so the aliased property is looked up under the same type and
        // no conversion takes place. Aliases are tried in order and the first one that yields a
        // default wins.
        const T& value = child->GetDefaultValue<T>(alias.m_propertyName, found, visited);
        if (found)
        {
            return value;
        }
    }
    found = false;
    return UIPropertyType::DefaultValue<T>();
}

// The template bodies live in this .cpp, so other source files can link only against the types
// instantiated here. A new property type needs its own line in the list below.
#define VELLUM_COMPONENT_DEFINITION_TYPE(T)                                                                        \
    template void ComponentDefinition::ParsePropertyDefinition<T>(const char*, const TiXmlElement*);               \
    template void ComponentDefinition::SetDefaultValue<T>(const AsciiString&, const T&);                          \
    template const T& ComponentDefinition::GetDefaultValue<T>(const AsciiString&, bool&) const;
VELLUM_COMPONENT_DEFINITION_TYPE(bool)
VELLUM_COMPONENT_DEFINITION_TYPE(AsciiString)
VELLUM_COMPONENT_DEFINITION_TYPE(Vector3)
VELLUM_COMPONENT_DEFINITION_TYPE(Vector2)
VELLUM_COMPONENT_DEFINITION_TYPE(float)
VELLUM_COMPONENT_DEFINITION_TYPE(ComponentRotation)
VELLUM_COMPONENT_DEFINITION_TYPE(int)
VELLUM_COMPONENT_DEFINITION_TYPE(Colour)
#undef VELLUM_COMPONENT_DEFINITION_TYPE
} // namespace Vellum
