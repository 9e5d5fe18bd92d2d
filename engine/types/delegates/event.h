// The engine's notifications by argument count: EventN<A1, ..., AN> calls a list of DelegateN<void, A1, ...,
// AN> listeners in the order they were added; Event0 is a plain class whose listeners take no arguments.
// Listeners may be added and removed at any time, also from inside a listener of the same event, and a
// listener may invoke the event again; the rules are those of EventCore (eventcore.h).
//
//   Event2<int, int> onScore;
//   onScore.Add(this, &ScoreBoard::OnScore);
//   onScore(points, combo);
//   onScore.Remove(this, &ScoreBoard::OnScore);
//
// The owner holds an event by value; it must not be destroyed or assigned to from inside its own listeners
// (reported; the dispatch in progress then calls no further listener and touches no freed entry).
#pragma once

#include "engine/types/delegates/delegate.h"
#include "engine/types/delegates/eventcore.h"

namespace Vellum
{
extern template class EventCore<Delegate0<void>>;

class Event0 : public EventCore<Delegate0<void>>
{
};

template <typename A1>
class Event1 : public EventCore<Delegate1<void, A1>, A1>
{
};

template <typename A1, typename A2>
class Event2 : public EventCore<Delegate2<void, A1, A2>, A1, A2>
{
};

template <typename A1, typename A2, typename A3>
class Event3 : public EventCore<Delegate3<void, A1, A2, A3>, A1, A2, A3>
{
};

template <typename A1, typename A2, typename A3, typename A4>
class Event4 : public EventCore<Delegate4<void, A1, A2, A3, A4>, A1, A2, A3, A4>
{
};

template <typename A1, typename A2, typename A3, typename A4, typename A5>
class Event5 : public EventCore<Delegate5<void, A1, A2, A3, A4, A5>, A1, A2, A3, A4, A5>
{
};

template <typename A1, typename A2, typename A3, typename A4, typename A5, typename A6>
class Event6 : public EventCore<Delegate6<void, A1, A2, A3, A4, A5, A6>, A1, A2, A3, A4, A5, A6>
{
};

template <typename A1, typename A2, typename A3, typename A4, typename A5, typename A6, typename A7>
class Event7 : public EventCore<Delegate7<void, A1, A2, A3, A4, A5, A6, A7>, A1, A2, A3, A4, A5, A6, A7>
{
};

} // namespace Vellum
