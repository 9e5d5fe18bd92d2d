// Turns model files into drawable models: a ".binmodel" file becomes a Model with one mesh and one bone per
// mesh of the file, GPU vertex and index streams over the factory's 48-byte vertices, the default unlit
// effect, and the material as a group of shared effect properties.
#pragma once

#include "engine/basicgraphics/effectgroup.h"
#include "engine/basicgraphics/effectpropertydefinition.h"
#include "engine/basicgraphics/vertexelement.h"
#include "engine/mesh/meshvertex.h"
#include "engine/mesh/model.h"

#include <vector>

namespace Vellum
{
class BinModelFile;
class IIndexStream;
class IVertexSource;
class ResourceData;
class Texture2D;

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
    // The white placeholder texture (kPlaceholderTextureName), shared through the texture cache.
    static SmartPtr<Texture2D> GetPlaceholderTexture();
    // The nine material property definitions (kMaterialPropertyCount of them).
    static const EffectPropertyDefinition* GetMaterialPropertyDefinitions();

    // Reads the ".binmodel" file at path (through the mounted file systems) and builds its model, named by
    // the path. Null without a message when the file is missing or unreadable; null with a logged reason
    // when its contents are refused or the model cannot be built.
    // The file's vertices are read straight into the streams' layout: the file's meshes keep none.
    static SmartPtr<Model> LoadBinModel(const AsciiString& path);
    // The same over a ".binmodel" file's bytes in memory (read only during the call); the model is named name.
    static SmartPtr<Model> LoadBinModelFromMemory(const void* data, u32 size, const AsciiString& name);
    // Builds the model of a bin model file in memory, named name. Each mesh gets bone i (its name, its
    // "matrix0" placement, no parent; a repeated name gets "#i" appended, since meshes find their bones by
    // name), a binding to it with the mesh's box, and, unless it is empty, one
    // geometry: its vertices drawn as a triangle list in order, below its material group. A texture that
    // cannot be loaded is replaced by the white placeholder. Null with a logged reason (nothing built) when a
    // mesh holds more than 65,535 vertices, or the default effect or a stream source cannot be made.
    static SmartPtr<Model> BuildModel(const BinModelFile& file, const AsciiString& name);
    // The same with each mesh's vertices already in the factory's layout, one list per mesh of the file (a
    // file loaded with a vertex target keeps none itself); the lists are taken over by the streams.
    static SmartPtr<Model> BuildModel(const BinModelFile& file, std::vector<MeshVertexList> vertices,
                                      const AsciiString& name);

    // Reads the mesh resource file at path (through the mounted file systems): its root node is the model
    // record. The model is named by its record. Null with a logged reason when the file is missing, damaged
    // or refused by one of the readers below.
    static SmartPtr<Model> LoadModel(const AsciiString& path);
    // The readers of the mesh resource records, each reading data from its current position. Each refuses,
    // with a logged reason and null, a record that runs past its data, a reference to no child where one is
    // required, a property-list tag it does not know, a file name that leaves the mounts ("..", a leading
    // separator), indices beyond their vertices and 4-byte indices above 65535.
    //
    // Model record: name, skeleton (bone count, bones), mesh count and the mesh records in place. Bones with
    // a missing parent or a cycle are refused.
    static SmartPtr<Model> ReadModel(ResourceData& data);
    // Mesh record: name, bone bindings, material references, geometry references. Geometries are drawn
    // with the default effect group unless their material names effects; textures are looked up below the
    // resource file's folder.
    static SmartPtr<Mesh> ReadMesh(ResourceData& data);
    // Index record: layout byte (high four bits: 1 triangle strip, 2 triangle list, 3 fan, 4 line strip,
    // 5 lines, 6 points, other values a logged triangle strip; low four bits: 0 no indices, 1 u16, 2 u32,
    // other values logged and read as no indices), then for 1 and 2 the count and the indices. Indices are
    // checked against vertices only by ReadMesh.
    static SmartPtr<IIndexStream> ReadIndexStream(ResourceData& data);
    // Vertex record: a u8 count of u32 words (skipped), the packed vertex-format word, the vertex count and
    // the vertices. A format PackedVertexSource refuses is refused.
    static SmartPtr<IVertexSource> ReadVertexSource(ResourceData& data);
};
} // namespace Vellum
