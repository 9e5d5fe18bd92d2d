// One page of a swipe container (ComponentSwipie): a visual that knows its index in the container's page
// array and the container that holds it. The container makes, renames and deletes its pages; a page deleted
// by anything else tells its container, which drops it from its array at once. Main thread only.
#pragma once

#include "engine/userinterface/componentvisual.h"

namespace Vellum
{
class ComponentSwipie;

class ComponentSwipiePage : public ComponentVisual
{
public:
    ComponentSwipiePage();
    ~ComponentSwipiePage() override;

    static const ComponentType& GetStaticType();

    // The index in the owner's page array; -1 when no container holds the page (the template, a page that
    // was let go).
    int GetIndex() const { return m_index; }
    void SetIndex(int index) { m_index = index; }
    // The container that holds the page (not owned), or null.
    ComponentSwipie* GetOwner() const { return m_owner; }
    void SetOwner(ComponentSwipie* owner) { m_owner = owner; }
    // "colour", which the container's page dimming drives.
    Colour GetColour() const { return m_colour.GetValue(); }
    void SetColour(const Colour& colour) { m_colour.SetValue(colour); }

private:
    int m_index = -1;
    // "dataSourceIndex": free for the game's data binding; the container never reads it.
    UIPropertyRef<int> m_dataSourceIndex;
    ComponentSwipie* m_owner = nullptr;
};
} // namespace Vellum
