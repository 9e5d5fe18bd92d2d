// A drawable mesh part: a geometry binding (streams and effect group), one selected effect of its group, and
// the part's own property values (textures, "World" matrix, ...) in front of a shared parent set.
#pragma once

#include "engine/basicgraphics/gles2/geometry_gles2.h"
#include "engine/basicgraphics/sharedeffectproperties.h"

#include <memory>

namespace Vellum
{
// Held through SmartPtr<Geometry> by meshes. Main (render) thread only; Draw needs a current GL context.
class Geometry : public Geometry_GLES2
{
public:
    // Keeps binding, which must already have its effect group, and builds the geometry's own property set
    // from the group's merged definitions below shared (names shared holds are served by it). A binding
    // without a group is reported and gives a geometry with an empty set that draws nothing.
    Geometry(SmartPtr<GeometryBinding> binding, SmartPtr<SharedEffectProperties> shared);
    ~Geometry() override;
    Geometry(const Geometry&) = delete;
    Geometry& operator=(const Geometry&) = delete;

    // True when the selected effect index names one of the binding's effects.
    bool IsValid();
    // Selects effect index (true) when the binding has that many effects; otherwise nothing changes (false).
    bool SetEffectIndex(u32 index);
    // Draws the selected effect; nothing when IsValid is false.
    void Draw();

    GeometryBinding* GetBinding() const override { return m_binding.Get(); }
    EffectPropertySet* GetPropertySet() const override { return m_propertySet.get(); }

private:
    SmartPtr<GeometryBinding> m_binding;
    std::unique_ptr<EffectPropertySet> m_propertySet; // the geometry's alone
};
} // namespace Vellum
