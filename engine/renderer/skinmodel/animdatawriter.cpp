// Appending animation data chunks to a byte buffer.
#include "engine/renderer/skinmodel/animdatawriter.h"

#include "engine/debug/debugreport.h"
#include "engine/file/structures/chunkfile.h"
#include "engine/renderer/binmodel/binmodelchunksink.h"

namespace Vellum
{
// Serialises an animation in the chunk layout that AnimDataFile reads. All checks on the data run
// before the first byte is appended, so a refused animation leaves the buffer empty and not half
// written. Bones go out ahead of the frames because the reader refuses the opposite order.
bool AnimDataWriter::Write(const AnimDataFile& file, std::vector<u8>& bytes)
{
    bytes.clear();
    const std::vector<AnimDataBoneDefinition>& definitions = file.GetBoneDefinitions();
    if (definitions.empty())
    {
        DEBUG_LOG("AnimDataWriter::Write> '%s' has no root bone definition", file.GetName().c_str());
        return false;
    }
    const u32 boneCount = u32(definitions.size() - 1);
    // The root's names are checked too, although they are not written.
    for (const AnimDataBoneDefinition& definition : definitions)
    {
        if (definition.name.Length() > kMaxChunkStringLength ||
            definition.parentName.Length() > kMaxChunkStringLength)
        {
            DEBUG_LOG("AnimDataWriter::Write> A bone name of '%s' is longer than %u characters",
                      file.GetName().c_str(), kMaxChunkStringLength);
            return false;
        }
    }
    for (size_t f = 0; f < file.GetRawPoses().size(); ++f)
    {
        // Frames carry no bone count of their own, so a single pose of another size would shift
        // every float after it when read back.
        if (file.GetRawPoses()[f].bones.size() != boneCount)
        {
            DEBUG_LOG("AnimDataWriter::Write> Frame %u of '%s' holds %u transforms for %u bones", u32(f),
                      file.GetName().c_str(), u32(file.GetRawPoses()[f].bones.size()), boneCount);
            return false;
        }
    }

    BinModelChunkSink out(bytes);
    out.Name("LarkSpireAnimData");
    out.FloatChunk("Version", 1.0f);
    out.FloatChunk("Compressed", 0.0f);
    out.Name("Bones");
    out.U32(boneCount);
    // The reader drops this value but still expects its four bytes.
    out.U32(0);
    // Starts past the root, which the reader adds itself; writing it would give the loaded file a
    // second one.
    for (size_t i = 1; i < definitions.size(); ++i)
    {
        out.Text(definitions[i].name);
        out.Text(definitions[i].parentName);
    }
    out.Name("FrameCount");
    // For 3 bones and 2 frames, 2 x 3 x 40 = 240 bytes follow this count.
    out.U32(u32(file.GetRawPoses().size()));
    for (const AnimDataRawPose& pose : file.GetRawPoses())
    {
        for (const AnimDataBone& bone : pose.bones)
        {
            const float values[10] = {
                bone.rotation.x, bone.rotation.y, bone.rotation.z,    bone.rotation.w,    bone.scale.x,
                bone.scale.y,    bone.scale.z,    bone.translation.x, bone.translation.y, bone.translation.z};
            for (float value : values)
            {
                out.Float(value);
            }
        }
    }
    return true;
}
} // namespace Vellum
