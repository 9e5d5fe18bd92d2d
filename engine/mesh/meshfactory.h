// Turns model files into drawable models: a ".binmodel" file becomes a Model with one mesh and one bone per
// mesh of the file, GPU vertex and index streams over the factory's 48-byte vertices, the default unlit
// effect, and the material as a group of shared effect properties.
#pragma once

#include "engine/basicgraphics/effectgroup.h"
#include "engine/basicgraphics/effectpropertydefinition.h"
#include "engine/basicgraphics/vertexelement.h"
#include "engine/mesh/model.h"

#include <vector>

namespace Vellum
{
class BinModelFile;

// Keeps no state between calls besides the default vertex layout and effect group, made on first use and
// kept until exit. Main (render) thread only; building a model needs a current GL context for the effect.
class MeshFactory
{
public:
    // The effect every factory-built geometry draws with.
    static constexpr const char* kDefaultEffectName = "shaders/gles2/common/gles1_vertex_unlit";
    // The shared texture that stands in for a missing or unreadable diffuse texture: one white texel, so
    // the mesh draws in its vertex colours.
    static constexpr const char* kPlaceholderTextureName = "meshfactory/white";
    // The properties of a material group, in declaration order: "DiffuseMap" (2D texture), "UVWOffset"
    // (three 3-vectors), "Alpha" (float), "Ambience", "Diffuse", "SelfIllum", "Specular" (3-vectors),
    // "SpecularStrength" (float), "IsLit" (bool).
    static constexpr u32 kMaterialPropertyCount = 9;

    // Called by the model cache when it starts; nothing to prepare.
    static void Init() {}

    // "Position" 3 floats at byte 0, "Normal" 3 at 12, "TexCoord0" 2 at 24, "Diffuse" 4 at 32: the layout
    // of MeshVertex (48 bytes).
    static const std::vector<VertexElement>& GetDefaultVertexLayout();
    // The group holding the default effect, loaded through the effect cache on every call (a cache hit after
    // the first). layout is not consulted. Null, reported, when the effect cannot be loaded.
    static SmartPtr<EffectGroup> GetDefaultEffectGroup(const std::vector<VertexElement>& layout);
    // The nine material property definitions (kMaterialPropertyCount of them).
    static const EffectPropertyDefinition* GetMaterialPropertyDefinitions();

    // Reads the ".binmodel" file at path (through the mounted file systems) and builds its model, named by
    // the path. Null without a message when the file is missing or unreadable; null with a logged reason
    // when its contents are refused or the model cannot be built.
    static SmartPtr<Model> LoadBinModel(const AsciiString& path);
    // Builds the model of a bin model file in memory, named name. Each mesh gets bone i (its name, its
    // "matrix0" placement, no parent; a repeated name gets "#i" appended, since meshes find their bones by
    // name), a binding to it with the mesh's box, and, unless it is empty, one
    // geometry: its vertices drawn as a triangle list in order, below its material group. A texture that
    // cannot be loaded is replaced by the white placeholder. Null with a logged reason (nothing built) when a
    // mesh holds more than 65,535 vertices, or the default effect or a stream source cannot be made.
    static SmartPtr<Model> BuildModel(const BinModelFile& file, const AsciiString& name);
};
} // namespace Vellum
