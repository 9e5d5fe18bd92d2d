// The engine's callback holders by argument count: DelegateN<R, A1, ..., AN> holds one binding with result R
// and N arguments (Delegate0<void> takes none). Each is a DelegateHolder (delegateholder.h) under the name
// callers use, with its bindings nested as DelegateN<...>::BaseDelegate, ::Global and ::Callee<T>.
//
//   Delegate1<bool, VellumSound*> onPlayed(&PlaySoundEffect);
//   Delegate0<void> onFaded(MakeCallee(this, &FrontEnd::OnFadeFinished));
#pragma once

#include "engine/types/delegates/delegateholder.h"

namespace Vellum
{
template <typename R>
class Delegate0 : public DelegateHolder<R>
{
public:
    using DelegateHolder<R>::DelegateHolder;
    using DelegateHolder<R>::operator=;
    Delegate0() = default;
    Delegate0(const Delegate0&) = default;
    Delegate0& operator=(const Delegate0&) = default;
};

template <typename R, typename A1>
class Delegate1 : public DelegateHolder<R, A1>
{
public:
    using DelegateHolder<R, A1>::DelegateHolder;
    using DelegateHolder<R, A1>::operator=;
    Delegate1() = default;
    Delegate1(const Delegate1&) = default;
    Delegate1& operator=(const Delegate1&) = default;
};

template <typename R, typename A1, typename A2>
class Delegate2 : public DelegateHolder<R, A1, A2>
{
public:
    using DelegateHolder<R, A1, A2>::DelegateHolder;
    using DelegateHolder<R, A1, A2>::operator=;
    Delegate2() = default;
    Delegate2(const Delegate2&) = default;
    Delegate2& operator=(const Delegate2&) = default;
};

template <typename R, typename A1, typename A2, typename A3>
class Delegate3 : public DelegateHolder<R, A1, A2, A3>
{
public:
    using DelegateHolder<R, A1, A2, A3>::DelegateHolder;
    using DelegateHolder<R, A1, A2, A3>::operator=;
    Delegate3() = default;
    Delegate3(const Delegate3&) = default;
    Delegate3& operator=(const Delegate3&) = default;
};

template <typename R, typename A1, typename A2, typename A3, typename A4>
class Delegate4 : public DelegateHolder<R, A1, A2, A3, A4>
{
public:
    using DelegateHolder<R, A1, A2, A3, A4>::DelegateHolder;
    using DelegateHolder<R, A1, A2, A3, A4>::operator=;
    Delegate4() = default;
    Delegate4(const Delegate4&) = default;
    Delegate4& operator=(const Delegate4&) = default;
};

template <typename R, typename A1, typename A2, typename A3, typename A4, typename A5>
class Delegate5 : public DelegateHolder<R, A1, A2, A3, A4, A5>
{
public:
    using DelegateHolder<R, A1, A2, A3, A4, A5>::DelegateHolder;
    using DelegateHolder<R, A1, A2, A3, A4, A5>::operator=;
    Delegate5() = default;
    Delegate5(const Delegate5&) = default;
    Delegate5& operator=(const Delegate5&) = default;
};

template <typename R, typename A1, typename A2, typename A3, typename A4, typename A5, typename A6>
class Delegate6 : public DelegateHolder<R, A1, A2, A3, A4, A5, A6>
{
public:
    using DelegateHolder<R, A1, A2, A3, A4, A5, A6>::DelegateHolder;
    using DelegateHolder<R, A1, A2, A3, A4, A5, A6>::operator=;
    Delegate6() = default;
    Delegate6(const Delegate6&) = default;
    Delegate6& operator=(const Delegate6&) = default;
};

template <typename R, typename A1, typename A2, typename A3, typename A4, typename A5, typename A6,
          typename A7>
class Delegate7 : public DelegateHolder<R, A1, A2, A3, A4, A5, A6, A7>
{
public:
    using DelegateHolder<R, A1, A2, A3, A4, A5, A6, A7>::DelegateHolder;
    using DelegateHolder<R, A1, A2, A3, A4, A5, A6, A7>::operator=;
    Delegate7() = default;
    Delegate7(const Delegate7&) = default;
    Delegate7& operator=(const Delegate7&) = default;
};

} // namespace Vellum
