// Skinned models: bone look-ups and the steps that complete a model after its chunks are read (root and
// mesh bones, the hierarchy and its parents-first order, the weight limit and count).
#include "engine/renderer/skinmodel/skinmodelfile.h"

#include "engine/debug/debugreport.h"
#include "engine/renderer/skinmodel/animationbinding.h"
#include "engine/renderer/skinmodel/animationlayer.h"
#include "engine/types/stringhash.h"

namespace Vellum
{
// Completes a model whose meshes and bones are already filled in, and looks bones up by name.
// SetUpBones can append bones, so ResolveBoneHierarchy has to run after it to give them parents
// and a place in the order. LimitWeightsPerVertex likewise belongs before CountWeightsPerVertex,
// whose stored maxima are not updated when weights are removed later.
SkinModelFile::SkinModelFile() = default;

// Defined here because the header only forward-declares the animation binding and layer types, and
// the unique_ptr members need them complete to delete them.
SkinModelFile::~SkinModelFile() = default;

s32 SkinModelFile::GetBoneIndex(const AsciiString& name) const
{
    return GetBoneIndexByHash(HashStringNoCase(name.c_str()));
}

// Compares hashes only, not the names, and returns the lowest index when several bones share one.
s32 SkinModelFile::GetBoneIndexByHash(u32 nameHash) const
{
    for (size_t i = 0; i < m_bones.size(); ++i)
    {
        if (m_bones[i].GetNameHash() == nameHash)
        {
            return s32(i);
        }
    }
    return -1;
}

void SkinModelFile::AddRootBone()
{
    m_bones.emplace_back(AsciiString(kSceneRootName), AsciiString(kSceneRootName));
}

void SkinModelFile::SetUpBones()
{
    if (m_bones.empty())
    {
        AddRootBone();
    }
    for (const std::unique_ptr<SkinModelFileMesh>& mesh : m_meshes)
    {
        // Settled in a pass of its own, because the next loop gives weights to vertices that have
        // none and would blur the difference.
        bool anyWeighted = false;
        for (const SkinModelVertex& vertex : mesh->m_vertices)
        {
            anyWeighted = anyWeighted || !vertex.weights.empty();
        }
        bool needsOwnBone = false;
        for (SkinModelVertex& vertex : mesh->m_vertices)
        {
            for (SkinModelBoneIndex& weight : vertex.weights)
            {
                if (weight.boneIndex >= m_bones.size())
                {
                    DEBUG_LOG("Bone index completely out of range. Something is sick in the exporter.");
                    weight.boneIndex = 0;
                }
            }
            if (vertex.weights.empty())
            {
                // An unskinned mesh follows a bone of its own rigidly; stray unweighted vertices of a
                // skinned mesh stay with the root.
                vertex.weights.push_back(SkinModelBoneIndex{1.0f, anyWeighted ? 0u : u32(m_bones.size())});
                needsOwnBone = needsOwnBone || !anyWeighted;
            }
        }
        // The vertices above were given index m_bones.size(), which becomes valid only with this
        // append: with bones 0 to 4 they hold 5, and the new bone is number 5. Nothing may add a
        // bone in between. A mesh without vertices gets no bone.
        if (needsOwnBone)
        {
            m_bones.emplace_back(mesh->m_name, AsciiString(kSceneRootName));
        }
    }
}

bool SkinModelFile::ResolveBoneHierarchy()
{
    // Clears results of an earlier call, since the check below takes a negative index to mean that
    // no parent was found.
    for (SkinModelBone& bone : m_bones)
    {
        bone.parentIndex = -1;
    }
    for (size_t j = 1; j < m_bones.size(); ++j)
    {
        for (size_t k = 0; k < m_bones.size(); ++k)
        {
            if (k != j && m_bones[k].GetName().Equals(m_bones[j].GetParentName()))
            {
                m_bones[j].parentIndex = s32(k);
                break;
            }
        }
        if (m_bones[j].parentIndex < 0)
        {
            DEBUG_LOG(
                "SkinModelFile::ResolveBoneHierarchy> Bone '%s' of '%s' names the parent '%s', which is no "
                "other bone",
                m_bones[j].GetName().c_str(), m_name.c_str(), m_bones[j].GetParentName().c_str());
            return false;
        }
    }

    // Whole passes in index order, so bones of one generation keep their index order.
    m_boneOrder.clear();
    if (m_bones.empty())
    {
        return true;
    }
    std::vector<bool> placed(m_bones.size(), false);
    m_boneOrder.push_back(0);
    placed[0] = true;
    // Each pass places the bones whose parent is already placed. If bone 1 hangs from 2 and 2 from
    // the root, the first pass places 2 and the second 1, giving 0, 2, 1.
    while (m_boneOrder.size() < m_bones.size())
    {
        const size_t before = m_boneOrder.size();
        for (size_t i = 1; i < m_bones.size(); ++i)
        {
            // The index is not negative here, as the loop above returned early for any bone
            // without a parent.
            if (!placed[i] && placed[size_t(m_bones[i].parentIndex)])
            {
                m_boneOrder.push_back(s32(i));
                placed[i] = true;
            }
        }
        // A pass that places nothing would repeat forever: the bones left are in a cycle or hang
        // below one. Only the first of them is logged.
        if (m_boneOrder.size() == before)
        {
            for (size_t i = 1; i < m_bones.size(); ++i)
            {
                if (!placed[i])
                {
                    DEBUG_LOG(
                        "SkinModelFile::ResolveBoneHierarchy> Bone '%s' of '%s' is in a cycle of parents "
                        "that never reaches the root",
                        m_bones[i].GetName().c_str(), m_name.c_str());
                    break;
                }
            }
            // Leaves no partial order behind for code that walks the bones.
            m_boneOrder.clear();
            return false;
        }
    }
    return true;
}

void SkinModelFile::LimitWeightsPerVertex(s32 limit)
{
    bool removed = false;
    for (const std::unique_ptr<SkinModelFileMesh>& mesh : m_meshes)
    {
        for (SkinModelVertex& vertex : mesh->m_vertices)
        {
            // The call stands left of the || so that it runs for every vertex; the other way
            // round, the first removal would short-circuit the rest.
            removed = vertex.LimitBoneWeights(limit) || removed;
        }
    }
    if (removed)
    {
        DEBUG_LOG("Model %s has more than %d bones per vert. We fixed it, but, if things are weird this is "
                  "probably why.",
                  m_name.c_str(), limit);
    }
}

s32 SkinModelFile::CountWeightsPerVertex()
{
    // Both maxima restart from 0, so a repeated call can also lower them. Meshes with at most 2
    // and 3 weights give the model 3; a model without vertices gets 0.
    m_weightsPerVertex = 0;
    for (const std::unique_ptr<SkinModelFileMesh>& mesh : m_meshes)
    {
        mesh->m_weightsPerVertex = 0;
        for (const SkinModelVertex& vertex : mesh->m_vertices)
        {
            const s32 count = s32(vertex.weights.size());
            mesh->m_weightsPerVertex = count > mesh->m_weightsPerVertex ? count : mesh->m_weightsPerVertex;
        }
        m_weightsPerVertex =
            mesh->m_weightsPerVertex > m_weightsPerVertex ? mesh->m_weightsPerVertex : m_weightsPerVertex;
    }
    return m_weightsPerVertex;
}
} // namespace Vellum
