// An index stream: indices in a GL buffer, brought up to date by Update before every draw.
#pragma once

#include "engine/basicgraphics/gles2/iindexstreamgles2.h"
#include "engine/types/delegates/event.h"

namespace Vellum
{
// Users hold streams through SmartPtr<IIndexStream>. Render (main) thread only.
class IIndexStream : public IIndexStreamGLES2
{
public:
    ~IIndexStream() override = default;

    // Brings the GL buffer up to date; the geometry draw calls it before every draw call.
    virtual void Update() = 0;

    // A change notification for listeners of the stream; the engine's streams do not fire it.
    Event1<IIndexStream&> OnChanged;
};
} // namespace Vellum
