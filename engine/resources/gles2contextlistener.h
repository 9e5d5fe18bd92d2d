// The base of every owner of GL objects (programs, textures, buffers): told when the GL context is lost and
// when a new one is ready, so it can release and recreate what it owns.
#pragma once

#include "engine/resources/autoinstancelist.h"

namespace Vellum
{
class DisplayManager;

// Every live listener is in one process-wide list, newest first; the display manager notifies them in that
// order. A listener must not construct or destroy listeners while it is being notified.
class GLES2ContextListener : public AutoInstanceList<GLES2ContextListener>
{
public:
    GLES2ContextListener() = default;
    ~GLES2ContextListener() override = default;

    // The old context is still current: delete or forget the GL names. They must not be used afterwards.
    virtual void OnContextLost(DisplayManager* displayManager) = 0;
    // The new context is current: recreate the GL objects, or prepare to recreate them on first use.
    virtual void OnContextRestored(DisplayManager* displayManager) = 0;

    // OnContextLost on every live listener, newest first.
    static void NotifyContextLost(DisplayManager* displayManager);
    // OnContextRestored on every live listener, newest first.
    static void NotifyContextRestored(DisplayManager* displayManager);
};
} // namespace Vellum
