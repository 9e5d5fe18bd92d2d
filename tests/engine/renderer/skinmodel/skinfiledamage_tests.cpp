// Damaged skin model and animation data files: every truncation of the skinned arm and its animations, and
// a few hundred seeded random damages, are refused or read into consistent data, never read out of range
// (run under AddressSanitizer to see the latter).
#include "engine/renderer/skinmodel/animdatafile.h"
#include "engine/renderer/skinmodel/skinmodelfile.h"
#include "tests/engine/renderer/skinmodel/skinnedarm.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>

using namespace Vellum;
using VellumTest::ReportCapture;

namespace
{
// What a model that was read must hold whatever its bytes were.
void ExpectConsistent(const SkinModelFile& model)
{
    const size_t bones = model.GetBones().size();
    ASSERT_EQ(model.GetBoneOrder().size(), bones);
    for (const std::unique_ptr<SkinModelFileMesh>& mesh : model.GetMeshes())
    {
        u32 covered = 0;
        for (const std::unique_ptr<SkinModelDrawBatch>& batch : mesh->m_drawBatches)
        {
            ASSERT_EQ(batch->firstVertex, covered);
            covered += batch->vertexCount;
            ASSERT_LE(batch->palette.size(), 9u);
            for (s32 bone : batch->palette)
            {
                ASSERT_LT(size_t(bone), bones);
            }
            for (u32 v = batch->firstVertex; v < covered; ++v)
            {
                ASSERT_LE(mesh->m_vertices[v].weights.size(), 3u);
                for (const SkinModelBoneIndex& weight : mesh->m_vertices[v].weights)
                {
                    ASSERT_LT(weight.boneIndex, batch->palette.size());
                }
            }
        }
        ASSERT_LE(covered, mesh->m_vertices.size());
    }
}

void ExpectConsistent(const AnimDataFile& file)
{
    if (file.GetBoneDefinitions().empty())
    {
        ASSERT_TRUE(file.GetRawPoses().empty()) << "frames need bones";
        return;
    }
    for (const AnimDataRawPose& pose : file.GetRawPoses())
    {
        ASSERT_EQ(pose.bones.size(), file.GetBoneDefinitions().size() - 1);
    }
}

// Applies 1 to 4 seeded damages: flipped bits, random bytes, large words where a length may stand, cuts.
std::vector<u8> Damage(const std::vector<u8>& bytes, std::mt19937& random)
{
    std::vector<u8> damaged = bytes;
    const int changes = 1 + int(random() % 4);
    for (int c = 0; c < changes && !damaged.empty(); ++c)
    {
        const size_t at = random() % damaged.size();
        switch (random() % 4)
        {
        case 0:
            damaged[at] ^= u8(1u << (random() % 8));
            break;
        case 1:
            damaged[at] = u8(random());
            break;
        case 2:
            for (size_t i = at; i < at + 4 && i < damaged.size(); ++i)
            {
                damaged[i] = u8(0x7F + (random() % 0x81));
            }
            break;
        default:
            damaged.resize(at);
            break;
        }
    }
    return damaged;
}

struct Format
{
    const char* name;
    std::vector<u8> bytes;
    // Loads the bytes (a copy of exactly those bytes); true when they were read, after checking the result.
    std::function<bool(const std::vector<u8>&)> load;
};

std::vector<Format> Formats()
{
    return {
        {"skin model", VellumTest::SkinnedArmBytes(),
         [](const std::vector<u8>& bytes)
         {
             const std::unique_ptr<SkinModelFile> model =
                 SkinModelFile::LoadFromMemory(bytes.data(), u32(bytes.size()), "damaged", 9);
             if (model != nullptr)
             {
                 ExpectConsistent(*model);
             }
             return model != nullptr;
         }},
        {"animation data", VellumTest::RaiseAnimationBytes(),
         [](const std::vector<u8>& bytes)
         {
             const std::unique_ptr<AnimDataFile> file =
                 AnimDataFile::LoadFromMemory(bytes.data(), u32(bytes.size()), "damaged");
             if (file != nullptr)
             {
                 ExpectConsistent(*file);
             }
             return file != nullptr;
         }},
    };
}
} // namespace

// Chunks carry no sizes, so a cut that ends exactly between two chunks, or leaves a tail of at most 4 bytes
// after that, is itself a shorter valid file; every cut inside a chunk is refused. The sizes that load thus
// come in runs of exactly five (no chunk is shorter than six bytes).
TEST(SkinFileDamage, EveryTruncationInsideAChunkIsRefused)
{
    for (const Format& format : Formats())
    {
        ASSERT_TRUE(format.load(format.bytes)) << format.name;
        ReportCapture capture;
        std::vector<size_t> accepted;
        for (size_t size = 0; size < format.bytes.size(); ++size)
        {
            const std::vector<u8> cut(format.bytes.begin(), format.bytes.begin() + std::ptrdiff_t(size));
            if (format.load(cut))
            {
                accepted.push_back(size);
            }
        }
        ASSERT_FALSE(accepted.empty()) << format.name;
        size_t runStart = 0;
        for (size_t i = 1; i <= accepted.size(); ++i)
        {
            if (i == accepted.size() || accepted[i] != accepted[i - 1] + 1)
            {
                EXPECT_EQ(i - runStart, 5u)
                    << format.name << ": cuts from " << accepted[runStart] << " bytes load";
                runStart = i;
            }
        }
    }
}

TEST(SkinFileDamage, RandomDamageIsRefusedOrReadConsistently)
{
    for (const Format& format : Formats())
    {
        std::mt19937 random(29);
        ReportCapture capture;
        u32 refused = 0;
        for (int round = 0; round < 400; ++round)
        {
            refused += format.load(Damage(format.bytes, random)) ? 0u : 1u;
            capture.Clear();
        }
        EXPECT_GT(refused, 100u) << format.name << ": most damages break the format";
    }
}
