// The clip mesh a 2D texture carries from its file: the opaque region of the picture as triangles in texture
// coordinates, which the 2D renderer's clipping cache builds its trees from.
#pragma once

#include "engine/containers/vector2.h"
#include "engine/types/asciistring.h"
#include "engine/types/basictypes.h"

#include <vector>

namespace Vellum
{
// Fewer than 3 indices means the texture has no clip mesh. The first m_clipValue indices form translucent
// triangles, the rest fully opaque ones.
class TextureClipMesh
{
public:
    virtual ~TextureClipMesh();

    // The key under which the clipping cache keeps this mesh: the owning texture's name hash.
    virtual u32 GetNameHash() const = 0;
    // The file name behind that hash (empty when there is none): the cache keeps meshes of different names
    // apart even when their hashes collide.
    virtual AsciiString GetFileName() const { return AsciiString(); }

    bool HasClipMesh() const { return m_clipIndices.size() >= 3; }

    std::vector<Vector2> m_clipVertices; // texture coordinates
    std::vector<u16> m_clipIndices;      // triangles, 3 indices each
    u32 m_clipValue = 0;                 // the number of leading translucent indices
};
} // namespace Vellum
