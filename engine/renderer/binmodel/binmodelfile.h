// The in-memory form of a ".binmodel" file: its meshes of unindexed triangles with their materials, bounds
// and direction-sorted triangle lists, read by the scene's static models and filled in memory by the
// generated primitives.
//
// File layout: a flat sequence of chunks, little-endian, with no header, sizes or nesting. A chunk is its
// name (u32 length n of 1 to 100, n bytes, one zero byte), matched without case, then a value whose layout
// the name fixes:
//   "LarkSpireMesh"  nothing (the file tag)          "Version"      f32, must be 1.0
//   "MeshCount"      u32, the number of meshes        "Name"         string: opens a new mesh
//   "Parent"         string (parent node; ignored)    "matrix0"      12 f32: 3x3 rows, translation (kept)
//   "Matcount"       f32, at most 1 after rounding    "matname"      string: the material's name
//   "diffusetex"     string: the texture file name    "alpha"        f32: above 0 sets alpha blending
//   "twosided"       f32: above 0 is two-sided        "specular", "diffuse", "ambient": 3 f32, 0 to 255
//   "reflectlevel", "ambientlevel", "speclevel", "glosslevel", "selfilluminationlevel", "opacitylevel":
//                    f32 percentages
//   "faces"          f32 count F, then F records of 4 f32 (three corner indices, one unused value)
//   "verts"          f32 count V, one unused f32, then V records of 12 f32: position, normal, u, v, and the
//                    colour red, green, blue, alpha as stored
// A string is a u32 length m, m bytes and one zero byte. Counts stored as f32 are truncated toward zero.
// Every three vertices of a mesh make one triangle, in file order; the face list is checked and dropped.
// No chunk starts within the last 4 bytes of the file: a shorter tail is ignored.
//
// Order rules (a file that breaks one is refused): the file begins with "LarkSpireMesh" and "Version"; when
// it has a "MeshCount", it holds exactly that many meshes; "Parent", "matrix0", "Matcount", "matname",
// "faces" and "verts" belong to the mesh of the last "Name"; the material chunks need that mesh's "matname"
// first; every "verts" follows its own "faces", whose indices must lie below the vertex count, and every mesh
// has its "verts" (a mesh without triangles stores counts of 0). A mesh holds at most 65,535 vertices, and a
// second "verts" for one mesh must repeat the first one's count.
#pragma once

#include "engine/containers/matrix.h"
#include "engine/renderer/binmodel/binmodelfilemesh.h"
#include "engine/renderer/binmodel/binmodelmaterial.h"
#include "engine/types/asciistring.h"
#include "engine/types/basictypes.h"

#include <memory>
#include <vector>

namespace Vellum
{
class BinModelVertexTarget;

class BinModelFile
{
public:
    using Material = BinModelMaterial;

    // An empty name and no meshes.
    BinModelFile() = default;
    virtual ~BinModelFile() = default;
    // A mesh has one owner: files are never copied.
    BinModelFile(const BinModelFile&) = delete;
    BinModelFile& operator=(const BinModelFile&) = delete;

    // Whether a load finalises the meshes (their centres and eight sorted lists, which the scene's models
    // draw with) or leaves both empty, for a reader that only takes the vertices, materials and bounds.
    enum class SortedLists
    {
        Build,
        Skip,
    };

    // Reads the whole file through the mounted file systems. The caller owns the result. Null without a
    // message when the file is missing or unreadable; null with a report or log line when its contents are
    // refused (the partly read meshes are discarded). The checks and refusals are the same either way.
    // With a target, the vertices go to it instead of the meshes' lists (which stay empty), and lists must
    // be Skip: there are no vertices to sort.
    static std::unique_ptr<BinModelFile> Load(const char* path, SortedLists lists = SortedLists::Build,
                                              BinModelVertexTarget* target = nullptr);
    // The same over bytes already in memory (read only during the call); name becomes the file's name.
    static std::unique_ptr<BinModelFile> LoadFromMemory(const void* data, u32 size, const AsciiString& name,
                                                        SortedLists lists = SortedLists::Build,
                                                        BinModelVertexTarget* target = nullptr);

    // Appends the other file's meshes, positions transformed as points by the matrix (row vector times
    // matrix) and normals by its upper-left 3x3 (not renormalised), to the first mesh of this file with an
    // equal material, or to a new mesh (empty name, copied material) when none matches or when the joined
    // mesh would pass 65,535 vertices ("Starting new surface" is printed then). The sorted lists are
    // appended unsorted and the centres are not extended. False, with a log line and nothing changed, when
    // other is this file.
    bool Merge(const BinModelFile& other, const Matrix44T<float>& transform);

    // BinModelFileMesh::Finalise on every mesh; false when some mesh could not be finalised.
    bool FinaliseMeshes();

    // Takes ownership of the mesh and appends it; returns it.
    BinModelFileMesh* AddMesh(std::unique_ptr<BinModelFileMesh> mesh);

    const AsciiString& GetName() const { return m_name; }
    void SetName(const AsciiString& name) { m_name = name; }
    u32 GetMeshCount() const { return u32(m_meshes.size()); }
    // Owned by this file; valid while it lives. Null past the end.
    BinModelFileMesh* GetMesh(u32 index) const
    {
        return index < m_meshes.size() ? m_meshes[index].get() : nullptr;
    }

private:
    AsciiString m_name; // the path it was loaded from
    std::vector<std::unique_ptr<BinModelFileMesh>> m_meshes;
};
} // namespace Vellum
