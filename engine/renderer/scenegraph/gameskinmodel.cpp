// The animated model: its layers and surfaces, the per-frame blend of the layers' poses, its hand-over to the
// scene graph and the channel operations its owner plays animations with.
#include "engine/renderer/scenegraph/gameskinmodel.h"

#include "engine/debug/debugreport.h"
#include "engine/renderer/scenegraph/drawsurfaceref.h"
#include "engine/renderer/scenegraph/scenegraph.h"
#include "engine/renderer/skinmodel/animationbinding.h"
#include "engine/renderer/skinmodel/skinmodelfile.h"
#include "engine/types/stringhash.h"

#include <algorithm>

namespace Vellum
{
namespace
{
// A blend share below this leaves the bone alone, one above the upper one replaces it whole.
constexpr double kBlendNone = 0.001;
constexpr double kBlendWhole = 0.999;

bool IsPlaying(const AnimationLayer& layer)
{
    const AnimationBinding* binding = layer.GetBinding();
    if (binding == nullptr)
    {
        return false;
    }
    return binding->m_loops || (layer.GetTime() - layer.GetStartTime()) <
                                   double(binding->m_frameCount) / double(layer.GetFramesPerSecond());
}

// Compares name hashes, so nameHash must come from HashStringNoCase, as in IsAnimationPlaying.
bool Plays(const AnimationLayer& layer, u32 nameHash)
{
    return layer.GetBinding() != nullptr && layer.GetBinding()->m_nameHash == nameHash;
}
} // namespace

GameSkinModel::GameSkinModel(const SkinModelFile& file) : m_skinModelFile(&file)
{
    m_layers.reserve(file.GetDefaultLayers().size());
    for (const std::unique_ptr<AnimationLayer>& layer : file.GetDefaultLayers())
    {
        // Each model clones the default layers, so several models made from one file keep separate
        // clocks and animations.
        m_layers.push_back(layer->Clone());
    }
    const std::vector<std::unique_ptr<SkinModelFileMesh>>& meshes = file.GetMeshes();
    m_drawSurfaces.resize(meshes.size());
    for (size_t i = 0; i < meshes.size(); ++i)
    {
        GameSkinModel_DrawSurf& surface = m_drawSurfaces[i];
        surface.owner = this;
        surface.meshIndex = s32(i);
        surface.fileMaterial = &meshes[i]->m_material;
        surface.name = meshes[i]->m_name;
        surface.bounds = meshes[i]->m_bounds;
    }
}

void GameSkinModel::Update(float dt)
{
    if (!m_animating)
    {
        return;
    }
    for (const std::unique_ptr<AnimationLayer>& layer : m_layers)
    {
        // Only the clocks move here; poses are taken later, in BlendLayers. With a time scale of
        // 0.5, a dt of 0.1 advances each layer by 0.05 seconds.
        layer->AddTime(dt * m_timeScale);
    }
}

SmartPtr<AnimationPose> GameSkinModel::BlendLayers()
{
    if (m_layers.empty())
    {
        return SmartPtr<AnimationPose>();
    }
    if (m_layers.size() == 1)
    {
        // This is the layer's own pose object and not a copy, so whatever SetPose and Finalize do
        // to it is done to the layer's pose. The layer's weight is not applied.
        return m_layers[0]->GetPose();
    }

    // The blend lives under layer 0's binding; a layer 0 that plays nothing lends the first binding played.
    const AnimationBinding* binding = nullptr;
    for (const std::unique_ptr<AnimationLayer>& layer : m_layers)
    {
        if (layer->GetBinding() != nullptr)
        {
            binding = layer->GetBinding();
            break;
        }
    }
    if (binding == nullptr)
    {
        return SmartPtr<AnimationPose>();
    }
    const size_t boneCount = m_skinModelFile->GetBones().size();
    SmartPtr<AnimationPose> result = MakeSmartPtr(new AnimationPose(binding));
    result->m_localBones.resize(boneCount);
    std::vector<AnimDataBone>& bones = result->m_localBones;

    for (size_t l = 0; l < m_layers.size(); ++l)
    {
        AnimationLayer& layer = *m_layers[l];
        const float weight = layer.GetWeight();
        // Taken for every layer, weighted or not: taking the pose moves the layer's frames on.
        const SmartPtr<AnimationPose> pose = layer.GetPose();
        if (!pose)
        {
            continue;
        }
        const std::vector<AnimDataBone>& source = pose->m_localBones;
        // The smaller of the two counts keeps both arrays in range. On a 50-bone model a 40-bone
        // pose touches bones 0 to 39 and leaves the other ten as the earlier layers left them.
        const size_t count = source.size() < boneCount ? source.size() : boneCount;
        if (l == 0)
        {
            // Layer 0 is copied as the base, without regard to its weight or bone weights.
            std::copy(source.begin(), source.begin() + std::ptrdiff_t(count), bones.begin());
            continue;
        }
        if (weight == 0.0f)
        {
            continue;
        }
        const std::vector<float>& boneWeights = layer.GetBoneWeights();
        for (size_t k = 0; k < count; ++k)
        {
            // A bone the layer gives no weight of its own takes the layer's weight alone.
            const float x = weight * (k < boneWeights.size() ? boneWeights[k] : 1.0f);
            // A layer weight of 0.5 with a bone weight of 0.001 gives 0.0005, so the bone keeps
            // the result of the layers before it. This is how per-bone weights confine a layer to
            // part of the skeleton.
            if (double(x) < kBlendNone)
            {
                continue;
            }
            if (double(x) > kBlendWhole)
            {
                bones[k] = source[k];
                continue;
            }
            AnimDataBone& bone = bones[k];
            const AnimDataBone& over = source[k];
            // The bone already holds the blend of all earlier layers, so the order of the layers
            // matters. With x at 0.25, a translation component of 2 under one of 6 becomes 2 *
            // 0.75 + 6 * 0.25 = 3. Rotations go through Slerp because a plain weighted sum of
            // quaternions would not stay of unit length.
            bone.rotation = Quaternion::Slerp(bone.rotation, over.rotation, x);
            bone.translation = bone.translation * (1.0f - x) + over.translation * x;
            bone.scale = bone.scale * (1.0f - x) + over.scale * x;
        }
    }
    return result;
}

void GameSkinModel::SetPose(const SmartPtr<AnimationPose>& pose)
{
    m_pose = pose;
    // The frame is recorded even for an empty pose, so a frame whose blend gave nothing still
    // counts as blended.
    m_poseFrame = m_frameCounter;
    if (m_pose)
    {
        // BlendLayers can return a layer's own pose object, which may still carry the flag from an
        // earlier build.
        m_pose->m_renderBonesBuilt = false;
    }
}

void GameSkinModel::AddToSceneGraph(SceneGraph& scene)
{
    // GetBoneMatrix may already have blended for this frame. Blending again would move the layers'
    // frames on a second time. On the first call the counter is 0 and m_poseFrame is -1, so a
    // blend always happens.
    if (m_poseFrame != m_frameCounter)
    {
        SetPose(BlendLayers());
    }
    if (m_pose)
    {
        // The skinning matrices are finalised before any surface is handed over, since the
        // materials draw from this pose later, in the scene graph's Render.
        m_pose->Finalize();
        for (GameSkinModel_DrawSurf& surface : m_drawSurfaces)
        {
            scene.AddSurface(
                Renderer::DrawSurface_Ref::Make(surface.coreMaterial.get(), surface.bounds, m_worldMatrix));
        }
    }
    // Counted even when nothing was submitted. The step makes m_poseFrame differ from the counter,
    // which marks the pose as stale for the next frame.
    ++m_frameCounter;
}

bool GameSkinModel::PlayAnimation(const AsciiString& name, float blendTime, float framesPerSecond,
                                  bool restart, s32 channel, bool errorIfMissing)
{
    // This must come before the channel is clamped: with no layers the last index would be -1.
    if (m_layers.empty())
    {
        DEBUG_LOG("GameSkinModel::PlayAnimation> Model '%s' has no animation layers to play '%s' on.",
                  m_skinModelFile->GetName().c_str(), name.c_str());
        return false;
    }
    if (channel < 0)
    {
        channel = 0;
    }
    if (size_t(channel) >= m_layers.size())
    {
        DEBUG_LOG("Error? Warning?  Model does not have that many channels.");
        // With three layers, channel 5 becomes channel 2.
        channel = s32(m_layers.size()) - 1;
    }
    AnimationLayer& layer = *m_layers[size_t(channel)];
    const AnimationBinding* binding = m_skinModelFile->FindAnimationByHash(HashStringNoCase(name.c_str()));
    if (binding == nullptr)
    {
        // Without errorIfMissing the layer is left untouched and goes on with whatever it was
        // playing.
        if (errorIfMissing)
        {
            layer.SetErrorState();
        }
        return false;
    }
    layer.Play(binding, blendTime < 0.0f ? 0.0f : blendTime, restart);
    if (framesPerSecond != -1.0f)
    {
        layer.SetFrameRate(framesPerSecond);
    }
    return true;
}

bool GameSkinModel::IsAnimationPlaying(const AsciiString& name, s32 channel) const
{
    const u32 nameHash = HashStringNoCase(name.c_str());
    // Channel 0 means a search through all layers here, unlike in PlayAnimation, where it means
    // layer 0. The first layer bound to the animation decides the answer, even if a later layer
    // bound to it is still running.
    if (channel <= 0)
    {
        for (const std::unique_ptr<AnimationLayer>& layer : m_layers)
        {
            if (Plays(*layer, nameHash))
            {
                return IsPlaying(*layer);
            }
        }
        return false;
    }
    if (size_t(channel) >= m_layers.size())
    {
        return false;
    }
    const AnimationLayer& layer = *m_layers[size_t(channel)];
    return Plays(layer, nameHash) && IsPlaying(layer);
}

AsciiString GameSkinModel::GetAnimationName(s32 channel) const
{
    // The range tests come first, so the layer is only indexed with a valid channel.
    if (channel < 0 || size_t(channel) >= m_layers.size() ||
        m_layers[size_t(channel)]->GetBinding() == nullptr)
    {
        return AsciiString();
    }
    return m_layers[size_t(channel)]->GetBinding()->m_name;
}

Matrix44T<float> GameSkinModel::GetBoneMatrix(s32 boneIndex)
{
    // Without a pose the method returns before blending, so asking for a bone never creates the
    // first pose; AddToSceneGraph does that.
    if (!m_pose || boneIndex == -1)
    {
        return Matrix44T<float>::Identity;
    }
    if (m_poseFrame != m_frameCounter)
    {
        const SmartPtr<AnimationPose> pose = BlendLayers();
        // An empty blend keeps the previous pose, whereas AddToSceneGraph would store the empty
        // one. This keeps m_pose non-null for the lines below.
        if (pose)
        {
            SetPose(pose);
        }
    }
    m_pose->BuildWorldSpace();
    // The index is checked against the list it is read from, and only after the build call has run
    // on the pose.
    if (boneIndex < 0 || size_t(boneIndex) >= m_pose->m_worldBones.size())
    {
        return Matrix44T<float>::Identity;
    }
    return m_pose->m_worldBones[size_t(boneIndex)];
}

bool GameSkinModel::IsAnimating() const
{
    if (!m_animating)
    {
        return false;
    }
    // One unfinished layer is enough; a model without layers falls through to false.
    for (const std::unique_ptr<AnimationLayer>& layer : m_layers)
    {
        if (!layer->IsFinished())
        {
            return true;
        }
    }
    return false;
}

s32 GameSkinModel::GetBoneWeightsUsed(s32 meshIndex) const
{
    const std::vector<std::unique_ptr<SkinModelFileMesh>>& meshes = m_skinModelFile->GetMeshes();
    return meshIndex >= 0 && size_t(meshIndex) < meshes.size() ? meshes[size_t(meshIndex)]->m_weightsPerVertex
                                                               : 0;
}
} // namespace Vellum
