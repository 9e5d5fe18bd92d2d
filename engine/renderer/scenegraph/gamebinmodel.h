// One placed instance of a loaded bin model in the 3D scene: a world matrix and one surface per mesh of the
// file, which it adds to the scene graph each frame, each drawn by the render material the scene attached.
#pragma once

#include "engine/containers/matrix.h"
#include "engine/renderer/binmodel/binmodelfile.h"
#include "engine/renderer/scenegraph/gamebinmodeldrawsurf.h"
#include "engine/types/asciistring.h"
#include "engine/types/referencecounter.h"

#include <vector>

namespace Vellum
{
class SceneGraph;

// Held through SmartPtr. The file is not owned and must outlive the model.
class GameBinModel : public ReferenceCountedInterface
{
public:
    // One surface per mesh of the file, in the file's order, with the mesh's name, material and box; no
    // render materials yet. The world matrix starts as the identity.
    explicit GameBinModel(const BinModelFile& file);
    ~GameBinModel() override = default;
    GameBinModel(const GameBinModel&) = delete;
    GameBinModel& operator=(const GameBinModel&) = delete;

    // Adds one scene-graph surface per surface, in order, drawn by its render material at the model's world
    // matrix; counts the call. Every surface needs a render material (the scene attaches them when the model
    // joins it); one without is reported by the scene graph and left out.
    void AddToScene(SceneGraph& scene);
    // The first surface whose name equals name byte for byte; null when none does.
    GameBinModel_DrawSurf* FindSurface(const AsciiString& name);

    const BinModelFile& GetFile() const { return *m_file; }
    const Matrix44T<float>& GetWorld() const { return m_world; }
    void SetWorld(const Matrix44T<float>& world) { m_world = world; }
    std::vector<GameBinModel_DrawSurf>& GetSurfaces() { return m_surfaces; }
    const std::vector<GameBinModel_DrawSurf>& GetSurfaces() const { return m_surfaces; }
    int GetAddCount() const { return m_addCount; }

private:
    int m_addCount = 0;
    const BinModelFile* m_file;
    Matrix44T<float> m_world = Matrix44T<float>::Identity;
    std::vector<GameBinModel_DrawSurf> m_surfaces;
};
} // namespace Vellum
