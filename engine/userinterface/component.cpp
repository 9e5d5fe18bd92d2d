// The component node: construction with its built-in properties and events, destruction, flags, change
// stamps, and the untyped property operations and whole-component passes.
#include "engine/userinterface/component.h"

#include "engine/debug/debugreport.h"
#include "engine/userinterface/uieditorcomms.h"
#include "engine/userinterface/userinterfacemanager.h"

namespace Vellum
{
bool FineToDeleteComponent = false;

namespace
{
// Runs visit(map) for the eight maps of a component in type order, bool to colour.
template <typename C, typename Visit> void ForEachMap(C& component, Visit&& visit)
{
    visit(component.template GetPropertyMap<bool>());
    visit(component.template GetPropertyMap<AsciiString>());
    visit(component.template GetPropertyMap<Vector3>());
    visit(component.template GetPropertyMap<Vector2>());
    visit(component.template GetPropertyMap<float>());
    visit(component.template GetPropertyMap<ComponentRotation>());
    visit(component.template GetPropertyMap<int>());
    visit(component.template GetPropertyMap<Colour>());
}
} // namespace

const ComponentType& Component::GetStaticType()
{
    static const ComponentType s_type("Component", UICT_Component, nullptr);
    return s_type;
}

Component::Component() : m_typeInfo(&GetStaticType())
{
    m_boolProperties.Init(this, "bool");
    m_stringProperties.Init(this, "string");
    m_vector3Properties.Init(this, "vector3");
    m_vector2Properties.Init(this, "vector2");
    m_floatProperties.Init(this, "float");
    m_rotationProperties.Init(this, "rotation");
    m_intProperties.Init(this, "int");
    m_colourProperties.Init(this, "colour");

    m_enabled.Register(this, "enabled", true);
    m_inputEnabled.Register(this, "inputEnabled", false);
    m_layer.Register(this, "layer", -1);
    m_layerOffset.Register(this, "layerOffset", 0);
    m_updateMask.Register(this, "updateMask", -1);
    m_animationUpdateMask.Register(this, "animationUpdateMask", -1);
    m_layerName.Register(this, "layerName", AsciiString());

    m_events.reserve(16);
    // The built-in names are distinct: no search for an earlier entry is needed.
    const auto AddBuiltInEvent = [this](const char* name, UIEventBase* event)
    {
        event->SetOwner(this);
        m_events.emplace_back(AsciiString(name), event);
    };
    AddBuiltInEvent("OnPropertyChangedEvent", &m_onPropertyChangedEvent);
    AddBuiltInEvent("OnAnimationFinishedEvent", &m_onAnimationFinishedEvent);
    AddBuiltInEvent("OnFinishedLoadingEvent", &m_onFinishedLoadingEvent);
    AddBuiltInEvent("OnBeforeResetEvent", &m_onBeforeResetEvent);
    AddBuiltInEvent("OnResetEvent", &m_onResetEvent);
    AddBuiltInEvent("OnTouchDownEvent", &m_onTouchDownEvent);
    AddBuiltInEvent("OnTouchDownObscuredEvent", &m_onTouchDownObscuredEvent);
    AddBuiltInEvent("OnTouchDownOutsideEvent", &m_onTouchDownOutsideEvent);
    AddBuiltInEvent("OnTouchUpEvent", &m_onTouchUpEvent);
    AddBuiltInEvent("OnTouchUpHeldOutsideEvent", &m_onTouchUpHeldOutsideEvent);
    AddBuiltInEvent("OnTouchMovedEvent", &m_onTouchMovedEvent);
    AddBuiltInEvent("OnTouchMovedOutsideEvent", &m_onTouchMovedOutsideEvent);
    AddBuiltInEvent("OnFocusLostEvent", &m_onFocusLostEvent);
    AddBuiltInEvent("OnFocusGainedEvent", &m_onFocusGainedEvent);
    AddBuiltInEvent("OnFirstUpdate", &m_onFirstUpdate);
    AddBuiltInEvent("OnEnabledFirstUpdate", &m_onEnabledFirstUpdate);
}

Component::~Component()
{
    DEBUG_ASSERT_MSG(FineToDeleteComponent, "Do not delete components directly, use UserInterfaceManager's "
                                            "DeleteComponent or RemoveActiveScreen function!");
    m_bMarkedForDeletion = true;
    UserInterfaceManager* manager = UserInterfaceManager::GetInstance();
    // Out of the editor's selection and inspector.
    manager->ForgetComponent(this);
    m_bHasFocus = false;
    manager->PurgeComponent(this);

    std::vector<Component*> children;
    for (Component* child = GetFirstChild(); child != nullptr; child = child->GetNextSibling())
    {
        children.push_back(child);
    }
    for (Component* child : children)
    {
        delete child; // detaches itself from this component
    }
    DetachNow();
    SetLoadedData(nullptr);
}

void Component::RegisterEvent(const char* name, UIEventBase* event)
{
    event->SetOwner(this);
    const AsciiString key(name); // hashed once for all the comparisons below
    for (auto& [existing, pointer] : m_events)
    {
        if (existing.EqualsNoCase(key))
        {
            pointer = event;
            return;
        }
    }
    m_events.emplace_back(key, event);
}

UIEventBase* Component::GetEvent(const AsciiString& name) const
{
    for (const auto& [existing, event] : m_events)
    {
        if (existing.EqualsNoCase(name))
        {
            return event;
        }
    }
    return nullptr;
}

const ComponentType* Component::GetTypeInfo() const
{
    DEBUG_ASSERT(m_typeInfo);
    return m_typeInfo;
}

bool Component::IsInputEnabled() const
{
    for (const Component* at = this; at != nullptr; at = at->GetParent())
    {
        if (!at->m_inputEnabled.GetValue())
        {
            return false;
        }
    }
    return true;
}

void Component::AdvanceStamp(u32& stamp)
{
    if (stamp == 0 || stamp == 0xFFFFFFFFu)
    {
        stamp = 1;
        return;
    }
    ++stamp;
    if (stamp == 0xFFFFFFFFu)
    {
        stamp = 1;
    }
}

void Component::SetTextOrTexture(const AsciiString& value)
{
    if (HasProperty<AsciiString>("text"))
    {
        SetProperty<AsciiString>("text", value);
    }
    else if (HasProperty<AsciiString>("texture"))
    {
        SetProperty<AsciiString>("texture", value);
    }
}

bool Component::RouteToParent(Component* asking, const AsciiString& request, void* data)
{
    return GetParent() != nullptr && GetParent()->RouteToParent(asking, request, data);
}

void Component::OnDataNameChanged(Component* changed)
{
    if (GetParent() != nullptr)
    {
        GetParent()->OnDataNameChanged(changed);
    }
}

void Component::OnReset()
{
    bool handled = false;
    m_onResetEvent.Invoke(this, handled);
}

void Component::OnBeforeReset()
{
    bool handled = false;
    m_onBeforeResetEvent.Invoke(this, handled);
}

// ---- untyped property operations ----------------------------------------------------------------------

bool Component::IsIdName(const AsciiString& name)
{
    return name.Length() == 2 && name[0] == 'i' && name[1] == 'd';
}

bool Component::IsReservedName(const AsciiString& name, const char* message)
{
    if (IsIdName(name))
    {
        DEBUG_ASSERT_MSG(!name.Equals("id"), "%s", message);
        return true;
    }
    return false;
}

UIPropertyType::UIPropertyType Component::GetPropertyType(const AsciiString& name) const
{
    if (m_definition != nullptr)
    {
        const PropertyDefinitionGeneric* definition = m_definition->FindPropertyDefinition(name);
        if (definition != nullptr)
        {
            return definition->GetType();
        }
    }
    UIPropertyType::UIPropertyType type = UIPropertyType::UIPT_Invalid;
    ForEachMap(*this,
               [&](const auto& map)
               {
                   if (type == UIPropertyType::UIPT_Invalid && map.FindIndex(name, nullptr))
                   {
                       type = map.GetType();
                   }
               });
    return type;
}

bool Component::HasProperty(const AsciiString& name) const
{
    if (m_definition != nullptr && m_definition->HasPropertyDefinition(name))
    {
        return true;
    }
    bool found = false;
    ForEachMap(*this, [&](const auto& map) { found = found || map.FindIndex(name, nullptr); });
    return found;
}

UIPropertyMapEntryGeneric* Component::GetPropertyEntry(const AsciiString& name) const
{
    const UIPropertyType::UIPropertyType type = GetPropertyType(name);
    UIPropertyMapEntryGeneric* entry = nullptr;
    const bool known = UIPropertyType::VisitType(type,
                                                 [&](auto tag)
                                                 {
                                                     using T = typename decltype(tag)::type;
                                                     entry = GetProperty<T>(name).GetEntry();
                                                 });
    if (!known)
    {
        DEBUG_PANIC("Unknown type %s", UIPropertyType::ToEnumString(type).c_str());
    }
    return entry;
}

void Component::SetPropertyFromString(u32 type, const AsciiString& name, const AsciiString& text)
{
    if (!UIPropertyType::IsValid(type))
    {
        DEBUG_PANIC("Unknown type %s", UIPropertyType::ToEnumString(type).c_str());
        return;
    }
    const UIPropertyType::UIPropertyType existing = GetPropertyType(name);
    if (existing != UIPropertyType::UIPT_Invalid && existing != type)
    {
        DEBUG_ASSERT_MSG(
            existing == type,
            "Property '%s' of component '%s' is a %s; a %s value is not set and no second property of "
            "that name is added.",
            name.c_str(), m_id.c_str(), UIPropertyType::ToName(existing).c_str(),
            UIPropertyType::ToName(type).c_str());
        return;
    }
    UIPropertyType::VisitType(type,
                              [&](auto tag)
                              {
                                  using T = typename decltype(tag)::type;
                                  SetOrAddProperty<T>(name, UIPropertyType::StringToValue<T>(text.c_str()));
                              });
}

void Component::AddPropertyFromDefinition(const PropertyDefinitionGeneric& definition)
{
    const u32 type = definition.GetType();
    if (type == UIPropertyType::UIPT_Invalid)
    {
        DEBUG_WARNING("Non-valid property type.");
        return;
    }
    const bool handled = UIPropertyType::VisitType(
        type,
        [&](auto tag)
        {
            using T = typename decltype(tag)::type;
            AddPropertyFromDefinition<T>(static_cast<const PropertyDefinition<T>&>(definition));
        });
    if (!handled)
    {
        DEBUG_PANIC("Unhandled property type.");
    }
}

u32 Component::GetPropertyCount() const
{
    u32 count = 0;
    ForEachMap(*this, [&](const auto& map) { count += map.GetSize(); });
    return count;
}

UIPropertyMapEntryGeneric* Component::GetPropertyByIndex(u32 index) const
{
    UIPropertyMapEntryGeneric* found = nullptr;
    ForEachMap(*this,
               [&](const auto& map)
               {
                   if (found == nullptr && index < map.GetSize())
                   {
                       found = map.GetEntry(index);
                   }
                   else if (found == nullptr)
                   {
                       index -= map.GetSize();
                   }
               });
    return found;
}

void Component::StoreAllLoadedValues()
{
    ForEachMap(*this, [&](auto& map) { StoreLoadedValues(map); });
}

void Component::RestoreAllLoadedValues()
{
    ForEachMap(*this, [&](auto& map) { RestoreLoadedValues(map); });
}

void Component::CopyAllPropertyValuesTo(Component* target) const
{
    ForEachMap(*this, [&](const auto& map) { CopyPropertyValuesTo(map, target); });
}
} // namespace Vellum
