// The mesh factory's readers of mesh resource files: model, skeleton, mesh with its materials and
// geometries, index and vertex records.
#include "engine/basicgraphics/defaultindexstream.h"
#include "engine/basicgraphics/defaultvertexstream.h"
#include "engine/basicgraphics/effectcache.h"
#include "engine/basicgraphics/effectproperties.h"
#include "engine/containers/vector2.h"
#include "engine/containers/vector4.h"
#include "engine/debug/debugreport.h"
#include "engine/file/pathutil.h"
#include "engine/file/structures/resourcedata.h"
#include "engine/mesh/memoryindexsource.h"
#include "engine/mesh/meshfactory.h"
#include "engine/mesh/nonindexedstream.h"
#include "engine/mesh/packedvertexsource.h"
#include "engine/texture/texture2d.h"
#include "engine/texture/texturemanager.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>

namespace Vellum
{
namespace
{
// Property-list tags and the payload each carries.
constexpr u32 kTagEnd = 0;
// Apart from kTagEnd, which stands alone, an entry is laid out as tag, count, property name and
// payload. For this tag the count is read but not used.
constexpr u32 kTagFileName = 8; // a string
constexpr u32 kTagFloats = 10;  // count floats, at least one
constexpr u32 kTagUInts = 19;   // count u32 values, at least one
// ReadPropertyList treats both integer tags alike.
constexpr u32 kTagUInts2 = 20;  // the same

// The primitive type of the high four bits of an index layout byte; -1 for an unknown value.
s32 LayoutPrimitive(u32 arrangement)
{
    // Unknown values yield -1 instead of a default type, so the caller can log them before it
    // falls back to a triangle strip.
    switch (arrangement)
    {
    case 1:
        return Primitive::TriangleStrip;
    case 2:
        return Primitive::Triangles;
    case 3:
        return Primitive::TriangleFan;
    case 4:
        return Primitive::LineStrip;
    case 5:
        return Primitive::Lines;
    case 6:
        return Primitive::Points;
    default:
        return -1;
    }
}

// An index record as read: its primitive type and, when it holds indices, their source.
struct IndexRecord
{
    // Stays false until the whole record has been read, so every early return reports a refusal. A
    // null source is an error only together with this flag being false.
    bool valid = false;
    u32 primitiveType = Primitive::TriangleStrip;
    SmartPtr<MemoryIndexSource> source; // null: the vertices are drawn in order
};

// Shared by ReadIndexStream and ReadGeometry. It returns the concrete source rather than a stream,
// because ReadGeometry has to look at the index values before it builds one.
IndexRecord ReadIndexRecord(ResourceData& data)
{
    IndexRecord record;
    // One byte carries both codes. For example 0x21 splits into 2, a triangle list, and 1, u16
    // indices; 0x40 is a line strip drawn without indices.
    const u32 layout = data.ReadU8();
    const s32 primitive = LayoutPrimitive(layout >> 4);
    if (primitive < 0)
    {
        DEBUG_LOG(
            "MeshFactory::ReadIndexStream> Unknown index buffer layout %u, defaulting to triangle strips",
            layout >> 4);
    }
    record.primitiveType = primitive < 0 ? u32(Primitive::TriangleStrip) : u32(primitive);
    const u32 sizeCode = layout & 0xF;
    if (sizeCode == 1 || sizeCode == 2)
    {
        const u32 count = data.ReadU32();
        const u32 elementSize = sizeCode == 1 ? 2 : 4;
        // The product is taken in 64 bits so a large count cannot wrap past the check below:
        // 0x80000001 indices of 4 bytes would come out as 4 bytes in 32 bits. The check runs
        // before the allocation, so a damaged count never decides how much memory is asked for.
        const u64 bytes = u64(count) * elementSize;
        if (data.ReadError() || bytes > data.GetDataSize() - data.GetReadPosition())
        {
            DEBUG_LOG("MeshFactory::ReadIndexStream> %u indices of %u bytes run past the record", count,
                      elementSize);
            return record;
        }
        // Allocated as the element's own type, which gives the buffer that type's alignment
        // although it is filled as bytes. Create receives the buffer and it is not freed here.
        u8* indices =
            elementSize == 2 ? reinterpret_cast<u8*>(new u16[count]) : reinterpret_cast<u8*>(new u32[count]);
        data.ReadBytes(indices, u32(bytes));
        record.source = MemoryIndexSource::Create(indices, count, elementSize, record.primitiveType);
        // Create turned the indices down; valid is still false, so the caller sees a refusal and
        // not a record without indices.
        if (!record.source)
        {
            return record;
        }
    }
    else if (sizeCode != 0)
    {
        DEBUG_LOG("MeshFactory::ReadIndexStream> Unknown index element size code %u, drawing without indices",
                  sizeCode);
    }
    // The error state belongs to data as a whole, so this also catches a failed read made before
    // this function, such as the material number ReadGeometry reads first.
    record.valid = !data.ReadError();
    return record;
}

// Whether name, read from a model, stays inside the mounts: not empty, no leading separator, no ".." part.
// Checked both as written and normalised (normalising drops a leading separator and folds "x\..").
bool IsContainedName(const AsciiString& name)
{
    if (name.IsEmpty())
    {
        return false;
    }
    const char first = name.c_str()[0];
    if (first == '/' || first == '\\')
    {
        return false;
    }
    const AsciiString separators[2] = {AsciiString("\\"), AsciiString("/")};
    // Whole parts are compared, so "maps/../x" is refused while "maps..old/x" passes. Both
    // separators count, whichever one the name was written with.
    for (const AsciiString& part : SplitString(name, separators, 2, false))
    {
        if (part == AsciiString(".."))
        {
            return false;
        }
    }
    return true;
}

// The cast to unsigned char below is required: std::tolower is undefined for negative values other
// than EOF, which a plain char above 127 can give.
AsciiString ToLower(const AsciiString& text)
{
    std::string lower(text.c_str(), text.Length());
    for (char& c : lower)
    {
        c = char(std::tolower(static_cast<unsigned char>(c)));
    }
    return AsciiString(lower.c_str(), u32(lower.size()));
}

// The three or two letters after the last '.', lower-cased; empty without a dot.
std::string ExtensionOf(const AsciiString& name)
{
    const std::string text(name.c_str(), name.Length());
    const size_t dot = text.rfind('.');
    if (dot == std::string::npos)
    {
        return std::string();
    }
    std::string extension = text.substr(dot + 1);
    for (char& c : extension)
    {
        c = char(std::tolower(static_cast<unsigned char>(c)));
    }
    return extension;
}

// The lowest byte becomes x, the next y, the third z, and the top byte is ignored. For example
// 0x0000FF80 gives about (0.502, 1, 0).
Vector3 UnpackColour(u32 colour)
{
    return Vector3(float(colour & 0xFF) / 255.0f, float((colour >> 8) & 0xFF) / 255.0f,
                   float((colour >> 16) & 0xFF) / 255.0f);
}

// A material record: the fields the mesh reader uses.
struct MaterialRecord
{
    AsciiString name;
    // Null when the record names no texture or the texture did not load; neither case refuses the
    // material.
    SmartPtr<Texture2D> texture;
    AsciiString textureKey;
    u32 colours[4] = {0, 0, 0, 0};
    float specularStrength = 0.0f;
    // The material's property list, or null when it has none. Nothing here deletes it, and
    // ReadMesh reads it before going on to the next material.
    ResourceData* properties = nullptr;
};

// Loads the texture of a name read from a model below the resource file's folder; null (logged) when the
// name leaves the mounts or no 2D texture comes back.
SmartPtr<Texture2D> LoadModelTexture(const AsciiString& folder, const AsciiString& name)
{
    SmartPtr<Texture> texture = TextureManager::GetInstance().Load(CombinePath(folder, name).c_str());
    return Texture2D::Cast(texture);
}

// Fills record in the order the data is stored, so the reads must not be rearranged. False means
// the record is damaged or its texture name is refused; a record without a texture child is
// accepted.
bool ReadMaterialRecord(ResourceData& data, MaterialRecord& record)
{
    record.name = data.ReadString();
    if (ResourceData* texture = data.ReadChild())
    {
        record.textureKey = texture->ReadString();
        const AsciiString written = texture->ReadString();
        const AsciiString fileName = NormalisePath(written);
        // An empty name is allowed and means no texture. A name that was written but normalises to
        // nothing is refused, because IsContainedName turns down empty names.
        if (texture->ReadError() ||
            (!written.IsEmpty() && !(IsContainedName(written) && IsContainedName(fileName))))
        {
            DEBUG_LOG(
                "MeshFactory::ReadMaterialRecord> Material '%s': its texture record is damaged or names "
                "a file outside the mounts",
                record.name.c_str());
            return false;
        }
        if (!fileName.IsEmpty())
        {
            record.texture = LoadModelTexture(data.GetFolder(), fileName);
        }
    }
    for (u32& colour : record.colours)
    {
        colour = data.ReadU32();
    }
    record.colours[0] |= 0xFF;
    // The strength is stored as the bits of a float, so it is copied bit for bit rather than
    // converted from an integer.
    u32 strength = data.ReadU32();
    std::memcpy(&record.specularStrength, &strength, sizeof(strength));
    record.properties = data.ReadChild();
    return !data.ReadError();
}

// Reads a u32 and keeps its bits as a float: 0x3F800000 becomes 1.0. A conversion would give
// 1065353216 instead. Failure shows only in data's error state, which callers check after a run of
// reads.
float ReadFloat(ResourceData& data)
{
    const u32 bits = data.ReadU32();
    float value = 0.0f;
    std::memcpy(&value, &bits, sizeof(value));
    return value;
}

// Declares one property named name of type in the material's group and returns the group's set.
SmartPtr<SharedEffectProperties> DeclareProperty(Mesh& mesh, const AsciiString& group,
                                                 const AsciiString& name, u32 type)
{
    // The definition is a local passed as a range of one, so its address is good only for the
    // duration of the call.
    const EffectPropertyDefinition definition(Immutable<std::string>(std::string(name.c_str())), type, 1);
    return mesh.AddSharedProps(group, &definition, &definition + 1)->props;
}

// Sets a float or vector property from values (at least one).
void SetValues(SharedEffectProperties& props, const char* name, const std::vector<float>& v)
{
    // Must choose the same type as VectorType does for the same count, since the property was
    // declared with that type. From four values on, the first four are used and the rest are
    // ignored.
    if (v.size() == 1)
    {
        props.SetProperty(name, v[0]);
    }
    else if (v.size() == 2)
    {
        props.SetProperty(name, Vector2(v[0], v[1]));
    }
    else if (v.size() == 3)
    {
        props.SetProperty(name, Vector3(v[0], v[1], v[2]));
    }
    else
    {
        props.SetProperty(name, Vector4(v[0], v[1], v[2], v[3]));
    }
}

// Picks the declared type for a list of count values: 2 gives Vector2, 3 gives Vector3, and 4 or
// more give Vector4.
u32 VectorType(size_t count)
{
    return count <= 1   ? EffectPropertyType::Float
           : count == 2 ? EffectPropertyType::Vector2
           : count == 3 ? EffectPropertyType::Vector3
                        : EffectPropertyType::Vector4;
}

// One material of a mesh while it is read.
struct MaterialState
{
    // Null when the material has effects but its list declared no property; ReadGeometry then
    // falls back to the mesh's own properties.
    SmartPtr<SharedEffectProperties> props;
    // Effects loaded from the property list, in list order. When it is empty the material gets the
    // standard properties and its geometries use the default effect group.
    std::vector<SmartPtr<Effect>> effects;
    SmartPtr<Texture2D> texture; // what the unlit program samples
};

// Reads the property list of material; false (logged) on damage, an unknown tag or a name outside the
// mounts.
bool ReadPropertyList(ResourceData& list, Mesh& mesh, const MaterialRecord& record, MaterialState& state)
{
    // Leaves only at an end tag or on a refusal. Properties declared before a refusal stay on the
    // mesh, which does no harm to callers because ReadMesh then drops the whole mesh.
    for (;;)
    {
        const u32 tag = list.ReadU32();
        if (list.ReadError())
        {
            DEBUG_LOG("MeshFactory::ReadMesh> Material '%s': its property list has no end",
                      record.name.c_str());
            return false;
        }
        if (tag == kTagEnd)
        {
            return true;
        }
        // Read for every tag other than the end tag, before the tag is examined, because count and
        // name have the same place in each entry.
        const u32 count = list.ReadU32();
        const AsciiString name = list.ReadString();
        if (tag == kTagFileName)
        {
            const AsciiString written = list.ReadString();
            const AsciiString fileName = ToLower(NormalisePath(written));
            if (list.ReadError() || !IsContainedName(written) || !IsContainedName(fileName))
            {
                DEBUG_LOG(
                    "MeshFactory::ReadMesh> Material '%s': property '%s' names no file inside the mounts",
                    record.name.c_str(), name.c_str());
                return false;
            }
            DEBUG_LOG("%s : %s", name.c_str(), fileName.c_str());
            const std::string extension = ExtensionOf(fileName);
            // Only the first letters are compared, so a longer extension starting with them is
            // accepted as well. A file with any other extension is passed over without refusing
            // the material.
            if (extension.compare(0, 3, "tga") == 0 || extension.compare(0, 3, "bmp") == 0 ||
                extension.compare(0, 3, "tex") == 0)
            {
                const EffectPropertyDefinition definition(Immutable<std::string>(std::string(name.c_str())),
                                                          EffectPropertyType::Texture2DRef, 1);
                Mesh::SharedPropsInfo* info = mesh.AddSharedProps(record.name, &definition, &definition + 1);
                state.props = info->props;
                info->AddTexture(fileName, AsciiString());
                // When the texture does not load, the property stays declared without a value and
                // state.texture keeps what it had. When several load, the last one is what the
                // unlit program samples.
                if (SmartPtr<Texture2D> texture = LoadModelTexture(list.GetFolder(), fileName))
                {
                    state.props->SetProperty(name.c_str(), texture);
                    state.texture = texture;
                }
            }
            else if (extension.compare(0, 2, "fx") == 0)
            {
                // An effect that does not load is left out rather than refusing the material. If
                // none loads, ReadMesh gives the material the standard properties.
                if (SmartPtr<Effect> effect =
                        GetEffectCache().Get(CombinePath(list.GetFolder(), fileName), false))
                {
                    state.effects.push_back(effect);
                }
            }
        }
        else if (tag == kTagFloats || tag == kTagUInts || tag == kTagUInts2)
        {
            // A count of 0 still carries one value in the data. Reading none would leave the
            // position on that value, and it would be taken for the next tag.
            const u32 valueCount = count == 0 ? 1 : count;
            // Checked before the vector is sized, so a damaged count cannot request more memory
            // than the list could fill. All three tags use 4 bytes a value.
            if (u64(valueCount) * 4 > list.GetDataSize() - list.GetReadPosition())
            {
                DEBUG_LOG("MeshFactory::ReadMesh> Material '%s': property '%s' runs past its list",
                          record.name.c_str(), name.c_str());
                return false;
            }
            std::vector<float> values(valueCount);
            for (float& value : values)
            {
                // Integers are converted by value: the three integers 1, 2, 3 become Vector3(1, 2,
                // 3). Every value is read, even those SetValues will not use, so the position ends
                // on the next tag.
                value = tag == kTagFloats ? ReadFloat(list) : float(list.ReadU32());
            }
            // A lone integer is declared as Raw and is given no value here, while a lone float is
            // declared as Float and set.
            const bool declaredRaw = tag != kTagFloats && valueCount == 1;
            state.props =
                DeclareProperty(mesh, record.name, name,
                                declaredRaw ? u32(EffectPropertyType::Raw) : VectorType(values.size()));
            if (!declaredRaw)
            {
                SetValues(*state.props, name.c_str(), values);
            }
        }
        else
        {
            DEBUG_LOG("MeshFactory::ReadMesh> Material '%s': property tag %u is not known",
                      record.name.c_str(), tag);
            // The payload of an unknown tag has no known length, so it cannot be skipped to reach
            // the next entry.
            return false;
        }
    }
}

// The nine standard properties of a material without effects.
void DeclareStandardProperties(Mesh& mesh, const MaterialRecord& record, MaterialState& state)
{
    const EffectPropertyDefinition* definitions = MeshFactory::GetMaterialPropertyDefinitions();
    // Uses the material's name as the group name, the same one ReadPropertyList declares its
    // properties under.
    Mesh::SharedPropsInfo* info =
        mesh.AddSharedProps(record.name, definitions, definitions + MeshFactory::kMaterialPropertyCount);
    state.props = info->props;
    SharedEffectProperties& props = *state.props;
    props.SetProperty("IsLit", false);
    props.SetProperty("Ambience", UnpackColour(record.colours[0]));
    props.SetProperty("Diffuse", UnpackColour(record.colours[1]));
    props.SetProperty("Specular", UnpackColour(record.colours[3]));
    props.SetProperty("SpecularStrength", record.specularStrength);
    props.SetProperty("DiffuseMap", record.texture);
    // Replaces the texture only when the record has one, so a texture found in the property list
    // is kept otherwise.
    if (record.texture)
    {
        state.texture = record.texture;
    }
    if (!record.textureKey.IsEmpty())
    {
        info->AddTexture(record.textureKey, AsciiString());
    }
}

// Reads one geometry record and adds its geometry to mesh; false (logged) when it is refused.
bool ReadGeometry(ResourceData& data, Mesh& mesh, const std::vector<MaterialState>& materials)
{
    // Position of the material in the mesh's list, counted from 0. It is checked only after the
    // indices and vertices have been read.
    const u32 material = data.ReadU16();
    const IndexRecord indices = ReadIndexRecord(data);
    if (!indices.valid)
    {
        return false;
    }
    const SmartPtr<IVertexSource> vertices = MeshFactory::ReadVertexSource(data);
    if (!vertices)
    {
        return false;
    }
    if (indices.source)
    {
        // The values are read as u16 whatever element size the record had, so this relies on the
        // source handing out 16-bit data.
        const u16* values = static_cast<const u16*>(indices.source->GetData());
        const u32 count = indices.source->GetIndexCount();
        // An empty list is tested first, since max_element would then return the end pointer,
        // which must not be read. The largest valid index is one less than the vertex count: with
        // 4 vertices, 3 passes and 4 is refused.
        if (count != 0 && *std::max_element(values, values + count) >= vertices->GetVertexCount())
        {
            DEBUG_LOG("MeshFactory::ReadMesh> Mesh '%s': an index reaches past its %u vertices",
                      mesh.GetName().c_str(), vertices->GetVertexCount());
            return false;
        }
    }
    // A number past the list is logged but does not refuse the geometry. Every later use of
    // materials[material] depends on this flag.
    const bool ownMaterial = material < materials.size();
    if (!ownMaterial)
    {
        DEBUG_LOG("MeshFactory::ReadMesh> Mesh '%s': a geometry names material %u, past its %zu materials; it "
                  "draws with the mesh's own properties and the default effect",
                  mesh.GetName().c_str(), material, materials.size());
    }
    SmartPtr<SharedEffectProperties> props = ownMaterial ? materials[material].props : mesh.GetProperties();
    if (!props)
    {
        props = mesh.GetProperties();
    }
    // A material's own effects take precedence, and each geometry using them gets a new group. The
    // others share the factory's default group.
    SmartPtr<EffectGroup> group;
    if (ownMaterial && !materials[material].effects.empty())
    {
        group = MakeSmartPtr(new EffectGroup(materials[material].effects));
    }
    else
    {
        group = MeshFactory::GetDefaultEffectGroup(vertices->GetElements());
    }
    if (!group)
    {
        DEBUG_LOG("MeshFactory::ReadMesh> Mesh '%s': no effect to draw with", mesh.GetName().c_str());
        return false;
    }
    SmartPtr<IIndexStream> indexStream;
    if (indices.source)
    {
        indexStream = MakeSmartPtr(new DefaultIndexStream(SmartPtr<IIndexSource>(indices.source)));
    }
    else
    {
        // Without indices the vertices are drawn in stored order, so the primitive type from the
        // layout byte has to be passed on here.
        indexStream = MakeSmartPtr(new NonIndexedStream(indices.primitiveType));
    }
    SmartPtr<GeometryBinding> binding = MakeSmartPtr(new GeometryBinding());
    binding->AddVertexStream(MakeSmartPtr(new DefaultVertexStream(vertices)));
    binding->SetIndexStream(indexStream);
    binding->SetEffectGroup(group);
    SmartPtr<Geometry> geometry = MakeSmartPtr(new Geometry(binding, props));
    geometry->SetEffectIndex(0);
    // The unlit program samples its own texture slot: the material's texture, or white.
    if (EffectProperty* sampler = geometry->GetPropertySet()->FindProperty("diffusetexture"))
    {
        const SmartPtr<Texture2D> texture = ownMaterial ? materials[material].texture : SmartPtr<Texture2D>();
        // Covers a material without a texture as well as a geometry without a material: both
        // sample the white placeholder.
        sampler->SetValue(texture ? texture : MeshFactory::GetPlaceholderTexture());
    }
    mesh.AddGeometry(geometry);
    return true;
}

// Reads name, parent, a 4x4 matrix, translation, rotation and a 3x3 matrix, in that order. Errors
// are checked once at the end, so on false the bone holds unusable values and must be dropped, as
// ReadModel does.
bool ReadBone(ResourceData& data, Skeleton::Bone& bone)
{
    bone.name = data.ReadString();
    // Stored unsigned: 0xFFFFFFFF becomes -1, the value for a bone without a parent.
    bone.parent = s32(data.ReadU32());
    float m[16];
    for (float& value : m)
    {
        value = ReadFloat(data);
    }
    bone.inverseBindPose = Matrix44(m[0], m[1], m[2], m[3], m[4], m[5], m[6], m[7], m[8], m[9], m[10], m[11],
                                    m[12], m[13], m[14], m[15]);
    bone.translation.x = ReadFloat(data);
    bone.translation.y = ReadFloat(data);
    bone.translation.z = ReadFloat(data);
    // Separate statements fix the reading order as x, y, z, w; C++ does not specify the order in
    // which the arguments of a call are evaluated.
    const float x = ReadFloat(data);
    const float y = ReadFloat(data);
    const float z = ReadFloat(data);
    const float w = ReadFloat(data);
    bone.rotation = Quaternion(x, y, z, w);
    for (float& value : m)
    {
        value = 0.0f;
    }
    for (u32 i = 0; i < 9; ++i)
    {
        m[i] = ReadFloat(data);
    }
    bone.scaleShear = Matrix33(m[0], m[1], m[2], m[3], m[4], m[5], m[6], m[7], m[8]);
    return !data.ReadError();
}
} // namespace

SmartPtr<Model> MeshFactory::LoadModel(const AsciiString& path)
{
    ResourceData data(path.c_str());
    // An empty file is reported as a failed load here, before any record is read from it.
    if (!data.IsValid() || data.GetDataSize() == 0)
    {
        DEBUG_LOG("MeshFactory::LoadModel> Failed to load the resource: %s", path.c_str());
        return SmartPtr<Model>();
    }
    SmartPtr<Model> model = ReadModel(data);
    if (!model)
    {
        DEBUG_LOG("MeshFactory::LoadModel> '%s': the model is refused", path.c_str());
    }
    return model;
}

SmartPtr<Model> MeshFactory::ReadModel(ResourceData& data)
{
    const AsciiString name = data.ReadString();
    SmartPtr<Model> model = MakeSmartPtr(new Model(name));
    const u32 boneCount = data.ReadU32();
    std::vector<Skeleton::Bone> bones;
    // The error test ends the loop when the data runs out, so a damaged bone count cannot keep it
    // going. Bones are appended one by one, without reserving memory by that count.
    for (u32 i = 0; i < boneCount && !data.ReadError(); ++i)
    {
        Skeleton::Bone bone;
        if (!ReadBone(data, bone))
        {
            break;
        }
        bones.push_back(bone);
    }
    if (data.ReadError())
    {
        DEBUG_LOG("MeshFactory::ReadModel> Model '%s': its skeleton runs past the record", name.c_str());
        return SmartPtr<Model>();
    }
    Skeleton skeleton;
    // All bones must be present first, because a bone may name a parent that comes later in the
    // list. SetBones refuses missing parents and cycles.
    if (!skeleton.SetBones(bones))
    {
        return SmartPtr<Model>();
    }
    model->SetSkeleton(skeleton);
    const u32 meshCount = data.ReadU32();
    for (u32 i = 0; i < meshCount; ++i)
    {
        // Mesh records follow each other in the same data, so each one must be read to its exact
        // end for the next to start correctly. A refused mesh therefore refuses the model.
        SmartPtr<Mesh> mesh = ReadMesh(data);
        if (!mesh)
        {
            DEBUG_LOG("MeshFactory::ReadModel> Model '%s': mesh %u is refused", name.c_str(), i);
            return SmartPtr<Model>();
        }
        model->AddMesh(mesh);
    }
    // Catches a mesh count that could not be read, in case the loop made no pass and no ReadMesh
    // call noticed the error.
    if (data.ReadError())
    {
        return SmartPtr<Model>();
    }
    return model;
}

SmartPtr<Mesh> MeshFactory::ReadMesh(ResourceData& data)
{
    const AsciiString name = data.ReadString();
    SmartPtr<Mesh> mesh = MakeSmartPtr(new Mesh(nullptr, name));
    const u32 bindingCount = data.ReadU32();
    std::vector<Mesh::BoneBinding> bindings;
    for (u32 i = 0; i < bindingCount && !data.ReadError(); ++i)
    {
        Mesh::BoneBinding binding;
        binding.boneName = data.ReadString();
        binding.boundsMin = Vector3(ReadFloat(data), ReadFloat(data), ReadFloat(data));
        binding.boundsMax = Vector3(ReadFloat(data), ReadFloat(data), ReadFloat(data));
        bindings.push_back(binding);
    }
    if (data.ReadError())
    {
        DEBUG_LOG("MeshFactory::ReadMesh> Mesh '%s': its bone bindings run past the record", name.c_str());
        return SmartPtr<Mesh>();
    }
    // Set even when there are no bindings; the count is then 0 and the pointer must not be read.
    mesh->SetBoneBindings(bindings.data(), u32(bindings.size()));

    const u32 materialCount = data.ReadU32();
    std::vector<MaterialState> materials;
    // Materials must be complete before the geometries: the record stores them first, and
    // geometries refer to them by position in this list.
    for (u32 k = 0; k < materialCount; ++k)
    {
        ResourceData* child = data.ReadChild();
        MaterialRecord record;
        if (child == nullptr || !ReadMaterialRecord(*child, record))
        {
            DEBUG_LOG("MeshFactory::ReadMesh> Mesh '%s': material %u is missing or damaged", name.c_str(), k);
            return SmartPtr<Mesh>();
        }
        MaterialState state;
        if (record.properties != nullptr && !ReadPropertyList(*record.properties, *mesh, record, state))
        {
            return SmartPtr<Mesh>();
        }
        // Also reached when the property list named effects but none of them loaded.
        if (state.effects.empty())
        {
            DeclareStandardProperties(*mesh, record, state);
        }
        // Exactly one entry is added per material, which keeps the positions in line with the
        // numbers the geometries store.
        materials.push_back(state);
    }

    const u32 geometryCount = data.ReadU32();
    for (u32 g = 0; g < geometryCount; ++g)
    {
        ResourceData* child = data.ReadChild();
        // Each geometry has a child record of its own, so its read errors show in the child and
        // reach this function through the result, not through data.
        if (child == nullptr || !ReadGeometry(*child, *mesh, materials))
        {
            DEBUG_LOG("MeshFactory::ReadMesh> Mesh '%s': geometry %u is missing or refused", name.c_str(), g);
            return SmartPtr<Mesh>();
        }
    }
    if (data.ReadError())
    {
        DEBUG_LOG("MeshFactory::ReadMesh> Mesh '%s' runs past its record", name.c_str());
        return SmartPtr<Mesh>();
    }
    return mesh;
}

SmartPtr<IIndexStream> MeshFactory::ReadIndexStream(ResourceData& data)
{
    const IndexRecord record = ReadIndexRecord(data);
    if (!record.valid)
    {
        return SmartPtr<IIndexStream>();
    }
    if (!record.source)
    {
        // A valid record without a source is a normal case: a stream that only carries the
        // primitive type.
        return MakeSmartPtr(new NonIndexedStream(record.primitiveType));
    }
    return MakeSmartPtr(new DefaultIndexStream(SmartPtr<IIndexSource>(record.source)));
}

SmartPtr<IVertexSource> MeshFactory::ReadVertexSource(ResourceData& data)
{
    // The words counted here are read and dropped to bring the position to the format word.
    const u32 skipped = data.ReadU8();
    for (u32 i = 0; i < skipped; ++i)
    {
        data.ReadU32();
    }
    PackedVertexFormat format;
    format.Decode(data.ReadU32());
    const u32 vertexCount = data.ReadU32();
    // Computed in 64 bits so that count times vertex size cannot wrap. Once it is known to fit in
    // the remaining data, the array is allocated.
    const u64 bytes = u64(vertexCount) * format.GetVertexSize();
    if (data.ReadError() || bytes > data.GetDataSize() - data.GetReadPosition())
    {
        DEBUG_LOG("MeshFactory::ReadVertexSource> %u vertices run past the record", vertexCount);
        return SmartPtr<IVertexSource>();
    }
    u8* vertices = new u8[bytes];
    data.ReadBytes(vertices, u32(bytes));
    // Create receives the buffer, which is not freed here, and has the last word on the format:
    // its null result goes straight to the caller as a refusal.
    return PackedVertexSource::Create(vertices, true, vertexCount, format, u32(bytes));
}
} // namespace Vellum
