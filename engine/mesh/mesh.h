// One drawable piece of a model: its geometries drawn in order, the transform properties it writes before
// each draw ("World", "SceneCamera.View", "SceneCamera.Projection", "WorldViewProjection"), the bones of the
// model's skeleton it follows, and named groups of shared properties whose per-texture "UVWOffset" values
// animation tracks drive.
#pragma once

#include "engine/basicgraphics/effectpropertydefinition.h"
#include "engine/basicgraphics/sharedeffectproperties.h"
#include "engine/mesh/imesh.h"

#include <map>
#include <vector>

namespace Vellum
{
// Built once by the mesh factory (constructor, bone bindings, geometries, groups and textures), bound to its
// model's skeleton by Model::AddMesh, then drawn, measured and asked for animation targets. Held through
// SmartPtr<Mesh> by its model. Main (render) thread only.
class Mesh : public IMesh
{
public:
    // A bone of the model's skeleton that the mesh follows, with the mesh part's box in that bone's space.
    struct BoneBinding
    {
        AsciiString boneName;
        Vector3 boundsMin{0.0f, 0.0f, 0.0f};
        Vector3 boundsMax{0.0f, 0.0f, 0.0f};
        // Index in the bound skeleton, -1 when the name is not in it. Written by BindSkeleton.
        s32 boneIndex = -1;
    };

    // The per-texture properties of a group.
    struct TextureProps
    {
        // The texture's UVW offset (three floats) in the group's set or its parents; null when it has none.
        EffectProperty* uvwOffset = nullptr;
    };

    // A named group of shared properties and the textures drawn with them.
    struct SharedPropsInfo
    {
        // The group's set; its parent chain ends at the mesh's own set.
        SmartPtr<SharedEffectProperties> props;
        std::map<AsciiString, TextureProps> textures;

        // Records the texture and looks up its UVW offset: "<prefix>.UVWOffset", or "UVWOffset" for an empty
        // prefix. A failed look-up records null.
        void AddTexture(const AsciiString& textureName, const AsciiString& prefix);
    };

    // Bindings beyond this are kept but point at a fault in the data (a mesh follows one bone to be drawn).
    static constexpr u32 kMaxBoneBindings = 8;

    // Names the mesh and builds its own set of the four transform properties below parent (may be null);
    // names the parent chain already holds are served by the parent.
    Mesh(SmartPtr<SharedEffectProperties> parent, const AsciiString& name);
    ~Mesh() override;
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    // Replaces the bindings with a copy of [bindings, bindings + boneCount). More than kMaxBoneBindings is
    // reported and stored whole.
    void SetBoneBindings(const BoneBinding* bindings, u32 boneCount);
    const std::vector<BoneBinding>& GetBoneBindings() const { return m_boneBindings; }
    // Appends a geometry, drawn after those already added; a null geometry is reported and ignored.
    void AddGeometry(SmartPtr<Geometry> geometry);

    // Adds the definitions of [first, last) to the named group, creating it below the mesh's own set when it
    // is new. The group's set is replaced by one that holds the definitions it lacks, below its previous set;
    // when it already holds them all the group is returned unchanged. Never null.
    SharedPropsInfo* AddSharedProps(const AsciiString& groupName, const EffectPropertyDefinition* first,
                                    const EffectPropertyDefinition* last);
    // The group of exactly that name, or null.
    SharedPropsInfo* FindSharedProps(const AsciiString& groupName);

    // The mesh's own property set, the parent the factory builds the mesh's geometries below.
    const SmartPtr<SharedEffectProperties>& GetProperties() const { return m_properties; }
    // Looks the four transform properties up again (after the geometries' effects changed).
    void RefreshPropertyHandles();

    // The local, global or skinning matrix of the bone of binding i; the identity without a skeleton, for a
    // bone that was not found, and (reported) for i at or past the binding count.
    Matrix44 GetLocalBoneMatrix(u32 i) const;
    Matrix44 GetGlobalBoneMatrix(u32 i) const;
    Matrix44 GetSkinBoneMatrix(u32 i) const;

    const AsciiString& GetName() const override { return m_name; }
    // With exactly one binding, "World" = the bone's skinning matrix x world (the mesh moves with its bone,
    // then the model is placed); otherwise world itself, with a warning on the mesh's first such draw.
    // "WorldViewProjection" = world x view x projection without the bone. Then draws every geometry.
    void Draw(const Matrix44& world) override;
    // The box around all eight corners of every binding's box, each moved by its bone's global matrix. A
    // mesh without bindings answers min (1e38, 1e38, 1e38) and max (-1e38, -1e38, -1e38), which holds
    // nothing.
    BoundingBox GetBounds() const override;
    // Meshes have no bone tracks: appends nothing.
    void BindBoneTrack(const AsciiString& groupName, const AsciiString& trackName,
                       std::vector<AnimBindings::Vector::Binding>& out) override;
    // For trackName "UVWOffset" (exact case): appends, for every group in name order that holds a texture
    // named groupName with a three-float UVW offset, a float binding over all of that property's components.
    // Anything else appends nothing. The storage lives as long as the mesh.
    void BindVectorTrack(const AsciiString& groupName, const AsciiString& trackName,
                         std::vector<AnimBindings::Vector::Binding>& out) override;
    // Keeps skeleton (not owned) and resolves every binding's bone by name. Null keeps the indices; the bone
    // matrices are then the identity.
    void BindSkeleton(const Skeleton* skeleton) override;
    u32 GetGeometryCount() const override { return u32(m_geometries.size()); }
    SmartPtr<Geometry> GetGeometry(u32 index) const override;

    const Skeleton* GetSkeleton() const { return m_skeleton; }
    // Whether the draw has warned about this mesh's bone bindings.
    bool HasWarnedAboutBindings() const { return m_warnedAboutBindings; }

private:
    // The bone index of binding i when a skeleton is bound and the bone was found; -1 otherwise.
    s32 BoundBone(u32 i) const;

    AsciiString m_name;
    std::vector<BoneBinding> m_boneBindings;
    std::vector<SmartPtr<Geometry>> m_geometries;
    SmartPtr<SharedEffectProperties> m_properties; // created by the constructor, never replaced
    std::map<AsciiString, SharedPropsInfo> m_sharedProps;
    const Skeleton* m_skeleton = nullptr; // not owned
    // In m_properties or one of its parents; m_worldViewProjectionProp may be null.
    EffectProperty* m_worldProp = nullptr;
    EffectProperty* m_viewProp = nullptr;
    EffectProperty* m_projectionProp = nullptr;
    EffectProperty* m_worldViewProjectionProp = nullptr;
    bool m_warnedAboutBindings = false;
};
} // namespace Vellum
