// Writing skin model chunk files (layout in skinmodelfile.h) from a model described in memory: the tools
// that export skinned models and the tests share it.
#pragma once

#include "engine/containers/matrix.h"
#include "engine/renderer/binmodel/binmodelmaterial.h"
#include "engine/renderer/skinmodel/skinmodelfilemesh.h"
#include "engine/types/asciistring.h"
#include "engine/types/basictypes.h"

#include <vector>

namespace Vellum
{
class SkinModelWriter
{
public:
    struct Bone
    {
        AsciiString name;
        // "-sceneroot-" for a bone that hangs from the root.
        AsciiString parentName;
        // Only the first three columns are stored.
        Matrix44T<float> matrix = Matrix44T<float>::Identity;
        Matrix44T<float> inverseBindMatrix = Matrix44T<float>::Identity;
    };

    struct Mesh
    {
        AsciiString name;
        BinModelMaterial material;
        // A triangle list: every three vertices make one. Weights name bones of the loaded model, where bone
        // 0 is the scene root and Model::bones[i] becomes bone i + 1. A mesh none of whose vertices has a
        // weight is stored without weights (the reader gives it a bone of its own).
        std::vector<SkinModelVertex> vertices;
    };

    struct Model
    {
        std::vector<Bone> bones;
        std::vector<Mesh> meshes;
    };

    // Replaces bytes with the file: the tag, "Version" 2.0, "MeshCount", the bones, then per mesh its name,
    // material, faces, weights and vertices (v flipped back to the file's orientation). False, with a log
    // line and bytes emptied, when a name is longer than a chunk string may be.
    static bool Write(const Model& model, std::vector<u8>& bytes);
};
} // namespace Vellum
