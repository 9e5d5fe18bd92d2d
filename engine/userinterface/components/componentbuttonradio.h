// A toggle button that belongs to a numbered group ("groupId"): when one member becomes checked, every other
// enabled, input-enabled, checked member of the group is unchecked (and hears "OnToggleOff" and
// "OnCheckChangedEvent" false). Groups span the whole UI, whatever the parents and screens: the UI manager
// keeps one list per group id, in order of joining. A negative "groupId" puts the button in no group.
// Pressing the checked member unchecks it, so a group may have no checked member.
//
// A radio button joins its group when instantiated or at its first update, follows "groupId" changes at
// once after loading (at the next update before), and leaves the list when destroyed. Main thread only.
#pragma once

#include "engine/userinterface/components/componentbuttontoggle.h"

namespace Vellum
{
class ComponentButtonRadio : public ComponentButtonToggle
{
public:
    ComponentButtonRadio();
    ~ComponentButtonRadio() override;

    static const ComponentType& GetStaticType();

    // The toggle's step, then SyncGroup.
    void Update(float dt) override;
    void OnInstantiated() override;
    // Empty: a slot for derived radio buttons; the engine never calls it.
    virtual void RadioHook() {}

    int GetGroupId() const { return m_groupId.GetValue(); }
    // The group the button is listed in now; -1 for none.
    int GetRegisteredGroup() const { return m_registeredGroup; }
    // Moves the button to the list of its current "groupId" (out of every list when negative).
    void SyncGroup();
    // Takes the button out of its group's list.
    void LeaveGroup();

private:
    void HandlePropertyChanged(Component* component, const UIPropertyMapEntryGeneric* entry, bool& handled);
    // Unchecks the other active, checked members of the group.
    void UncheckOthers();

    UIPropertyRef<int> m_groupId;
    int m_registeredGroup = -1;
};
} // namespace Vellum
