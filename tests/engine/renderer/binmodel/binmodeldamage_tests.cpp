// Damaged ".binmodel" files: every truncation of a valid file and a few hundred seeded random damages are
// refused or read into meshes whose triangle lists stay inside their vertices, never read out of range
// (run under AddressSanitizer to see the latter).
#include "engine/renderer/binmodel/binmodelfile.h"
#include "engine/renderer/binmodel/binmodelwriter.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

#include <random>

using namespace Vellum;
using VellumTest::ReportCapture;

namespace
{
// Two textured meshes with every material chunk, the second one parented and moved.
std::vector<u8> ValidFile()
{
    BinModelFile file;
    for (int m = 0; m < 2; ++m)
    {
        std::unique_ptr<BinModelFileMesh> mesh = std::make_unique<BinModelFileMesh>();
        mesh->m_name = m == 0 ? "body" : "leaf";
        mesh->m_material.SetName("material");
        mesh->m_material.SetDiffuseTexture("textures/peel.tex");
        for (int v = 0; v < 9; ++v)
        {
            const float f = float(v * (m + 1));
            mesh->m_vertices.push_back(BinModelVertex{{f, f * 2, -f}, {0, 0, 1}, {0.5f, 0.5f}, {1, 1, 1, 1}});
        }
        file.AddMesh(std::move(mesh));
    }
    std::vector<BinModelWriter::Node> nodes(2);
    nodes[1].parent = "body";
    std::vector<u8> bytes;
    EXPECT_TRUE(BinModelWriter::Write(file, nodes, bytes));
    return bytes;
}

// What a file that was read must hold whatever its bytes were.
void ExpectConsistent(const BinModelFile& file)
{
    for (u32 m = 0; m < file.GetMeshCount(); ++m)
    {
        const BinModelFileMesh& mesh = *file.GetMesh(m);
        ASSERT_LE(mesh.m_vertices.size(), BinModelFileMesh::kMaxVertices);
        for (const std::vector<BinModelTriangle>& list : mesh.m_sortedTriangles)
        {
            ASSERT_EQ(list.size(), mesh.m_vertices.size() / 3);
            for (const BinModelTriangle& triangle : list)
            {
                for (u16 index : triangle.index)
                {
                    ASSERT_LT(index, mesh.m_vertices.size());
                }
            }
        }
    }
}
} // namespace

// A cut that keeps just the tag and "Version" (with a tail of at most 4 bytes, which is never a chunk) is
// itself the format's empty model; every other cut is refused.
TEST(BinModelDamage, EveryTruncationIsRefused)
{
    const std::vector<u8> bytes = ValidFile();
    ASSERT_NE(BinModelFile::LoadFromMemory(bytes.data(), u32(bytes.size()), "whole"), nullptr);
    const u32 header = (4 + 13 + 1) + (4 + 7 + 1 + 4);
    ReportCapture capture;
    for (u32 size = 0; size < bytes.size(); ++size)
    {
        // A copy of exactly the kept bytes, so that a read past them is caught.
        const std::vector<u8> cut(bytes.begin(), bytes.begin() + size);
        const std::unique_ptr<BinModelFile> file = BinModelFile::LoadFromMemory(cut.data(), size, "cut");
        if (size >= header && size <= header + 4)
        {
            ASSERT_NE(file, nullptr) << "cut to " << size << " bytes";
            EXPECT_EQ(file->GetMeshCount(), 0u);
        }
        else
        {
            EXPECT_EQ(file, nullptr) << "cut to " << size << " bytes";
        }
    }
}

TEST(BinModelDamage, RandomDamageIsRefusedOrReadConsistently)
{
    const std::vector<u8> bytes = ValidFile();
    std::mt19937 random(17);
    ReportCapture capture;
    u32 refused = 0;
    for (int round = 0; round < 400; ++round)
    {
        std::vector<u8> damaged = bytes;
        const int changes = 1 + int(random() % 4);
        for (int c = 0; c < changes; ++c)
        {
            const size_t at = random() % damaged.size();
            switch (random() % 4)
            {
            case 0: // one flipped bit
                damaged[at] ^= u8(1u << (random() % 8));
                break;
            case 1: // one random byte
                damaged[at] = u8(random());
                break;
            case 2: // a large word where a length or count may stand
                for (size_t i = at; i < at + 4 && i < damaged.size(); ++i)
                {
                    damaged[i] = u8(0x7F + (random() % 0x81));
                }
                break;
            default: // a cut
                damaged.resize(at);
                break;
            }
        }
        const std::unique_ptr<BinModelFile> file =
            BinModelFile::LoadFromMemory(damaged.data(), u32(damaged.size()), "damaged");
        if (file == nullptr)
        {
            ++refused;
            continue;
        }
        ExpectConsistent(*file);
        capture.Clear();
    }
    EXPECT_GT(refused, 100u) << "most damages break the format";
}
