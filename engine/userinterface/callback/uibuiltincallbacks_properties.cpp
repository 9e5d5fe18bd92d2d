// The typed property setters of UI scripts, one instantiation per UI property value type.
#include "engine/userinterface/callback/uibuiltincallbacks_properties.h"

#include "engine/debug/debugreport.h"
#include "engine/userinterface/callback/uicallbackresolvers.h"
#include "engine/userinterface/component.h"
#include "engine/userinterface/uipropertytype.h"

namespace Vellum
{
namespace
{
template <typename T> const char* ValueTypeName();
template <> const char* ValueTypeName<bool>()
{
    return "Bool";
}
template <> const char* ValueTypeName<AsciiString>()
{
    return "String";
}
template <> const char* ValueTypeName<Vector2>()
{
    return "Vector";
}
template <> const char* ValueTypeName<Vector3>()
{
    return "Vector";
}
template <> const char* ValueTypeName<float>()
{
    return "Number";
}
template <> const char* ValueTypeName<ComponentRotation>()
{
    return "Vector";
}
template <> const char* ValueTypeName<int>()
{
    return "Number";
}
template <> const char* ValueTypeName<Colour>()
{
    return "Colour";
}
} // namespace

template <typename T> const AsciiString* UICallback_SetProperty<T>::GetParamTypes(int& count) const
{
    static const AsciiString s_types[3] = {AsciiString("Component"), AsciiString("Property"),
                                           AsciiString(ValueTypeName<T>())};
    count = 3;
    return s_types;
}

template <typename T>
int UICallback_SetProperty<T>::Execute(Component* owner, const std::vector<AsciiString>& param)
{
    const s32 PT_NUM_PARAMS = 3;
    DEBUG_ASSERT_MSG(
        PT_NUM_PARAMS == (s32)param.size(),
        "UICallback : Number of parameters passed for event %s is incorrect. %i passed, %i needed.",
        m_name.c_str(), int(param.size()), PT_NUM_PARAMS);
    if ((s32)param.size() < PT_NUM_PARAMS)
    {
        return 0;
    }
    Component* target = ResolveComponentParam(owner, param[0]);
    if (target != nullptr)
    {
        target->SetProperty<T>(param[1], UIPropertyType::StringToValue<T>(param[2].c_str()));
    }
    return 0;
}

template class UICallback_SetProperty<bool>;
template class UICallback_SetProperty<AsciiString>;
template class UICallback_SetProperty<Vector2>;
template class UICallback_SetProperty<Vector3>;
template class UICallback_SetProperty<float>;
template class UICallback_SetProperty<ComponentRotation>;
template class UICallback_SetProperty<int>;
template class UICallback_SetProperty<Colour>;
} // namespace Vellum
