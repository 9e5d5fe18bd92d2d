// The mesh factory's ".binmodel" builder: one mesh, bone and geometry per mesh of the file.
#include "engine/basicgraphics/defaultindexstream.h"
#include "engine/basicgraphics/defaultvertexstream.h"
#include "engine/debug/debugreport.h"
#include "engine/mesh/arrayvertexsource.h"
#include "engine/mesh/materialpropertywriter.h"
#include "engine/mesh/memoryindexsource.h"
#include "engine/mesh/meshfactory.h"
#include "engine/renderer/binmodel/binmodelfile.h"
#include "engine/renderer/binmodel/binmodelvertextarget.h"
#include "engine/texture/memoryblocktexturesource.h"
#include "engine/texture/texture2d.h"
#include "engine/texture/texturemanager.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace Vellum
{
namespace
{
// The mesh's diffuse texture, or the placeholder when the file names none or it cannot be loaded as a 2D
// texture (then logged).
SmartPtr<Texture2D> DiffuseTexture(const BinModelFileMesh& fileMesh, const AsciiString& modelName)
{
    const AsciiString& name = fileMesh.m_material.GetDiffuseTexture();
    if (name.Length() == 0)
    {
        return MeshFactory::GetPlaceholderTexture();
    }
    SmartPtr<Texture2D> texture = Texture2D::Cast(TextureManager::GetInstance().Load(name.c_str()));
    if (!texture)
    {
        DEBUG_LOG("MeshFactory::BuildModel> '%s': mesh '%s' draws untextured: '%s' is not a 2D texture",
                  modelName.c_str(), fileMesh.m_name.c_str(), name.c_str());
        return MeshFactory::GetPlaceholderTexture();
    }
    return texture;
}

// The material group of the mesh, filled from the file's material.
SmartPtr<SharedEffectProperties> MaterialGroup(Mesh& mesh, const BinModelFileMesh& fileMesh,
                                               const SmartPtr<Texture2D>& texture, MaterialPropertyWriter& writer)
{
    const BinModelMaterial& material = fileMesh.m_material;
    const EffectPropertyDefinition* definitions = MeshFactory::GetMaterialPropertyDefinitions();
    Mesh::SharedPropsInfo* info = mesh.AddSharedProps(material.GetName(), definitions,
                                                      definitions + MeshFactory::kMaterialPropertyCount);
    writer.Init(info->props);
    SharedEffectProperties& group = *info->props;
    group.SetProperty("IsLit", false);
    group.SetProperty("Ambience", Vector3(0.0f, 0.0f, 0.0f));
    group.SetProperty("Diffuse", Vector3(1.0f, 1.0f, 1.0f));
    group.SetProperty("Specular", Vector3(0.0f, 0.0f, 0.0f));
    group.SetProperty("SpecularStrength", 1.0f);
    if (material.GetDiffuseTexture().Length() != 0)
    {
        group.SetProperty("DiffuseMap", texture);
        info->AddTexture(material.GetDiffuseTexture(), AsciiString());
    }
    writer.SetAmbientLevel(material.GetAmbientLevel());
    writer.SetSpecularLevel(material.GetSpecularLevel());
    // The file's gloss percentage as stored.
    writer.SetGloss(material.GetGlossLevel() * 100.0f);
    writer.SetAlpha(material.IsAlphaBlend() ? 1.0f : 0.0f);
    writer.SetSpecular(material.GetSpecularColour());
    writer.SetDiffuse(material.GetDiffuseColour());
    writer.SetAmbient(material.GetAmbientColour());
    return info->props;
}

// The mesh's vertices in the factory's layout: colours scaled to 0 to 255 and capped there.
MeshVertexList FactoryVertices(const std::vector<BinModelVertex>& source)
{
    MeshVertexList vertices(source.size());
    for (size_t i = 0; i < source.size(); ++i)
    {
        const BinModelVertex& in = source[i];
        MeshVertex& out = vertices[i];
        out.position[0] = in.position.x;
        out.position[1] = in.position.y;
        out.position[2] = in.position.z;
        out.normal[0] = in.normal.x;
        out.normal[1] = in.normal.y;
        out.normal[2] = in.normal.z;
        out.uv[0] = in.texCoord.x;
        out.uv[1] = in.texCoord.y;
        const float colour[4] = {in.colour.x, in.colour.y, in.colour.z, in.colour.w};
        for (int c = 0; c < 4; ++c)
        {
            out.colour[c] = std::min(colour[c] * 255.0f, 255.0f);
        }
    }
    return vertices;
}

// The factory's vertices of each mesh, filled by a load straight from the file's records.
class FactoryVertexTarget : public BinModelVertexTarget
{
public:
    float* VerticesFor(u32 mesh, u32 count) override
    {
        if (mesh >= m_meshes.size())
        {
            m_meshes.resize(mesh + 1);
        }
        MeshVertexList& vertices = m_meshes[mesh];
        vertices.resize(count);
        static_assert(sizeof(MeshVertex) == 12 * sizeof(float));
        return vertices.empty() ? nullptr : vertices[0].position;
    }

    // The vertices of every mesh, one list each (empty for a mesh the load gave none).
    std::vector<MeshVertexList> TakeMeshes(u32 meshCount)
    {
        m_meshes.resize(meshCount);
        return std::move(m_meshes);
    }

private:
    std::vector<MeshVertexList> m_meshes;
};

u32 HashVertex(const MeshVertex& vertex)
{
    u32 words[sizeof(MeshVertex) / 4];
    std::memcpy(words, &vertex, sizeof(words));
    u32 hash = 2166136261u;
    for (u32 word : words)
    {
        hash = (hash ^ word) * 16777619u;
        hash ^= hash >> 15;
    }
    return hash;
}

// The first indexCount corners of the list as the triangle list's indices into its distinct vertices: a
// corner whose 48 bytes equal an earlier corner's (the corners neighbouring triangles share) names that
// corner's vertex, and vertices keeps one of each, in the order they first come. The GPU then transforms a
// shared vertex once per draw instead of once per corner, and draws the same corners in the same order.
// Corners are compared bit for bit: 0 and -0 stay apart. Corners past the last whole triangle are dropped.
u16* ShareCorners(MeshVertexList& vertices, u32 indexCount)
{
    u16* indices = new u16[indexCount];
    u32 capacity = 16;
    while (capacity < indexCount * 2)
    {
        capacity *= 2;
    }
    // Each slot holds a kept vertex's index plus one, 0 when free.
    std::vector<u32> slots(capacity, 0);
    u32 kept = 0;
    for (u32 corner = 0; corner < indexCount; ++corner)
    {
        const MeshVertex& vertex = vertices[corner];
        u32 slot = HashVertex(vertex) & (capacity - 1);
        while (slots[slot] != 0 && std::memcmp(&vertices[slots[slot] - 1], &vertex, sizeof(MeshVertex)) != 0)
        {
            slot = (slot + 1) & (capacity - 1);
        }
        if (slots[slot] == 0)
        {
            // Kept vertices fill the list's front, never past the corner being read.
            vertices[kept] = vertex;
            slots[slot] = ++kept;
        }
        indices[corner] = u16(slots[slot] - 1);
    }
    vertices.resize(kept);
    vertices.shrink_to_fit();
    return indices;
}

// One triangle-list geometry over the mesh's whole triangles, below parent; null (logged) when a source is
// refused.
SmartPtr<Geometry> TriangleGeometry(MeshVertexList vertices, const SmartPtr<EffectGroup>& group,
                                    const SmartPtr<SharedEffectProperties>& parent,
                                    const SmartPtr<Texture2D>& texture)
{
    const u32 indexCount = u32(vertices.size() / 3) * 3;
    u16* indices = ShareCorners(vertices, indexCount);
    SmartPtr<IIndexSource> indexSource = MemoryIndexSource::Create(indices, indexCount, 2, Primitive::Triangles);
    SmartPtr<IVertexSource> vertexSource =
        ArrayVertexSource::Create(std::move(vertices), MeshFactory::GetDefaultVertexLayout());
    if (!indexSource || !vertexSource)
    {
        return SmartPtr<Geometry>();
    }
    SmartPtr<GeometryBinding> binding = MakeSmartPtr(new GeometryBinding());
    binding->SetEffectGroup(group);
    binding->SetIndexStream(MakeSmartPtr(new DefaultIndexStream(indexSource)));
    binding->AddVertexStream(MakeSmartPtr(new DefaultVertexStream(vertexSource)));
    SmartPtr<Geometry> geometry = MakeSmartPtr(new Geometry(binding, parent));
    geometry->SetEffectIndex(0);
    // The unlit program samples its own texture slot: the material's texture, or white.
    if (EffectProperty* sampler = geometry->GetPropertySet()->FindProperty("diffusetexture"))
    {
        sampler->SetValue(texture);
    }
    return geometry;
}

// The bone of mesh index m, named after the mesh. Meshes find their bones by name, so a name an earlier
// bone already has is made unique with "#<m>" (logged); otherwise the mesh would follow the other bone.
Skeleton::Bone MeshBone(const BinModelFileMesh& fileMesh, u32 m, const std::vector<Skeleton::Bone>& earlier,
                        const AsciiString& modelName)
{
    Skeleton::Bone bone;
    bone.name = fileMesh.m_name;
    for (const Skeleton::Bone& other : earlier)
    {
        if (other.name == bone.name)
        {
            bone.name = fileMesh.m_name + AsciiString(("#" + std::to_string(m)).c_str());
            DEBUG_LOG("MeshFactory::BuildModel> '%s': mesh %u repeats the name '%s'; its bone is '%s'",
                      modelName.c_str(), m, fileMesh.m_name.c_str(), bone.name.c_str());
            break;
        }
    }
    bone.parent = -1;
    const float* t = fileMesh.m_transform;
    bone.scaleShear = Matrix33(t[0], t[1], t[2], t[3], t[4], t[5], t[6], t[7], t[8]);
    bone.translation = Vector3(t[9], t[10], t[11]);
    return bone;
}
} // namespace

SmartPtr<Texture2D> MeshFactory::GetPlaceholderTexture()
{
    static const u8 kWhite[4] = {255, 255, 255, 255};
    const TextureInfo info(TextureInfo::TT_2D, TextureInfo::kFormatRGBA8888, 1, 1, 1, 1);
    SmartPtr<TextureSource> source(new MemoryBlockTextureSource(info, kWhite, sizeof(kWhite), kPlaceholderTextureName));
    return Texture2D::Cast(TextureManager::GetInstance().LoadFromSource(kPlaceholderTextureName, source));
}

SmartPtr<Model> MeshFactory::LoadBinModel(const AsciiString& path)
{
    // The model draws every mesh with one index list of its own: the file's centres and sorted lists
    // would be built only to be thrown away.
    // The file's vertices go straight into the streams' layout.
    FactoryVertexTarget target;
    const std::unique_ptr<BinModelFile> file =
        BinModelFile::Load(path.c_str(), BinModelFile::SortedLists::Skip, &target);
    if (!file)
    {
        return SmartPtr<Model>();
    }
    return BuildModel(*file, target.TakeMeshes(file->GetMeshCount()), path);
}

SmartPtr<Model> MeshFactory::LoadBinModelFromMemory(const void* data, u32 size, const AsciiString& name)
{
    FactoryVertexTarget target;
    const std::unique_ptr<BinModelFile> file =
        BinModelFile::LoadFromMemory(data, size, name, BinModelFile::SortedLists::Skip, &target);
    if (!file)
    {
        return SmartPtr<Model>();
    }
    return BuildModel(*file, target.TakeMeshes(file->GetMeshCount()), name);
}

SmartPtr<Model> MeshFactory::BuildModel(const BinModelFile& file, const AsciiString& name)
{
    std::vector<MeshVertexList> vertices;
    vertices.reserve(file.GetMeshCount());
    for (u32 m = 0; m < file.GetMeshCount(); ++m)
    {
        vertices.push_back(FactoryVertices(file.GetMesh(m)->m_vertices));
    }
    return BuildModel(file, std::move(vertices), name);
}

SmartPtr<Model> MeshFactory::BuildModel(const BinModelFile& file, std::vector<MeshVertexList> vertices,
                                        const AsciiString& name)
{
    if (vertices.size() != file.GetMeshCount())
    {
        DEBUG_LOG("MeshFactory::BuildModel> '%s': %zu vertex lists for %u meshes", name.c_str(), vertices.size(),
                  file.GetMeshCount());
        return SmartPtr<Model>();
    }
    for (u32 m = 0; m < file.GetMeshCount(); ++m)
    {
        if (vertices[m].size() > BinModelFileMesh::kMaxVertices)
        {
            DEBUG_LOG("MeshFactory::BuildModel> '%s': mesh '%s' holds %zu vertices, more than 16-bit indices reach",
                      name.c_str(), file.GetMesh(m)->m_name.c_str(), vertices[m].size());
            return SmartPtr<Model>();
        }
    }
    const SmartPtr<EffectGroup> group = GetDefaultEffectGroup(GetDefaultVertexLayout());
    if (!group)
    {
        DEBUG_LOG("MeshFactory::BuildModel> '%s': no effect to draw with", name.c_str());
        return SmartPtr<Model>();
    }

    SmartPtr<Model> model = MakeSmartPtr(new Model(name));
    std::vector<Skeleton::Bone> bones;
    MaterialPropertyWriter writer;
    for (u32 m = 0; m < file.GetMeshCount(); ++m)
    {
        const BinModelFileMesh& fileMesh = *file.GetMesh(m);
        SmartPtr<Mesh> mesh = MakeSmartPtr(new Mesh(nullptr, fileMesh.m_name));
        bones.push_back(MeshBone(fileMesh, m, bones, name));
        Mesh::BoneBinding binding;
        binding.boneName = bones.back().name;
        if (!fileMesh.m_bounds.IsEmpty())
        {
            binding.boundsMin = fileMesh.m_bounds.min;
            binding.boundsMax = fileMesh.m_bounds.max;
        }
        binding.boneIndex = s32(m);
        mesh->SetBoneBindings(&binding, 1);

        const SmartPtr<Texture2D> texture = DiffuseTexture(fileMesh, name);
        const SmartPtr<SharedEffectProperties> material = MaterialGroup(*mesh, fileMesh, texture, writer);
        if (vertices[m].size() >= 3)
        {
            SmartPtr<Geometry> geometry = TriangleGeometry(std::move(vertices[m]), group, material, texture);
            if (!geometry)
            {
                DEBUG_LOG("MeshFactory::BuildModel> '%s': the streams of mesh '%s' cannot be made", name.c_str(),
                          fileMesh.m_name.c_str());
                return SmartPtr<Model>();
            }
            mesh->AddGeometry(geometry);
        }
        model->AddMesh(mesh);
    }
    Skeleton skeleton;
    if (!skeleton.SetBones(bones))
    {
        return SmartPtr<Model>();
    }
    model->SetSkeleton(skeleton);
    return model;
}
} // namespace Vellum
