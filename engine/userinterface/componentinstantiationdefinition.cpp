// Definition nodes: type and template, change tracking, copying, lookup by id path, template queries,
// per-SKU property values, event command edits and the dump.
#include "engine/userinterface/componentinstantiationdefinition.h"

#include "engine/debug/debugreport.h"
#include "engine/userinterface/componentdefinition.h"
#include "engine/userinterface/skuhelpers.h"
#include "engine/userinterface/userinterfacemanager.h"

#include <cstring>

namespace Vellum
{
ComponentInstantiationDefinition::~ComponentInstantiationDefinition()
{
    // A node deleted where it stands would otherwise stay in its parent's list, to be deleted again with it.
    if (tnParent != nullptr && tnParent != ContainerMarker())
    {
        Detach();
    }
    // Each child leaves this whole node's list as it goes, before any of this node's members is gone.
    while (tnFirstChild != nullptr)
    {
        delete tnFirstChild;
    }
}

ComponentInstantiationDefinition* ComponentInstantiationDefinition::CreateScreen()
{
    ComponentInstantiationDefinition* screen = new ComponentInstantiationDefinition(true);
    screen->SetType("ComponentScreen");
    return screen;
}

void ComponentInstantiationDefinition::SetType(const AsciiString& type)
{
    m_type = type;
    if (type.IsEmpty())
    {
        m_template = nullptr;
        m_isScreen = false;
        return;
    }
    // A template loaded on the way belongs to the UI manager, not to the tree being built.
    const DefinitionArena::Scope templateMemory(nullptr);
    m_template = UserInterfaceManager::GetInstance()->GetComponentDefinition(type);
    m_isScreen = type.Equals("ComponentScreen");
}

void ComponentInstantiationDefinition::MarkChanged()
{
    for (ComponentInstantiationDefinition* node = this; node != nullptr && node != ContainerMarker();
         node = node->tnParent)
    {
        node->m_changeIdx = node->m_fileChangeIdx + 1;
    }
}

void ComponentInstantiationDefinition::CopyInto(ComponentInstantiationDefinition* target) const
{
    while (target->tnFirstChild != nullptr)
    {
        target->tnFirstChild->Detach();
    }
    target->m_type = m_type;
    target->m_id = m_id;
    target->m_propertyValues = m_propertyValues;
    target->m_Animations = m_Animations;
    target->m_events = m_events;
    target->m_isPrefab = m_isPrefab;
    target->m_isScreen = m_isScreen;
    target->m_version = m_version;
    target->m_serialize = m_serialize;
    target->m_template = m_template;
}

void ComponentInstantiationDefinition::MergeValuesFrom(const ComponentInstantiationDefinition& other)
{
    for (UIPropertyType::UIPropertyType type = UIPropertyType::First(); UIPropertyType::IsValid(type); ++type)
    {
        UIPropertyType::VisitType(type,
                                  [&](auto tag)
                                  {
                                      using T = typename decltype(tag)::type;
                                      for (const auto& [name, record] : other.m_propertyValues.GetMap<T>())
                                      {
                                          m_propertyValues.Get<T>(name) = record;
                                      }
                                  });
    }
    for (const auto& [name, commands] : other.m_events)
    {
        m_events[name] = commands;
    }
    for (const auto& [name, variants] : other.m_Animations)
    {
        m_Animations[name] = variants;
    }
}

ComponentInstantiationDefinition* ComponentInstantiationDefinition::Copy() const
{
    ComponentInstantiationDefinition* copy = Create();
    CopyInto(copy);
    return copy;
}

ComponentInstantiationDefinition* ComponentInstantiationDefinition::Clone() const
{
    ComponentInstantiationDefinition* copy = Copy();
    for (const ComponentInstantiationDefinition* child = tnFirstChild; child != nullptr; child = child->tnNext)
    {
        copy->AddChild(child->Clone());
    }
    return copy;
}

namespace
{
// The path's first segment (after a leading '.') and the rest after its '.'.
void SplitPath(const char* path, AsciiString& segment, const char*& rest)
{
    if (*path == '.')
    {
        ++path;
    }
    const char* dot = std::strchr(path, '.');
    segment = dot != nullptr ? AsciiString(path, u32(dot - path)) : AsciiString(path);
    rest = dot != nullptr ? dot + 1 : nullptr;
}
} // namespace

ComponentInstantiationDefinition* ComponentInstantiationDefinition::FindByPath(
    const char* path, const std::vector<ComponentInstantiationDefinition*>& roots, bool log)
{
    if (path == nullptr)
    {
        return nullptr;
    }
    AsciiString segment;
    const char* rest = nullptr;
    SplitPath(path, segment, rest);
    ComponentInstantiationDefinition* match = nullptr;
    for (ComponentInstantiationDefinition* root : roots)
    {
        if (root != nullptr && root->m_id.EqualsNoCase(segment))
        {
            match = root;
        }
    }
    while (match != nullptr && rest != nullptr)
    {
        SplitPath(rest, segment, rest);
        ComponentInstantiationDefinition* next = nullptr;
        for (ComponentInstantiationDefinition* child = match->tnFirstChild; child != nullptr; child = child->tnNext)
        {
            if (child->m_id.EqualsNoCase(segment))
            {
                next = child;
            }
        }
        match = next;
    }
    if (match == nullptr && log)
    {
        DEBUG_LOG("ComponentInstantiationDefinition not found: '%s'", path);
    }
    return match;
}

bool ComponentInstantiationDefinition::HasTemplateProperty(const AsciiString& name) const
{
    if (m_template == nullptr)
    {
        DEBUG_PANIC("We don't have a template. It is typically loaded during Load.");
        return false;
    }
    return m_template->FindPropertyDefinition(name) != nullptr;
}

UIPropertyType::UIPropertyType ComponentInstantiationDefinition::GetPropertyType(const AsciiString& name) const
{
    if (m_template == nullptr)
    {
        DEBUG_PANIC("We don't have a template. It is typically loaded during Load.");
        return UIPropertyType::UIPT_Invalid;
    }
    const PropertyDefinitionGeneric* definition = m_template->FindPropertyDefinition(name);
    if (definition == nullptr)
    {
        DEBUG_WARNING("Property %s not found in template.", name.c_str());
        return UIPropertyType::UIPT_Invalid;
    }
    return definition->GetType();
}

ComponentInstantiationDefinition::PropertyGeneric* ComponentInstantiationDefinition::FindPropertyValue(const AsciiString& name)
{
    return m_propertyValues.FindValuePtr(name, true);
}

const ComponentInstantiationDefinition::PropertyGeneric* ComponentInstantiationDefinition::FindPropertyValue(
    const AsciiString& name) const
{
    return m_propertyValues.FindValuePtr(name, true);
}

template <typename T>
const ComponentInstantiationDefinition::Property<T>& ComponentInstantiationDefinition::GetProperty(const AsciiString& name) const
{
    const auto& map = m_propertyValues.GetMap<T>();
    const auto found = map.Find(name);
    if (found == map.end())
    {
        DEBUG_PANIC("Property %s not found.", name.c_str());
        static const Property<T> s_empty;
        return s_empty;
    }
    return found->second;
}

template <typename T> T ComponentInstantiationDefinition::Property<T>::GetSkuValue(const AsciiString& sku) const
{
    const auto found = m_values.Find(sku);
    if (found == m_values.end())
    {
        DEBUG_PANIC("Property Sku value missing for \"%s\"", sku.c_str());
        return UIPropertyType::DefaultValue<T>();
    }
    return found->second;
}

template <typename T> const T* ComponentInstantiationDefinition::Property<T>::FindValue(const AsciiString& sku) const
{
    const AsciiString& root = GetDefaultSkuName();
    AsciiString current = sku;
    const u32 steps = UserInterfaceManager::GetInstance()->GetSkuCount();
    for (u32 step = 0;; ++step)
    {
        const auto found = m_values.Find(current);
        if (found != m_values.end())
        {
            return &found->second;
        }
        if (current.Equals(root) || step >= steps)
        {
            return nullptr;
        }
        const AsciiString& fallback = GetSkuFallback(current);
        if (fallback.Equals(current))
        {
            return nullptr;
        }
        current = fallback;
    }
}

template <typename T> const T* ComponentInstantiationDefinition::Property<T>::FindCurrentValue() const
{
    return FindValue(GetCurrentSkuName());
}

template <typename T>
const T* ComponentInstantiationDefinition::Property<T>::GetValue(const AsciiString& name, const AsciiString& sku,
                                                                  const ComponentDefinition* componentTemplate) const
{
    const T* value = FindValue(sku);
    if (value != nullptr)
    {
        return value;
    }
    if (componentTemplate != nullptr)
    {
        return &componentTemplate->GetDefaultValue<T>(name);
    }
    DEBUG_PANIC("No template available. Cannot return a value.");
    return &UIPropertyType::DefaultValue<T>();
}

#define VELLUM_DEFINITION_PROPERTY_TYPE(T)                                                                         \
    template class ComponentInstantiationDefinition::Property<T>;                                                  \
    template const ComponentInstantiationDefinition::Property<T>& ComponentInstantiationDefinition::GetProperty<T>( \
        const AsciiString&) const;
VELLUM_DEFINITION_PROPERTY_TYPE(bool)
VELLUM_DEFINITION_PROPERTY_TYPE(AsciiString)
VELLUM_DEFINITION_PROPERTY_TYPE(Vector3)
VELLUM_DEFINITION_PROPERTY_TYPE(Vector2)
VELLUM_DEFINITION_PROPERTY_TYPE(float)
VELLUM_DEFINITION_PROPERTY_TYPE(ComponentRotation)
VELLUM_DEFINITION_PROPERTY_TYPE(int)
VELLUM_DEFINITION_PROPERTY_TYPE(Colour)
#undef VELLUM_DEFINITION_PROPERTY_TYPE

void ComponentInstantiationDefinition::AddEventCommand(const AsciiString& eventName)
{
    m_events[eventName].push_back(Command{AsciiString("~EMPTY~"), {}});
}

bool ComponentInstantiationDefinition::RemoveEventCommand(const AsciiString& eventName, u32 index)
{
    const auto found = m_events.Find(eventName);
    if (found == m_events.end())
    {
        return false;
    }
    if (index >= found->second.size())
    {
        DEBUG_PANIC("Event '%s' has no command %u.", eventName.c_str(), index);
        return false;
    }
    found->second.erase(found->second.begin() + index);
    if (found->second.empty())
    {
        m_events.Erase(found);
    }
    return true;
}

bool ComponentInstantiationDefinition::SetEventCommand(const AsciiString& eventName, u32 index, Command command)
{
    const auto found = m_events.Find(eventName);
    if (found == m_events.end())
    {
        return false;
    }
    if (index >= found->second.size())
    {
        DEBUG_PANIC("Event '%s' has no command %u.", eventName.c_str(), index);
        return false;
    }
    found->second[index] = std::move(command);
    return true;
}

bool ComponentInstantiationDefinition::MoveEventCommand(const AsciiString& eventName, u32 from, u32 to)
{
    const auto found = m_events.Find(eventName);
    if (found == m_events.end())
    {
        return false;
    }
    std::vector<Command>& commands = found->second;
    if (from >= commands.size() || to >= commands.size())
    {
        DEBUG_PANIC("Cannot move command %u to %u in event '%s'.", from, to, eventName.c_str());
        return false;
    }
    const Command moved = commands[from];
    commands.erase(commands.begin() + from);
    commands.insert(commands.begin() + to, moved);
    return true;
}

AsciiString ComponentInstantiationDefinition::ToString() const
{
    AsciiString text("ComponentInstantiationDefinition\n{\n  isPrefab:");
    text += m_isPrefab ? "true" : "false";
    text += ";\n  Type:";
    text += m_type;
    text += "\n  Id:";
    text += m_id;
    text += "\n  PropertyValues:\n  {\n  }, //PropertyValues\n  AnimNet: {},\n";
    if (m_Animations.IsEmpty())
    {
        text += "  m_Animations: {},\n";
    }
    else
    {
        text += "  m_Animations:\n  {\n    owner:\"";
        text += m_id;
        text += "\",\n";
        for (const auto& [name, skus] : m_Animations)
        {
            text += "    sku:\"";
            text += name;
            text += "\n";
            for (const auto& [sku, animation] : skus)
            {
                text += "    {\n      key:\"";
                text += sku;
                text += "\",\n      value: ";
                text += animation.Dump().PrefixLines("    ", 2);
                text += ",\n";
            }
            text += "    }\n";
        }
        text += "  },\n";
    }
    text += "  Children: ";
    if (tnFirstChild == nullptr)
    {
        text += "{},\n";
    }
    else
    {
        text += "\n  {\n";
        u32 index = 0;
        for (const ComponentInstantiationDefinition* child = tnFirstChild; child != nullptr;
             child = child->tnNext, ++index)
        {
            text += "    ";
            text += m_id;
            text += "[";
            text += index;
            text += "] = ";
            text += child->ToString().PrefixLines("    ", 2);
            text += ", // ";
            text += m_id;
            text += "[";
            text += index;
            text += "]\n";
        }
        text += "  },\n";
    }
    text += "}";
    return text;
}
} // namespace Vellum
