// One surface of a placed static model: a mesh of its bin model file with the file's material, the
// material that draws it and the mesh's box.
#pragma once

#include "engine/renderer/binmodel/binmodelbounds.h"
#include "engine/renderer/binmodel/binmodelmaterial.h"
#include "engine/renderer/scenegraph/scenematerial.h"
#include "engine/types/asciistring.h"

#include <memory>

namespace Vellum
{
class GameBinModel;

// Lives inside its model's surface list; movable, not copyable (it owns its render material).
struct GameBinModel_DrawSurf
{
    // The model holding this surface: a plain back-pointer, valid while the surface lives (the model owns
    // it), so the model is not kept alive by its own surfaces.
    GameBinModel* m_owner = nullptr;
    // Index of the mesh in the model's file.
    int m_index = 0;
    // The mesh's name.
    AsciiString m_name;
    // The material embedded in the file's mesh; not owned (the file outlives the model).
    const BinModelMaterial* m_sourceMaterial = nullptr;
    // The material that draws the surface; null until the scene attaches one. Owned: replacing or
    // destroying the surface deletes it.
    std::unique_ptr<SceneMaterial> m_renderMaterial;
    // Copy of the mesh's box in its own space.
    BinModelBounds m_bounds;
};
} // namespace Vellum
