// Reading animation lists from resource data: every count is checked against the bytes that are left before
// anything is allocated, and a read that runs short refuses the whole list.
#include "engine/mesh/animationlist.h"

#include "engine/debug/debugreport.h"
#include "engine/file/filedatareader.h"
#include "engine/file/pathutil.h"
#include "engine/file/structures/resourcedata.h"

#include <utility>

namespace Vellum
{
namespace
{
// The fewest bytes each record can take, for checking counts before reserving room.
constexpr u32 kMinAnimationBytes = 2 + 4 + 4 + 4; // empty name, length, unused value, group count
constexpr u32 kMinGroupBytes = 2 + 4;             // empty name, track count
// A track of 0 dimensions ends after its dimensions byte, so the u16 key count is not part of the
// minimum; adding it would refuse well-formed data.
constexpr u32 kMinTrackBytes = 2 + 1 + 1;         // empty name, degree, dimensions

// Walks the nested record with one method per level, all advancing the same read position in
// m_data. Each level must consume exactly its own bytes, or every later field is read from the
// wrong place. A false result passes straight up and ends the read.
class AnimationListReader
{
public:
    explicit AnimationListReader(ResourceData& data) : m_data(data) {}

    // Adds to the list as it goes, so after false the list may hold the animations read before the
    // error; the caller has to drop it.
    bool ReadList(AnimationList& list);

private:
    bool ReadAnimation(AnimationList& list);
    bool ReadGroup(AnimTrackGroup& group);
    // Reads one track; keep is false when the track is well formed but is left out.
    bool ReadTrack(AnimTrackGroup::VectorTrack& track, bool& keep);

    // Unsigned, so it relies on the read position not being past the data size.
    u32 Remaining() const { return m_data.GetDataSize() - m_data.GetReadPosition(); }
    bool CountFits(u32 count, u32 minBytes, const char* what);
    bool ReadFloats(std::vector<float>& out, u32 count);
    bool Failed(const char* what);

    ResourceData& m_data;
};

bool AnimationListReader::Failed(const char* what)
{
    DEBUG_LOG("ReadAnimationList> ERROR: the data ends inside the %s", what);
    return false;
}

// Also reports a read error from the fields before the count, so callers can read several fields
// and check once here.
bool AnimationListReader::CountFits(u32 count, u32 minBytes, const char* what)
{
    if (m_data.ReadError())
    {
        return Failed(what);
    }
    // Dividing avoids the overflow a product could have: 0x40000000 tracks of 4 bytes would
    // multiply to 0 in 32 bits and seem to fit. With 100 bytes left and 14 per animation, 7 pass
    // and 8 are refused.
    if (count > Remaining() / minBytes)
    {
        DEBUG_LOG("ReadAnimationList> ERROR: %u %s do not fit in the %u bytes that are left", count, what,
                  Remaining());
        return false;
    }
    return true;
}

// Allocates before it reads, so the caller must first have checked that count floats are left in
// the data.
bool AnimationListReader::ReadFloats(std::vector<float>& out, u32 count)
{
    out.resize(count);
    m_data.ReadBytes(out.data(), count * u32(sizeof(float)));
    return !m_data.ReadError();
}

bool AnimationListReader::ReadList(AnimationList& list)
{
    if (!m_data.IsValid())
    {
        DEBUG_LOG("ReadAnimationList> ERROR: the resource data is damaged");
        return false;
    }
    const u32 animationCount = m_data.ReadU32();
    if (!CountFits(animationCount, kMinAnimationBytes, "animations"))
    {
        return false;
    }
    for (u32 i = 0; i < animationCount; ++i)
    {
        if (!ReadAnimation(list))
        {
            return false;
        }
    }
    return true;
}

bool AnimationListReader::ReadAnimation(AnimationList& list)
{
    const AsciiString name = m_data.ReadString();
    Animation animation;
    m_data.ReadBytes(&animation.Length, sizeof(animation.Length));
    m_data.ReadBytes(&animation.UnusedValue, sizeof(animation.UnusedValue));
    const u32 groupCount = m_data.ReadU32();
    if (!CountFits(groupCount, kMinGroupBytes, "track groups"))
    {
        return false;
    }
    // The groups are created empty and then filled in place, which keeps file order.
    animation.Groups.resize(groupCount);
    for (AnimTrackGroup& group : animation.Groups)
    {
        if (!ReadGroup(group))
        {
            return false;
        }
    }
    // Stored only once all its groups are read, so a failed animation never enters the list.
    // Assigning through the key is what lets a later duplicate name win.
    list[name] = std::move(animation);
    return true;
}

bool AnimationListReader::ReadGroup(AnimTrackGroup& group)
{
    group.Name = m_data.ReadString();
    const u32 trackCount = m_data.ReadU32();
    if (!CountFits(trackCount, kMinTrackBytes, "tracks"))
    {
        return false;
    }
    // An upper bound: tracks that are left out make the group smaller than its stored count.
    group.Tracks.reserve(trackCount);
    for (u32 i = 0; i < trackCount; ++i)
    {
        AnimTrackGroup::VectorTrack track;
        bool keep = true;
        if (!ReadTrack(track, keep))
        {
            return false;
        }
        if (keep)
        {
            group.Tracks.push_back(std::move(track));
        }
    }
    return true;
}

bool AnimationListReader::ReadTrack(AnimTrackGroup::VectorTrack& track, bool& keep)
{
    track.Name = m_data.ReadString();
    track.Degree = m_data.ReadU8();
    track.Dimensions = m_data.ReadU8();
    // Must come before the dimensions test, so that a short read is reported as an error and not
    // judged by its dimensions value.
    if (m_data.ReadError())
    {
        return Failed("track");
    }
    // Returning here, before the key count is read, matches the record: with 0 dimensions no key
    // count or keys follow.
    if (track.Dimensions == 0)
    {
        DEBUG_WARNING("ReadAnimationList> Track '%s' has no components and is left out", track.Name.c_str());
        keep = false;
        return true;
    }
    const u32 keyCount = m_data.ReadU16();
    // Values and times: (dimensions + 1) floats per key; at most 65,535 x 256 x 4 bytes, no overflow.
    const u32 keyBytes = keyCount * (u32(track.Dimensions) + 1) * u32(sizeof(float));
    // Checked before any buffer is sized. For example, 10 keys of 3 dimensions need 10 x 4 x 4 =
    // 160 bytes, and with 159 left the list is refused.
    if (m_data.ReadError() || keyBytes > Remaining())
    {
        DEBUG_LOG("ReadAnimationList> ERROR: the %u keys of track '%s' run past the data", keyCount,
                  track.Name.c_str());
        return false;
    }
    if (keyCount == 0 || track.Dimensions > AnimTrackGroup::VectorTrack::kMaxDimensions)
    {
        if (keyCount == 0)
        {
            DEBUG_WARNING("ReadAnimationList> Track '%s' has no keys and is left out", track.Name.c_str());
        }
        else
        {
            DEBUG_WARNING(
                "ReadAnimationList> Track '%s' has %u components, at most %u are supported; it is left "
                "out",
                track.Name.c_str(), u32(track.Dimensions), AnimTrackGroup::VectorTrack::kMaxDimensions);
        }
        // The unwanted keys are still read, to bring the read position to the next track: 2 keys
        // of 33 components are 68 floats, 272 bytes. With 0 keys nothing is consumed.
        std::vector<float> skipped;
        ReadFloats(skipped, keyCount * (u32(track.Dimensions) + 1));
        keep = false;
        return true;
    }
    // The values come before the times in the data, and && keeps that order and skips the times if
    // the values fail.
    return ReadFloats(track.Values, keyCount * track.Dimensions) && ReadFloats(track.Times, keyCount);
}
} // namespace

SmartPtr<AnimationList> ReadAnimationList(ResourceData& data)
{
    SmartPtr<AnimationList> list = new AnimationList();
    AnimationListReader reader(data);
    if (!reader.ReadList(*list))
    {
        // Returning null releases the partly filled list, so callers get a complete list or none.
        return SmartPtr<AnimationList>();
    }
    return list;
}

SmartPtr<AnimationList> LoadAnimationList(const AsciiString& fileName)
{
    FileDataReader file(fileName.c_str());
    if (!file.IsOpen())
    {
        DEBUG_PANIC("Failed to load the resource: %s", fileName.c_str());
        return SmartPtr<AnimationList>();
    }
    ResourceData data(file, GetParentPath(fileName));
    SmartPtr<AnimationList> list = ReadAnimationList(data);
    if (!list)
    {
        // The reader's own messages do not know the file, so this one adds its name.
        DEBUG_LOG("LoadAnimationList> ERROR: the animation list '%s' is refused", fileName.c_str());
    }
    return list;
}
} // namespace Vellum
