// Reading ".animdata" chunk files, every value bounded by the end of the file. The layout and what is
// refused are in animdatafile.h.
#include "engine/renderer/skinmodel/animdatafile.h"

#include "engine/debug/debugreport.h"
#include "engine/file/file.h"
#include "engine/renderer/binmodel/binmodelchunkcursor.h"
#include "engine/renderer/skinmodel/skinmodelfile.h"
#include "engine/types/stringhash.h"

namespace Vellum
{
namespace
{
// Turns the bytes of an animation file into bone definitions and per-frame poses. LoadFromMemory
// creates the file object and hands it to a Reader, whose ReadAll picks a read step for each chunk
// by name hash; the steps write straight into that object. Bones have to be read before frames
// because their number fixes the size of a frame, and two flags enforce that order. A failure in a
// step travels back as false and the half-filled object is destroyed, so the caller gets null
// instead.
constexpr u32 kFrameBoneBytes = 40; // ten f32
// The smallest bone is two empty strings, each a four-byte length and a closing zero byte.
constexpr u32 kMinDefinitionBytes = 2 * 5;
// Frames of no bones take no bytes, so the file's size cannot bound their number; this does.
constexpr u32 kMaxFramesWithoutBones = 100000;

// Holds a reference to the file it fills, which must outlive it. The chunk names are hashed once
// here, so the read loop compares numbers only.
class Reader
{
public:
    Reader(const u8* data, u32 size, AnimDataFile& file)
        : m_in(data, size, "AnimDataFile::Load", file.GetName()), m_file(file)
    {
        m_tagHash = HashStringNoCase("LarkSpireAnimData");
        m_versionHash = HashStringNoCase("Version");
        m_compressedHash = HashStringNoCase("Compressed");
        m_bonesHash = HashStringNoCase("Bones");
        m_frameCountHash = HashStringNoCase("FrameCount");
    }

    // Reads every chunk; false when the file was refused (the reason has been logged or reported).
    bool ReadAll()
    {
        while (m_in.MoreChunks())
        {
            u32 nameHash = 0;
            if (!m_in.BeginChunk(nameHash))
            {
                return false;
            }
            bool read = false;
            // A name hash of 0 is kept from matching in every branch, so such a chunk ends up as
            // unknown.
            if (nameHash != 0 && nameHash == m_tagHash)
            {
                // The tag has no value, so the next chunk name follows at once.
                read = true;
            }
            else if (nameHash != 0 && nameHash == m_versionHash)
            {
                m_in.SetChunkName("Version");
                read = ReadVersion();
            }
            else if (nameHash != 0 && nameHash == m_compressedHash)
            {
                // Chunks store no size, so the value has to be read even though it is dropped;
                // otherwise its four bytes would be taken for the start of the next name.
                float ignored = 0.0f;
                m_in.SetChunkName("Compressed");
                read = m_in.ReadFloat(ignored);
            }
            else if (nameHash != 0 && nameHash == m_bonesHash)
            {
                m_in.SetChunkName("Bones");
                read = ReadBones();
            }
            else if (nameHash != 0 && nameHash == m_frameCountHash)
            {
                m_in.SetChunkName("FrameCount");
                read = ReadFrames();
            }
            else
            {
                // read stays false here, which ends the load: without a stored size there is no
                // way to find where an unknown chunk stops.
                DEBUG_PANIC("Unknown/Unhandled Chunk during animData load: \"%s\"",
                            m_in.ChunkNameText().c_str());
            }
            if (!read)
            {
                return false;
            }
        }
        return true;
    }

private:
    bool ReadVersion()
    {
        float version = 0.0f;
        if (!m_in.ReadFloat(version))
        {
            return false;
        }
        // An exact comparison works because 1.0 has an exact float form; a NaN also differs from
        // it and is refused.
        if (version != 1.0f)
        {
            DEBUG_PANIC("Invalid AnimData Version - Expected 1 got %f", double(version));
            return false;
        }
        return true;
    }

    bool ReadBones()
    {
        // Poses already read are sized for the earlier bones, so replacing the definitions now
        // would break the pairing of definition i + 1 with transform i. A repeated chunk before
        // the frames simply replaces the list.
        if (m_hasFrames)
        {
            return m_in.Refuse("the bones come after the frames that were read for other bones");
        }
        u32 count = 0;
        u32 ignored = 0;
        // The count is checked against the remaining bytes before anything is allocated from it:
        // 10 bones need at least 100 bytes.
        if (!m_in.ReadU32(count) || !m_in.ReadU32(ignored) || !m_in.CountFits(count, kMinDefinitionBytes))
        {
            return false;
        }
        if (count == 0)
        {
            DEBUG_LOG("Probably need more then 0 bones in an animation. Just saying.");
        }
        std::vector<AnimDataBoneDefinition>& definitions = m_file.GetBoneDefinitions();
        // One extra entry makes room for the root, which the file does not store. Widening before
        // adding keeps the largest u32 count from wrapping to 0.
        definitions.assign(size_t(count) + 1, AnimDataBoneDefinition());
        definitions[0].name = SkinModelFile::kSceneRootName;
        definitions[0].parentName = SkinModelFile::kSceneRootName;
        definitions[0].UpdateHash();
        for (u32 i = 1; i <= count; ++i)
        {
            if (!m_in.ReadString(definitions[i].name) || !m_in.ReadString(definitions[i].parentName))
            {
                return false;
            }
            definitions[i].UpdateHash();
        }
        // Parents are looked up only after all names are in, so a bone may be listed before its
        // parent. The root is skipped and keeps -1; among bones of equal name the first one wins,
        // and a bone never matches itself.
        for (size_t j = 1; j < definitions.size(); ++j)
        {
            for (size_t k = 0; k < definitions.size(); ++k)
            {
                if (k != j && definitions[k].name.Equals(definitions[j].parentName))
                {
                    definitions[j].parentIndex = s32(k);
                    break;
                }
            }
            if (definitions[j].parentIndex < 0)
            {
                DEBUG_PANIC("A bone didn't have a parent.");
                return m_in.Refuse("bone '%s' names the parent '%s', which is no other bone",
                                   definitions[j].name.c_str(), definitions[j].parentName.c_str());
            }
        }
        m_hasBones = true;
        return true;
    }

    bool ReadFrames()
    {
        if (!m_hasBones)
        {
            return m_in.Refuse("\"FrameCount\" comes before \"Bones\"");
        }
        // Cannot wrap below zero: once m_hasBones is set, the list holds at least the root.
        const u32 boneCount = u32(m_file.GetBoneDefinitions().size() - 1);
        u32 count = 0;
        // The product is 64-bit so that a large bone count cannot overflow it. With 20 bones a
        // frame takes 800 bytes, so 10 frames need 8000.
        if (!m_in.ReadU32(count) || !m_in.CountFits(count, u64(boneCount) * kFrameBoneBytes))
        {
            return false;
        }
        if (boneCount == 0 && count > kMaxFramesWithoutBones)
        {
            return m_in.Refuse("%u frames of no bones are more than %u", count, kMaxFramesWithoutBones);
        }
        std::vector<AnimDataRawPose>& poses = m_file.GetRawPoses();
        poses.assign(count, AnimDataRawPose());
        for (AnimDataRawPose& pose : poses)
        {
            // The address stays valid because the file object lives on the heap and cannot be
            // copied; only the owning pointer moves.
            pose.owner = &m_file;
            pose.bones.resize(boneCount);
            for (AnimDataBone& bone : pose.bones)
            {
                float value[10];
                for (float& v : value)
                {
                    // The result needs no check, since CountFits has already confirmed that the
                    // bytes of every frame are there.
                    m_in.ReadFloat(v);
                }
                // Scale comes before translation in the file, the reverse of their order in
                // AnimDataBone. AnimDataWriter uses the same order, so both must change together.
                bone.rotation = Quaternion(value[0], value[1], value[2], value[3]);
                bone.scale = Vector3T<float>(value[4], value[5], value[6]);
                bone.translation = Vector3T<float>(value[7], value[8], value[9]);
            }
        }
        m_hasFrames = true;
        return true;
    }

    BinModelChunkCursor m_in;
    AnimDataFile& m_file;
    u32 m_tagHash;
    u32 m_versionHash;
    u32 m_compressedHash;
    u32 m_bonesHash;
    u32 m_frameCountHash;
    bool m_hasBones = false;
    bool m_hasFrames = false;
};
} // namespace

// Has to run after either name changes. XOR ignores order, so swapping name and parent gives the
// same hash, and the root, which is its own parent by name, gets 0. SkinModelBone combines its
// names the same way, which lets the two hashes be compared.
void AnimDataBoneDefinition::UpdateHash()
{
    hash = HashStringNoCase(name.c_str()) ^ HashStringNoCase(parentName.c_str());
}

std::unique_ptr<AnimDataFile> AnimDataFile::LoadFromMemory(const void* data, u32 size,
                                                           const AsciiString& name)
{
    std::unique_ptr<AnimDataFile> file = std::make_unique<AnimDataFile>();
    file->m_name = name;
    // Null with a size of 0 passes this test and is read as empty input.
    if (data == nullptr && size > 0)
    {
        DEBUG_LOG("AnimDataFile::LoadFromMemory> No data for '%s'", name.c_str());
        return nullptr;
    }
    Reader reader(static_cast<const u8*>(data), size, *file);
    if (!reader.ReadAll())
    {
        return nullptr;
    }
    return file;
}

std::unique_ptr<AnimDataFile> AnimDataFile::Load(const AsciiString& path)
{
    return LoadChunkFile(path.c_str(),
                         [&](const void* data, u32 size) { return LoadFromMemory(data, size, path); });
}
} // namespace Vellum
