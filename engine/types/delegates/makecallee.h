// How an object and a method become a binding: MakeCallee binds the method to the part of the object that
// declares it, so the method always runs with the right `this`.
#pragma once

#include <type_traits>

namespace Vellum
{
template <typename R, typename... A>
class DelegateHolder;

namespace DelegateDetail
{
// The pointer to a method of T with the given signature; a const T binds const methods.
template <typename T, typename R, typename... A>
struct MethodPointer
{
    using Type = R (T::*)(A...);
};
template <typename T, typename R, typename... A>
struct MethodPointer<const T, R, A...>
{
    using Type = R (T::*)(A...) const;
};

// What a method pointer type says: its class, whether it is const, and the holder of its signature.
template <typename M>
struct MethodTraits;

template <bool IsConst, typename U, typename R, typename... A>
struct MethodTraitsOf
{
    using Class = U;
    using Holder = DelegateHolder<R, A...>;
    static constexpr bool kIsConst = IsConst;
};

template <typename U, typename R, typename... A>
struct MethodTraits<R (U::*)(A...)> : MethodTraitsOf<false, U, R, A...>
{
};
template <typename U, typename R, typename... A>
struct MethodTraits<R (U::*)(A...) const> : MethodTraitsOf<true, U, R, A...>
{
};
template <typename U, typename R, typename... A>
struct MethodTraits<R (U::*)(A...) noexcept> : MethodTraitsOf<false, U, R, A...>
{
};
template <typename U, typename R, typename... A>
struct MethodTraits<R (U::*)(A...) const noexcept> : MethodTraitsOf<true, U, R, A...>
{
};

// The Callee class that binds an object to the method M: over the class that declares the method
// (const for a const method). The object pointer is converted to that class when the binding is made, which
// applies the offset of a second base and finds a virtual base through the object's virtual-base table.
template <typename M>
struct CalleeOf
{
    using Traits = MethodTraits<M>;
    using Owner = std::conditional_t<Traits::kIsConst, const typename Traits::Class, typename Traits::Class>;
    using Type = typename Traits::Holder::template Callee<Owner>;
};
} // namespace DelegateDetail

// Binds an object and one of its methods or of its bases' methods; a null object stays null. The usual way to
// obtain a Callee: hand the result straight to a holder or an event and let the temporary end. Bindings it
// makes of the same object and method compare equal.
template <typename T, typename M>
    requires std::is_member_function_pointer_v<M>
typename DelegateDetail::CalleeOf<M>::Type MakeCallee(T* callee, M function)
{
    using Traits = DelegateDetail::MethodTraits<M>;
    static_assert(Traits::kIsConst || !std::is_const_v<T>,
                  "a non-const method cannot be bound to a const object");
    static_assert(std::is_base_of_v<typename Traits::Class, std::remove_const_t<T>>,
                  "the method must belong to the object's class or to one of its bases");
    using Binding = typename DelegateDetail::CalleeOf<M>::Type;
    typename Binding::ObjectPtr object = callee;
    typename Binding::FuncPtr method = function;
    return Binding(object, method);
}
} // namespace Vellum
