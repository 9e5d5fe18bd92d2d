// Writing ".binmodel" files (layout in binmodelfile.h) from a bin model file in memory: the data tools make
// the game's models with it.
#pragma once

#include "engine/renderer/binmodel/binmodelfile.h"
#include "engine/types/asciistring.h"
#include "engine/types/basictypes.h"

#include <vector>

namespace Vellum
{
class BinModelWriter
{
public:
    // What the file stores for a mesh besides its geometry and material, for the model loaders that
    // place meshes in a hierarchy: the parent node's name and the mesh's local transform.
    struct Node
    {
        AsciiString parent; // empty: no "Parent" chunk
        // A 3x3 matrix in row order, then the translation.
        float transform[12] = {1.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f};
    };

    // Replaces bytes with the file: the tag, "Version" 1.0 and "MeshCount", then per mesh its name, node,
    // material (named by the material's name) and its triangles as a face list and the vertices (v flipped
    // back to the file's orientation). nodes is empty or holds one entry per mesh. False, with a log line
    // and bytes emptied, when nodes has another size or a mesh holds more than 65,535 vertices or a count
    // that is not a multiple of 3.
    static bool Write(const BinModelFile& file, const std::vector<Node>& nodes, std::vector<u8>& bytes);
};
} // namespace Vellum
