// Components filled from their type's template and their own instantiation definition, finished, reset
// and cloned.
#include "engine/debug/debugreport.h"
#include "engine/userinterface/component.h"
#include "engine/userinterface/componentbuilder.h"
#include "engine/userinterface/componentdefinition.h"
#include "engine/userinterface/componentinstantiationanimation.h"
#include "engine/userinterface/userinterfacemanager.h"

namespace Vellum
{
// Applies the chain of base definitions first, so the outermost call runs last and m_definition
// ends up as the definition that was passed in. The argument must not be null.
void Component::ApplyDefinition(ComponentDefinition* definition)
{
    // A definition that names itself as its base would recurse forever without the second test.
    if (definition->GetBaseDefinition() != nullptr && definition->GetBaseDefinition() != definition)
    {
        ApplyDefinition(definition->GetBaseDefinition());
    }
    m_definition = definition;
    for (u32 i = 0; i < definition->GetPropertyDefinitionCount(); ++i)
    {
        AddPropertyFromDefinition(*definition->GetPropertyDefinition(i));
    }
    for (const ComponentInstantiationDefinition* child : definition->GetChildren())
    {
        // Each component works on its own clone, because the template's child definitions are
        // shared by every component built from it. If no component is created nobody takes the
        // clone, so it is deleted here.
        ComponentInstantiationDefinition* copy = child->Clone();
        if (UserInterfaceManager::GetInstance()->InstantiateComponent(this, copy) == nullptr)
        {
            delete copy;
        }
    }
}

// Takes ownership of the new data and disposes of the old. Data is meant to be set on an empty
// component or cleared with null; replacing one non-null definition directly by another trips the
// assertion.
void Component::SetLoadedData(ComponentInstantiationDefinition* loadedData)
{
    ComponentInstantiationDefinition* old = m_loadedData;
    // Setting the same pointer again must stop here, since the code below would go on to delete
    // the data still in use.
    if (loadedData == old)
    {
        return;
    }
    DEBUG_ASSERT_MSG(loadedData == NULL || m_loadedData == NULL,
                     "Loaded data already set. This should not happen.");
    m_loadedData = loadedData;
    if (old == nullptr)
    {
        return;
    }
    // The old data's child definitions that child components own go back to them before it is deleted.
    for (Component* child = GetFirstChild(); child != nullptr; child = child->GetNextSibling())
    {
        if (child->m_loadedData != nullptr && child->m_loadedData->GetParent() == old)
        {
            child->m_loadedData->Detach();
        }
    }
    // The container marker is a sentinel and not a real parent, so there is nothing to detach
    // from. Data carrying it keeps a non-null parent and is therefore not deleted below either.
    if (old->GetParent() != nullptr &&
        old->GetParent() != ComponentInstantiationDefinition::ContainerMarker())
    {
        old->Detach();
    }
    // Only data without a parent belongs to this component alone and may be deleted.
    if (old->GetParent() == nullptr)
    {
        delete old;
    }
}

// Applies properties first, then animations, then events if asked for. Calling it again is
// possible: properties are set anew, and event scripts are replaced instead of extended.
void Component::ApplyLoadedData(bool useDefinitionDefaults, bool withEvents)
{
    if (m_loadedData == nullptr)
    {
        DEBUG_LOG("No loaded data. Cannot reset properties for component '%s'.", m_id.c_str());
        return;
    }
    const ComponentInstantiationDefinition::PropertyTables& tables = m_loadedData->GetPropertyValues();
    for (UIPropertyType::UIPropertyType type = UIPropertyType::First(); type != UIPropertyType::UIPT_Invalid;
         ++type)
    {
        UIPropertyType::VisitType(type,
                                  [&](auto tag)
                                  {
                                      using T = typename decltype(tag)::type;
                                      // The loop runs over the names in the loaded data, not over
                                      // the component's properties. A property without a record is
                                      // not touched, even when definition defaults are requested.
                                      for (const auto& [name, record] : tables.template GetMap<T>())
                                      {
                                          ApplyLoadedPropertyValue<T>(name, record, useDefinitionDefaults);
                                      }
                                  });
    }
    // Each animation of the loaded data, in its variant for the current SKU, becomes a running animation.
    for (const auto& [name, variants] : m_loadedData->GetAnimations())
    {
        ComponentInstantiationAnimation* animation = nullptr;
        if (m_loadedData->TryGetAnimation(name, animation) && animation != nullptr)
        {
            animation->ApplyTo(*this);
        }
    }
    if (!withEvents)
    {
        return;
    }
    for (const auto& [eventName, commands] : m_loadedData->GetEvents())
    {
        UIEventBase* event = GetEvent(eventName);
        // Data may name an event this component does not have. That entry is logged and skipped,
        // and the remaining events are still filled.
        if (event == nullptr)
        {
            DEBUG_LOG("Sorry, could not find component event with name \"%s\"", eventName.c_str());
            continue;
        }
        // Loaded commands replace the event's script, so a reload never runs it twice.
        event->ClearCommands();
        for (const ComponentInstantiationDefinition::Command& command : commands)
        {
            event->AddCommand(UIEventCommand(command.name, command.parameters));
        }
    }
}

const ComponentInstantiationDefinition::PropertyGeneric*
Component::GetLoadedDataProperty(const AsciiString& name) const
{
    return m_loadedData != nullptr ? m_loadedData->FindPropertyValue(name) : nullptr;
}

// Runs once per component, parent before children. A second call returns before reaching the
// children, so a child added after its parent has finished needs a call of its own.
void Component::FinishLoading()
{
    if (m_bInitialised)
    {
        return;
    }
    // Set before the callbacks, so a handler that leads back into this method returns at the test
    // above instead of recursing.
    m_bInitialised = true;
    OnFinishedLoading();
    // The values are stored after the finished-loading event, so whatever a handler sets there
    // becomes part of the state that Reset restores.
    StoreAllLoadedValues();
    for (Component* child = GetFirstChild(); child != nullptr; child = child->GetNextSibling())
    {
        child->FinishLoading();
    }
}

void Component::OnFinishedLoading()
{
    // The property is optional, hence the lookup that does not report a miss. It is bound before
    // the event is raised, so handlers can already use it.
    m_dataName = GetPropertyIfPresent<AsciiString>("dataname");
    ApplyLayerName();
    bool handled = false;
    m_onFinishedLoadingEvent.Invoke(this, handled);
}

// Brings the subtree back to its stored values. OnBeforeReset runs on the way down and OnReset on
// the way back up, so a parent's OnReset finds its children already reset.
void Component::Reset()
{
    OnBeforeReset();
    // Animations stop before the values are restored; one still running could write over them
    // again.
    StopAllAnimations(false);
    RestoreAllLoadedValues();
    for (Component* child = GetFirstChild(); child != nullptr; child = child->GetNextSibling())
    {
        child->Reset();
    }
    OnReset();
}

// Has the type's builder create a new component and then copies state into it. The copy is not
// attached to a parent here; that is left to the caller. A type without a builder, or a builder
// that creates nothing, is reported and gives null.
Component* Component::Clone()
{
    UserInterfaceManager* manager = UserInterfaceManager::GetInstance();
    const AsciiString& typeName =
        m_definition != nullptr ? m_definition->GetName() : GetTypeInfo()->GetName();
    IComponentBuilder* builder = manager->GetBuilderForType(typeName);
    Component* copy = builder != nullptr ? builder->Create() : nullptr;
    if (copy == nullptr)
    {
        DEBUG_PANIC("Sorry. Failed to clone component '%s' of type '%s'.", m_id.c_str(), typeName.c_str());
        return nullptr;
    }
    copy->m_definition = m_definition;
    // The id and its hash are copied as a pair because both members are written directly; copying
    // only one would leave them out of step.
    copy->m_id = m_id;
    copy->m_idHash = m_idHash;
    copy->m_bEditorVisible = m_bEditorVisible;
    copy->m_animationSpeed = m_animationSpeed;
    copy->m_bFromTemplate = m_bFromTemplate;
    CloneLoadedData(copy);
    CopyAllPropertyValuesTo(copy);
    MergeChildrenInto(copy);
    CloneEvents(copy);
    CloneAnimations(copy);
    // The children are in place: the copy's own aliases are wired to them, keeping the values copied above.
    copy->AliasProperties(false);
    return copy;
}

// A source without loaded data leaves the target's data as it is. Existing target data is filled
// in place, since SetLoadedData does not expect one definition to be replaced by another.
void Component::CloneLoadedData(Component* target) const
{
    if (m_loadedData == nullptr)
    {
        return;
    }
    if (target->m_loadedData != nullptr)
    {
        m_loadedData->CopyInto(target->m_loadedData);
    }
    else
    {
        target->SetLoadedData(m_loadedData->Copy());
    }
}

void Component::MergeChildrenInto(Component* target) const
{
    for (Component* child = GetFirstChild(); child != nullptr; child = child->GetNextSibling())
    {
        // A fresh copy has none of the parts yet: this only asks whether the copy made one itself.
        Component* existing = target->FindChildIfPresent(child->GetId());
        // A part that the copy's constructor or builder already made is updated and its children
        // are merged in turn, so it is not added a second time.
        if (existing != nullptr)
        {
            child->CloneLoadedData(existing);
            child->CopyAllPropertyValuesTo(existing);
            child->MergeChildrenInto(existing);
            continue;
        }
        Component* copy = child->Clone();
        // A child that fails to clone is left out, and the remaining children are still copied.
        if (copy != nullptr)
        {
            target->AddChild(copy, -1);
        }
    }
}

void Component::CloneAnimations(Component* target) const
{
    // An animation of the same name in the target is replaced. The copied object still refers to
    // the source component as its owner, so without the SetOwner call it would act on the
    // original.
    for (const auto& [name, animation] : m_animations)
    {
        UIAnimation& copied = target->m_animations.insert_or_assign(name, animation).first->second;
        copied.SetOwner(target);
    }
}

// Commands are appended to those the target's event already has; nothing is cleared first, unlike
// in ApplyLoadedData. An event the target lacks is skipped after the assertion.
void Component::CloneEvents(Component* target) const
{
    for (const auto& [name, event] : m_events)
    {
        UIEventBase* targetEvent = target->GetEvent(name);
        if (targetEvent == nullptr)
        {
            DEBUG_ASSERT_MSG(targetEvent != nullptr, "CloneEvents: unable to find event %s", name.c_str());
            continue;
        }
        for (const UIEventCommand& command : event->GetCommands())
        {
            targetEvent->AddCommand(command);
        }
    }
}

void Component::NotifyInstantiated()
{
    OnInstantiated();
    for (Component* child = GetFirstChild(); child != nullptr; child = child->GetNextSibling())
    {
        child->OnInstantiated();
    }
}
} // namespace Vellum
