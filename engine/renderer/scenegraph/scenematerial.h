// The scene graph's material base: a model mesh's surface properties with change tracking and equality, plus
// the operations the drawing materials (the scene's core materials) override to prepare and draw a surface.
#pragma once

#include "engine/renderer/binmodel/binmodelmaterial.h"

namespace Vellum
{
class SceneGraph;
namespace Renderer
{
struct DrawSurface_Ref;
}

// The properties, their setters (which mark the material changed only on a real change) and the file
// readers' scaling are those of BinModelMaterial; the changed flag is the material's dirty flag, which a
// drawing material clears once it has rebuilt its program. The base class leaves the flag false.
class SceneMaterial : public BinModelMaterial
{
public:
    SceneMaterial() = default;
    // A material with the file material's properties and name (its dirty flag copied too).
    explicit SceneMaterial(const BinModelMaterial& fileMaterial) : BinModelMaterial(fileMaterial) {}
    SceneMaterial(const SceneMaterial&) = default;
    SceneMaterial& operator=(const SceneMaterial&) = default;
    ~SceneMaterial() override = default;

    // Loads what drawing needs (textures, programs). Nothing in the base class.
    virtual void Prepare() {}
    // Whether Draw does something for the pass. False in the base class.
    virtual bool SupportsPass(int pass) const;
    // Draws the surface for the pass (the scene graph draws pass 0) with the frame state of the scene graph.
    // Nothing in the base class.
    virtual void Draw(int pass, SceneGraph& scene, Renderer::DrawSurface_Ref& surface);
    // A transparent material's surfaces go to the scene graph's back-to-front list. False in the base class.
    virtual bool IsTransparent() const { return false; }
    // Whether the view octant of the material's surfaces comes from the reversed view direction.
    virtual bool ReverseViewOctant() const { return m_reverseViewOctant; }

    // Both setters mark the material dirty only when the value changes.
    void SetOpacityBlend(bool opacityBlend);
    void SetReverseViewOctant(bool reverse);
    // Stores the dirty flag as given.
    void SetDirty(bool dirty) { SetChanged(dirty); }

    bool IsDirty() const { return IsChanged(); }
    float GetOpacity() const { return GetOpacityLevel(); }
    // An opacity below 0.99 makes a drawing material transparent when this is set.
    bool IsOpacityBlend() const { return m_opacityBlend; }

    // All fifteen surface properties equal (exactly; the texture name case-sensitively); the name and the
    // dirty flag take no part.
    bool operator==(const SceneMaterial& other) const;
    bool operator!=(const SceneMaterial& other) const { return !(*this == other); }

    // Gives the target this material's fifteen properties without change tracking; the target keeps its own
    // name and dirty flag.
    void CopyPropertiesTo(SceneMaterial& target) const;
    // Takes a file material's properties the same way (the two switches a file material does not have are
    // left as they are).
    void CopyFilePropertiesFrom(const BinModelMaterial& fileMaterial);

private:
    bool m_opacityBlend = false;
    bool m_reverseViewOctant = true;
};
} // namespace Vellum
