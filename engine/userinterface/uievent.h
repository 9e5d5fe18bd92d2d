// A component's named event with code listeners: the script of UIEventBase runs first, and only when it runs
// to its end are the listeners called, in the order they were added, with the raiser's arguments. By
// convention the first argument is the raising component and the last a handled flag (bool&) that the raiser
// sets to false and reads back.
//
//   UIEvent2<Component*, bool&> onReset;
//   onReset.Add(Delegate2<void, Component*, bool&>(this, &Panel::OnReset));
//   bool handled = false;
//   onReset.Invoke(this, handled);
//
// UIEvent1 to UIEvent7 name the instances by argument count. The event owns its commands and its listener
// copies, not the objects the listeners are bound to.
#pragma once

#include "engine/types/delegates/event.h"
#include "engine/userinterface/uieventbase.h"

namespace Vellum
{
namespace UIEventDetail
{
template <typename... A> struct ListenersOf;
template <typename A1> struct ListenersOf<A1>
{
    using Delegate = Delegate1<void, A1>;
    using Type = Event1<A1>;
};
template <typename A1, typename A2> struct ListenersOf<A1, A2>
{
    using Delegate = Delegate2<void, A1, A2>;
    using Type = Event2<A1, A2>;
};
template <typename A1, typename A2, typename A3> struct ListenersOf<A1, A2, A3>
{
    using Delegate = Delegate3<void, A1, A2, A3>;
    using Type = Event3<A1, A2, A3>;
};
template <typename A1, typename A2, typename A3, typename A4> struct ListenersOf<A1, A2, A3, A4>
{
    using Delegate = Delegate4<void, A1, A2, A3, A4>;
    using Type = Event4<A1, A2, A3, A4>;
};
template <typename A1, typename A2, typename A3, typename A4, typename A5>
struct ListenersOf<A1, A2, A3, A4, A5>
{
    using Delegate = Delegate5<void, A1, A2, A3, A4, A5>;
    using Type = Event5<A1, A2, A3, A4, A5>;
};
template <typename A1, typename A2, typename A3, typename A4, typename A5, typename A6>
struct ListenersOf<A1, A2, A3, A4, A5, A6>
{
    using Delegate = Delegate6<void, A1, A2, A3, A4, A5, A6>;
    using Type = Event6<A1, A2, A3, A4, A5, A6>;
};
template <typename A1, typename A2, typename A3, typename A4, typename A5, typename A6, typename A7>
struct ListenersOf<A1, A2, A3, A4, A5, A6, A7>
{
    using Delegate = Delegate7<void, A1, A2, A3, A4, A5, A6, A7>;
    using Type = Event7<A1, A2, A3, A4, A5, A6, A7>;
};
} // namespace UIEventDetail

template <typename... A> class UIEvent : public UIEventBase
{
public:
    using Listener = typename UIEventDetail::ListenersOf<A...>::Delegate;
    using Listeners = typename UIEventDetail::ListenersOf<A...>::Type;

    // Appends a copy of the listener; one added while the listeners are being called is first called by the
    // next Invoke.
    void Add(const Listener& listener) { m_listeners.Add(listener); }
    template <typename T, typename M> void Add(T* object, M method) { m_listeners.Add(object, method); }
    // Takes out every listener equal to this one.
    void Remove(const Listener& listener) { m_listeners.Remove(listener); }

    // Runs the script; when it runs to its end, calls every listener with the arguments.
    void Invoke(A... args)
    {
        if (Fire())
        {
            m_listeners.Invoke(args...);
        }
    }

    Listeners& GetListeners() { return m_listeners; }

private:
    Listeners m_listeners;
};

template <typename A1> using UIEvent1 = UIEvent<A1>;
template <typename A1, typename A2> using UIEvent2 = UIEvent<A1, A2>;
template <typename A1, typename A2, typename A3> using UIEvent3 = UIEvent<A1, A2, A3>;
template <typename A1, typename A2, typename A3, typename A4> using UIEvent4 = UIEvent<A1, A2, A3, A4>;
template <typename A1, typename A2, typename A3, typename A4, typename A5>
using UIEvent5 = UIEvent<A1, A2, A3, A4, A5>;
template <typename A1, typename A2, typename A3, typename A4, typename A5, typename A6>
using UIEvent6 = UIEvent<A1, A2, A3, A4, A5, A6>;
template <typename A1, typename A2, typename A3, typename A4, typename A5, typename A6, typename A7>
using UIEvent7 = UIEvent<A1, A2, A3, A4, A5, A6, A7>;
} // namespace Vellum
