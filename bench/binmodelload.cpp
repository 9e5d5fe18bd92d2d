// Loading a 50,000-triangle model: the engine's ".binmodel" load against Assimp importing the same
// triangles from a binary glTF (.glb) file, both from memory. The model is generated with a fixed seed: a
// bumpy sphere of unindexed triangle corners with normals, texture coordinates and colours, split into three
// meshes (a ".binmodel" mesh holds at most 65,535 corners), written once as ".binmodel" by the engine's
// writer and once as ".glb" (three nodes, three meshes, no index lists) by hand. Before timing, both loads
// must give the same triangle count and the same first corner of every mesh.
//
// The engine's load is timed twice. "ToStreams" is what loading a model for drawing costs, the path of
// MeshFactory::LoadBinModel: the file's bytes read and checked by BinModelFile::LoadFromMemory (bounds
// included; the triangle centres and sorted lists, which the factory's model does not use, left out) with
// each vertex record converted straight into the factory's layout, the model built by the mesh factory
// (its vertex streams uploaded to GL buffers as they are made) and
// every index stream uploaded, as the first draw would; on an EGL pbuffer, so the GL buffers are Mesa's
// (llvmpipe: an upload is a copy into process memory). "Engine" is the file read alone as the scene's
// models read it, with the centres and the eight direction-sorted triangle lists.
// Assimp runs once with no post-processing (its fastest path) and once with the steps meshc asks for
// (triangulate, smooth normals where missing, validation); both stop at its scene in CPU memory. So that the
// two sides end at the same point, Assimp's import is also taken on to GPU-ready streams: its arrays
// interleaved into the mesh factory's vertex, index lists made from its faces, both uploaded to GL buffers
// (checked first to hand GL the same triangles: every corner the engine's index list names holds the 48 bytes
// of Assimp's vertex for that corner, the engine's vertex list keeping the corners neighbouring triangles
// share once). Every timed load also releases what it made. A check that fails, or a pbuffer that does not
// start, fails the program. After the Google Benchmark runs, a paired run alternates the engine's load to
// streams, its file read, the plain Assimp load and Assimp's load to streams and prints each side's median
// process-CPU time and the ratios: like for like (both to streams) and against the plain import.
#include "bench/benchmedian.h"
#include "bench/cputimereporter.h"
#include "bench/pbufferbench.h"
#include "bench/threadcpu.h"
#include "engine/basicgraphics/defaultindexstream.h"
#include "engine/basicgraphics/defaultvertexstream.h"
#include "engine/basicgraphics/iindexstream.h"
#include "engine/mesh/meshfactory.h"
#include "engine/renderer/binmodel/binmodelfile.h"
#include "engine/renderer/binmodel/binmodelwriter.h"

#include <GLES2/gl2.h>
#include <assimp/Importer.hpp>
#include <assimp/postprocess.h>
#include <assimp/scene.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace
{
using Vellum::BinModelFile;
using Vellum::BinModelFileMesh;
using Vellum::BinModelVertex;
using Vellum::Model;
using Vellum::SmartPtr;
using Vellum::u16;
using Vellum::u32;
using Vellum::u8;

constexpr u32 kTriangles = 50000;

// Set by main once the pbuffer's GL context is current; without it the load to streams is skipped.
bool s_glReady = false;
constexpr u32 kMeshes = 3;

struct Inputs
{
    std::vector<u8> binmodel;
    std::vector<u8> glb;
    bool valid = false;
    bool streamsValid = false; // the load to streams works here (a GL context is current and it checked out)
    bool peerStreamsValid = false; // Assimp's load taken on to streams gives the engine's vertex bytes
};

// A sphere of kTriangles triangles whose radius wobbles with seeded noise.
std::vector<BinModelVertex> MakeCorners()
{
    std::mt19937 random(20261217);
    std::uniform_real_distribution<float> bump(0.95f, 1.05f);
    const u32 rings = 100;
    const u32 segments = kTriangles / (2 * rings);
    std::vector<BinModelVertex> grid((rings + 1) * (segments + 1));
    for (u32 i = 0; i <= rings; ++i)
    {
        for (u32 j = 0; j <= segments; ++j)
        {
            const float theta = float(i) * 3.14159265f / float(rings);
            const float phi = float(j) * 6.2831853f / float(segments);
            BinModelVertex& v = grid[i * (segments + 1) + j];
            v.normal = {std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi)};
            v.position = v.normal * bump(random);
            v.texCoord = {float(j) / float(segments), float(i) / float(rings)};
            v.colour = {float(i % 2), float(j % 2), 0.5f, 1.0f};
        }
    }
    std::vector<BinModelVertex> corners;
    corners.reserve(kTriangles * 3);
    const auto at = [&](u32 i, u32 j) { return grid[i * (segments + 1) + j]; };
    for (u32 i = 0; i < rings; ++i)
    {
        for (u32 j = 0; j < segments; ++j)
        {
            for (const BinModelVertex& v :
                 {at(i, j), at(i + 1, j + 1), at(i, j + 1), at(i, j), at(i + 1, j), at(i + 1, j + 1)})
            {
                corners.push_back(v);
            }
        }
    }
    return corners;
}

void Append(std::vector<u8>& out, const void* data, size_t size)
{
    const u8* bytes = static_cast<const u8*>(data);
    out.insert(out.end(), bytes, bytes + size);
}

void AppendU32(std::vector<u8>& out, u32 value)
{
    Append(out, &value, 4);
}

// The meshes as a binary glTF: per mesh one buffer view each for positions, normals, uvs (v from the top,
// as glTF counts it) and colours.
std::vector<u8> MakeGlb(const BinModelFile& file)
{
    std::vector<u8> bin;
    std::string meshes;
    std::string nodes;
    std::string views;
    std::string accessors;
    u32 view = 0;
    for (u32 m = 0; m < file.GetMeshCount(); ++m)
    {
        const std::vector<BinModelVertex>& v = file.GetMesh(m)->m_vertices;
        const u32 count = u32(v.size());
        float lo[3] = {1e9f, 1e9f, 1e9f};
        float hi[3] = {-1e9f, -1e9f, -1e9f};
        const u32 first = view;
        for (u32 attribute = 0; attribute < 4; ++attribute)
        {
            const size_t offset = bin.size();
            for (const BinModelVertex& c : v)
            {
                switch (attribute)
                {
                case 0:
                    Append(bin, &c.position, 12);
                    lo[0] = std::min(lo[0], c.position.x), lo[1] = std::min(lo[1], c.position.y);
                    lo[2] = std::min(lo[2], c.position.z), hi[0] = std::max(hi[0], c.position.x);
                    hi[1] = std::max(hi[1], c.position.y), hi[2] = std::max(hi[2], c.position.z);
                    break;
                case 1:
                    Append(bin, &c.normal, 12);
                    break;
                case 2:
                {
                    // The meshes' v runs from the bottom up; glTF's from the top down.
                    const float uv[2] = {c.texCoord.x, 1.0f - c.texCoord.y};
                    Append(bin, uv, 8);
                    break;
                }
                default:
                    Append(bin, &c.colour, 16);
                    break;
                }
            }
            views += std::string(view > 0 ? "," : "") +
                     "{\"buffer\":0,\"byteOffset\":" + std::to_string(offset) +
                     ",\"byteLength\":" + std::to_string(bin.size() - offset) + "}";
            static const char* const kTypes[4] = {"VEC3", "VEC3", "VEC2", "VEC4"};
            accessors += std::string(view > 0 ? "," : "") + "{\"bufferView\":" + std::to_string(view) +
                         ",\"componentType\":5126,\"count\":" + std::to_string(count) + ",\"type\":\"" +
                         kTypes[attribute] + "\"";
            if (attribute == 0)
            {
                char bounds[160];
                std::snprintf(bounds, sizeof(bounds), ",\"min\":[%.9g,%.9g,%.9g],\"max\":[%.9g,%.9g,%.9g]",
                              lo[0], lo[1], lo[2], hi[0], hi[1], hi[2]);
                accessors += bounds;
            }
            accessors += "}";
            ++view;
        }
        meshes += std::string(m > 0 ? "," : "") +
                  "{\"primitives\":[{\"attributes\":{\"POSITION\":" + std::to_string(first) +
                  ",\"NORMAL\":" + std::to_string(first + 1) +
                  ",\"TEXCOORD_0\":" + std::to_string(first + 2) +
                  ",\"COLOR_0\":" + std::to_string(first + 3) + "},\"material\":0}]}";
        nodes += std::string(m > 0 ? "," : "") + "{\"name\":\"part" + std::to_string(m) +
                 "\",\"mesh\":" + std::to_string(m) + "}";
    }
    std::string scene = "[";
    for (u32 m = 0; m < file.GetMeshCount(); ++m)
    {
        scene += std::string(m > 0 ? "," : "") + std::to_string(m);
    }
    scene += "]";
    std::string json =
        "{\"asset\":{\"version\":\"2.0\"},\"scene\":0,\"scenes\":[{\"nodes\":" + scene + "}],\"nodes\":[" +
        nodes + "],\"meshes\":[" + meshes +
        "],\"materials\":[{\"name\":\"skin\"}],\"buffers\":[{\"byteLength\":" + std::to_string(bin.size()) +
        "}],\"bufferViews\":[" + views + "],\"accessors\":[" + accessors + "]}";
    while (json.size() % 4 != 0)
    {
        json += ' ';
    }
    while (bin.size() % 4 != 0)
    {
        bin.push_back(0);
    }
    std::vector<u8> glb;
    AppendU32(glb, 0x46546C67); // "glTF"
    AppendU32(glb, 2);
    AppendU32(glb, u32(12 + 8 + json.size() + 8 + bin.size()));
    AppendU32(glb, u32(json.size()));
    AppendU32(glb, 0x4E4F534A); // "JSON"
    Append(glb, json.data(), json.size());
    AppendU32(glb, u32(bin.size()));
    AppendU32(glb, 0x004E4942); // "BIN"
    Append(glb, bin.data(), bin.size());
    return glb;
}

// The file read, its model built by the mesh factory and every index stream uploaded: the model as it is
// ready to draw. Null when a step fails. Needs the current GL context. lists is Skip on the factory's own
// path, where the file's vertices go straight into the streams' layout; Build reads the file into its meshes
// with the sorted lists a scene model would read from it, then builds the model from them.
SmartPtr<Model> LoadToStreams(const std::vector<u8>& bytes,
                              BinModelFile::SortedLists lists = BinModelFile::SortedLists::Skip)
{
    SmartPtr<Model> model;
    if (lists == BinModelFile::SortedLists::Skip)
    {
        model = Vellum::MeshFactory::LoadBinModelFromMemory(bytes.data(), u32(bytes.size()),
                                                            Vellum::AsciiString("bench.binmodel"));
    }
    else
    {
        const std::unique_ptr<BinModelFile> file =
            BinModelFile::LoadFromMemory(bytes.data(), u32(bytes.size()), "bench.binmodel", lists);
        if (file != nullptr)
        {
            model = Vellum::MeshFactory::BuildModel(*file, Vellum::AsciiString("bench.binmodel"));
        }
    }
    if (!model)
    {
        return model;
    }
    for (u32 m = 0; m < model->GetMeshCount(); ++m)
    {
        const SmartPtr<Vellum::Mesh> mesh = model->GetMesh(m);
        for (u32 g = 0; g < mesh->GetGeometryCount(); ++g)
        {
            mesh->GetGeometry(g)->GetBinding()->GetIndexStream()->Update();
        }
    }
    return model;
}

// A mesh of the model as the engine's streams hold it: its distinct vertices (48 bytes each) and the 16-bit
// index list naming one of them for every corner. Empty when the mesh is not one geometry over CPU-side
// sources of that layout.
struct StreamView
{
    const u8* vertices = nullptr;
    u32 vertexCount = 0;
    const u16* indices = nullptr;
    u32 indexCount = 0;
};

StreamView ViewStreams(const Model& model, u32 m)
{
    StreamView view;
    const SmartPtr<Vellum::Mesh> mesh = model.GetMesh(m);
    if (mesh->GetGeometryCount() != 1)
    {
        return view;
    }
    const Vellum::GeometryBinding& binding = *mesh->GetGeometry(0)->GetBinding();
    const auto* vertices =
        dynamic_cast<const Vellum::DefaultVertexStream*>(binding.GetVertexStreams().at(0).Get());
    const auto* indices = dynamic_cast<const Vellum::DefaultIndexStream*>(binding.GetIndexStream().Get());
    if (vertices == nullptr || indices == nullptr || vertices->GetBufferName() == 0 ||
        indices->GetBufferName() == 0 || indices->GetBytesPerIndex() != 2 || !indices->GetSource())
    {
        return view;
    }
    const Vellum::IVertexSource& vertexSource = *vertices->GetSource();
    if (vertexSource.GetDataSize() != vertices->GetVertexCount() * 48u)
    {
        return view;
    }
    view.vertices = static_cast<const u8*>(vertexSource.GetData());
    view.vertexCount = vertices->GetVertexCount();
    view.indices = static_cast<const u16*>(indices->GetSource()->GetData());
    view.indexCount = indices->GetIndexCount();
    return view;
}

// Why the model's streams do not hold every triangle of the file, uploaded, each corner naming one of its
// mesh's vertices; empty when they do.
std::string MissingFromStreams(const Model& model, const BinModelFile& file)
{
    if (model.GetMeshCount() != file.GetMeshCount())
    {
        return std::to_string(model.GetMeshCount()) + " meshes, not " + std::to_string(file.GetMeshCount());
    }
    u32 triangles = 0;
    for (u32 m = 0; m < model.GetMeshCount(); ++m)
    {
        const StreamView view = ViewStreams(model, m);
        const std::string mesh = "mesh " + std::to_string(m) + ": ";
        if (view.vertices == nullptr || view.indices == nullptr)
        {
            return mesh + "not one uploaded geometry of 48-byte vertices and 16-bit indices";
        }
        const u32 corners = file.GetMesh(m)->GetTriangleCount() * 3;
        if (view.indexCount != corners || view.vertexCount == 0 || view.vertexCount > corners)
        {
            return mesh + std::to_string(view.indexCount) + " indices over " +
                   std::to_string(view.vertexCount) + " vertices for " + std::to_string(corners) + " corners";
        }
        for (u32 i = 0; i < view.indexCount; ++i)
        {
            if (view.indices[i] >= view.vertexCount)
            {
                return mesh + "index " + std::to_string(i) + " past the vertices";
            }
        }
        triangles += view.indexCount / 3;
    }
    return triangles == kTriangles
               ? std::string()
               : std::to_string(triangles) + " triangles, not " + std::to_string(kTriangles);
}

// Assimp's import taken on to the same end point as the engine's load to streams: per mesh its positions,
// normals, uvs and colours interleaved into the mesh factory's 48-byte vertex (colours times 255, capped), a
// 16-bit index list made from its faces, and both uploaded to GL buffers, as a renderer over Assimp would
// do before its first draw. The scene is kept with the buffers, as the engine's model keeps its vertices.
struct PeerStreams
{
    Assimp::Importer importer;
    const aiScene* scene = nullptr;
    std::vector<GLuint> buffers; // per mesh: vertices, indices
    std::vector<std::unique_ptr<float[]>> checked; // the interleaved vertices, kept only when asked
    std::vector<std::unique_ptr<u16[]>> checkedIndices; // and the index lists

    ~PeerStreams()
    {
        if (!buffers.empty())
        {
            glDeleteBuffers(GLsizei(buffers.size()), buffers.data());
        }
    }
};

bool AssimpToStreams(const std::vector<u8>& glb, PeerStreams& out, bool keepVertices = false)
{
    out.scene = out.importer.ReadFileFromMemory(glb.data(), glb.size(), 0, "glb");
    if (out.scene == nullptr)
    {
        return false;
    }
    out.buffers.resize(size_t(out.scene->mNumMeshes) * 2);
    glGenBuffers(GLsizei(out.buffers.size()), out.buffers.data());
    for (u32 m = 0; m < out.scene->mNumMeshes; ++m)
    {
        const aiMesh& mesh = *out.scene->mMeshes[m];
        const u32 count = mesh.mNumVertices;
        if (count > 65536 || mesh.mNormals == nullptr || mesh.mTextureCoords[0] == nullptr ||
            mesh.mColors[0] == nullptr)
        {
            return false;
        }
        std::unique_ptr<float[]> vertices(new float[size_t(count) * 12]);
        float* v = vertices.get();
        for (u32 i = 0; i < count; ++i, v += 12)
        {
            const aiVector3D& p = mesh.mVertices[i];
            const aiVector3D& n = mesh.mNormals[i];
            const aiVector3D& t = mesh.mTextureCoords[0][i];
            const aiColor4D& c = mesh.mColors[0][i];
            v[0] = p.x, v[1] = p.y, v[2] = p.z, v[3] = n.x, v[4] = n.y, v[5] = n.z, v[6] = t.x, v[7] = t.y;
            v[8] = std::min(c.r * 255.0f, 255.0f), v[9] = std::min(c.g * 255.0f, 255.0f);
            v[10] = std::min(c.b * 255.0f, 255.0f), v[11] = std::min(c.a * 255.0f, 255.0f);
        }
        std::unique_ptr<u16[]> indices(new u16[size_t(mesh.mNumFaces) * 3]);
        u16* index = indices.get();
        for (u32 f = 0; f < mesh.mNumFaces; ++f)
        {
            const aiFace& face = mesh.mFaces[f];
            if (face.mNumIndices != 3)
            {
                return false;
            }
            index[0] = u16(face.mIndices[0]), index[1] = u16(face.mIndices[1]), index[2] = u16(face.mIndices[2]);
            index += 3;
        }
        glBindBuffer(GL_ARRAY_BUFFER, out.buffers[2 * m]);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(count) * 48, vertices.get(), GL_STATIC_DRAW);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, out.buffers[2 * m + 1]);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(mesh.mNumFaces) * 6, indices.get(), GL_STATIC_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
        if (keepVertices)
        {
            out.checked.push_back(std::move(vertices));
            out.checkedIndices.push_back(std::move(indices));
        }
    }
    return glGetError() == GL_NO_ERROR;
}

// Whether the peer's streams hand GL the same triangles as the engine's model (checked by
// MissingFromStreams first): corner by corner, the vertex the engine's index names holds the bytes of the
// vertex the peer's index names. The engine keeps a corner that neighbouring triangles share once; Assimp,
// with no post-processing, one vertex per corner.
bool PeerStreamsMatch(const Model& model, const PeerStreams& peer)
{
    if (peer.scene == nullptr || model.GetMeshCount() != peer.scene->mNumMeshes ||
        peer.checked.size() != peer.scene->mNumMeshes || peer.checkedIndices.size() != peer.scene->mNumMeshes)
    {
        return false;
    }
    for (u32 m = 0; m < model.GetMeshCount(); ++m)
    {
        const StreamView view = ViewStreams(model, m);
        const aiMesh& theirs = *peer.scene->mMeshes[m];
        if (view.vertices == nullptr || view.indexCount != theirs.mNumFaces * 3)
        {
            return false;
        }
        const u8* peerVertices = reinterpret_cast<const u8*>(peer.checked[m].get());
        const u16* peerIndices = peer.checkedIndices[m].get();
        for (u32 i = 0; i < view.indexCount; ++i)
        {
            if (peerIndices[i] >= theirs.mNumVertices ||
                std::memcmp(view.vertices + size_t(view.indices[i]) * 48,
                            peerVertices + size_t(peerIndices[i]) * 48, 48) != 0)
            {
                return false;
            }
        }
    }
    return true;
}

constexpr unsigned kMeshcSteps =
    aiProcess_Triangulate | aiProcess_GenSmoothNormals | aiProcess_ValidateDataStructure;

const Inputs& GetInputs()
{
    static const Inputs inputs = []
    {
        Inputs in;
        const std::vector<BinModelVertex> corners = MakeCorners();
        BinModelFile file;
        const u32 perMesh = (kTriangles + kMeshes - 1) / kMeshes * 3;
        for (u32 start = 0; start < corners.size(); start += perMesh)
        {
            auto mesh = std::make_unique<BinModelFileMesh>();
            mesh->m_name = Vellum::AsciiString(("part" + std::to_string(start / perMesh)).c_str());
            const u32 end = std::min<u32>(u32(corners.size()), start + perMesh);
            mesh->m_vertices.assign(corners.begin() + start, corners.begin() + end);
            file.AddMesh(std::move(mesh));
        }
        in.glb = MakeGlb(file);
        if (!Vellum::BinModelWriter::Write(file, {}, in.binmodel))
        {
            return in;
        }

        // Both loads must give the same triangles.
        const std::unique_ptr<BinModelFile> engine =
            BinModelFile::LoadFromMemory(in.binmodel.data(), u32(in.binmodel.size()), "bench.binmodel");
        Assimp::Importer importer;
        const aiScene* peer = importer.ReadFileFromMemory(in.glb.data(), in.glb.size(), 0, "glb");
        if (engine == nullptr || peer == nullptr || peer->mNumMeshes != engine->GetMeshCount())
        {
            std::fprintf(stderr, "binmodelload: a load failed: %s\n", importer.GetErrorString());
            return in;
        }
        u32 engineTriangles = 0;
        u32 peerTriangles = 0;
        bool same = true;
        for (u32 m = 0; m < engine->GetMeshCount(); ++m)
        {
            const BinModelFileMesh& mine = *engine->GetMesh(m);
            const aiMesh& theirs = *peer->mMeshes[m];
            engineTriangles += mine.GetTriangleCount();
            peerTriangles += theirs.mNumFaces;
            same = same && theirs.mNumVertices == mine.m_vertices.size() &&
                   theirs.mVertices[0].x == mine.m_vertices[0].position.x &&
                   theirs.mVertices[0].y == mine.m_vertices[0].position.y &&
                   theirs.mNormals[0].z == mine.m_vertices[0].normal.z &&
                   theirs.mColors[0][0].r == mine.m_vertices[0].colour.x;
        }
        in.valid = same && engineTriangles == kTriangles && peerTriangles == kTriangles;
        if (!in.valid)
        {
            std::fprintf(stderr, "binmodelload: the two loads differ (%u and %u triangles)\n",
                         engineTriangles, peerTriangles);
            return in;
        }
        if (s_glReady)
        {
            const SmartPtr<Model> model = LoadToStreams(in.binmodel);
            const std::string missing = model ? MissingFromStreams(*model, *engine) : "no model";
            in.streamsValid = missing.empty();
            if (!in.streamsValid)
            {
                std::fprintf(stderr, "binmodelload: FAILED the load to streams: %s\n", missing.c_str());
            }
            PeerStreams peerStreams;
            in.peerStreamsValid = in.streamsValid && AssimpToStreams(in.glb, peerStreams, true) &&
                                  PeerStreamsMatch(*model, peerStreams);
            if (in.streamsValid && !in.peerStreamsValid)
            {
                std::fprintf(
                    stderr, "binmodelload: FAILED Assimp's streams hold other triangles than the engine's\n");
            }
        }
        return in;
    }();
    return inputs;
}

void SetCounters(benchmark::State& state, size_t bytes)
{
    state.counters["file_bytes"] = double(bytes);
    state.counters["triangles_per_s"] =
        benchmark::Counter(double(kTriangles), benchmark::Counter::kIsIterationInvariantRate);
}

void BM_BinModelLoad_Engine(benchmark::State& state)
{
    const Inputs& in = GetInputs();
    if (!in.valid)
    {
        state.SkipWithError("inputs differ");
        return;
    }
    for (auto _ : state)
    {
        std::unique_ptr<BinModelFile> file =
            BinModelFile::LoadFromMemory(in.binmodel.data(), u32(in.binmodel.size()), "bench.binmodel");
        benchmark::DoNotOptimize(file.get());
    }
    SetCounters(state, in.binmodel.size());
}
BENCHMARK(BM_BinModelLoad_Engine)->Unit(benchmark::kMillisecond);

// What loading a model for drawing costs: the file read, the model built and its streams uploaded.
void BM_BinModelLoad_EngineToStreams(benchmark::State& state)
{
    const Inputs& in = GetInputs();
    if (!in.streamsValid)
    {
        state.SkipWithError(s_glReady ? "the load to streams failed its check"
                                      : "the EGL pbuffer did not start");
        return;
    }
    for (auto _ : state)
    {
        const SmartPtr<Model> model = LoadToStreams(in.binmodel);
        benchmark::DoNotOptimize(model.Get());
    }
    SetCounters(state, in.binmodel.size());
}
BENCHMARK(BM_BinModelLoad_EngineToStreams)->Unit(benchmark::kMillisecond);

// The part of the engine's load spent on the triangle centres and the sorted lists (the rest is reading,
// checking and the bounds).
void BM_BinModelLoad_EngineSortedListsOnly(benchmark::State& state)
{
    const Inputs& in = GetInputs();
    const std::unique_ptr<BinModelFile> file =
        BinModelFile::LoadFromMemory(in.binmodel.data(), u32(in.binmodel.size()), "bench.binmodel");
    if (!in.valid || file == nullptr)
    {
        state.SkipWithError("inputs differ");
        return;
    }
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(file->FinaliseMeshes());
    }
    SetCounters(state, in.binmodel.size());
}
BENCHMARK(BM_BinModelLoad_EngineSortedListsOnly)->Unit(benchmark::kMillisecond);

void AssimpLoad(benchmark::State& state, unsigned steps)
{
    const Inputs& in = GetInputs();
    if (!in.valid)
    {
        state.SkipWithError("inputs differ");
        return;
    }
    Assimp::Importer importer;
    for (auto _ : state)
    {
        const aiScene* scene = importer.ReadFileFromMemory(in.glb.data(), in.glb.size(), steps, "glb");
        benchmark::DoNotOptimize(scene);
        importer.FreeScene();
    }
    SetCounters(state, in.glb.size());
}

void BM_BinModelLoad_AssimpGlb(benchmark::State& state)
{
    AssimpLoad(state, 0);
}
BENCHMARK(BM_BinModelLoad_AssimpGlb)->Unit(benchmark::kMillisecond);

void BM_BinModelLoad_AssimpGlbMeshcSteps(benchmark::State& state)
{
    AssimpLoad(state, kMeshcSteps);
}
BENCHMARK(BM_BinModelLoad_AssimpGlbMeshcSteps)->Unit(benchmark::kMillisecond);

// Assimp's import taken on to GL buffers in the engine's vertex layout: the like for like of the engine's load
// to streams.
void BM_BinModelLoad_AssimpGlbToStreams(benchmark::State& state)
{
    const Inputs& in = GetInputs();
    if (!in.peerStreamsValid)
    {
        state.SkipWithError(s_glReady ? "Assimp's streams differ from the engine's"
                                      : "the EGL pbuffer did not start");
        return;
    }
    for (auto _ : state)
    {
        PeerStreams peer;
        benchmark::DoNotOptimize(AssimpToStreams(in.glb, peer));
    }
    SetCounters(state, in.glb.size());
}
BENCHMARK(BM_BinModelLoad_AssimpGlbToStreams)->Unit(benchmark::kMillisecond);

// The engine's load to streams, its file read alone and the plain Assimp load alternated, so all three see
// the same machine load. Each timed load includes releasing what it made.
void PairedRun()
{
    const Inputs& in = GetInputs();
    if (!in.valid)
    {
        return;
    }
    const int rounds = BenchSmokeOr(15, 2);
    Assimp::Importer importer;
    std::vector<double> streams;
    std::vector<double> streamsAndLists;
    std::vector<double> fileOnly;
    std::vector<double> fileForDrawing;
    std::vector<double> peer;
    std::vector<double> peerStreams;
    for (int round = 0; round < rounds; ++round)
    {
        double start = ProcessCpuMilliseconds();
        if (in.streamsValid)
        {
            benchmark::DoNotOptimize(LoadToStreams(in.binmodel).Get());
            streams.push_back(ProcessCpuMilliseconds() - start);
            start = ProcessCpuMilliseconds();
            benchmark::DoNotOptimize(LoadToStreams(in.binmodel, BinModelFile::SortedLists::Build).Get());
            streamsAndLists.push_back(ProcessCpuMilliseconds() - start);
        }
        start = ProcessCpuMilliseconds();
        benchmark::DoNotOptimize(
            BinModelFile::LoadFromMemory(in.binmodel.data(), u32(in.binmodel.size()), "bench.binmodel").get());
        fileOnly.push_back(ProcessCpuMilliseconds() - start);
        start = ProcessCpuMilliseconds();
        benchmark::DoNotOptimize(BinModelFile::LoadFromMemory(in.binmodel.data(), u32(in.binmodel.size()),
                                                              "bench.binmodel", BinModelFile::SortedLists::Skip)
                                     .get());
        fileForDrawing.push_back(ProcessCpuMilliseconds() - start);
        start = ProcessCpuMilliseconds();
        benchmark::DoNotOptimize(importer.ReadFileFromMemory(in.glb.data(), in.glb.size(), 0, "glb"));
        importer.FreeScene();
        peer.push_back(ProcessCpuMilliseconds() - start);
        if (in.peerStreamsValid)
        {
            start = ProcessCpuMilliseconds();
            {
                PeerStreams streamsOfPeer;
                benchmark::DoNotOptimize(AssimpToStreams(in.glb, streamsOfPeer));
            }
            peerStreams.push_back(ProcessCpuMilliseconds() - start);
        }
    }
    const double theirs = Median(peer);
    const double file = Median(fileOnly);
    std::printf(
        "paired, %d rounds, median process CPU per 50,000-triangle load (%zu-byte .binmodel, %zu-byte "
        ".glb):\n",
        rounds, in.binmodel.size(), in.glb.size());
    if (in.streamsValid)
    {
        const double mine = Median(streams);
        if (in.peerStreamsValid)
        {
            // Like for like: both sides end with their vertices and indices in GL buffers.
            const double theirStreams = Median(peerStreams);
            std::printf("  engine .binmodel to GPU-ready streams %.2f ms, Assimp .glb to the same streams %.2f "
                        "ms, ratio engine/Assimp %.2f\n",
                        mine, theirStreams, mine / theirStreams);
        }
        std::printf("  engine .binmodel to GPU-ready streams %.2f ms, Assimp .glb import alone (CPU memory) "
                    "%.2f ms, ratio %.2f\n",
                    mine, theirs, mine / theirs);
        const double withLists = Median(streamsAndLists);
        std::printf("  the same with the scene's sorted lists built as well %.2f ms, ratio %.2f\n", withLists,
                    withLists / theirs);
    }
    else
    {
        std::printf("  engine .binmodel to GPU-ready streams: not measured (%s)\n",
                    s_glReady ? "its check failed" : "the EGL pbuffer did not start");
    }
    std::printf("  engine .binmodel file read alone %.2f ms, ratio file read/Assimp %.2f\n", file, file / theirs);
    // Like for like with Assimp's in-memory scene: the meshes read and checked, without the scene's lists.
    const double forDrawing = Median(fileForDrawing);
    std::printf("  engine .binmodel file read without the sorted lists %.2f ms, ratio %.2f\n", forDrawing,
                forDrawing / theirs);
}
} // namespace

// One load of each side and nothing else, for counting instructions:
//   valgrind --tool=callgrind --toggle-collect='Vellum::BinModelFile::LoadFromMemory*'
//            --toggle-collect='Assimp::Importer::ReadFileFromMemory*' bench_binmodelload --callgrind
// (one command line) and callgrind_annotate --inclusive=yes on the output; the loads to streams with
// --toggle-collect='*LoadToStreams*' --toggle-collect='*AssimpToStreams*' alone, in a run of their own (a
// toggle flips collection, so a function named inside another named one would go uncounted). The inputs are
// checked by one load of each side first (and one load to streams each where GL runs), so every count is
// that of two loads, but Assimp's to streams, which runs once.
int CountedRun()
{
    const Inputs& in = GetInputs();
    if (!in.valid)
    {
        return 1;
    }
    std::unique_ptr<BinModelFile> file =
        BinModelFile::LoadFromMemory(in.binmodel.data(), u32(in.binmodel.size()), "bench.binmodel");
    Assimp::Importer importer;
    const aiScene* scene = importer.ReadFileFromMemory(in.glb.data(), in.glb.size(), 0, "glb");
    const bool streams = !s_glReady || (in.streamsValid && bool(LoadToStreams(in.binmodel)));
    return file != nullptr && scene != nullptr && streams ? 0 : 1;
}

int main(int argc, char** argv)
{
    s_glReady = StartBenchPbuffer(64, 64) != nullptr;
    if (argc == 2 && std::strcmp(argv[1], "--callgrind") == 0)
    {
        return CountedRun();
    }
    if (!s_glReady)
    {
        std::fprintf(stderr,
                     "binmodelload: FAILED the EGL pbuffer did not start; the loads to streams cannot run\n");
    }
    const int status = RunBenchmarksWithSummary(argc, argv, [](const CpuTimeReporter&) { PairedRun(); });
    const Inputs& in = GetInputs();
    return status != 0 || !in.valid || !in.streamsValid || !in.peerStreamsValid ? 1 : 0;
}
