// Meshes: construction, bone bindings, the draw with its transform properties, and the bounds.
#include "engine/mesh/mesh.h"

#include "engine/debug/debugreport.h"
#include "engine/display/matrixstack.h"
#include "engine/mesh/skeleton.h"

namespace Vellum
{
namespace
{
// Keeps a mesh's four transform properties current and draws its geometries with them. The
// constructor creates the property set and caches raw handles into it, which Draw then writes
// before any geometry is drawn. Bone bindings carry names until BindSkeleton turns them into
// indices; the matrix getters go through BoundBone, so an unresolved bone yields the identity.
// Draw uses the skinning matrix of a single bone, while GetBounds moves each binding's box by the
// global matrix.
const char* const kWorld = "World";
const char* const kView = "SceneCamera.View";
const char* const kProjection = "SceneCamera.Projection";
const char* const kWorldViewProjection = "WorldViewProjection";

EffectPropertyDefinition MatrixDefinition(const char* name)
{
    return EffectPropertyDefinition(Immutable<std::string>(std::string(name)), EffectPropertyType::Matrix, 1);
}

// The four transform definitions, made once and shared by every mesh.
const EffectPropertyDefinition (&TransformDefinitions())[4]
{
    // Built on the first call, so no other file's static initialisation can reach the array before
    // it exists.
    static const EffectPropertyDefinition s_definitions[4] = {
        MatrixDefinition(kWorld), MatrixDefinition(kView), MatrixDefinition(kProjection),
        MatrixDefinition(kWorldViewProjection)};
    return s_definitions;
}

// Minimum and maximum are tested separately, so the first point put into an inverted box sets
// both: (1, 2, 3) gives a box with both corners at (1, 2, 3).
void Widen(BoundingBox& box, const Vector3& p)
{
    box.min = Vector3(p.x < box.min.x ? p.x : box.min.x, p.y < box.min.y ? p.y : box.min.y,
                      p.z < box.min.z ? p.z : box.min.z);
    box.max = Vector3(p.x > box.max.x ? p.x : box.max.x, p.y > box.max.y ? p.y : box.max.y,
                      p.z > box.max.z ? p.z : box.max.z);
}
} // namespace

Mesh::Mesh(SmartPtr<SharedEffectProperties> parent, const AsciiString& name)
    : m_name(name), m_properties(MakeSmartPtr(new SharedEffectProperties(TransformDefinitions(), parent)))
{
    RefreshPropertyHandles();
}

Mesh::~Mesh()
{
    // Groups and geometries go before the mesh's own set, since the groups' sets hang below it.
    m_sharedProps.clear();
    m_geometries.clear();
    m_properties = nullptr;
}

void Mesh::RefreshPropertyHandles()
{
    m_worldProp = m_properties->FindProperty(kWorld);
    m_viewProp = m_properties->FindProperty(kView);
    m_projectionProp = m_properties->FindProperty(kProjection);
    m_worldViewProjectionProp = m_properties->FindProperty(kWorldViewProjection);
}

void Mesh::SetBoneBindings(const BoneBinding* bindings, u32 boneCount)
{
    DEBUG_ASSERT(boneCount <= kMaxBoneBindings);
    if (bindings == nullptr && boneCount != 0)
    {
        DEBUG_LOG("Mesh::SetBoneBindings> '%s': %u bindings without data; none are kept", m_name.c_str(),
                  boneCount);
        // Old bindings are dropped too, so the mesh does not go on following its former bones.
        m_boneBindings.clear();
        return;
    }
    // Bone indices are copied as given; BindSkeleton has to run after this to resolve the new
    // names.
    m_boneBindings.assign(bindings, bindings + boneCount);
}

void Mesh::AddGeometry(SmartPtr<Geometry> geometry)
{
    if (!geometry)
    {
        DEBUG_LOG("Mesh::AddGeometry> '%s': a null geometry is ignored", m_name.c_str());
        return;
    }
    m_geometries.push_back(std::move(geometry));
}

SmartPtr<Geometry> Mesh::GetGeometry(u32 index) const
{
    DEBUG_ASSERT(index < m_geometries.size());
    return index < m_geometries.size() ? m_geometries[index] : SmartPtr<Geometry>();
}

s32 Mesh::BoundBone(u32 i) const
{
    DEBUG_ASSERT(i < m_boneBindings.size());
    // The skeleton is tested first because binding null leaves old indices in the bindings, so an
    // index alone does not prove that a bone can be read.
    if (m_skeleton == nullptr || i >= m_boneBindings.size())
    {
        return -1;
    }
    return m_boneBindings[i].boneIndex;
}

Matrix44 Mesh::GetLocalBoneMatrix(u32 i) const
{
    const s32 bone = BoundBone(i);
    return bone >= 0 ? m_skeleton->GetLocalMatrix(u32(bone)) : Matrix44::Identity;
}

Matrix44 Mesh::GetGlobalBoneMatrix(u32 i) const
{
    const s32 bone = BoundBone(i);
    return bone >= 0 ? m_skeleton->GetGlobalMatrix(u32(bone)) : Matrix44::Identity;
}

Matrix44 Mesh::GetSkinBoneMatrix(u32 i) const
{
    const s32 bone = BoundBone(i);
    return bone >= 0 ? m_skeleton->GetSkinMatrix(u32(bone)) : Matrix44::Identity;
}

void Mesh::Draw(const Matrix44& world)
{
    if (m_boneBindings.size() == 1)
    {
        // With row vectors the left factor acts first: the bone moves the vertex, then world
        // places it. Swapping the factors would apply the bone's motion in world space.
        m_worldProp->SetValue(GetSkinBoneMatrix(0) * world);
    }
    else
    {
        // Zero bindings also come here. The flag limits the warning to once per mesh rather than
        // once per frame.
        if (!m_warnedAboutBindings)
        {
            m_warnedAboutBindings = true;
            DEBUG_WARNING("Skinned animations not supported at the moment, expected 1 bone, found %i",
                          int(m_boneBindings.size()));
        }
        m_worldProp->SetValue(world);
    }

    MatrixStack& stacks = MatrixStack::GetInstance();
    const Matrix44& view = stacks.GetTopMatrix(MatrixStack::STACK_VIEW);
    const Matrix44& projection = stacks.GetTopMatrix(MatrixStack::STACK_PROJECTION);
    m_viewProp->SetValue(view);
    m_projectionProp->SetValue(projection);
    if (m_worldViewProjectionProp != nullptr)
    {
        m_worldViewProjectionProp->SetValue(world * view * projection);
    }

    for (const SmartPtr<Geometry>& geometry : m_geometries)
    {
        geometry->Draw();
    }
}

BoundingBox Mesh::GetBounds() const
{
    // Starts inverted, so any ordinary point replaces both ends.
    BoundingBox box{Vector3(1.0e38f, 1.0e38f, 1.0e38f), Vector3(-1.0e38f, -1.0e38f, -1.0e38f)};
    for (u32 i = 0; i < m_boneBindings.size(); ++i)
    {
        // The box is in the bone's own space, so the global matrix is the one that takes it to
        // model space.
        const Matrix44 global = GetGlobalBoneMatrix(i);
        const Vector3& lo = m_boneBindings[i].boundsMin;
        const Vector3& hi = m_boneBindings[i].boundsMax;
        // The three bits of the counter choose the high or low end per axis: corner 5 is binary
        // 101, giving hi.x, lo.y, hi.z. All eight are needed because a rotation can make any of
        // them the extreme one.
        for (u32 corner = 0; corner < 8; ++corner)
        {
            const Vector3 p((corner & 1) != 0 ? hi.x : lo.x, (corner & 2) != 0 ? hi.y : lo.y,
                            (corner & 4) != 0 ? hi.z : lo.z);
            Widen(box, global.TransformPoint(p));
        }
    }
    return box;
}

void Mesh::BindSkeleton(const Skeleton* skeleton)
{
    m_skeleton = skeleton;
    if (skeleton == nullptr)
    {
        return;
    }
    for (BoneBinding& binding : m_boneBindings)
    {
        // A name the skeleton lacks stores -1, which replaces an index left from an earlier
        // skeleton.
        binding.boneIndex = skeleton->FindBone(binding.boneName);
    }
}

void Mesh::BindBoneTrack(const AsciiString&, const AsciiString&, std::vector<AnimBindings::Vector::Binding>&)
{
}
} // namespace Vellum
