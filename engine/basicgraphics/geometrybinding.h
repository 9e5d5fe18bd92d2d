// A geometry binding: ties one mesh part's vertex and index streams to an effect group, and tells listeners
// when the group changes.
#pragma once

#include "engine/basicgraphics/gles2/geometrybinding_gles2.h"
#include "engine/types/delegates/event.h"

namespace Vellum
{
// Created by the mesh and model loaders, one per mesh part, and held through SmartPtr. Main thread only.
class GeometryBinding : public GeometryBinding_GLES2
{
public:
    GeometryBinding();
    // Must not run inside this binding's own OnChanged (the event reports it).
    ~GeometryBinding() override;

    // Takes another group, empties the cache and fires OnChanged; the same group again changes nothing.
    void SetEffectGroup(SmartPtr<EffectGroup> group);

    // Fired with the binding after its effect group changed.
    Event1<GeometryBinding&> OnChanged;
};
} // namespace Vellum
