// Definition nodes: the screen, component and editor-prefab XML form, both ways.
//
// A node element ("screen", "component", "editorPrefab") carries "type" (not for screens), "version"
// (screens), "FileChangeIdx" and "Id"; its children are sub-components, "property" (name, value for the
// primary SKU, children with sku and value), "animation" and "skuAnims" (see componentinstantiationanimation.h)
// and "event" ("command" children with "parameter" children). Child tags match in any letter case except
// "command" and "parameter".
#include "engine/debug/debugreport.h"
#include "engine/file/file.h"
#include "engine/tinyxml/xmldocument.h"
#include "engine/userinterface/componentdefinition.h"
#include "engine/userinterface/componentinstantiationdefinition.h"
#include "engine/userinterface/quilluiutil.h"
#include "engine/userinterface/skuhelpers.h"
#include "engine/userinterface/userinterfacemanager.h"
#include "engine/userinterface/uivaluesequal.h"

#include <cstring>

namespace Vellum
{
// Reads a node element and what lies below it into definition nodes, and writes nodes back as
// elements. Reading recurses: ParseXml settles a node's type, version and id, then hands its child
// elements to ParseChildElement, which calls ParseXml again for sub-components and fills the
// property, animation and event tables from the rest. The type has to be settled first, because
// properties are checked against the node's template. Writing leaves out prefab nodes and nodes
// not marked for serialising. Editor prefabs come from files of their own and go through the same
// ParseXml.
bool ComponentInstantiationDefinition::ParseXml(const TiXmlElement* element, bool isPrefab)
{
    return ParseXml(element, isPrefab, 0);
}

// False is returned only before the first child is read, so a failed node has gained no children
// from this call. A true result does not promise that every child element was taken.
bool ComponentInstantiationDefinition::ParseXml(const TiXmlElement* element, bool isPrefab, u32 depth)
{
    m_isPrefab = isPrefab;
    if (element == nullptr || element->Type() != TiXmlNode::TINYXML_ELEMENT)
    {
        DEBUG_ASSERT_MSG(false, "node->Type() == TiXmlNode::ELEMENT");
        return false;
    }
    const char* tag = element->Value();
    if (tag == nullptr || *tag == '\0')
    {
        // A nameless element describes no node: nothing below it is read.
        DEBUG_ASSERT_MSG(false, "*(node->Value())");
        return false;
    }
    DEBUG_ASSERT_MSG(std::strcmp(tag, "component") == 0 || std::strcmp(tag, "screen") == 0 ||
                         std::strcmp(tag, "editorPrefab") == 0,
                     "Unexpected node element '%s'", tag);
    // The outermost node has depth 0, and a node whose depth equals kMaxXmlDepth is still read.
    // The limit bounds the recursion, and with it the stack, for a deeply nested file.
    if (depth > kMaxXmlDepth)
    {
        DEBUG_PANIC("Component definitions nested deeper than %u levels. Ignored.", kMaxXmlDepth);
        return false;
    }

    // A screen gets its fixed type whatever its "type" attribute says, either because the node is
    // already a screen or because of the tag.
    if (m_isScreen || StringEqualsNoCase(tag, "screen"))
    {
        SetType("ComponentScreen");
    }
    else
    {
        const char* type = element->Attribute("type");
        if (type == nullptr || *type == '\0')
        {
            DEBUG_PANIC("Sub-component of definition needs a type");
            return false;
        }
        SetType(type);
    }
    if (m_isScreen)
    {
        m_version = element->Attribute("version");
    }
    SetFileChangeIdx(ParseDecimalInt(element->Attribute("FileChangeIdx")));
    const char* id = element->Attribute("Id");
    if (id != nullptr && *id != '\0')
    {
        m_id = id;
    }

    // A property without a name sets this flag. It ends the reading of this node's remaining
    // children, but what was read so far stays and the result is still true. Each ParseXml call
    // has its own flag, so a stopped sub-component does not stop its parent.
    bool stop = false;
    for (const TiXmlElement* child = element->FirstChildElement(); child != nullptr && !stop;
         child = child->NextSiblingElement())
    {
        ParseChildElement(child, isPrefab, depth, stop);
    }
    return true;
}

void ComponentInstantiationDefinition::ParseChildElement(const TiXmlElement* child, bool isPrefab, u32 depth,
                                                         bool& stop)
{
    const char* tag = child->Value();
    if (tag == nullptr || *tag == '\0')
    {
        return;
    }
    if (StringEqualsNoCase(tag, "component") || StringEqualsNoCase(tag, "screen"))
    {
        // The node is linked to its parent only after it has parsed, so a failed one can be
        // deleted with nothing pointing to it.
        ComponentInstantiationDefinition* node = Create();
        if (node->ParseXml(child, isPrefab, depth + 1))
        {
            AddChild(node);
        }
        else
        {
            delete node; // a child that could not be read is dropped
        }
    }
    else if (StringEqualsNoCase(tag, "property"))
    {
        const char* name = child->Attribute("name");
        if (name == nullptr || *name == '\0')
        {
            DEBUG_PANIC("Property needs a name!");
            stop = true;
            return;
        }
        // The id is a member of the node and not an entry in the property tables, so it is taken
        // out before the template is asked.
        if (StringEqualsNoCase(name, "id"))
        {
            m_id = child->Attribute("value");
            return;
        }
        if (m_template == nullptr || !m_template->HasPropertyDefinition(name))
        {
            DEBUG_LOG("Property \"%s\" does not exist in component template \"%s\". Ignored.", name, m_type.c_str());
            return;
        }
        const UIPropertyType::UIPropertyType type = m_template->GetPropertyType(name);
        if (!UIPropertyType::VisitType(type, [&](auto typeTag)
                                       { ReadPropertyXml<typename decltype(typeTag)::type>(name, child); }))
        {
            DEBUG_LOG("Property type %s not determined. Skipping.", name);
        }
    }
    else if (StringEqualsNoCase(tag, "animation"))
    {
        const char* name = child->Attribute("name");
        DEBUG_ASSERT_MSG(name != nullptr, "Animation must have a name!");
        const AsciiString animationName(name);
        // A plain "animation" is a single variant, for the primary SKU. The table is emptied
        // first, so a later element of the same name replaces all variants of an earlier one, also
        // those from "skuAnims".
        SkuAnimations& table = m_Animations[animationName];
        table = SkuAnimations();
        ComponentInstantiationAnimation& animation = table[GetPrimarySku()];
        animation = ComponentInstantiationAnimation(m_template);
        animation.SetName(animationName);
        animation.SetSku(GetPrimarySku());
        animation.ParseXml(child);
    }
    else if (StringEqualsNoCase(tag, "skuAnims"))
    {
        const char* name = child->Attribute("name");
        DEBUG_ASSERT_MSG(name != nullptr, "Animation must have a name!");
        const AsciiString animationName(name);
        SkuAnimations& table = m_Animations[animationName];
        table = SkuAnimations();
        for (const TiXmlElement* skuElement = child->FirstChildElement(); skuElement != nullptr;
             skuElement = skuElement->NextSiblingElement())
        {
            if (!StringEqualsNoCase(skuElement->Value(), "sku"))
            {
                continue;
            }
            const char* skuName = skuElement->Attribute("name");
            DEBUG_ASSERT_MSG(skuName != nullptr, "Animation must have a sku name!");
            const AsciiString sku(skuName);
            // The SKU is tested before the table is touched, so a skipped variant leaves no empty
            // animation behind.
            if (!SkuExists(sku))
            {
                DEBUG_LOG("Sku '%s' does not exist, ignored.", sku.c_str());
                continue;
            }
            if (skuElement->Attribute("reference") != nullptr)
            {
                continue; // found through the fallback chain
            }
            ComponentInstantiationAnimation& animation = table[sku];
            // A fresh animation is assigned, so when a SKU is named twice the later element wins
            // whole instead of adding to the earlier tracks.
            animation = ComponentInstantiationAnimation(m_template);
            animation.SetName(animationName);
            animation.SetSku(sku);
            animation.ParseXml(skuElement);
        }
    }
    else if (StringEqualsNoCase(tag, "event"))
    {
        const char* name = child->Attribute("name");
        DEBUG_ASSERT_MSG(name != nullptr, "Event must have a name!");
        std::vector<Command>& commands = m_events[AsciiString(name)];
        // The last event element of a given name decides the commands; they are not joined with
        // those of an earlier one.
        commands.clear();
        for (const TiXmlElement* command = child->FirstChildElement("command"); command != nullptr;
             command = command->NextSiblingElement("command"))
        {
            const char* commandName = command->Attribute("name");
            DEBUG_ASSERT_MSG(commandName != nullptr, "Command must have a name!");
            Command entry{AsciiString(commandName), {}};
            for (const TiXmlElement* parameter = command->FirstChildElement("parameter"); parameter != nullptr;
                 parameter = parameter->NextSiblingElement("parameter"))
            {
                entry.parameters.push_back(AsciiString(parameter->Attribute("value")));
            }
            commands.push_back(entry);
        }
    }
}

// Gathers the SKU values of one property element in a local Property and stores it at the end in
// one go. Children are not told apart by tag: each needs "sku" and "value", which is how the
// "skuval" elements from WritePropertiesXml are read.
template <typename T> void ComponentInstantiationDefinition::ReadPropertyXml(const char* name, const TiXmlElement* element)
{
    Property<T> property;
    const char* value = element->Attribute("value");
    if (value != nullptr && *value != '\0')
    {
        DEBUG_ASSERT(SkuExists(GetPrimarySku()));
        property.SetSkuValue(UIPropertyType::StringToValue<T>(value), GetPrimarySku());
    }
    const PropertyDefinition<T>* definition =
        m_template != nullptr ? m_template->FindPropertyDefinition<T>(name) : nullptr;
    for (const TiXmlElement* child = element->FirstChildElement(); child != nullptr;
         child = child->NextSiblingElement())
    {
        const char* sku = child->Attribute("sku");
        const char* skuValue = child->Attribute("value");
        // A missing value is an error but an empty one is not: value="" goes on to StringToValue.
        // The break gives up the remaining children and keeps the SKU values gathered before.
        if (skuValue == nullptr || sku == nullptr || *sku == '\0')
        {
            DEBUG_PANIC("Property '%s', needs a value! sku:'%s', value:'%s'", name, sku != nullptr ? sku : "",
                        skuValue != nullptr ? skuValue : "");
            break;
        }
        // A '~' marks a fallback and not a value of this SKU; storing it would turn the fallback
        // into an explicit value.
        if (skuValue[0] == '~')
        {
            continue;
        }
        if (!SkuExists(sku))
        {
            DEBUG_LOG("Sku '%s' does not exist, ignored.", sku);
            continue;
        }
        T parsed = UIPropertyType::StringToValue<T>(skuValue);
        // When the template lists items, the value must be one of them. The search starts with
        // match at the list's size, meaning not found. With items 10, 20, 30, the text 20 ends the
        // loop with match 1; the text 25 leaves match at 3, and item 0, which is 10, is taken
        // instead.
        if (definition != nullptr && !definition->m_items.empty())
        {
            // vector<bool> has no element addresses: items are picked by index.
            size_t match = definition->m_items.size();
            for (size_t i = 0; i < definition->m_items.size() && match == definition->m_items.size(); ++i)
            {
                if (ValuesEqual<T>(parsed, definition->m_items[i]))
                {
                    match = i;
                }
            }
            if (match == definition->m_items.size())
            {
                DEBUG_LOG("Defaulted %s property: %s to %s", name, skuValue,
                          UIPropertyType::ValueToString<T>(definition->m_items[0]).c_str());
                match = 0;
            }
            parsed = definition->m_items[match];
        }
        property.SetSkuValue(parsed, AsciiString(sku));
    }
    // An element without a usable value changes nothing: a property read earlier under the name
    // stays. Otherwise the new one replaces it whole, so the SKU values of two elements do not
    // mix.
    if (!property.HasNoSkuValues())
    {
        m_propertyValues.Erase<T>(name, true);
        m_propertyValues.GetMap<T>()[AsciiString(name)] = property;
    }
}

void ComponentInstantiationDefinition::WriteXml(TiXmlElement* parent) const
{
    if (!m_serialize || m_isPrefab)
    {
        return;
    }
    TiXmlElement element(m_isScreen ? "screen" : "component");
    // InsertEndChild stores a copy of the element, so the contents must be complete before it is
    // inserted; anything added to the local element afterwards would be lost.
    WriteXmlContents(&element);
    parent->InsertEndChild(element);
}

template <typename T> void ComponentInstantiationDefinition::WritePropertiesXml(TiXmlElement* element) const
{
    for (const auto& [name, property] : m_propertyValues.GetMap<T>())
    {
        TiXmlElement propertyElement("property");
        propertyElement.SetAttribute("name", name.c_str());
        // The values all go into children, also the one for the primary SKU, and none into the
        // property's own "value". Reading takes both forms.
        for (const auto& [sku, value] : property.m_values)
        {
            TiXmlElement skuElement("skuval");
            skuElement.SetAttribute("sku", sku.c_str());
            skuElement.SetAttribute("value", UIPropertyType::ValueToString<T>(value).c_str());
            propertyElement.InsertEndChild(skuElement);
        }
        element->InsertEndChild(propertyElement);
    }
}

void ComponentInstantiationDefinition::WriteXmlContents(TiXmlElement* element) const
{
    if (!m_serialize || m_isPrefab)
    {
        return;
    }
    element->SetAttribute("type", m_type.c_str());
    element->SetAttribute("Id", m_id.c_str());
    // Properties come out grouped by type and not in the order they were read. A type left out of
    // this list would be missing from the written file.
    WritePropertiesXml<bool>(element);
    WritePropertiesXml<AsciiString>(element);
    WritePropertiesXml<Vector3>(element);
    WritePropertiesXml<Vector2>(element);
    WritePropertiesXml<float>(element);
    WritePropertiesXml<ComponentRotation>(element);
    WritePropertiesXml<int>(element);
    WritePropertiesXml<Colour>(element);
    for (const ComponentInstantiationDefinition* child = tnFirstChild; child != nullptr; child = child->tnNext)
    {
        child->WriteXml(element);
    }
    // Every animation is written, also one without tracks: its events, its loop count and next animation,
    // and its name alone are what a screen may hang on it, and a screen file keeps them.
    for (const auto& [name, skus] : m_Animations)
    {
        TiXmlElement skuAnims("skuAnims");
        skuAnims.SetAttribute("name", name.c_str());
        for (const auto& [sku, animation] : skus)
        {
            animation.WriteXml(&skuAnims);
        }
        element->InsertEndChild(skuAnims);
    }
    for (const auto& [name, commands] : m_events)
    {
        TiXmlElement event("event");
        event.SetAttribute("name", name.c_str());
        for (const Command& command : commands)
        {
            TiXmlElement commandElement("command");
            commandElement.SetAttribute("name", command.name.c_str());
            for (const AsciiString& parameter : command.parameters)
            {
                TiXmlElement parameterElement("parameter");
                parameterElement.SetAttribute("value", parameter.c_str());
                commandElement.InsertEndChild(parameterElement);
            }
            event.InsertEndChild(commandElement);
        }
        element->InsertEndChild(event);
    }
}

namespace
{
// Loads the prefab file into document; false (reported) when the name is unusable, the file is missing or
// does not load.
bool LoadPrefabDocument(const char* name, XmlDocument& document)
{
    const AsciiString path =
        (UserInterfaceManager::GetInstance()->GetComponentsFolder() + name + ".xml").ToLower();
    // The name is tested first, so File::Exists is not asked about a path made from a refused
    // name.
    if (!IsSafeDataName(name) || !File::Exists(path.c_str()))
    {
        DEBUG_PANIC("Could not load component Editor Prefab XML '%s', Full directory: '%s', File not found.", name,
                    path.c_str());
        return false;
    }
    if (!document.LoadFile(path.c_str()))
    {
        DEBUG_PANIC("Failed to load Editor Prefab %s", path.c_str());
        return false;
    }
    return true;
}
} // namespace

// The whole document is loaded just to look at its root, and a missing or unreadable file is
// reported as a panic, so this is no quiet probe for whether a prefab exists. The root tag must
// match in exact case.
bool ComponentInstantiationDefinition::IsEditorPrefabFile(const char* name)
{
    XmlDocument document;
    if (!LoadPrefabDocument(name, document))
    {
        return false;
    }
    const TiXmlElement* root = document.RootElement();
    return root != nullptr && std::strcmp(root->Value(), "editorPrefab") == 0;
}

bool ComponentInstantiationDefinition::LoadEditorPrefab(const char* name)
{
    XmlDocument document;
    if (!LoadPrefabDocument(name, document) || document.RootElement() == nullptr)
    {
        return false;
    }
    // With the flag off, the whole loaded tree counts as ordinary nodes, which WriteXml can write;
    // with it on, they would be left out. The flag reaches sub-components through the nested
    // ParseXml calls.
    return ParseXml(document.RootElement(), false);
}
} // namespace Vellum
