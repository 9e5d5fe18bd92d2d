// A named UI callback made from a plain function with typed parameters: the function receives the owner
// and one converted argument per declared parameter (at most six). Parameter types and how their texts
// convert:
//   Component*                               "Component"  ResolveComponentParam (may give null)
//   const AsciiString&                       "Unknown"    the text itself
//   UICallbackOptional<ComponentScreen*>     "Unknown"    optional; ResolveScreenParam when given
// The parameter count is tested first (a count outside the metadata is reported and nothing runs); a
// callback built without a function reports each call. Either way the script goes on (0).
#pragma once

#include "engine/debug/debugreport.h"
#include "engine/types/delegates/delegateholder.h"
#include "engine/userinterface/callback/uicallbackgeneric.h"
#include "engine/userinterface/callback/uicallbackoptional.h"
#include "engine/userinterface/callback/uicallbackresolvers.h"

#include <tuple>
#include <type_traits>
#include <utility>

namespace Vellum
{
class ComponentScreen;

// What a parameter type publishes and how its text converts; a type without traits cannot be declared.
template <typename T> struct UICallbackParamTraits;

template <> struct UICallbackParamTraits<Component*>
{
    static constexpr const char* kTypeName = "Component";
    static constexpr bool kOptional = false;
    static bool Convert(Component* owner, const std::vector<AsciiString>& parameters, size_t index,
                        Component*& out)
    {
        if (index >= parameters.size())
        {
            return false;
        }
        out = ResolveComponentParam(owner, parameters[index]);
        return true;
    }
};

template <> struct UICallbackParamTraits<const AsciiString&>
{
    static constexpr const char* kTypeName = "Unknown";
    static constexpr bool kOptional = false;
    static bool Convert(Component*, const std::vector<AsciiString>& parameters, size_t index,
                        AsciiString& out)
    {
        if (index >= parameters.size())
        {
            return false;
        }
        out = parameters[index];
        return true;
    }
};

template <> struct UICallbackParamTraits<UICallbackOptional<ComponentScreen*>>
{
    static constexpr const char* kTypeName = "Unknown";
    static constexpr bool kOptional = true;
    static bool Convert(Component* owner, const std::vector<AsciiString>& parameters, size_t index,
                        UICallbackOptional<ComponentScreen*>& out)
    {
        out.present = index < parameters.size();
        out.value = out.present ? ResolveScreenParam(owner, parameters[index]) : nullptr;
        return true;
    }
};

template <typename... P> class UICallbackCustom : public UICallbackGeneric
{
    static_assert(sizeof...(P) <= 6, "a custom UI callback takes at most six parameters");

public:
    using Function = int (*)(Component* owner, P... arguments);
    using Holder = DelegateHolder<int, Component*, P...>;

    // A null function leaves the callback without one.
    UICallbackCustom(const AsciiString& name, Function function, const AsciiString& helpText)
        : UICallbackGeneric(name, MakeParamTypes(), helpText), m_paramCount(u32(sizeof...(P))),
          m_function(function)
    {
    }

    u32 GetParamCount() const { return m_paramCount; }

    int Execute(Component* owner, const std::vector<AsciiString>& parameters) override
    {
        if (!CheckParamCount(parameters))
        {
            return 0;
        }
        if (m_function.IsEmpty())
        {
            DEBUG_PANIC("UICallback : Trying to call event %s with no delegate.", m_name.c_str());
            return 0;
        }
        std::tuple<std::decay_t<P>...> arguments;
        if (!ConvertAll(owner, parameters, arguments, std::index_sequence_for<P...>()))
        {
            return 0;
        }
        return std::apply([&](auto&... values) { return m_function.Invoke(owner, values...); }, arguments);
    }

private:
    static UICallbackParamTypes MakeParamTypes()
    {
        const AsciiString names[7] = {AsciiString(UICallbackParamTraits<P>::kTypeName)...};
        const u32 optional = (0u + ... + (UICallbackParamTraits<P>::kOptional ? 1u : 0u));
        return UICallbackParamTypes(optional, names[0], names[1], names[2], names[3], names[4], names[5],
                                    names[6]);
    }

    template <typename Tuple, size_t... I>
    static bool ConvertAll([[maybe_unused]] Component* owner,
                           [[maybe_unused]] const std::vector<AsciiString>& parameters,
                           [[maybe_unused]] Tuple& arguments, std::index_sequence<I...>)
    {
        // A callback without parameters converts nothing.
        return (true && ... &&
                UICallbackParamTraits<P>::Convert(owner, parameters, I, std::get<I>(arguments)));
    }

    u32 m_paramCount;
    Holder m_function;
};
} // namespace Vellum
