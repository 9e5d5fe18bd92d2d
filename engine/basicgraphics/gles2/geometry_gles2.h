// The OpenGL ES 2 part of a geometry: the selected effect, the pairing of each effect's uniforms with the
// geometry's properties, and the draw that binds the program, uploads the property values, sets the vertex
// attributes of every pass and issues the GL draw calls.
#pragma once

#include "engine/basicgraphics/effectpropertyset.h"
#include "engine/basicgraphics/geometrybinding.h"
#include "engine/types/referencecounter.h"

#include <string>
#include <vector>

namespace Vellum
{
class GLES2Program;

// Only ever the base of Geometry, which owns the binding and the property set. Main (render) thread only;
// drawing needs a current GL context.
class Geometry_GLES2 : public ReferenceCountedInterface
{
public:
    // The uniforms of one effect that the geometry's property set can serve.
    struct PropertyBindings
    {
        struct Binding
        {
            u32 parameterIndex = 0;             // into the effect's property definitions
            EffectProperty* property = nullptr; // in the geometry's set or one of its parents
        };
        SmartPtr<Effect> effect;
        EffectPropertySet* propertySet = nullptr; // the geometry's own set
        std::vector<Binding> bindings;
    };

    // The vertex attributes a pass sets, in the order they are set, and the stream element each reads.
    enum class AttributeRole : u32
    {
        Position,
        TexCoord0,
        Diffuse,
        Normal,
        Tangent,
        Binormal,
        Count,
    };

    ~Geometry_GLES2() override;

    // The property of that name in the geometry's set (or its parents); null without a set or a property.
    EffectProperty* FindProperty(const char* name) const;
    // The index of the named effect in the binding's group; -1 when it has none or there is no group.
    int GetEffectIndex(const std::string& name) const { return GetEffectIndex(name.c_str()); }
    int GetEffectIndex(const char* name) const;
    // Gives the binding this group (see GeometryBinding::SetEffectGroup) and pairs every effect's uniforms
    // with the geometry's properties again. Answers the number of effects; the selected index is unchanged.
    int SetEffectGroup(SmartPtr<EffectGroup> group);

    u32 GetSelectedEffectIndex() const { return m_effectIndex; }
    const std::vector<PropertyBindings>& GetPropertyBindings() const { return m_propertyBindings; }

    // The binding and the property set, owned by the geometry.
    virtual GeometryBinding* GetBinding() const = 0;
    virtual EffectPropertySet* GetPropertySet() const = 0;

protected:
    Geometry_GLES2();

    // Draws the selected effect: binds its program, uploads the values of the properties its uniforms name
    // (floats, vectors, matrices, 2D textures on units from 0), then per pass sets the camera and world
    // matrices from "SceneCamera.Projection", "SceneCamera.View" and "World", binds the pass's vertex
    // stream, points the program's attributes at its elements and draws, with the pass's indices when it
    // has any. Leaves no program, buffer or texture bound. Draws nothing for an index past the effects.
    void DrawSelectedEffect();

    u32 m_effectIndex = 0;
    std::vector<PropertyBindings> m_propertyBindings;

private:
    // Sets the matrices and the vertex attributes of a pass; false (nothing to draw) when the pass has no
    // uploaded vertex stream. vertexCount receives the vertices the stream's buffer holds.
    bool SetPassAttributes(const GeometryBinding_GLES2::PassBinding& pass, EffectPropertySet& properties,
                           GLES2Program& program, u32& vertexCount);
    // Logs a problem with this geometry's data once.
    void ReportDrawProblem(const char* problem);

    bool m_reportedDrawProblem = false;
};
} // namespace Vellum
