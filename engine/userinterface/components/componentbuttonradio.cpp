// The radio button: its place in the UI manager's group lists and the group rule.
#include "engine/userinterface/components/componentbuttonradio.h"

#include "engine/userinterface/userinterfacemanager.h"

#include <algorithm>
#include <vector>

namespace Vellum
{
const ComponentType& ComponentButtonRadio::GetStaticType()
{
    static const ComponentType s_type("ComponentButtonRadio", UICT_ComponentButtonRadio,
                                      &ComponentButtonToggle::GetStaticType());
    return s_type;
}

ComponentButtonRadio::ComponentButtonRadio()
{
    m_typeInfo = &GetStaticType();
    m_groupId.Register(this, "groupId", 0);
    m_onPropertyChangedEvent.Add(this, &ComponentButtonRadio::HandlePropertyChanged);
}

ComponentButtonRadio::~ComponentButtonRadio()
{
    LeaveGroup();
}

void ComponentButtonRadio::Update(float dt)
{
    ComponentButtonToggle::Update(dt);
    SyncGroup();
}

void ComponentButtonRadio::OnInstantiated()
{
    ComponentButtonToggle::OnInstantiated();
    SyncGroup();
}

void ComponentButtonRadio::SyncGroup()
{
    const int id = GetGroupId();
    if (id == m_registeredGroup)
    {
        return;
    }
    LeaveGroup();
    if (id >= 0)
    {
        UserInterfaceManager::GetInstance()->GetRadioGroup(u32(id)).push_back(this);
    }
    m_registeredGroup = id;
}

void ComponentButtonRadio::LeaveGroup()
{
    if (m_registeredGroup < 0)
    {
        return;
    }
    std::vector<ComponentButtonRadio*>& group =
        UserInterfaceManager::GetInstance()->GetRadioGroup(u32(m_registeredGroup));
    group.erase(std::remove(group.begin(), group.end(), this), group.end());
    m_registeredGroup = -1;
}

void ComponentButtonRadio::HandlePropertyChanged(Component* component, const UIPropertyMapEntryGeneric* entry,
                                                 bool& handled)
{
    (void)handled;
    if (component != this || !IsInitialised())
    {
        return;
    }
    if (m_groupId == entry)
    {
        SyncGroup();
    }
    if (m_checked == entry && IsChecked())
    {
        UncheckOthers();
    }
}

void ComponentButtonRadio::UncheckOthers()
{
    const int id = GetGroupId();
    if (id < 0)
    {
        return;
    }
    // A copy: members' listeners may move buttons between groups or delete them while this walks, so each
    // one is looked up in the live list again before it is touched.
    const std::vector<ComponentButtonRadio*> members =
        UserInterfaceManager::GetInstance()->GetRadioGroup(u32(id));
    for (ComponentButtonRadio* member : members)
    {
        const std::vector<ComponentButtonRadio*>& live =
            UserInterfaceManager::GetInstance()->GetRadioGroup(u32(id));
        if (member == this || std::find(live.begin(), live.end(), member) == live.end())
        {
            continue;
        }
        if (!member->IsEnabled() || !member->IsInputEnabled() || !member->IsChecked())
        {
            continue;
        }
        member->SetChecked(false);
        bool value = false;
        member->m_onCheckChanged.Invoke(value);
        // The unchecked look starts untinted; a member without that child (or its colour) skips this.
        if (Component* unchecked = member->FindChild("disabledTexture"); unchecked != nullptr)
        {
            const UIPropertyRef<Colour> colour = unchecked->GetPropertyIfPresent<Colour>("colour");
            if (!colour.IsNull())
            {
                colour.SetValue(Colour(255, 255, 255, 255));
            }
        }
    }
}

// The manager keeps the radio groups; which member counts as picked is the radio button's business.
ComponentButtonRadio* UserInterfaceManager::GetSelectedRadioButton(u32 groupId) const
{
    const auto group = m_radioGroups.find(groupId);
    if (group == m_radioGroups.end())
    {
        return nullptr;
    }
    for (ComponentButtonRadio* radio : group->second)
    {
        if (radio->IsChecked())
        {
            return radio;
        }
    }
    return nullptr;
}
} // namespace Vellum
