// meshc: makes the game's ".binmodel" files from glTF 2.0 and Wavefront OBJ models (read through Assimp), one
// mesh per node with its material, diffuse texture name, vertex colours and normals, and prints what a
// ".binmodel" file holds.
#include "engine/debug/debugoutput.h"
#include "engine/file/structures/chunkfile.h"
#include "engine/renderer/binmodel/binmodelfile.h"
#include "engine/renderer/binmodel/binmodelwriter.h"
#include "tools/common/commandline.h"
#include "tools/common/wholefile.h"

#include <assimp/Importer.hpp>
#include <assimp/material.h>
#include <assimp/postprocess.h>
#include <assimp/scene.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

using namespace Vellum;

namespace
{
// Turns a model's node tree into the meshes of a .binmodel file, or prints such a file. Convert
// lets Assimp read the model, and a Converter walks the tree from the root, carrying the world
// transform down and adding one mesh and one node record for each node with geometry. The first
// thing that cannot be stored stops the walk with a printed reason. BinModelWriter then builds the
// bytes in memory, and the output is opened only after that. With --info, PrintInfo loads the file
// through the engine's own reader instead.
const char* const kUsage =
    "Usage: meshc INPUT OUTPUT.binmodel\n"
    "       meshc --info FILE\n"
    "\n"
    "Converts the glTF 2.0 (.gltf, .glb) or Wavefront OBJ model INPUT into a .binmodel file OUTPUT: one "
    "mesh\n"
    "for each node that holds geometry, named after the node, with its vertices in the node's own space, "
    "the\n"
    "node's world transform and its parent's name, its material's name, diffuse colour, opacity, two-sided\n"
    "flag and diffuse texture file name (as the model names it), and per vertex the position, normal (made\n"
    "smooth where the model has none), first texture coordinates and colour (white where the model has\n"
    "none). Polygons are split into triangles.\n"
    "\n"
    "A .binmodel mesh holds one material and at most 65,535 triangle corners (3 per triangle): a node whose\n"
    "geometry uses two materials, or a larger one, is refused, as is geometry made of points or lines.\n"
    "\n"
    "Options:\n"
    "  --info      print a .binmodel file's meshes: vertex and triangle counts, material, texture, bounds\n"
    "  -h, --help  show this help\n"
    "\n"
    "Exit status: 0 done, 1 a file could not be read, converted or written (no output is left behind),\n"
    "2 bad usage.\n";

// Assimp's matrices act on column vectors; the engine's on row vectors: the engine's matrix is the
// transpose. The result is the file's 3x3 rows followed by the translation.
void ToFileTransform(const aiMatrix4x4& m, float (&transform)[12])
{
    // Assimp names rows by letter and columns by digit, so each row here is one of its columns. A
    // quarter turn about z (a2 = -1, b1 = 1) gives the first row 0, 1, 0 and the second -1, 0, 0.
    const float rows[3][3] = {{m.a1, m.b1, m.c1}, {m.a2, m.b2, m.c2}, {m.a3, m.b3, m.c3}};
    for (int r = 0; r < 3; ++r)
    {
        for (int c = 0; c < 3; ++c)
        {
            transform[r * 3 + c] = rows[r][c];
        }
    }
    // The translation is Assimp's fourth column. The matrix's bottom row (d1 to d4) is not stored.
    transform[9] = m.a4;
    transform[10] = m.b4;
    transform[11] = m.c4;
}

// Collects the meshes and their node records from one scene. It keeps a reference to the scene, so
// the importer that owns the scene must outlive it. Convert is meant to run once: a second call
// would add every mesh again.
class Converter
{
public:
    Converter(const aiScene& scene, const std::string& input) : m_scene(scene), m_input(input)
    {
        m_file.SetName(AsciiString(input.c_str()));
    }

    // Fills the file and the nodes from the scene; false with the reason printed.
    bool Convert()
    {
        if (m_scene.mRootNode == nullptr)
        {
            return Fail("the model has no nodes");
        }
        return AddNode(*m_scene.mRootNode, aiMatrix4x4());
    }

    // Both accessors return references to the converter's own members, and their contents are
    // complete only after Convert has returned true.
    const BinModelFile& File() const { return m_file; }
    const std::vector<BinModelWriter::Node>& Nodes() const { return m_nodes; }

private:
    // Walks depth first and adds a node before its children, so a parent's mesh comes before those
    // of its descendants.
    bool AddNode(const aiNode& node, const aiMatrix4x4& parentWorld)
    {
        // With column vectors the node's own transform acts first and the parent's after it, so
        // the parent stands on the left. The other order would leave a child's offset unturned by
        // its parent's rotation.
        const aiMatrix4x4 world = parentWorld * node.mTransformation;
        // A node without geometry adds no mesh, but its transform still reaches its children
        // through world.
        if (node.mNumMeshes > 0 && !AddMesh(node, world))
        {
            return false;
        }
        for (unsigned child = 0; child < node.mNumChildren; ++child)
        {
            if (!AddNode(*node.mChildren[child], world))
            {
                return false;
            }
        }
        return true;
    }

    // Makes one mesh of all the node's geometry. The checks run over every part before anything is
    // built, so a refused node adds nothing to the file. The node must have at least one mesh,
    // which AddNode makes sure of, because the first one is read at once.
    bool AddMesh(const aiNode& node, const aiMatrix4x4& world)
    {
        const std::string name = node.mName.C_Str();
        // Assimp splits a node's geometry into one mesh per material.
        const unsigned materialIndex = m_scene.mMeshes[node.mMeshes[0]]->mMaterialIndex;
        unsigned corners = 0;
        for (unsigned i = 0; i < node.mNumMeshes; ++i)
        {
            const aiMesh& mesh = *m_scene.mMeshes[node.mMeshes[i]];
            // Parts that share the first one's material are accepted and joined into a single
            // mesh.
            if (mesh.mMaterialIndex != materialIndex)
            {
                return Fail("node '" + name + "' uses more than one material; a .binmodel mesh holds one");
            }
            // mPrimitiveTypes is a set of bits, so one point or line among triangles is enough to
            // refuse the node. AddTriangles relies on this: it reads three indices from every
            // face, and a point has only one.
            if ((mesh.mPrimitiveTypes & (aiPrimitiveType_POINT | aiPrimitiveType_LINE)) != 0)
            {
                return Fail("node '" + name + "' has points or lines; a .binmodel mesh holds triangles only");
            }
            // Each face is a triangle by now, polygons having been split on reading: a quad counts
            // as two faces and 6 corners.
            corners += mesh.mNumFaces * 3;
        }
        // With the limit of 65,535 corners, 21,845 triangles just fit and 21,846 (65,538 corners)
        // are refused.
        if (corners > BinModelFileMesh::kMaxVertices)
        {
            return Fail("node '" + name + "' has " + std::to_string(corners / 3) + " triangles (" +
                        std::to_string(corners) + " corners); a .binmodel mesh holds at most " +
                        std::to_string(BinModelFileMesh::kMaxVertices) + " corners");
        }

        std::unique_ptr<BinModelFileMesh> out = std::make_unique<BinModelFileMesh>();
        out->m_name = AsciiString(name.c_str());
        // SetMaterial has printed the reason when it fails.
        if (!SetMaterial(*m_scene.mMaterials[materialIndex], out->m_material))
        {
            return false;
        }
        out->m_vertices.reserve(corners);
        for (unsigned i = 0; i < node.mNumMeshes; ++i)
        {
            AddTriangles(*m_scene.mMeshes[node.mMeshes[i]], out->m_vertices);
        }
        // One vertex with an alpha below 1 sets the flag for the whole mesh. The old value is part
        // of the test so that a later opaque vertex does not clear it: alphas of 0.5 and then 1
        // leave it set.
        for (const BinModelVertex& vertex : out->m_vertices)
        {
            out->m_material.SetVertexAlpha(out->m_material.HasVertexAlpha() || vertex.colour.w < 1.0f);
        }

        BinModelWriter::Node written;
        // The nearest ancestor that is itself written is the parent.
        for (const aiNode* parent = node.mParent; parent != nullptr; parent = parent->mParent)
        {
            // Ancestors without geometry are not in the file, so they cannot be named as a parent.
            // With body (mesh), pivot (none) and wheel (mesh) below one another, the parent of
            // wheel is body. When no ancestor has geometry, parent keeps its initial value.
            if (parent->mNumMeshes > 0)
            {
                written.parent = AsciiString(parent->mName.C_Str());
                break;
            }
        }
        // This is the full world transform, even when a parent is named, and not the one relative
        // to that parent.
        ToFileTransform(world, written.transform);
        // The mesh and its node record are added together, so both lists keep the same length and
        // order. out is empty after the move.
        m_file.AddMesh(std::move(out));
        m_nodes.push_back(written);
        return true;
    }

    // Writes one vertex for each triangle corner and keeps no index list. A vertex shared by
    // several triangles is copied for each: a quad's 4 vertices become 6.
    static void AddTriangles(const aiMesh& mesh, std::vector<BinModelVertex>& vertices)
    {
        for (unsigned f = 0; f < mesh.mNumFaces; ++f)
        {
            const aiFace& face = mesh.mFaces[f];
            for (unsigned corner = 0; corner < 3; ++corner)
            {
                const unsigned i = face.mIndices[corner];
                BinModelVertex vertex;
                vertex.position =
                    Vector3T<float>(mesh.mVertices[i].x, mesh.mVertices[i].y, mesh.mVertices[i].z);
                // Reading with aiProcess_GenSmoothNormals normally supplies missing normals; a
                // mesh still without them gets one along z.
                vertex.normal = mesh.HasNormals() ? Vector3T<float>(mesh.mNormals[i].x, mesh.mNormals[i].y,
                                                                    mesh.mNormals[i].z)
                                                  : Vector3T<float>(0.0f, 0.0f, 1.0f);
                // Assimp gives v upwards from the bottom of the picture (as the file stores it); in memory v
                // runs down from the top row.
                vertex.texCoord =
                    mesh.HasTextureCoords(0)
                        ? Vector2T<float>(mesh.mTextureCoords[0][i].x, 1.0f - mesh.mTextureCoords[0][i].y)
                        : Vector2T<float>(0.0f, 0.0f);
                // Only the first colour set is read, as with the texture coordinates.
                vertex.colour = mesh.HasVertexColors(0)
                                    ? Vector4T<float>(mesh.mColors[0][i].r, mesh.mColors[0][i].g,
                                                      mesh.mColors[0][i].b, mesh.mColors[0][i].a)
                                    : Vector4T<float>(1.0f, 1.0f, 1.0f, 1.0f);
                vertices.push_back(vertex);
            }
        }
    }

    // Copies the properties the source has. One it lacks is not set, so the engine material keeps
    // its initial value for it. Only a texture name that is too long makes this fail.
    bool SetMaterial(const aiMaterial& source, BinModelMaterial& material)
    {
        aiString name;
        if (source.Get(AI_MATKEY_NAME, name) == AI_SUCCESS && name.length > 0)
        {
            material.SetName(AsciiString(name.C_Str()));
        }
        aiColor3D colour;
        if (source.Get(AI_MATKEY_COLOR_DIFFUSE, colour) == AI_SUCCESS)
        {
            material.SetDiffuseColour(Vector3T<float>(colour.r, colour.g, colour.b));
        }
        float opacity = 1.0f;
        if (source.Get(AI_MATKEY_OPACITY, opacity) == AI_SUCCESS)
        {
            material.SetOpacityLevel(opacity);
            // Blending follows the opacity: 0.5 turns it on and 1 turns it off.
            material.SetAlphaBlend(opacity < 1.0f);
        }
        int twoSided = 0;
        if (source.Get(AI_MATKEY_TWOSIDED, twoSided) == AI_SUCCESS)
        {
            material.SetTwoSided(twoSided != 0);
        }
        if (source.GetTextureCount(aiTextureType_DIFFUSE) > 0)
        {
            aiString texture;
            if (source.GetTexture(aiTextureType_DIFFUSE, 0, &texture) == AI_SUCCESS)
            {
                // Assimp names an embedded texture by '*' and its index, such as "*0", which is no
                // file name. This is only a warning, and the mesh is still converted.
                if (texture.length > 0 && texture.data[0] == '*')
                {
                    std::fprintf(
                        stderr,
                        "meshc: '%s': material '%s' embeds its texture; a .binmodel names a texture file, "
                        "so the mesh is written without one\n",
                        m_input.c_str(), material.GetName().c_str());
                }
                // The reader keeps only the first kMaxChunkStringLength characters of a string.
                else if (texture.length > kMaxChunkStringLength)
                {
                    // Refused here because a shortened name would point to a different file. A
                    // name of exactly the greatest length is still accepted.
                    return Fail(std::string("the texture name '") + texture.C_Str() + "' is longer than " +
                                std::to_string(kMaxChunkStringLength) + " characters");
                }
                else
                {
                    material.SetDiffuseTexture(AsciiString(texture.C_Str()));
                }
            }
        }
        return true;
    }

    // Always returns false, so a caller can report and leave in one statement.
    bool Fail(const std::string& reason) const
    {
        std::fprintf(stderr, "meshc: '%s': %s\n", m_input.c_str(), reason.c_str());
        return false;
    }

    // Owned by the Assimp importer, not by this class.
    const aiScene& m_scene;
    std::string m_input;
    BinModelFile m_file;
    std::vector<BinModelWriter::Node> m_nodes;
};

int Convert(const std::string& input, const std::string& output)
{
    // The importer owns the scene and frees it when it is destroyed. It is declared before the
    // converter, so the converter goes first.
    Assimp::Importer importer;
    // Points and lines are kept so that they can be refused by name.
    const aiScene* scene = importer.ReadFile(input, aiProcess_Triangulate | aiProcess_GenSmoothNormals |
                                                        aiProcess_ValidateDataStructure);
    // Assimp can return a scene that it marks as incomplete, which is treated like a failed read.
    if (scene == nullptr || (scene->mFlags & AI_SCENE_FLAGS_INCOMPLETE) != 0)
    {
        std::fprintf(stderr, "meshc: cannot read '%s': %s\n", input.c_str(), importer.GetErrorString());
        return 1;
    }
    Converter converter(*scene, input);
    if (!converter.Convert())
    {
        return 1;
    }
    // Filled completely before the output is touched, so a model that cannot be converted leaves
    // an earlier output file as it was.
    std::vector<u8> bytes;
    if (!BinModelWriter::Write(converter.File(), converter.Nodes(), bytes))
    {
        return 1;
    }
    if (!ToolCommon::WriteWholeFile(output, bytes.data(), bytes.size()))
    {
        // A failed write may have left part of a file, which must not be taken for a finished
        // model.
        std::remove(output.c_str());
        std::fprintf(stderr, "meshc: cannot write '%s'\n", output.c_str());
        return 1;
    }
    return 0;
}

int PrintInfo(const std::string& path)
{
    std::vector<char> bytes;
    // The loader takes the length as 32 bits, so a larger file is refused before the cast below
    // could cut its size short.
    if (!ToolCommon::ReadWholeFile(path, bytes) || bytes.size() > 0xFFFFFFFFu)
    {
        std::fprintf(stderr, "meshc: cannot read '%s'\n", path.c_str());
        return 1;
    }
    const std::unique_ptr<BinModelFile> file =
        BinModelFile::LoadFromMemory(bytes.data(), u32(bytes.size()), AsciiString(path.c_str()));
    if (file == nullptr)
    {
        std::fprintf(stderr, "meshc: '%s' is not a .binmodel file the engine reads\n", path.c_str());
        return 1;
    }
    std::printf("%s: %u meshes\n", path.c_str(), file->GetMeshCount());
    for (u32 m = 0; m < file->GetMeshCount(); ++m)
    {
        const BinModelFileMesh& mesh = *file->GetMesh(m);
        const BinModelMaterial& material = mesh.m_material;
        std::printf("mesh %u '%s': %u vertices, %u triangles\n", m, mesh.m_name.c_str(),
                    u32(mesh.m_vertices.size()), mesh.GetTriangleCount());
        std::printf("  material '%s': diffuse (%g, %g, %g), opacity %g%s%s%s\n", material.GetName().c_str(),
                    double(material.GetDiffuseColour().x), double(material.GetDiffuseColour().y),
                    double(material.GetDiffuseColour().z), double(material.GetOpacityLevel()),
                    material.IsAlphaBlend() ? ", alpha blend" : "",
                    material.IsTwoSided() ? ", two-sided" : "",
                    material.HasVertexAlpha() ? ", vertex alpha" : "");
        std::printf("  texture '%s'\n", material.GetDiffuseTexture().c_str());
        // Empty bounds have no meaningful corners to print.
        if (mesh.m_bounds.IsEmpty())
        {
            std::printf("  bounds: none\n");
        }
        else
        {
            std::printf("  bounds (%g, %g, %g) to (%g, %g, %g)\n", double(mesh.m_bounds.min.x),
                        double(mesh.m_bounds.min.y), double(mesh.m_bounds.min.z), double(mesh.m_bounds.max.x),
                        double(mesh.m_bounds.max.y), double(mesh.m_bounds.max.z));
        }
    }
    return 0;
}
} // namespace

int main(int argc, char** argv)
{
    bool info = false;
    std::vector<std::string> paths;
    const int status = ToolCommon::ReadCommandLine(argc, argv, "meshc", kUsage, "--info", info, paths);
    // A status of 0 or more is the exit status of a run that ends here; a negative one means that
    // the work goes on with info and paths filled in.
    if (status >= 0)
    {
        return status;
    }
    // Set before any model is read or written, so that it takes the engine's messages from both
    // kinds of run. It lives in main and so outlasts the calls below.
    ToolCommon::ErrorOnlySink sink;
    SetDebugOutputSink(&sink);
    if (info)
    {
        // The number of paths depends on the mode, so it is checked here, after the command line
        // has been read.
        if (paths.size() != 1)
        {
            std::fprintf(stderr, "meshc: --info takes one FILE\n\n%s", kUsage);
            return 2;
        }
        return PrintInfo(paths[0]);
    }
    if (paths.size() != 2)
    {
        std::fprintf(stderr, "meshc: expected an INPUT model and an OUTPUT.binmodel\n\n%s", kUsage);
        return 2;
    }
    return Convert(paths[0], paths[1]);
}
