// A component's side of the editor's edits: after the editor changed a definition, the running animations
// and property values are brought in line with it.
#include "engine/debug/debugreport.h"
#include "engine/userinterface/component.h"
#include "engine/userinterface/componentinstantiationdefinition.h"
#include "engine/userinterface/userinterfacemanager.h"

namespace Vellum
{
void Component::RefreshAnimation(const AsciiString& name)
{
    const UIAnimation* running = FindAnimation(name);
    const u32 timeMs = running != nullptr ? running->GetTimeMs() : 0;
    ComponentInstantiationAnimation* definition = nullptr;
    if (m_loadedData == nullptr || !m_loadedData->TryGetAnimation(name, definition) || definition == nullptr)
    {
        DEBUG_LOG("Component.RefreshAnimation> '%s' has no animation \"%s\" for the current sku or its "
                  "parents. Nothing refreshed.",
                  m_id.c_str(), name.c_str());
        return;
    }
    definition->ApplyTo(*this);
    if (UIAnimation* fresh = FindAnimation(name))
    {
        fresh->SetTimeMs(timeMs);
        fresh->ApplyTracks();
    }
}

void Component::RenameAnimation(const AsciiString& oldName, const AsciiString& newName)
{
    // The table ignores letter case, so a change of case alone is still the same entry.
    if (oldName.EqualsNoCase(newName))
    {
        if (UIAnimation* animation = FindAnimation(oldName))
        {
            animation->SetName(newName);
        }
        return;
    }
    const auto found = m_animations.find(oldName);
    if (found == m_animations.end())
    {
        return;
    }
    UserInterfaceManager* manager = UserInterfaceManager::GetInstance();
    const u32 timeMs = found->second.GetTimeMs();
    UIAnimation moved = std::move(found->second);
    manager->PurgeEventsFrom(&found->second);
    m_animations.erase(found);
    if (UIAnimation* replaced = FindAnimation(newName))
    {
        manager->PurgeEventsFrom(replaced);
    }
    moved.SetName(newName);
    UIAnimation& renamed = m_animations.insert_or_assign(newName, std::move(moved)).first->second;
    renamed.SetOwner(this);
    renamed.SetTimeMs(timeMs);
    renamed.ApplyTracks();
}

void Component::RefreshAnimationAfterDelete(const AsciiString& name)
{
    const auto found = m_animations.find(name);
    if (found == m_animations.end())
    {
        DEBUG_LOG("Component.RefreshAnimationAfterDelete> Animation %s not found.\n", name.c_str());
        return;
    }
    UserInterfaceManager::GetInstance()->PurgeEventsFrom(&found->second);
    m_animations.erase(found);
}

void Component::EditorPlayAnimation(const AsciiString& name, bool recursive)
{
    if (!IsEnabled())
    {
        return;
    }
    if (UIAnimation* animation = FindAnimation(name))
    {
        animation->Play(0, true);
    }
    if (recursive)
    {
        for (Component* child = GetFirstChild(); child != nullptr; child = child->GetNextSibling())
        {
            child->EditorPlayAnimation(name, true);
        }
    }
}

void Component::EditorHaltAnimation(const AsciiString& name, bool recursive)
{
    if (UIAnimation* animation = FindAnimation(name))
    {
        animation->StopSilent();
    }
    if (recursive)
    {
        for (Component* child = GetFirstChild(); child != nullptr; child = child->GetNextSibling())
        {
            child->EditorHaltAnimation(name, true);
        }
    }
}

bool Component::ReloadFromLoadedData(bool recursive, bool includeEvents)
{
    if (IsFromTemplate())
    {
        return false;
    }
    if (recursive)
    {
        for (Component* child = GetFirstChild(); child != nullptr; child = child->GetNextSibling())
        {
            child->ReloadFromLoadedData(true, includeEvents);
        }
    }
    const bool hasLoadedData = m_loadedData != nullptr;
    if (hasLoadedData)
    {
        ApplyLoadedData(false, includeEvents);
    }
    else
    {
        DEBUG_WARNING("Component \"%s\" does not have a pointer to its' loaded data. Cannot reload.",
                      m_id.c_str());
    }
    StoreAllLoadedValues();
    return hasLoadedData;
}

bool Component::CanBeEdited() const
{
    return !IsFromTemplate() && m_loadedData != nullptr && !m_loadedData->IsPrefab();
}

AsciiString Component::GetPropertyValueString(const AsciiString& typeName, const AsciiString& propertyName) const
{
    const UIPropertyType::UIPropertyType type = UIPropertyType::FromName(typeName);
    if (type == UIPropertyType::UIPT_Invalid)
    {
        return AsciiString();
    }
    AsciiString text;
    const bool handled = UIPropertyType::VisitType(
        type,
        [&](auto tag)
        {
            using T = typename decltype(tag)::type;
            // Find reports a missing property itself.
            if (const UIPropertyMapEntry<T>* entry = GetPropertyMap<T>().Find(propertyName))
            {
                text = entry->ToString();
            }
        });
    if (!handled)
    {
        DEBUG_LOG("Unhandled property type %s.\n", typeName.c_str());
    }
    return text;
}
} // namespace Vellum
