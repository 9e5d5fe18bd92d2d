// One animated instance of a skinned model in the 3D scene: one surface per mesh, each drawn by the skinned
// core material the scene attaches, handed to the scene graph once per drawn frame at the model's world
// matrix. This is the start of the animated model: the part the scene drives (surfaces, per-frame update and
// submission). Its animation layers, blended pose and skin model file join it with the skin model files;
// until then an instance is described by its file name and its meshes.
#pragma once

#include "engine/containers/matrix.h"
#include "engine/renderer/binmodel/binmodelbounds.h"
#include "engine/renderer/scenegraph/scenematerial.h"
#include "engine/types/asciistring.h"
#include "engine/types/basictypes.h"
#include "engine/types/referencecounter.h"

#include <memory>
#include <vector>

namespace Vellum
{
class GameSkinModel;
class SceneGraph;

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
    // Copy of the mesh's box in its own space.
    BinModelBounds bounds;
};

// Held through SmartPtr. Main (render) thread only.
class GameSkinModel : public ReferenceCountedInterface
{
public:
    // The description of one mesh: the material embedded in it (not owned, must outlive the model), its
    // name, its box and the bone weights each of its vertices carries (0 to 4).
    struct MeshDescription
    {
        const SceneMaterial* material = nullptr;
        AsciiString name;
        BinModelBounds bounds;
        s32 boneWeightsUsed = 0;
    };

    // One surface per mesh, in order, without core materials; the world matrix starts as the identity.
    GameSkinModel(const AsciiString& fileName, const std::vector<MeshDescription>& meshes);
    ~GameSkinModel() override = default;
    GameSkinModel(const GameSkinModel&) = delete;
    GameSkinModel& operator=(const GameSkinModel&) = delete;

    // Advances the animation by dt seconds (scaled by the time scale) while the model is animating.
    void Update(float dt);
    // Adds one scene-graph surface per mesh, drawn by its core material at the world matrix, then counts the
    // submission. Every surface needs its core material (a surface without one is reported by the scene
    // graph and left out).
    void AddToSceneGraph(SceneGraph& scene);

    // The name of the file the model was made from.
    const AsciiString& GetFileName() const { return m_fileName; }
    // The bone weights per vertex of mesh meshIndex; 0 outside the mesh list.
    s32 GetBoneWeightsUsed(s32 meshIndex) const;
    std::vector<GameSkinModel_DrawSurf>& GetDrawSurfaces() { return m_drawSurfaces; }
    const std::vector<GameSkinModel_DrawSurf>& GetDrawSurfaces() const { return m_drawSurfaces; }
    const Matrix44T<float>& GetWorldMatrix() const { return m_worldMatrix; }
    void SetWorldMatrix(const Matrix44T<float>& world) { m_worldMatrix = world; }
    // Submissions so far.
    s32 GetFrameCounter() const { return m_frameCounter; }
    // Seconds of animation time the updates have added (dt times the time scale, while animating).
    double GetAnimationTime() const { return m_animationTime; }

    bool m_animating = true;
    float m_timeScale = 1.0f;

private:
    s32 m_frameCounter = 0;
    Matrix44T<float> m_worldMatrix = Matrix44T<float>::Identity;
    AsciiString m_fileName;
    std::vector<s32> m_boneWeightsUsed;
    double m_animationTime = 0.0;
    std::vector<GameSkinModel_DrawSurf> m_drawSurfaces;
};
} // namespace Vellum
