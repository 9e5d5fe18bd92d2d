// The base of whatever follows the window's extents (the input devices scale the pointer by them): told when
// the screen size changed and when the window was rebuilt. The display manager raises both; it need not know
// who listens.
#pragma once

#include "engine/resources/autoinstancelist.h"

namespace Vellum
{
// Every live listener is in one process-wide list, newest first. Main thread only; a listener must not
// construct or destroy listeners while it is being notified.
class DisplayChangeListener : public AutoInstanceList<DisplayChangeListener>
{
public:
    DisplayChangeListener() = default;
    ~DisplayChangeListener() override = default;

    // The screen size or viewport changed.
    virtual void OnDisplayChanged() {}
    // The window (and its graphics context) was created anew.
    virtual void OnWindowChanged() {}

    // OnDisplayChanged on every live listener, newest first.
    static void NotifyDisplayChanged();
    // OnWindowChanged on every live listener, newest first.
    static void NotifyWindowChanged();
};
} // namespace Vellum
