// One animated instance of a skinned model in the 3D scene: its own animation layers (clones of the model
// file's default layers, each a channel), the pose blended from them once per drawn frame, and one surface
// per mesh, each drawn by the skinned core material the scene attaches, handed to the scene graph at the
// model's world matrix.
//
// Per frame the owner calls Update(dt) and, when the scene draws, AddToSceneGraph; the skinned material then
// draws each mesh's batches with palettes taken from GetPose(). Made by SkinModelFile::CreateGameSkinModel.
// Main (render) thread only.
#pragma once

#include "engine/containers/matrix.h"
#include "engine/renderer/binmodel/binmodelbounds.h"
#include "engine/renderer/scenegraph/scenematerial.h"
#include "engine/renderer/skinmodel/animationlayer.h"
#include "engine/renderer/skinmodel/animationpose.h"
#include "engine/types/asciistring.h"
#include "engine/types/basictypes.h"
#include "engine/types/referencecounter.h"

#include <memory>
#include <vector>

namespace Vellum
{
class GameSkinModel;
class SceneGraph;
class SkinModelFile;

// One surface of an animated model. Lives inside its model's surface list; movable, not copyable (it owns
// its core material).
struct GameSkinModel_DrawSurf
{
    virtual ~GameSkinModel_DrawSurf() = default;
    GameSkinModel_DrawSurf() = default;
    GameSkinModel_DrawSurf(GameSkinModel_DrawSurf&&) = default;
    GameSkinModel_DrawSurf& operator=(GameSkinModel_DrawSurf&&) = default;

    // The model holding this surface: a plain back-pointer, valid while the surface lives.
    GameSkinModel* owner = nullptr;
    // Index of the mesh in the model file; -1 for a surface not yet filled.
    s32 meshIndex = -1;
    // The material embedded in the mesh; not owned (the model file outlives the model).
    const SceneMaterial* fileMaterial = nullptr;
    // The skinned core material that draws the surface; null until the scene attaches one. Owned: replacing
    // or destroying the surface deletes it.
    std::unique_ptr<SceneMaterial> coreMaterial;
    AsciiString name;
    // Copy of the mesh's box in its own (bind-pose) space.
    BinModelBounds bounds;
};

// Held through SmartPtr.
class GameSkinModel : public ReferenceCountedInterface
{
public:
    // One layer per default layer of the file (cloned), one surface per mesh without core materials, the
    // identity world matrix, animating at time scale 1, no pose yet. The file is not owned and must outlive
    // the model.
    explicit GameSkinModel(const SkinModelFile& file);
    ~GameSkinModel() override = default;
    GameSkinModel(const GameSkinModel&) = delete;
    GameSkinModel& operator=(const GameSkinModel&) = delete;

    // Advances every layer's clock by dt seconds times the time scale, while animating.
    void Update(float dt);
    // Blends the layers when the pose is older than this submission, finalises the pose's skinning matrices,
    // adds one scene-graph surface per mesh drawn by its core material at the world matrix, then counts the
    // submission (so the next one blends again). Every surface needs its core material (a surface without
    // one is reported by the scene graph and left out). A model without layers submits nothing.
    void AddToSceneGraph(SceneGraph& scene);

    // Starts the named animation (any case) on a channel (a layer): a channel below 0 is 0, one past the
    // last layer is logged and taken as the last. blendTime seconds of cross-fade (negative is 0);
    // framesPerSecond of exactly -1 keeps the layer's rate. False when the model has no such animation
    // (the layer enters its error state when errorIfMissing) or no layer.
    bool PlayAnimation(const AsciiString& name, float blendTime, float framesPerSecond, bool restart,
                       s32 channel, bool errorIfMissing);
    // Whether the named animation plays: channel 0 or below asks the first layer playing that binding,
    // another channel that layer only (false past the last layer).
    bool IsAnimationPlaying(const AsciiString& name, s32 channel) const;
    // The name of the animation the channel plays; empty for a negative channel, one past the last layer or
    // a layer playing nothing.
    AsciiString GetAnimationName(s32 channel) const;
    // The bone's matrix in the model's own space (the world matrix is not applied) for the current pose,
    // blended again when stale. The identity before the first submission, for bone -1 and for an index that
    // is not a bone.
    Matrix44T<float> GetBoneMatrix(s32 boneIndex);
    // False when not animating; otherwise true while one layer is neither finished nor in error.
    bool IsAnimating() const;

    // The layers' poses blended into one new pose (layer 0 as the base, later layers over it bone by bone
    // with their weight times their per-bone weight); with one layer, that layer's pose as it stands. Empty
    // without layers or when no layer plays anything. Advances the layers' frame state.
    SmartPtr<AnimationPose> BlendLayers();

    // The pose of the last submission or GetBoneMatrix; empty before the first. Shared: valid while held.
    const SmartPtr<AnimationPose>& GetPose() const { return m_pose; }
    const SkinModelFile& GetSkinModelFile() const { return *m_skinModelFile; }
    // The bone weights each vertex of mesh meshIndex carries; 0 outside the mesh list.
    s32 GetBoneWeightsUsed(s32 meshIndex) const;
    // Owned by the model; a layer's position is its channel.
    const std::vector<std::unique_ptr<AnimationLayer>>& GetLayers() const { return m_layers; }
    std::vector<GameSkinModel_DrawSurf>& GetDrawSurfaces() { return m_drawSurfaces; }
    const std::vector<GameSkinModel_DrawSurf>& GetDrawSurfaces() const { return m_drawSurfaces; }
    const Matrix44T<float>& GetWorldMatrix() const { return m_worldMatrix; }
    void SetWorldMatrix(const Matrix44T<float>& world) { m_worldMatrix = world; }
    // Submissions so far.
    s32 GetFrameCounter() const { return m_frameCounter; }

    // The owner pauses (false) or speeds up the animation with these; Update honours them.
    bool m_animating = true;
    float m_timeScale = 1.0f;

private:
    // Takes the pose as the current one, at this frame, with its skinning matrices to be rebuilt.
    void SetPose(const SmartPtr<AnimationPose>& pose);

    SmartPtr<AnimationPose> m_pose;
    s32 m_frameCounter = 0;
    // The frame counter when m_pose was set; the pose is stale whenever the two differ.
    s32 m_poseFrame = -1;
    const SkinModelFile* m_skinModelFile;
    Matrix44T<float> m_worldMatrix = Matrix44T<float>::Identity;
    std::vector<std::unique_ptr<AnimationLayer>> m_layers;
    std::vector<GameSkinModel_DrawSurf> m_drawSurfaces;
};
} // namespace Vellum
