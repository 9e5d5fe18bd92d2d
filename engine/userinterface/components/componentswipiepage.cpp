// A page of a swipe container: its type record, its property and the notice to its container when it goes.
#include "engine/userinterface/components/componentswipiepage.h"

#include "engine/userinterface/components/componentswipie.h"

namespace Vellum
{
const ComponentType& ComponentSwipiePage::GetStaticType()
{
    static const ComponentType s_type("ComponentSwipiePage",
                                      ComponentType::CustomTypeIdFor("ComponentSwipiePage"),
                                      &ComponentVisual::GetStaticType());
    return s_type;
}

ComponentSwipiePage::ComponentSwipiePage()
{
    m_typeInfo = &GetStaticType();
    m_dataSourceIndex.Register(this, "dataSourceIndex", -1);
}

ComponentSwipiePage::~ComponentSwipiePage()
{
    // Deleted by someone other than its container: the container must not keep a dangling page.
    if (m_owner != nullptr)
    {
        m_owner->OnPageDestroyed(this);
    }
}
} // namespace Vellum
