// Binding animation data to a skinned model: matching bones by name and parent name, naming animations after
// their files, the model's default layers and the animated instances made from it.
#include "engine/renderer/scenegraph/gameskinmodel.h"
#include "engine/renderer/skinmodel/animationbinding.h"
#include "engine/renderer/skinmodel/animationlayer.h"
#include "engine/renderer/skinmodel/animdatafile.h"
#include "engine/renderer/skinmodel/skinmodelfile.h"

#include "engine/debug/debugreport.h"
#include "engine/types/stringhash.h"

#include <cstring>


namespace Vellum
{
// Ties the frames of an AnimDataFile to this model's bones and keeps each result in m_animations,
// which the lookups, the name getter and the instance factory read afterwards. The three overloads
// lead into one another: the shortest cuts a name out of the file's path, the next supplies the
// full frame range, and this one validates, maps the bones and stores the binding. m_bones has to
// be filled beforehand, because the map is sized and matched against it during the call. A binding
// stored while the model has no default layer also creates one and starts playing in it.
AnimationBinding* SkinModelFile::AddAnimationFromAnimDataFile(AnimDataFile* animData, s32 firstFrame,
                                                              s32 lastFrame, const AsciiString& name,
                                                              bool quiet)
{
    // The comparison is made in s64 so that a pose count beyond the s32 range is not cut down
    // first.
    if (animData == nullptr || lastFrame < firstFrame || firstFrame < 0 ||
        s64(lastFrame) >= s64(animData->GetRawPoses().size()))
    {
        return nullptr;
    }
    const std::vector<AnimDataBoneDefinition>& definitions = animData->GetBoneDefinitions();
    // Poses taken later index the frames' bones by definition: every frame of the range must hold them all.
    for (s32 frame = firstFrame; frame <= lastFrame; ++frame)
    {
        // Definition 0 has no transform in a frame, so 21 definitions need 20 transforms. The
        // empty test must come first, since size() - 1 would wrap around at zero.
        if (definitions.empty() ||
            animData->GetRawPoses()[size_t(frame)].bones.size() != definitions.size() - 1)
        {
            DEBUG_LOG(
                "SkinModelFile::AddAnimationFromAnimDataFile> Frame %d of '%s' does not hold a transform "
                "for each of its bones",
                frame, animData->GetName().c_str());
            return nullptr;
        }
    }

    // Entry i will hold the definition index for model bone i. Both searches start at 1, which
    // leaves 0 free to mean "not matched"; entry 0 stays 0.
    std::vector<s32> boneMap(m_bones.size(), 0);
    for (size_t i = 1; i < m_bones.size(); ++i)
    {
        for (size_t j = 1; j < definitions.size(); ++j)
        {
            // Only the hashes are compared, and the first of several equal definitions wins.
            // Definitions that no model bone asks for are ignored, but one unmatched model bone
            // rejects the whole animation.
            if (definitions[j].hash == m_bones[i].GetHash())
            {
                boneMap[i] = s32(j);
                break;
            }
        }
        if (boneMap[i] != 0)
        {
            continue;
        }
        // quiet drops the log lines only; the call fails either way, with nothing added to the
        // model.
        if (!quiet)
        {
            DEBUG_LOG("The bone combination we're looking for is %s (parent: %s)",
                      m_bones[i].GetName().c_str(), m_bones[i].GetParentName().c_str());
            for (size_t j = 1; j < definitions.size(); ++j)
            {
                DEBUG_LOG("Heres what was in it: %s (parent %s)", definitions[j].name.c_str(),
                          definitions[j].parentName.c_str());
            }
            DEBUG_LOG("Animation and Skinmodel bone defines don't align for %s and %s", m_name.c_str(),
                      animData->GetName().c_str());
        }
        return nullptr;
    }

    m_animations.push_back(
        std::make_unique<AnimationBinding>(animData, this, firstFrame, lastFrame, name, std::move(boneMap)));
    // The model owns the binding. The returned pointer survives later growth of m_animations
    // because the vector holds unique_ptrs, not the objects.
    AnimationBinding* binding = m_animations.back().get();
    if (m_defaultLayers.empty())
    {
        m_defaultLayers.push_back(std::make_unique<AnimationLayer>(AsciiString("default")));
        m_defaultLayers.back()->Play(binding, 0.0f, true);
    }
    return binding;
}

AnimationBinding* SkinModelFile::AddAnimationFromAnimDataFile(AnimDataFile* animData, const AsciiString& name,
                                                              bool quiet)
{
    if (animData == nullptr)
    {
        return nullptr;
    }
    // A file without poses gives a last frame of -1, which the range check of the called overload
    // turns into null.
    return AddAnimationFromAnimDataFile(animData, 0, s32(animData->GetRawPoses().size()) - 1, name, quiet);
}

AnimationBinding* SkinModelFile::AddAnimationFromAnimDataFile(AnimDataFile* animData, bool quiet)
{
    if (animData == nullptr)
    {
        return nullptr;
    }
    const AsciiString& path = animData->GetName();
    const AsciiString lower = path.ToLower();
    const int slash = lower.FindLast('/');
    const int backslash = lower.FindLast('\\');
    // The later separator wins, so mixed paths work: "a/b\Walk.ANIMDATA" gives start 4 and end 8.
    // The search runs on the lower-case copy but the name is cut from the original, giving "Walk".
    const int start = (slash > backslash ? slash : backslash) + 1;
    // The extension is looked for after the folders, so a folder named "x.animdata" is no extension.
    const char* found = std::strstr(lower.c_str() + start, ".animdata");
    const int end = found != nullptr ? int(found - lower.c_str()) : int(path.Length());
    return AddAnimationFromAnimDataFile(animData, path.Substring(start, end), quiet);
}

AsciiString SkinModelFile::GetAnimationName(u32 index) const
{
    if (index >= m_animations.size())
    {
        // A model without animations returns the empty name without a report; only a bad index
        // into a filled list is reported.
        if (!m_animations.empty())
        {
            DEBUG_ASSERT_MSG(BETWEEN(s64(index), 0, s64(m_animations.size()) - 1),
                             "Index to SkinModelFile::GetAnimationName is out of bounds!");
        }
        return AsciiString();
    }
    return m_animations[index]->m_name;
}

AnimationBinding* SkinModelFile::FindAnimation(const AsciiString& name) const
{
    return FindAnimationByHash(HashStringNoCase(name.c_str()));
}

AnimationBinding* SkinModelFile::FindAnimationByHash(u32 nameHash) const
{
    // Goes in the order of adding, so the earliest binding wins when hashes are equal.
    for (const std::unique_ptr<AnimationBinding>& binding : m_animations)
    {
        if (binding->m_nameHash == nameHash)
        {
            return binding.get();
        }
    }
    return nullptr;
}

SmartPtr<GameSkinModel> SkinModelFile::CreateGameSkinModel() const
{
    if (m_animations.empty())
    {
        DEBUG_PANIC("You cannot create a gameskinmodel without having an animdatafile associated with this "
                    "skinmodelfile.  call AddAnimationFromAnimDataFile(...) ");
        return SmartPtr<GameSkinModel>();
    }
    return MakeSmartPtr(new GameSkinModel(*this));
}

AnimationLayer* SkinModelFile::AddDefaultLayer(const AsciiString& name)
{
    // Nothing plays in the new layer yet. Adding one before the first animation also prevents the
    // automatic "default" layer.
    m_defaultLayers.push_back(std::make_unique<AnimationLayer>(name));
    return m_defaultLayers.back().get();
}
} // namespace Vellum
