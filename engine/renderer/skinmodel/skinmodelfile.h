// A skinned model read from a skin model chunk file: its meshes of bone-weighted vertices, the bone
// hierarchy with a parents-first order, the draw batches that keep each draw within the shader's bone
// palette, and the animations bound to it. The scene's animated models draw instances of it.
//
// File layout: a flat sequence of chunks, little-endian, with no header, sizes or nesting. A chunk is its
// name (u32 length n of at most 100, n bytes, one zero byte), matched without case, then a value whose
// layout the name fixes. A string is a u32 length m (at most 511), m bytes and one zero byte; a count
// stored as f32 is truncated toward zero; a colour is three f32 from 0 to 255; a matrix is 12 f32, rows
// 0 to 2 the basis and row 3 the translation, for row vectors.
//   "LarkSpireMesh"  nothing (the file tag)           "Version"       f32, must be 2.0
//   "MeshCount"      u32 (ignored)                     "Name"          string: opens a new mesh
//   "Parent"         string (ignored)                  "matrix0"       12 f32 (ignored)
//   "Matcount"       f32, at most 1 after rounding     "matname"       string (ignored)
//   "diffusetex"     string: the texture file name     "alpha"         f32: above 0 sets texture alpha
//   "twosided"       f32: above 0 is two-sided         "specular", "diffuse", "ambient": colours
//   "reflectlevel", "ambientlevel", "speclevel", "glosslevel", "opacitylevel": f32 percentages
//   "selfilluminationlevel"  f32, taken as it stands (not a percentage)
//   "faces"          f32 count F, then F records of 4 f32 (read and dropped: every three vertices make a
//                    triangle, in order)
//   "SKINMODIFIER"   u32 count V, then per vertex: u32 weight count W, W times (u32 bone index, f32 weight)
//   "BONES"          f32 count B, then B records: string name, string parent name, matrix, inverse bind
//                    matrix. A record whose name is already a bone only replaces that bone's matrices.
//   "verts"          f32 count V, one unused f32, then V records of 12 f32: position, normal, u, v (stored
//                    as 1 - v), colour red, green, blue, alpha
// No chunk starts within the last 4 bytes of the file: a shorter tail is ignored. Bone 0 is always the
// scene root "-sceneroot-" (the reader adds it); file bones follow in file order, then one bone for each
// mesh without weights, named after the mesh. Weights name bones of that list.
//
// A file is refused (null, with a log line or report naming the reason) when: a value runs past the end of
// the file; a string is longer than 511 bytes; the version is not 2.0; a chunk name is unknown; a material
// value, "SKINMODIFIER" or "verts" chunk comes before the first "Name"; a "verts" count differs from
// the vertex count the mesh already has; a count is negative or larger than the rest of the file can hold;
// or a bone other than the root names a parent that is no other bone, or bones name each other as parents
// in a cycle.
#pragma once

#include "engine/renderer/skinmodel/skinmodelbone.h"
#include "engine/renderer/skinmodel/skinmodelfilemesh.h"
#include "engine/types/asciistring.h"
#include "engine/types/basictypes.h"
#include "engine/types/smartptr.h"

#include <memory>
#include <vector>

namespace Vellum
{
class AnimDataFile;
class AnimationBinding;
class AnimationLayer;
class GameSkinModel;

class SkinModelFile
{
public:
    using SkinModelFileMesh = Vellum::SkinModelFileMesh;
    using SkinModelBone = Vellum::SkinModelBone;

    // The name of bone 0, and the parent name of bones that hang from it.
    static constexpr const char* kSceneRootName = "-sceneroot-";
    // The most weights a loaded vertex keeps.
    static constexpr s32 kMaxWeightsPerVertex = 3;
    // The smallest palette that holds any triangle: three vertices of three weights each.
    static constexpr s32 kMinBoneLimit = 9;

    SkinModelFile();
    virtual ~SkinModelFile();
    SkinModelFile(const SkinModelFile&) = delete;
    SkinModelFile& operator=(const SkinModelFile&) = delete;

    // Reads the file through the mounted file systems and completes it: bones set up, hierarchy resolved,
    // at most three weights per vertex, meshes batched so that no batch uses more than boneLimit bones (the
    // renderer passes GLES2ShaderManager::GetMaxTotalBones). The caller owns the result. Null without a
    // message when the file is missing or unreadable; null with a log line or report when it is refused.
    static std::unique_ptr<SkinModelFile> Load(const AsciiString& path, s32 boneLimit);
    // The same over bytes in memory (read only during the call); name becomes the model's name.
    static std::unique_ptr<SkinModelFile> LoadFromMemory(const void* data, u32 size, const AsciiString& name,
                                                         s32 boneLimit);

    // Index of the first bone whose name hash is HashStringNoCase(name); -1 when none.
    s32 GetBoneIndex(const AsciiString& name) const;
    s32 GetBoneIndexByHash(u32 nameHash) const;

    // ---- animations (skinmodelfile_animations.cpp) ----

    // Binds raw poses firstFrame..lastFrame of animData to this model under name, at 60 frames per second,
    // looping. Every bone but the root must match an animation bone of the same name and parent name;
    // otherwise null (unless quiet, the wanted bone, the animation's bones and a summary are logged). Null
    // without a message when animData is null or the range is not within its poses. The first binding also
    // makes the model's "default" layer, playing it. animData is not owned and must outlive the binding;
    // the binding is owned by this model.
    AnimationBinding* AddAnimationFromAnimDataFile(AnimDataFile* animData, s32 firstFrame, s32 lastFrame,
                                                   const AsciiString& name, bool quiet);
    // All of animData's poses under name.
    AnimationBinding* AddAnimationFromAnimDataFile(AnimDataFile* animData, const AsciiString& name,
                                                   bool quiet);
    // All poses, named after the data file: its name without folders and without ".animdata" (any case);
    // a name without ".animdata" is used whole after its last folder.
    AnimationBinding* AddAnimationFromAnimDataFile(AnimDataFile* animData, bool quiet);

    // The binding's name; empty (with an assertion report when there are bindings) past the last one.
    AsciiString GetAnimationName(u32 index) const;
    // The first binding whose name hash matches; null when none.
    AnimationBinding* FindAnimation(const AsciiString& name) const;
    AnimationBinding* FindAnimationByHash(u32 nameHash) const;

    // A new animated instance of this model (it must outlive the instance), playing clones of the default
    // layers. Empty, with a panic report, while the model has no animation bound.
    SmartPtr<GameSkinModel> CreateGameSkinModel() const;
    // Appends a default layer (a channel of every instance made afterwards) playing nothing yet; owned by
    // the model. The first binding made the "default" layer; set-ups that blend add more.
    AnimationLayer* AddDefaultLayer(const AsciiString& name);

    // ---- load steps, public for the tools that build models in memory ----

    // Adds the root when there are no bones; moves weights of unknown bones to bone 0 (logged); gives every
    // vertex without weights one of 1.0, to bone 0 when other vertices of its mesh are weighted, else to a
    // new bone named after the mesh, a child of the root.
    void SetUpBones();
    // Parent indices by parent name, and the parents-first bone order. False, with a log line, when a bone
    // other than the root has no parent among the other bones or the parents form a cycle.
    bool ResolveBoneHierarchy();
    // LimitBoneWeights on every vertex; logs once when a vertex lost weights.
    void LimitWeightsPerVertex(s32 limit);
    // Sets every mesh's and the model's largest weight count; returns the model's.
    s32 CountWeightsPerVertex();
    // Splits every mesh into draw batches of at most boneLimit bones (skinmodelfile_batches.cpp): each
    // batch's triangles are moved together, in order, and their weights renamed to palette slots. Earlier
    // batches of a mesh are kept.
    void BuildDrawBatches(s32 boneLimit);

    const AsciiString& GetName() const { return m_name; }
    void SetName(const AsciiString& name) { m_name = name; }
    // Owned by the model, in "Name" chunk order.
    std::vector<std::unique_ptr<SkinModelFileMesh>>& GetMeshes() { return m_meshes; }
    const std::vector<std::unique_ptr<SkinModelFileMesh>>& GetMeshes() const { return m_meshes; }
    std::vector<SkinModelBone>& GetBones() { return m_bones; }
    const std::vector<SkinModelBone>& GetBones() const { return m_bones; }
    // Bone indices, parents before children, starting with 0.
    const std::vector<s32>& GetBoneOrder() const { return m_boneOrder; }
    s32 GetWeightsPerVertex() const { return m_weightsPerVertex; }
    // Owned by the model, in the order they were added.
    const std::vector<std::unique_ptr<AnimationBinding>>& GetAnimations() const { return m_animations; }
    // The layers every animated instance starts from (clones of these); owned by the model.
    const std::vector<std::unique_ptr<AnimationLayer>>& GetDefaultLayers() const { return m_defaultLayers; }

    // Appends the root bone ("-sceneroot-" under itself, identity matrices).
    void AddRootBone();

private:
    AsciiString m_name; // the path it was loaded from
    std::vector<std::unique_ptr<SkinModelFileMesh>> m_meshes;
    std::vector<SkinModelBone> m_bones;
    std::vector<s32> m_boneOrder;
    s32 m_weightsPerVertex = 0;
    std::vector<std::unique_ptr<AnimationBinding>> m_animations;
    std::vector<std::unique_ptr<AnimationLayer>> m_defaultLayers;
};
} // namespace Vellum
